// The application object's base: the module instance and the default hooks.
// It needs no window; the loop is in QAppLoop.cpp.
#include "qapp/QApp.h"

namespace quarn::qapp {

QApp::QApp()
    : instance(GetModuleHandleW(nullptr))
{
}

QApp::~QApp() = default;

bool QApp::InitInstance()
{
    return true;
}

void QApp::ExitInstance()
{
}

bool QApp::PreTranslateMessage(MSG* msg)
{
    return false;
}

} // namespace quarn::qapp

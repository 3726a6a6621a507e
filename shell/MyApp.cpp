#include "shell/MyApp.h"

namespace vantrel {

MyApp& MyApp::Instance()
{
    static MyApp app;
    return app;
}

MyApp::MyApp()
    : currentTheme(nullptr)
{
}

// The members go in reverse order: the toolchains, the solution, the font,
// the settings, then OLE; the QApp base last.
MyApp::~MyApp() = default;

void MyApp::ExitInstance()
{
    settings.Save();
    session.Save();
}

} // namespace vantrel

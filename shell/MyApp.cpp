#include "shell/MyApp.h"

#include "tools/ErrorBox.h"

namespace vantrel {

namespace {

// The settings writer and the new project's files report here.
void ShowErrorMessageBox(const quarn::core::QString& message)
{
    MessageBoxW(GetActiveWindow(), message, L"Error", MB_ICONERROR);
}

} // namespace

MyApp& MyApp::Instance()
{
    static MyApp app;
    return app;
}

MyApp::MyApp()
    : currentTheme(nullptr)
{
    tools::SetErrorBoxHandler(ShowErrorMessageBox);
}

// The members go in reverse order: the toolchains, the solution, the font,
// the settings, then OLE; the QApp base last.
MyApp::~MyApp() = default;

void MyApp::ExitInstance()
{
    settings.Save();
}

} // namespace vantrel

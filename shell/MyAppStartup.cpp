// The application's start-up and its look at every message. The object
// itself, its construction and its shut-down are in MyApp.cpp; the steps
// with windows are the attached window half's (MyAppWindows.cpp).
#include "shell/MyApp.h"

#include "tools/DiscoverToolChain.h"

namespace vantrel {

namespace {

// The settings file's name, also beside the executable when the
// application-data folder is unavailable.
constexpr const wchar_t* kSettingsFile = L"vtr.sconf";

}  // namespace

bool MyApp::InitInstance()
{
    WCHAR fallback[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, fallback, MAX_PATH + 1);
    PathRemoveFileSpecW(fallback);
    PathAppendW(fallback, kSettingsFile);
    settings.Load(quarn::core::QString(fallback));
    session.Load(settings.settingsPath);
    buildSettings.Load(settings.settingsPath);

    SetCurrentProcessExplicitAppUserModelID(L"Vantrel");

    // The theme, the interface font and the main window. Without a main
    // window nothing could ever end the loop.
    if (windows == nullptr || !windows->Open(*this))
        return false;

    const bool found = tools::DiscoverToolChain(toolchains);
    windows->ToolchainChecked(*this);
    if (found)
        windows->ToolchainFound(*this);
    return true;
}

bool MyApp::PreTranslateMessage(MSG* msg)
{
    return windows != nullptr && windows->PreTranslateMessage(msg);
}

}  // namespace vantrel

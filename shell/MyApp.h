// The one application object: the settings, the theme in use, the interface
// font, the open solution and the toolchains found at start. It has no window
// of its own: the window half attaches itself before the loop runs
// (MyAppWindows), so the builders reach this object in tests without windows.
#pragma once

#include "qapp/QApp.h"
#include "shell/AppSettings.h"
#include "shell/BuildSettingsFile.h"
#include "shell/IAppWindows.h"
#include "shell/OleSession.h"
#include "shell/OwnedFont.h"
#include "shell/SessionSettings.h"
#include "tools/Solution.h"
#include "tools/ToolChainSet.h"

namespace quarn::qwin {
class QTheme;
}

namespace vantrel {

class MyApp : public quarn::qapp::QApp {
public:
    // Built on the first call, once, also when threads call at the same
    // time; it lives until the process ends.
    static MyApp& Instance();

    MyApp(const MyApp&) = delete;
    MyApp& operator=(const MyApp&) = delete;
    ~MyApp() override;

    // Start-up: the settings, the theme, the interface font, the main
    // window, the toolchains (MyAppStartup.cpp). False without attached
    // windows: nothing could end the loop.
    bool InitInstance() override;
    // Writes the settings after the loop.
    void ExitInstance() override;
    // Offers every message to the main window's accelerators first.
    bool PreTranslateMessage(MSG* msg) override;

    // The window half; not owned, it outlives the loop.
    void AttachWindows(IAppWindows* part) { windows = part; }

private:
    MyApp();

    // First of the members, so OLE starts before the rest is built and stops
    // (after a clipboard flush) once the rest is gone.
    OleSession ole;
    IAppWindows* windows = nullptr;

public:
    AppSettings settings;
    // The recent lists, the window's place and the last solution, in the
    // second settings file beside the first.
    SessionSettings session;
    // The compiler launcher and its hosts, in a file beside the settings.
    BuildSettingsFile buildSettings;
    // One of the static theme objects; not owned; null until start-up.
    quarn::qwin::QTheme* currentTheme;
    // Made at start from the system's menu font.
    OwnedFont uiFont;
    tools::Solution solution;
    tools::ToolChainSet toolchains;
};

} // namespace vantrel

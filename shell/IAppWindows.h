// What the application object asks of its windows: start-up's theme,
// interface font and main window, and the main window's look at every
// message. The window half provides it (MyAppWindows); the application
// object itself needs none, so the builders reach it where no window exists.
#pragma once

#include <win32.h>

namespace vantrel {

class MyApp;

class IAppWindows {
public:
    virtual ~IAppWindows() = default;
    // Selects the theme, makes the interface font, and creates, centres and
    // shows the main window; false when the main window could not be made.
    virtual bool Open(MyApp& app) = 0;
    // True when the main window consumed the message.
    virtual bool PreTranslateMessage(MSG* msg) = 0;
    // After the toolchain was looked for: tells the user once when it is
    // incomplete.
    virtual void ToolchainChecked(MyApp& app) {}
    // Start-up found the toolchain (after Open); what needs it for the
    // solution opened meanwhile can be done now.
    virtual void ToolchainFound(MyApp&) {}
};

} // namespace vantrel

// The application object's window half: the theme, the interface font and
// the main window at start, the main window's accelerators for every
// message, and the error box of the parts without windows.
#pragma once

#include "shell/IAppWindows.h"

namespace vantrel {

class MyAppWindows : public IAppWindows {
public:
    // Attaches the one window half to the application object and shows the
    // window-free parts' errors in a message box; the program does this
    // before the loop runs, and so do the shell's window tests.
    static void Attach(MyApp& app);

    bool Open(MyApp& app) override;
    bool PreTranslateMessage(MSG* msg) override;
    void ToolchainChecked(MyApp& app) override;
    // Writes the compile commands of a solution opened from the command
    // line, which came before the toolchain.
    void ToolchainFound(MyApp& app) override;

    // At exit, once the main window is gone and before the application
    // object goes: ends every tool and waits a few seconds at most for the
    // builder threads, which read that object, handling the messages they
    // send meanwhile.
    static void EndBuilds();
};

}  // namespace vantrel

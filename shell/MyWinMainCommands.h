// The main window's own commands: the panes, the dialogs and Exit.
#pragma once

namespace vantrel {

class MyWin;

namespace commands {

void About(MyWin& window);
void Options(MyWin& window);
// Sends WM_CLOSE to the window, which runs its close sequence.
void Exit(MyWin& window);
// Alt+1 and Alt+2: show the pane when it is hidden.
void ShowExplorer(MyWin& window);
void ShowOutput(MyWin& window);
// The panes' own close buttons.
void ToggleExplorer(MyWin& window);
void ToggleOutput(MyWin& window);
// The Help menu's browser tabs.
void ShowStartPage(MyWin& window);
void CppReference(MyWin& window);
void CppStatus(MyWin& window);
// Help > Toolchain: where clang, lld, lldb, clangd, ccache and distcc were
// found, and their versions.
void Toolchain(MyWin& window);
// Prev and Next: back and forward in the active tab when it shows a web
// page; nothing otherwise.
void BrowserBack(MyWin& window);
void BrowserForward(MyWin& window);

}  // namespace commands
}  // namespace vantrel

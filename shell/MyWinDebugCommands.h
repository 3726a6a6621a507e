// The main window's debugger commands: stepping and the rest while a
// session runs (each does nothing without one), and breakpoints at any
// time.
#pragma once

namespace vantrel {

class MyWin;

namespace commands {

void ContinueDebugging(MyWin& window);
void StepOver(MyWin& window);
void StepInto(MyWin& window);
void StepOut(MyWin& window);
void RunToCursor(MyWin& window);
void PauseDebugging(MyWin& window);
void StopDebugging(MyWin& window);
void ToggleBreakpoint(MyWin& window);
void CloseDebugPane(MyWin& window);
void EditBreakpoint(MyWin& window);

}  // namespace commands
}  // namespace vantrel

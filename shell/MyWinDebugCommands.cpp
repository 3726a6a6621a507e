/*
 * Hands each command on to the window's debugger, without testing here whether a session runs;
 * that decision is left to the debugger.
 */
#include "shell/MyWinDebugCommands.h"

#include "shell/MyWin.h"

namespace vantrel {
namespace commands {

void ContinueDebugging(MyWin& window)
{
    window.debugger.Continue();
}

void StepOver(MyWin& window)
{
    window.debugger.StepOver();
}

void StepInto(MyWin& window)
{
    window.debugger.StepInto();
}

void StepOut(MyWin& window)
{
    window.debugger.StepOut();
}

void RunToCursor(MyWin& window)
{
    window.debugger.RunToCursor();
}

void PauseDebugging(MyWin& window)
{
    window.debugger.Pause();
}

void StopDebugging(MyWin& window)
{
    window.debugger.Stop();
}

void ToggleBreakpoint(MyWin& window)
{
    window.debugger.ToggleBreakpointAtCaret();
}

void EditBreakpoint(MyWin& window)
{
    window.debugger.EditBreakpointAtCaret();
}

// Goes to the window rather than the debugger: only the pane is addressed, and the debugger's Stop
// is not called.
void CloseDebugPane(MyWin& window)
{
    window.ShowDebugPane(false);
}

}  // namespace commands
}  // namespace vantrel

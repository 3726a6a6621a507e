// The main window's side of a debugger session: starts it after a Debug
// build, carries the user's commands to it, and shows what it reports:
// the stopped line in its editor, the stack and the locals in the Output
// panel. Keeps the breakpoints of every file, open or not, and remembers
// them per solution in a file of its own beside the solution file.
#pragma once

#include "core/QString.h"
#include "tools/debug/DebuggerSession.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace editor {
class MyCodeEditor;
}

namespace vantrel {

class MyWin;

// A session's report for the user-interface thread (lParam: an owned
// DebugEvent).
constexpr UINT MSG_DEBUG_EVENT = WM_APP + 24;

class MyDebugger : public tools::IDebugEvents {
public:
    explicit MyDebugger(MyWin& window);
    ~MyDebugger() override;

    // The adapter belonging to the toolchain's debugger; false, with a line
    // in the log, when there is none (nothing should be built for it).
    bool CheckAdapter(const quarn::core::QString& lldbPath);
    // Starts a session of the program; on the user-interface thread.
    bool Start(const quarn::core::QString& lldbPath, const quarn::core::QString& exePath,
               const quarn::core::QString& folder);
    bool Active() const { return session != nullptr; }
    bool Stopped() const { return stopped; }

    void Continue();
    void StepOver();
    void StepInto();
    void StepOut();
    void RunToCursor();
    void Pause();
    void Stop();
    void ToggleBreakpointAtCaret();
    // Asks for the condition and hit count of the caret line's breakpoint,
    // setting one there first when there is none.
    void EditBreakpointAtCaret();
    // From the Debug pane: a frame chosen, a variable opened, the watches
    // changed.
    void SelectFrame(const tools::DebugFrame& frame);
    void Expand(long long reference);
    void EvaluateWatches();
    // The value of what the mouse rests on in the editor, as a tip there.
    // True when a stopped session will show the value.
    bool Hover(editor::MyCodeEditor& editor);

    // An editor's breakpoint markers changed (a click in its margin).
    void OnBreakpointsChanged(editor::MyCodeEditor& editor);
    // A file was opened: its breakpoints become markers.
    void ShowBreakpoints(editor::MyCodeEditor& editor);
    // The solution's breakpoints file: read when the solution opens,
    // written whenever they change and before the window closes.
    void LoadBreakpoints(const quarn::core::QString& solutionPath);
    void SaveBreakpoints();

    // A report the session posted.
    void OnDebugEvent(LPARAM event);

    // The session's reports; on its thread, posted to the window.
    void OnOutput(const quarn::core::QString& line) override;
    void OnStopped(const tools::DebugStop& stop) override;
    void OnRunning() override;
    void OnLocals(long long frameId, const std::vector<tools::DebugVariable>& variables) override;
    void OnChildren(long long reference, const std::vector<tools::DebugVariable>& children) override;
    void OnEvaluated(int tag, const quarn::core::QString& expression, bool ok,
                     const tools::DebugVariable& result) override;
    void OnEnded(const quarn::core::QString& message) override;

private:
    struct Event;
    void Post(Event* event);
    void ShowStop(const tools::DebugStop& stop);
    void ShowHover(const tools::DebugVariable& value);
    void MarkLine(const quarn::core::QString& path, int line);
    // The breakpoints of every file, open editors' markers first.
    std::vector<tools::DebugBreakpoint> AllBreakpoints();
    void TakeFromEditor(editor::MyCodeEditor& editor);

    MyWin& window;
    std::unique_ptr<tools::DebuggerSession> session;
    bool stopped = false;
    long long currentFrame = 0;
    // Where the tip of the value asked for goes.
    quarn::core::QString hoverPath;
    Sci_Position hoverPosition = -1;
    quarn::core::QString markedPath;
    // By path; lines 1-based.
    std::map<std::wstring, std::vector<tools::DebugBreakpoint>> breakpoints;
    quarn::core::QString breakpointsFile;
};

}  // namespace vantrel

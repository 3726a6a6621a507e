/*
 * Runs one debugging session at a time and joins it to the breakpoints, the editors and the Debug
 * pane. Commands go to the session if its state allows them. The session answers through the On
 * methods, which just pack an Event and post it; OnDebugEvent then changes the panes, the marked
 * line and the session on the window's thread. The stopped flag follows the Stopped, Running and
 * Ended events, not the commands. Breakpoints live in a map by path, and for an open file the
 * editor's markers decide which lines it holds.
 */
#include "shell/MyDebugger.h"

#include "editor/DebugMarkers.h"
#include "editor/MyCodeEditor.h"
#include "files/QFile.h"
#include "shell/MyBreakpointDialog.h"
#include "shell/MyDebugPane.h"
#include "shell/MyWin.h"
#include "tools/BuildLog.h"
#include "tools/SafeFileWriter.h"
#include "tools/debug/DebugAdapter.h"
#include "tools/search/Utf8Text.h"

#include <string>

using quarn::core::QString;
using tools::DebugBreakpoint;
using tools::DebugVariable;

namespace vantrel {

namespace {

// The tag of a hover's value; watches are numbered from 0.
constexpr int kHoverTag = 1 << 30;
// Frames of the stack shown in the log when the program stops.
constexpr size_t kShownFrames = 20;

const wchar_t kNoAdapter[] =
    L"Debugging needs lldb's debug adapter (lldb-dap or lldb-vscode), which was not found beside "
    L"the debugger; install lldb.";

void Log(const QString& text)
{
    // The user-interface thread never waits for a builder's line.
    tools::LogLineWithoutWaiting(text);
}

std::wstring Key(const QString& path)
{
    return std::wstring(static_cast<const wchar_t*>(path));
}

QString LineText(int line)
{
    QString text;
    text.Format(L"%d", line);
    return text;
}

} // namespace

// What one callback reports, made with new and posted as an lParam. The callbacks fill it by
// position, so the order of the members matters. For Children, id is the reference; for Evaluated,
// it is the tag given to Evaluate.
struct MyDebugger::Event {
    enum Kind { Output, Stopped, Running, Locals, Children, Evaluated, Ended } kind;
    QString text;
    tools::DebugStop stop;
    std::vector<DebugVariable> variables;
    long long id = 0;
    bool ok = false;
};

MyDebugger::MyDebugger(MyWin& window) : window(window) {}

MyDebugger::~MyDebugger() = default;

// Makes the same search as Start and logs when it fails, so a caller can find out beforehand
// whether a session could start.
bool MyDebugger::CheckAdapter(const QString& lldbPath)
{
    QString adapter;
    if (tools::FindDebugAdapter(lldbPath, adapter))
        return true;
    Log(kNoAdapter);
    return false;
}

// Refuses a second session. The breakpoints are collected before the launch so that the session
// has them from its start. If the session can't start it is dropped again, which leaves the way
// free for another try.
bool MyDebugger::Start(const QString& lldbPath, const QString& exePath, const QString& folder)
{
    if (session != nullptr) {
        Log(L"A debugging session is already running.");
        return false;
    }
    tools::DebugLaunch launch;
    if (!tools::FindDebugAdapter(lldbPath, launch.adapterPath)) {
        Log(kNoAdapter);
        return false;
    }
    launch.program = exePath;
    launch.folder = folder;
    launch.breakpoints = AllBreakpoints();
    session = std::make_unique<tools::DebuggerSession>(*this);
    QString error;
    if (!session->Start(launch, error)) {
        session.reset();
        Log(QString(L"Cannot start the debugger: ") + error);
        return false;
    }
    // Until a Stopped event is handled the program counts as running, so stepping and evaluating
    // do nothing and Pause works.
    stopped = false;
    window.debugPane.Clear();
    window.ShowDebugPane(true);
    return true;
}

// Like the steps below, acts just on a stopped program. The flag stays set here; the Running event
// clears it.
void MyDebugger::Continue()
{
    if (session != nullptr && stopped)
        session->Continue();
}

void MyDebugger::StepOver()
{
    if (session != nullptr && stopped)
        session->StepOver();
}

void MyDebugger::StepInto()
{
    if (session != nullptr && stopped)
        session->StepInto();
}

void MyDebugger::StepOut()
{
    if (session != nullptr && stopped)
        session->StepOut();
}

void MyDebugger::RunToCursor()
{
    editor::MyCodeEditor* editor = window.ActiveEditor();
    if (session == nullptr || !stopped || editor == nullptr || !editor->HasFile())
        return;
    // Scintilla counts lines from 0 and the session from 1, so a caret in the first line gives 0 +
    // 1 = 1.
    const LRESULT caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
    session->RunToLine(editor->path, (int)editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret) + 1);
}

void MyDebugger::Pause()
{
    if (session != nullptr && !stopped)
        session->Pause();
}

// Asks the session to end but keeps the object; the Ended event releases it. Until then Start
// still refuses a new one.
void MyDebugger::Stop()
{
    if (session != nullptr)
        session->Stop();
}

void MyDebugger::ToggleBreakpointAtCaret()
{
    editor::MyCodeEditor* editor = window.ActiveEditor();
    if (editor == nullptr)
        return;
    const LRESULT caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
    editor::ToggleBreakpoint(editor->scintilla,
                             (int)editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret) + 1);
    // Reads the toggled marker back into the list. An editor without a file adds nothing, since
    // TakeFromEditor ignores it.
    OnBreakpointsChanged(*editor);
}

void MyDebugger::EditBreakpointAtCaret()
{
    editor::MyCodeEditor* editor = window.ActiveEditor();
    if (editor == nullptr || !editor->HasFile())
        return;
    const LRESULT caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
    const int line = (int)editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret) + 1;
    // Brings the list up to date with the markers, so that a breakpoint the editor shows on this
    // line is found and its condition and hit count appear in the dialog. Cancelling the dialog
    // leaves the entry as it was.
    TakeFromEditor(*editor);
    std::vector<DebugBreakpoint>& list = breakpoints[Key(editor->path)];
    DebugBreakpoint* found = nullptr;
    for (DebugBreakpoint& breakpoint : list)
        if (breakpoint.line == line)
            found = &breakpoint;
    DebugBreakpoint edited;
    edited.path = editor->path;
    edited.line = line;
    if (found != nullptr)
        edited = *found;
    MyBreakpointDialog dialog(&window, edited.condition, edited.hitCount);
    if (dialog.DoModal() != IDOK)
        return;
    edited.condition = dialog.condition;
    edited.hitCount = dialog.hitCount;
    if (found != nullptr)
        *found = edited;
    else
        list.push_back(edited);
    // The marker must be set before SaveBreakpoints, which rebuilds the list from the markers: a
    // new breakpoint without one would be lost there.
    ShowBreakpoints(*editor);
    if (session != nullptr)
        session->SetBreakpoints(editor->path, list);
    SaveBreakpoints();
}

// Rebuilds the file's list from the markers alone. An editor must therefore have had its markers
// set by ShowBreakpoints before this runs, or the entries loaded for its file are lost.
void MyDebugger::TakeFromEditor(editor::MyCodeEditor& editor)
{
    if (!editor.HasFile())
        return;
    std::vector<DebugBreakpoint>& list = breakpoints[Key(editor.path)];
    std::vector<DebugBreakpoint> old = list;
    list.clear();
    for (const editor::BreakpointLine& entry : editor::BreakpointLines(editor.scintilla)) {
        DebugBreakpoint breakpoint;
        breakpoint.path = editor.path;
        breakpoint.line = entry.line;
        // Markers carry no condition text or hit count, so these come from the old entry of the
        // same line. A marker on 12 with an old entry 12 of hit count 3 keeps the 3; a line
        // without an old entry becomes a plain breakpoint.
        for (const DebugBreakpoint& before : old)
            if (before.line == entry.line)
                breakpoint = before;
        list.push_back(breakpoint);
    }
}

void MyDebugger::OnBreakpointsChanged(editor::MyCodeEditor& editor)
{
    TakeFromEditor(editor);
    // The session gets the file's whole list, even an empty one, so that removed breakpoints go
    // too.
    if (session != nullptr && editor.HasFile())
        session->SetBreakpoints(editor.path, breakpoints[Key(editor.path)]);
    SaveBreakpoints();
}

void MyDebugger::ShowBreakpoints(editor::MyCodeEditor& editor)
{
    const auto found = breakpoints.find(Key(editor.path));
    if (found == breakpoints.end())
        return;
    std::vector<editor::BreakpointLine> lines;
    // The second value tells the editor that the breakpoint has a condition or a hit count above
    // 0.
    for (const DebugBreakpoint& breakpoint : found->second)
        lines.push_back({breakpoint.line, breakpoint.condition.GetLength() > 0 || breakpoint.hitCount > 0});
    editor::SetBreakpointLines(editor.scintilla, lines);
    if (editor.path == markedPath)
        markedPath = QString();
}

// Refreshes the map from the open code editors first; files that aren't open keep the entries they
// had. SaveBreakpoints calls it for this effect and ignores the result.
std::vector<DebugBreakpoint> MyDebugger::AllBreakpoints()
{
    for (int i = 0; i < window.tabs.GetCount(); ++i) {
        if (auto* editor = dynamic_cast<editor::MyCodeEditor*>(window.tabs.GetPage(i)))
            TakeFromEditor(*editor);
    }
    std::vector<DebugBreakpoint> all;
    for (const auto& file : breakpoints)
        all.insert(all.end(), file.second.begin(), file.second.end());
    return all;
}

void MyDebugger::LoadBreakpoints(const QString& solutionPath)
{
    breakpoints.clear();
    // Set before the file is opened, so a solution that has no breakpoints file yet can still get
    // one from SaveBreakpoints.
    breakpointsFile = solutionPath + L".breakpoints";
    quarn::files::QFile file;
    if (!file.Open(breakpointsFile, 0))
        return;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Reading ends at the end of the file or once 16 MiB (1 << 24 bytes) are held, which bounds
    // the memory a huge file can take.
    while ((read = file.Read(buffer, sizeof(buffer))) > 0 && bytes.size() < (size_t(1) << 24))
        bytes.append(buffer, read);
    file.Close();
    // One breakpoint a line: "line<TAB>hit count<TAB>path<TAB>condition".
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos)
            continue;
        size_t third = line.find('\t', second + 1);
        if (third == std::string::npos)
            third = line.size();
        DebugBreakpoint breakpoint;
        breakpoint.line = std::atoi(line.substr(0, first).c_str());
        breakpoint.hitCount = std::atoi(line.substr(first + 1, second - first - 1).c_str());
        const std::string path = line.substr(second + 1, third - second - 1);
        breakpoint.path = QString(path.c_str(), (int)path.size(), CP_UTF8);
        if (third < line.size())
            breakpoint.condition = QString(line.c_str() + third + 1, (int)(line.size() - third - 1), CP_UTF8);
        // atoi gives 0 for text that isn't a number, so such lines are dropped here.
        if (breakpoint.line > 0 && !path.empty())
            breakpoints[Key(breakpoint.path)].push_back(breakpoint);
    }
}

// Does nothing until LoadBreakpoints has named the file. When the last breakpoint was removed, an
// existing file is still rewritten empty; otherwise the old entries would return at the next load.
void MyDebugger::SaveBreakpoints()
{
    if (breakpointsFile.GetLength() == 0)
        return;
    AllBreakpoints();
    std::string text;
    for (const auto& file : breakpoints) {
        for (const DebugBreakpoint& breakpoint : file.second) {
            text += std::to_string(breakpoint.line) + "\t" + std::to_string(breakpoint.hitCount) + "\t" +
                    tools::ToUtf8(breakpoint.path) + "\t" + tools::ToUtf8(breakpoint.condition) + "\n";
        }
    }
    // No breakpoints file is made for a solution that never had one.
    if (text.empty() && GetFileAttributesW(breakpointsFile) == INVALID_FILE_ATTRIBUTES)
        return;
    tools::SafeFileWriter out(breakpointsFile);
    if (!out.Open(0x1000, (LONGLONG)text.size()))
        return;
    // A short write counts as a failure, and Commit is told so.
    const bool written = out.File().Write(text.data(), (DWORD)text.size()) == text.size();
    out.Commit(written);
}

// Owns the event until the post succeeds; then OnDebugEvent deletes it. Without a window, or when
// the post fails, it is deleted here.
void MyDebugger::Post(Event* event)
{
    if (window.handle == nullptr || !PostMessageW(window.handle, MSG_DEBUG_EVENT, 0, (LPARAM)event))
        delete event;
}

void MyDebugger::OnOutput(const QString& line)
{
    Post(new Event{Event::Output, line, {}, {}});
}

void MyDebugger::OnStopped(const tools::DebugStop& stop)
{
    Post(new Event{Event::Stopped, QString(), stop, {}});
}

void MyDebugger::OnRunning()
{
    Post(new Event{Event::Running, QString(), {}, {}});
}

void MyDebugger::OnLocals(long long, const std::vector<DebugVariable>& variables)
{
    Post(new Event{Event::Locals, QString(), {}, variables});
}

void MyDebugger::OnChildren(long long reference, const std::vector<DebugVariable>& children)
{
    Post(new Event{Event::Children, QString(), {}, children, reference});
}

// The tag travels in id and leads the answer back to the hover or to a watch's row.
void MyDebugger::OnEvaluated(int tag, const QString&, bool ok, const DebugVariable& result)
{
    Post(new Event{Event::Evaluated, QString(), {}, {result}, tag, ok});
}

void MyDebugger::OnEnded(const QString& message)
{
    Post(new Event{Event::Ended, message, {}, {}});
}

// Takes the old mark away first, so at most one path is remembered as marked. A line of 0 or an
// empty path asks for nothing more, which is how Running and Ended clear the mark.
void MyDebugger::MarkLine(const QString& path, int line)
{
    if (markedPath.GetLength() > 0) {
        if (editor::MyCodeEditor* old = window.tabs.FindEditor(markedPath))
            editor::ShowCurrentLine(old->scintilla, 0);
        markedPath = QString();
    }
    if (line <= 0 || path.GetLength() == 0)
        return;
    if (!window.tabs.OpenFile(path, line, 1))
        return;
    if (editor::MyCodeEditor* editor = window.tabs.FindEditor(path)) {
        editor::ShowCurrentLine(editor->scintilla, line);
        // Remembered once the mark is really shown, so a file that can't be opened leaves nothing
        // to clear.
        markedPath = path;
    }
}

// Needs a session; OnDebugEvent checks for one before calling. The flag is set first because
// EvaluateWatches does nothing while it is false.
void MyDebugger::ShowStop(const tools::DebugStop& stop)
{
    stopped = true;
    QString why = stop.description.GetLength() > 0 ? stop.description : stop.reason;
    Log(QString(L"Stopped: ") + why);
    // Each frame as a line the Output panel opens at a double click.
    const tools::DebugFrame* shown = nullptr;
    for (size_t i = 0; i < stop.frames.size() && i < kShownFrames; ++i) {
        const tools::DebugFrame& frame = stop.frames[i];
        // A frame counts as having source if its path starts with the separator and the file
        // exists. It is logged in the form of a compiler message, such as "/p/a.cpp:12:1: main";
        // other frames show their indented name. The first match becomes the frame to show, so it
        // is sought among the first 20 frames only, while the pane gets the full stack.
        if (frame.path.GetLength() > 0 && frame.path[0] == PATH_SEP &&
            GetFileAttributesW(frame.path) != INVALID_FILE_ATTRIBUTES) {
            Log(frame.path + L":" + LineText(frame.line) + L":1: " + frame.name);
            if (shown == nullptr)
                shown = &frame;
        } else {
            Log(QString(L"    ") + frame.name);
        }
    }
    // The innermost frame with source of our own: a crash inside the C
    // library shows the caller's line.
    window.debugPane.ShowStack(stop.frames);
    if (shown != nullptr) {
        MarkLine(shown->path, shown->line);
        currentFrame = shown->id;
        session->SelectFrame(shown->id);
    } else if (!stop.frames.empty()) {
        currentFrame = stop.frames[0].id;
    }
    EvaluateWatches();
}

// Called when a stack row is selected in the pane. The source is opened without MarkLine, so the
// mark stays on the line where the program stopped. Watches are evaluated again because their
// values depend on the frame.
void MyDebugger::SelectFrame(const tools::DebugFrame& frame)
{
    if (session == nullptr || !stopped)
        return;
    currentFrame = frame.id;
    session->SelectFrame(frame.id);
    if (frame.path.GetLength() > 0 && GetFileAttributesW(frame.path) != INVALID_FILE_ATTRIBUTES)
        window.tabs.OpenFile(frame.path, frame.line, 1);
    EvaluateWatches();
}

// The answer comes later, so the file and position are kept for ShowHover to compare. False means
// the debugger doesn't take this hover.
bool MyDebugger::Hover(editor::MyCodeEditor& editor)
{
    if (session == nullptr || !stopped || !editor.HasFile())
        return false;
    hoverPath = editor.path;
    hoverPosition = editor.hoverPosition;
    session->Evaluate(kHoverTag, editor.hoverWord, currentFrame, true);
    return true;
}

void MyDebugger::ShowHover(const DebugVariable& value)
{
    editor::MyCodeEditor* editor = window.tabs.FindEditor(hoverPath);
    // The mouse has moved on meanwhile.
    if (editor == nullptr || editor->hoverPosition != hoverPosition || !stopped)
        return;
    const std::string tip = tools::ToUtf8(VariableText(value));
    editor->scintilla.Send(SCI_CALLTIPSHOW, (WPARAM)hoverPosition, (LPARAM)tip.c_str());
}

void MyDebugger::Expand(long long reference)
{
    if (session != nullptr && stopped)
        session->Expand(reference);
}

void MyDebugger::EvaluateWatches()
{
    if (session == nullptr || !stopped)
        return;
    const std::vector<QString>& watches = window.debugPane.watches;
    // The index serves as the tag, so the answer for watch 2 reaches ShowWatch with index 2.
    for (size_t i = 0; i < watches.size(); ++i)
        session->Evaluate((int)i, watches[i], currentFrame, false);
}

// Takes ownership of the posted event, which is deleted on return. References into it, such as the
// frames ShowStop reads, hold until then.
void MyDebugger::OnDebugEvent(LPARAM lParam)
{
    std::unique_ptr<Event> event(reinterpret_cast<Event*>(lParam));
    switch (event->kind) {
    case Event::Output:
        Log(event->text);
        break;
    case Event::Stopped:
        if (session != nullptr)
            ShowStop(event->stop);
        break;
    case Event::Running:
        stopped = false;
        MarkLine(QString(), 0);
        window.debugPane.ShowRunning();
        break;
    case Event::Locals:
        window.debugPane.ShowLocals(event->variables);
        break;
    case Event::Children:
        window.debugPane.ShowChildren(event->id, event->variables);
        break;
    case Event::Evaluated:
        // A failed hover shows nothing, while a failed watch goes to the pane with ok false and
        // its message appears in the row.
        if (event->id == kHoverTag) {
            if (event->ok && !event->variables.empty())
                ShowHover(event->variables[0]);
        } else if (!event->variables.empty())
            window.debugPane.ShowWatch((int)event->id, event->ok, event->variables[0]);
        break;
    case Event::Ended:
        Log(event->text);
        stopped = false;
        MarkLine(QString(), 0);
        // The session is released here, while handling the message, and not inside its own OnEnded
        // callback.
        session.reset();
        window.debugPane.Clear();
        window.ShowDebugPane(false);
        break;
    }
}

}  // namespace vantrel

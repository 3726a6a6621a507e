/*
 * Drives a debugging session over the Debug Adapter Protocol with two threads. The reader thread
 * turns the adapter's output into inbox items, and the public methods post commands to the same
 * inbox. The session thread takes both in order and sends the requests, so the session's state
 * needs no lock beyond the inbox's. Requests go out without waiting; what to do with a reply is
 * kept in pending under the request's number. The start runs through initialize, launch, the
 * breakpoints and configurationDone, and Finish ends the session with OnEnded.
 */
#include "tools/debug/DebuggerSession.h"

#include "tools/ActiveTools.h"
#include "tools/debug/DebuggeeTerminal.h"
#include "tools/search/Utf8Text.h"

using nlohmann::json;
using quarn::core::QString;

namespace tools {

namespace {

// How long a stopping adapter may take to end the program and go.
const DWORD StopGrace = 2000;
// The most frames requested for a stop; the callers beyond them are not fetched, which bounds the
// reply in deep recursion.
const int StackDepth = 64;
// Marks the session's own question for the stop's reason.
const int StopReasonTag = -1;

QString FromUtf8(const std::string& text)
{
    return text.empty() ? QString() : QString(text.c_str(), static_cast<int>(text.size()), CP_UTF8);
}

// A missing key or a value of another type gives an empty string, where a plain get would throw on
// an odd message.
std::string Text(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Absent or not a number gives 0, which the callers read as "none" for threads, frames and
// variable references.
long long Number(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<long long>() : 0;
}

// The result refers into the message, or to a static empty object, so it may be used only while
// the message lives.
const json& Body(const json& message)
{
    static const json empty = json::object();
    const auto found = message.find("body");
    return found != message.end() && found->is_object() ? *found : empty;
}

// The adapter puts a blank before summaries (" size=3").
QString Value(const std::string& text)
{
    size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return FromUtf8(text.substr(start));
}

// Anything but an array gives an empty list, and entries that are not objects are skipped, so a
// failed reply shows no variables.
std::vector<DebugVariable> Variables(const json& body)
{
    std::vector<DebugVariable> list;
    const auto found = body.find("variables");
    if (found == body.end() || !found->is_array())
        return list;
    for (const json& item : *found) {
        if (!item.is_object())
            continue;
        DebugVariable variable;
        variable.name = FromUtf8(Text(item, "name"));
        variable.value = Value(Text(item, "value"));
        variable.type = FromUtf8(Text(item, "type"));
        variable.reference = Number(item, "variablesReference");
        list.push_back(variable);
    }
    return list;
}

} // namespace

DebuggerSession::DebuggerSession(IDebugEvents& events) : events(events)
{
    // An auto-reset event: several posts may collapse into one wake-up, which is why SessionLoop
    // empties the whole inbox each time.
    wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

DebuggerSession::~DebuggerSession()
{
    // Finish has already waited for the reader when the session thread ends, so the reader's
    // handle only needs closing. The destructor must not run on the session thread, for instance
    // from an event callback, as it would wait for itself.
    if (sessionThread != nullptr) {
        Stop();
        WaitForSingleObject(sessionThread, INFINITE);
        CloseHandle(sessionThread);
    }
    if (readerThread != nullptr)
        CloseHandle(readerThread);
    CloseHandle(wake);
}

bool DebuggerSession::Start(const DebugLaunch& what, QString& error)
{
    launch = what;
    if (!adapter.Start(launch.adapterPath, launch.folder, error))
        return false;
    // Filled before either thread exists; from then on only the session thread touches this map.
    for (const DebugBreakpoint& breakpoint : launch.breakpoints)
        breakpoints[ToUtf8(breakpoint.path)].push_back(breakpoint);
    readerThread = CreateThread(nullptr, 0, ReaderEntry, this, 0, nullptr);
    sessionThread = readerThread != nullptr ? CreateThread(nullptr, 0, SessionEntry, this, 0, nullptr) : nullptr;
    // Kill ends the stream and so lets the reader return; it must be gone before Close takes the
    // handle it reads from.
    if (sessionThread == nullptr) {
        error = L"Cannot start the debugger's thread.";
        adapter.Kill();
        if (readerThread != nullptr)
            WaitForSingleObject(readerThread, INFINITE);
        adapter.Close();
        return false;
    }
    return true;
}

// These methods only queue a command and return at once. Whether it applies, for example whether
// the program is stopped, is decided in OnCommand when its turn comes.
void DebuggerSession::Continue() { PostCommand({{"do", "continue"}}); }
void DebuggerSession::StepOver() { PostCommand({{"do", "next"}}); }
void DebuggerSession::StepInto() { PostCommand({{"do", "stepIn"}}); }
void DebuggerSession::StepOut() { PostCommand({{"do", "stepOut"}}); }
void DebuggerSession::Pause() { PostCommand({{"do", "pause"}}); }
void DebuggerSession::Stop() { PostCommand({{"do", "stop"}}); }
void DebuggerSession::SelectFrame(long long frameId) { PostCommand({{"do", "frame"}, {"id", frameId}}); }
void DebuggerSession::Expand(long long reference) { PostCommand({{"do", "expand"}, {"id", reference}}); }
// Bypasses the inbox and acts on the calling thread, so it works even when the adapter no longer
// answers. The reader then meets the end of the stream and the session finishes.
void DebuggerSession::KillAdapter() { adapter.Kill(); }

void DebuggerSession::RunToLine(const QString& path, int line)
{
    PostCommand({{"do", "runTo"}, {"path", ToUtf8(path)}, {"line", line}});
}

// The tag comes back with OnEvaluated, so the caller can match the answer. It must not be -1
// (StopReasonTag), or the reply would be taken for the session's own question. A frameId of 0
// means no frame.
void DebuggerSession::Evaluate(int tag, const QString& expression, long long frameId, bool hover)
{
    PostCommand({{"do", "evaluate"},
                 {"tag", tag},
                 {"expression", ToUtf8(expression)},
                 {"id", frameId},
                 {"hover", hover}});
}

// The list replaces all breakpoints held for the file; an empty one removes them.
void DebuggerSession::SetBreakpoints(const QString& path, const std::vector<DebugBreakpoint>& list)
{
    json lines = json::array();
    for (const DebugBreakpoint& breakpoint : list)
        lines.push_back({{"line", breakpoint.line},
                         {"condition", ToUtf8(breakpoint.condition)},
                         {"hitCount", breakpoint.hitCount}});
    PostCommand({{"do", "breakpoints"}, {"path", ToUtf8(path)}, {"list", lines}});
}

void DebuggerSession::PostCommand(json command)
{
    Item item;
    item.kind = Item::Command;
    item.json = std::move(command);
    Post(std::move(item));
}

void DebuggerSession::Post(Item item)
{
    inboxLock.Lock();
    // Queued before the event is set, so the session thread cannot wake for an item that is not
    // there yet.
    inbox.push_back(std::move(item));
    inboxLock.Unlock();
    SetEvent(wake);
}

DWORD WINAPI DebuggerSession::ReaderEntry(LPVOID self)
{
    static_cast<DebuggerSession*>(self)->ReaderLoop();
    return 0;
}

DWORD WINAPI DebuggerSession::SessionEntry(LPVOID self)
{
    static_cast<DebuggerSession*>(self)->SessionLoop();
    return 0;
}

void DebuggerSession::ReaderLoop()
{
    std::string body;
    while (adapter.Receive(body)) {
        Item item;
        item.kind = Item::Message;
        // With exceptions turned off, bad JSON gives a discarded value instead of throwing out of
        // the thread.
        item.json = json::parse(body, nullptr, false);
        // A message that is not JSON is skipped; the stream goes on.
        if (!item.json.is_discarded() && item.json.is_object())
            Post(std::move(item));
    }
    // Posted after the last message, so what the adapter said before it went is handled first.
    Item gone;
    gone.kind = Item::AdapterGone;
    Post(std::move(gone));
}

void DebuggerSession::SessionLoop()
{
    // The reply to this request makes OnResponse send the launch. Offering runInTerminal lets the
    // adapter hand the program's start back to OnRunInTerminal.
    Request("initialize", {{"clientID", "vantrel"},
                           {"adapterID", "lldb"},
                           {"linesStartAt1", true},
                           {"columnsStartAt1", true},
                           {"pathFormat", "path"},
                           {"supportsVariableType", true},
                           {"supportsRunInTerminalRequest", true}});
    while (!finished) {
        DWORD wait = INFINITE;
        if (stopping) {
            const DWORD now = GetTickCount();
            // The signed difference stays right when the tick counter wraps: with now at
            // 4294967000 and the deadline at 500, 796 ms remain. A deadline already passed gives a
            // wait of 0.
            wait = static_cast<LONG>(stopDeadline - now) > 0 ? stopDeadline - now : 0;
        }
        // The wait is finite only while stopping, so a timeout means that the adapter did not end
        // in the time it was given.
        if (WaitForSingleObject(wake, wait) == WAIT_TIMEOUT) {
            Finish(L"Debugging stopped.");
            break;
        }
        // The lock is held just to take one item; handling it unlocked keeps callers from waiting
        // on the adapter or on event handlers.
        for (;;) {
            inboxLock.Lock();
            if (inbox.empty()) {
                inboxLock.Unlock();
                break;
            }
            Item item = std::move(inbox.front());
            inbox.pop_front();
            inboxLock.Unlock();
            // Items left after Finish are taken out and dropped, so no event follows OnEnded.
            if (finished)
                continue;
            if (item.kind == Item::Command)
                OnCommand(item.json);
            else if (item.kind == Item::Message)
                OnMessage(item.json);
            else
                Finish(stopping ? QString(L"Debugging stopped.")
                                : QString(L"The debugger ended unexpectedly; the session is over."));
        }
    }
}

int DebuggerSession::Request(const std::string& command, json arguments)
{
    return Request(command, std::move(arguments), Pending());
}

int DebuggerSession::Request(const std::string& command, json arguments, Pending what)
{
    // The number is the key under which OnResponse finds what was asked, so it must be stored
    // before the request goes out.
    const int seq = nextSeq++;
    what.command = command;
    pending[seq] = what;
    const json message = {{"seq", seq}, {"type", "request"}, {"command", command}, {"arguments", arguments}};
    // Invalid UTF-8 is replaced, where dump would otherwise throw. The result is not needed: when
    // the adapter has gone, the reader posts that.
    adapter.Send(message.dump(-1, ' ', false, json::error_handler_t::replace));
    return seq;
}

void DebuggerSession::Respond(const json& request, bool success, const QString& message)
{
    // Replies draw their number from the same counter as requests; request_seq names the adapter's
    // request being answered.
    json response = {{"seq", nextSeq++},
                     {"type", "response"},
                     {"request_seq", Number(request, "seq")},
                     {"command", Text(request, "command")},
                     {"success", success},
                     {"body", json::object()}};
    if (!success)
        response["message"] = ToUtf8(message);
    adapter.Send(response.dump(-1, ' ', false, json::error_handler_t::replace));
}

void DebuggerSession::Resume(const std::string& command)
{
    // Zero means that the program is not stopped, so a second Continue or step before the next
    // stop does nothing.
    if (stoppedThread == 0)
        return;
    Request(command, {{"threadId", stoppedThread}});
    // Cleared without waiting for the reply, so a "continued" event that follows does not report
    // OnRunning a second time.
    stoppedThread = 0;
    events.OnRunning();
}

void DebuggerSession::OnCommand(const json& command)
{
    const std::string what = Text(command, "do");
    if (what == "stop") {
        // A repeated stop does not move the deadline. Neither does one that arrives after the
        // program has ended; userStop then stays false and the exit code is still reported.
        if (stopping)
            return;
        userStop = true;
        stopping = true;
        stopDeadline = GetTickCount() + StopGrace;
        // The reply leads to Finish; if none comes, SessionLoop finishes at the deadline.
        Request("disconnect", {{"terminateDebuggee", true}});
    } else if (stopping) {
        return;
    } else if (what == "continue" || what == "next" || what == "stepIn" || what == "stepOut") {
        Resume(what);
    } else if (what == "pause") {
        // No thread has been reported while the program runs, so the process id stands in; on
        // Linux it is also the main thread's id. Before the "process" event there is nothing to
        // pause.
        if (stoppedThread == 0 && programId != 0)
            Request("pause", {{"threadId", programId}});
    } else if (what == "runTo") {
        if (stoppedThread == 0)
            return;
        // The target must be set before SendBreakpoints, which adds it to the file's own
        // breakpoints, and both must come before the program resumes.
        runToTarget.path = FromUtf8(Text(command, "path"));
        runToTarget.line = static_cast<int>(Number(command, "line"));
        SendBreakpoints(Text(command, "path"));
        Resume("continue");
    } else if (what == "frame") {
        // The frame's id travels with the request, so the locals are reported for that frame even
        // if another is selected meanwhile.
        Pending frame;
        frame.id = Number(command, "id");
        Request("scopes", {{"frameId", frame.id}}, frame);
    } else if (what == "expand") {
        Pending expand;
        expand.id = Number(command, "id");
        Request("variables", {{"variablesReference", expand.id}}, expand);
    } else if (what == "evaluate") {
        Pending evaluate;
        evaluate.tag = static_cast<int>(Number(command, "tag"));
        evaluate.expression = FromUtf8(Text(command, "expression"));
        json arguments = {{"expression", Text(command, "expression")},
                          {"context", command.value("hover", false) ? "hover" : "watch"}};
        // Without a frame the protocol evaluates the expression in the global scope.
        if (Number(command, "id") != 0)
            arguments["frameId"] = Number(command, "id");
        Request("evaluate", arguments, evaluate);
    } else if (what == "breakpoints") {
        const std::string path = Text(command, "path");
        std::vector<DebugBreakpoint>& list = breakpoints[path];
        list.clear();
        const json none = json::array();
        const auto found = command.find("list");
        for (const json& item : found != command.end() && found->is_array() ? *found : none) {
            DebugBreakpoint breakpoint;
            breakpoint.path = FromUtf8(path);
            breakpoint.line = static_cast<int>(Number(item, "line"));
            breakpoint.condition = FromUtf8(Text(item, "condition"));
            breakpoint.hitCount = static_cast<int>(Number(item, "hitCount"));
            list.push_back(breakpoint);
        }
        // Before the "initialized" event the list is only stored; OnEvent sends every file's list
        // when that event comes.
        if (configured)
            SendBreakpoints(path);
    }
}

void DebuggerSession::SendBreakpoints(const std::string& path)
{
    json lines = json::array();
    for (const DebugBreakpoint& breakpoint : breakpoints[path]) {
        json line = {{"line", breakpoint.line}};
        if (breakpoint.condition.GetLength() > 0)
            line["condition"] = ToUtf8(breakpoint.condition);
        if (breakpoint.hitCount > 0)
            line["hitCondition"] = std::to_string(breakpoint.hitCount);
        lines.push_back(line);
    }
    if (runToTarget.line > 0 && ToUtf8(runToTarget.path) == path)
        lines.push_back({{"line", runToTarget.line}});
    Request("setBreakpoints", {{"source", {{"path", path}}}, {"breakpoints", lines}});
}

void DebuggerSession::OnMessage(const json& message)
{
    const std::string type = Text(message, "type");
    // Requests that are not supported are refused, not ignored, so that the adapter is not left
    // waiting for a reply.
    if (type == "response")
        OnResponse(message);
    else if (type == "event")
        OnEvent(message);
    else if (type == "request" && Text(message, "command") == "runInTerminal")
        OnRunInTerminal(message);
    else if (type == "request")
        Respond(message, false, L"Not supported.");
}

void DebuggerSession::OnRunInTerminal(const json& request)
{
    // The value is a temporary copy; binding it to this reference keeps it alive to the end of the
    // method.
    const json& arguments = request.value("arguments", json::object());
    std::vector<QString> command;
    if (arguments.contains("args") && arguments["args"].is_array()) {
        for (const json& argument : arguments["args"])
            if (argument.is_string())
                command.push_back(FromUtf8(argument.get<std::string>()));
    }
    QString folder = FromUtf8(Text(arguments, "cwd"));
    if (folder.GetLength() == 0)
        folder = launch.folder;
    QString error;
    HANDLE started = nullptr;
    // A starter given with the launch takes the place of StartInTerminal. Either way null means
    // failure, with the reason in error.
    if (command.empty())
        error = L"The debugger gave no command to start.";
    else
        started = (launch.starter != nullptr ? launch.starter : StartInTerminal)(command, folder, error);
    if (started != nullptr) {
        // A repeated request replaces the terminal held so far; the old one is released but not
        // ended.
        if (terminal != nullptr) {
            UntrackTool(terminal);
            CloseHandle(terminal);
        }
        terminal = started;
    } else {
        events.OnOutput(error);
    }
    // Sent on failure too, so the adapter learns that the program did not start.
    Respond(request, started != nullptr, error);
}

void DebuggerSession::OnResponse(const json& response)
{
    // A reply to no known request, or a second one to the same request, is ignored.
    const auto found = pending.find(static_cast<int>(Number(response, "request_seq")));
    if (found == pending.end())
        return;
    // Copied because the erase destroys the stored entry.
    const Pending what = found->second;
    pending.erase(found);
    const bool success = response.value("success", false);
    const json& body = Body(response);

    if (what.command == "initialize") {
        if (!success) {
            Finish(QString(L"The debugger refused to start: ") + FromUtf8(Text(response, "message")));
            return;
        }
        Request("launch", {{"program", ToUtf8(launch.program)},
                           {"cwd", ToUtf8(launch.folder)},
                           {"runInTerminal", true},
                           {"stopOnEntry", false}});
    } else if (what.command == "launch") {
        if (!success)
            Finish(QString(L"Cannot start the program under the debugger: ") + FromUtf8(Text(response, "message")));
    } else if (what.command == "disconnect") {
        // Taken as the end whether the adapter reports success or not.
        Finish(L"Debugging stopped.");
    } else if (what.command == "stackTrace") {
        // The reason and description were set by the "stopped" event; the frames complete the
        // stop, and only now is it reported. A failed request leaves the frames empty, but the
        // stop is still reported.
        DebugStop& stop = lastStop;
        stop.frames.clear();
        if (body.contains("stackFrames") && body["stackFrames"].is_array()) {
            for (const json& item : body["stackFrames"]) {
                DebugFrame frame;
                frame.id = Number(item, "id");
                frame.name = FromUtf8(Text(item, "name"));
                frame.line = static_cast<int>(Number(item, "line"));
                if (item.contains("source") && item["source"].is_object())
                    frame.path = FromUtf8(Text(item["source"], "path"));
                stop.frames.push_back(frame);
            }
        }
        events.OnStopped(stop);
    } else if (what.command == "scopes") {
        // The first scope holds the locals and the arguments.
        long long reference = 0;
        if (success && body.contains("scopes") && body["scopes"].is_array() && !body["scopes"].empty())
            reference = Number(body["scopes"][0], "variablesReference");
        // Nothing to fetch, but the empty list is reported all the same, so the listener gets an
        // answer for this frame.
        if (reference == 0) {
            events.OnLocals(what.id, {});
            return;
        }
        Pending locals;
        locals.id = what.id;
        // Marks the reply as a frame's locals; without the tag it would go to OnChildren as an
        // expanded variable.
        locals.tag = 1;
        Request("variables", {{"variablesReference", reference}}, locals);
    } else if (what.command == "variables") {
        if (what.tag == 1)
            events.OnLocals(what.id, Variables(body));
        else
            events.OnChildren(what.id, Variables(body));
    } else if (what.command == "evaluate" && what.tag == StopReasonTag) {
        const std::string report = Text(body, "result");
        const size_t start = report.find("stop reason = ");
        if (start != std::string::npos) {
            // The searched text is 14 characters long, so the description runs from there to the
            // end of the line: "stop reason = signal SIGSEGV" gives "signal SIGSEGV". Without a
            // newline, substr takes the rest.
            const size_t from = start + 14;
            lastStop.description = FromUtf8(report.substr(from, report.find('\n', from) - from));
        }
        // Requested even when no reason was found, because the stop is reported only once the
        // stack reply arrives.
        RequestStack();
    } else if (what.command == "evaluate") {
        DebugVariable result;
        result.name = what.expression;
        if (success) {
            result.value = Value(Text(body, "result"));
            result.type = FromUtf8(Text(body, "type"));
            result.reference = Number(body, "variablesReference");
        } else {
            // On failure the adapter's message takes the place of the value, with success telling
            // the two apart.
            result.value = FromUtf8(Text(response, "message"));
        }
        events.OnEvaluated(what.tag, what.expression, success, result);
    }
}

void DebuggerSession::OnEvent(const json& message)
{
    const std::string event = Text(message, "event");
    const json& body = Body(message);
    if (event == "initialized") {
        // From here on changed breakpoints are sent at once. Those stored so far must go out
        // before configurationDone, after which the program may run past them.
        configured = true;
        for (const auto& file : breakpoints)
            SendBreakpoints(file.first);
        Request("configurationDone", json::object());
    } else if (event == "process") {
        programId = Number(body, "systemProcessId");
    } else if (event == "stopped") {
        // Non-zero marks the program as stopped for Resume and the other commands, so a missing
        // thread id is replaced by the process id.
        stoppedThread = Number(body, "threadId");
        if (stoppedThread == 0)
            stoppedThread = programId;
        if (runToTarget.line > 0) {
            // The path is saved because the reset wipes it, and the reset comes first so that the
            // list sent no longer holds the temporary line. Any stop ends a run to a line, whether
            // or not that line was reached.
            const std::string path = ToUtf8(runToTarget.path);
            runToTarget = DebugBreakpoint();
            SendBreakpoints(path);
        }
        lastStop.reason = FromUtf8(Text(body, "reason"));
        lastStop.description = FromUtf8(Text(body, "description"));
        if (lastStop.description.GetLength() == 0 && Text(body, "reason") == "exception") {
            // The adapter does not name the signal; the debugger's own
            // thread report does.
            Pending reason;
            reason.tag = StopReasonTag;
            // The backquote makes the adapter take the text as a debugger command. The stack is
            // requested when this reply arrives, so the stop is reported with its description.
            Request("evaluate", {{"expression", "`thread info"}, {"context", "repl"}}, reason);
        } else {
            RequestStack();
        }
    } else if (event == "continued") {
        // Resume has already reported its own continuation; this covers one that began in the
        // debugger.
        if (stoppedThread != 0) {
            stoppedThread = 0;
            events.OnRunning();
        }
    } else if (event == "output") {
        if (Text(body, "category") != "telemetry")
            Output(Text(body, "output"));
    } else if (event == "exited") {
        // Kept for Finish, which reads 0 or more as the program having reported its end.
        exitCode = static_cast<int>(Number(body, "exitCode"));
    } else if (event == "terminated") {
        // The program is over but the adapter still runs, so it is asked to go within the same
        // time limit. userStop stays false, which lets Finish report the exit code.
        if (!stopping) {
            stopping = true;
            stopDeadline = GetTickCount() + StopGrace;
            Request("disconnect", {{"terminateDebuggee", true}});
        }
    }
}

void DebuggerSession::RequestStack()
{
    Request("stackTrace", {{"threadId", stoppedThread}, {"startFrame", 0}, {"levels", StackDepth}});
}

void DebuggerSession::Output(const std::string& text)
{
    // An event may end in the middle of a line: "ab" followed by "c\nd" reports "abc" and keeps
    // "d". Converting whole lines also joins a UTF-8 character split between two events.
    partialOutput += text;
    size_t end;
    while ((end = partialOutput.find('\n')) != std::string::npos) {
        std::string line = partialOutput.substr(0, end);
        partialOutput.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        events.OnOutput(FromUtf8(line));
    }
}

void DebuggerSession::Finish(const QString& message)
{
    finished = true;
    // Output whose last line had no newline would otherwise be lost.
    if (!partialOutput.empty()) {
        events.OnOutput(FromUtf8(partialOutput));
        partialOutput.clear();
    }
    // The order matters: Kill ends the stream, the wait lets the reader leave Receive, and only
    // then may Close release the handles. The reader's last item is dropped, as finished is
    // already set.
    adapter.Kill();
    WaitForSingleObject(readerThread, INFINITE);
    adapter.Close();
    // A program that ended by itself leaves its terminal waiting for a key;
    // one the session ended takes its terminal along.
    if (terminal != nullptr) {
        UntrackTool(terminal);
        // Without a reported exit code the program may still be running in the terminal, so it is
        // ended as for a stop by the user.
        if (userStop || exitCode < 0)
            TerminateProcess(terminal, 0);
        CloseHandle(terminal);
        terminal = nullptr;
    }
    QString text = message;
    // A known exit code takes precedence over the message passed in, unless the user stopped the
    // session.
    if (!userStop && exitCode >= 0)
        text.Format(L"Process ended with exit code %d.", exitCode);
    events.OnEnded(text);
}

} // namespace tools

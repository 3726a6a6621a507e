// An interactive debugger session over the Debug Adapter Protocol. The
// adapter runs as a child process that a thread of the session talks to;
// every call here only queues a request and returns at once, and what
// comes back reaches the IDebugEvents on the session's thread.
#pragma once

#include "qthread/QCriticalSection.h"
#include "tools/debug/DebugAdapter.h"
#include "tools/debug/IDebugEvents.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace tools {

// Starts the adapter's launcher command where the program can read input
// (a terminal), in the folder; answers its process, or null with the
// reason.
using DebuggeeStarter = HANDLE (*)(const std::vector<quarn::core::QString>& command,
                                   const quarn::core::QString& folder, quarn::core::QString& error);

struct DebugLaunch {
    quarn::core::QString adapterPath;
    quarn::core::QString program;
    // The program's current folder.
    quarn::core::QString folder;
    std::vector<DebugBreakpoint> breakpoints;
    // Null: the program starts in a terminal window.
    DebuggeeStarter starter = nullptr;
};

class DebuggerSession {
public:
    explicit DebuggerSession(IDebugEvents& events);
    DebuggerSession(const DebuggerSession&) = delete;
    DebuggerSession& operator=(const DebuggerSession&) = delete;
    // Stops the session and waits for its threads (the adapter is killed
    // if it does not go within two seconds).
    ~DebuggerSession();

    // Starts the adapter and the session's threads, which then launch the
    // program. False, with the reason, when the adapter cannot start; no
    // events come then.
    bool Start(const DebugLaunch& launch, quarn::core::QString& error);

    // While the program is stopped:
    void Continue();
    void StepOver();
    void StepInto();
    void StepOut();
    // Runs until the line is reached (or another breakpoint).
    void RunToLine(const quarn::core::QString& path, int line);
    // Asks for the frame's locals (OnLocals).
    void SelectFrame(long long frameId);
    // Asks for a variable's members (OnChildren).
    void Expand(long long reference);
    // Asks for the expression's value in the frame (OnEvaluated); hover
    // evaluates without side effects where the debugger can.
    void Evaluate(int tag, const quarn::core::QString& expression, long long frameId, bool hover);

    // At any time:
    void Pause();
    // Replaces the breakpoints of the file.
    void SetBreakpoints(const quarn::core::QString& path, const std::vector<DebugBreakpoint>& breakpoints);
    // Ends the program and the adapter; OnEnded follows.
    void Stop();

    // Test use: ends the adapter as a crash would.
    void KillAdapter();

private:
    struct Item {
        enum Kind { Command, Message, AdapterGone } kind = Command;
        nlohmann::json json;
    };
    struct Pending {
        std::string command;
        long long id = 0;
        int tag = 0;
        quarn::core::QString expression;
    };

    static DWORD WINAPI SessionEntry(LPVOID self);
    static DWORD WINAPI ReaderEntry(LPVOID self);
    void SessionLoop();
    void ReaderLoop();

    void Post(Item item);
    void PostCommand(nlohmann::json command);
    int Request(const std::string& command, nlohmann::json arguments);
    int Request(const std::string& command, nlohmann::json arguments, Pending what);
    void Respond(const nlohmann::json& request, bool success, const quarn::core::QString& message);

    void OnCommand(const nlohmann::json& command);
    void OnMessage(const nlohmann::json& message);
    void OnResponse(const nlohmann::json& response);
    void OnEvent(const nlohmann::json& event);
    void OnRunInTerminal(const nlohmann::json& request);
    void SendBreakpoints(const std::string& path);
    void Resume(const std::string& command);
    void RequestStack();
    void Output(const std::string& text);
    void Finish(const quarn::core::QString& message);

    IDebugEvents& events;
    DebugLaunch launch;
    DebugAdapter adapter;
    HANDLE sessionThread = nullptr;
    HANDLE readerThread = nullptr;

    quarn::qthread::QCriticalSection inboxLock;
    std::deque<Item> inbox;
    HANDLE wake = nullptr;

    // The session thread's own state.
    int nextSeq = 1;
    std::map<int, Pending> pending;
    std::map<std::string, std::vector<DebugBreakpoint>> breakpoints;
    DebugBreakpoint runToTarget;
    bool configured = false;
    long long programId = 0;
    long long stoppedThread = 0;
    int exitCode = -1;
    bool stopping = false;
    bool userStop = false;
    DWORD stopDeadline = 0;
    bool finished = false;
    HANDLE terminal = nullptr;
    std::string partialOutput;
    DebugStop lastStop;
};

} // namespace tools

/*
 * Runs clangd as a child process and talks to it from one worker thread. The caller's methods put
 * commands in a queue and signal wake; Run takes them out, Carry turns them into protocol
 * messages, and ReadServer and Handle bring replies to the listener on the worker thread. The full
 * text of open files is kept, so a server started late or again after a crash can be given them
 * anew. Once off is set, no server starts until Stop and a new Start.
 */
#include "tools/lsp/LspClient.h"

#include "tools/CommandText.h"
#include "tools/lsp/FileUri.h"
#include "tools/lsp/LspMessages.h"

using quarn::core::QString;

namespace tools::lsp {

namespace {

// The server gets this long to answer "shutdown", then as long to exit.
const DWORD kShutdownWait = 1500;
const DWORD kExitWait = 1000;
// Ending this often within this time turns code intelligence off.
const size_t kEndsAllowed = 3;
const DWORD kEndsWindow = 60000;

Answer::Kind AnswerKindOf(RequestKind kind)
{
    switch (kind) {
    case RequestKind::Completion: return Answer::Completion;
    case RequestKind::Hover: return Answer::Hover;
    case RequestKind::Symbols: return Answer::Symbols;
    default: return Answer::Locations;
    }
}

} // namespace

LspClient::LspClient(IListener& listener) : listener(listener) {}

LspClient::~LspClient()
{
    Stop();
}

// While the thread runs this answers true and leaves the old setup in place, so a new setup needs
// Stop first. No server starts here: that waits for the first opened file.
bool LspClient::Start(const ClientSetup& wanted)
{
    if (thread != nullptr)
        return true;
    setup = wanted;
    stopping = false;
    off = false;
    // A new session: the files come again from the caller.
    documents.clear();
    pending.clear();
    endTimes.clear();
    // An auto-reset event remembers a signal set before the thread waits, and several signals may
    // melt into one, so Run takes the whole queue on each wake.
    wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    DWORD id = 0;
    thread = CreateThread(nullptr, 0, &LspClient::ThreadEntry, this, 0, &id);
    if (thread == nullptr) {
        CloseHandle(wake);
        wake = nullptr;
        off = true;
    }
    return thread != nullptr;
}

DWORD WINAPI LspClient::ThreadEntry(LPVOID self)
{
    static_cast<LspClient*>(self)->Run();
    return 0;
}

void LspClient::Queue(Command command)
{
    if (thread == nullptr)
        return;
    queueLock.Lock();
    queue.push_back(std::move(command));
    queueLock.Unlock();
    SetEvent(wake);
}

void LspClient::Open(const QString& path, const std::string& text)
{
    QueueFile(Command::Open, path, text);
}

void LspClient::Change(const QString& path, const std::string& text)
{
    QueueFile(Command::Change, path, text);
}

void LspClient::Close(const QString& path)
{
    QueueFile(Command::Close, path, std::string());
}

void LspClient::QueueFile(Command::Type type, const QString& path, const std::string& text)
{
    Command command;
    command.type = type;
    command.path = path;
    command.text = text;
    Queue(std::move(command));
}

// Gives 0 when no thread runs or the client is off, and no answer follows. Otherwise the answer
// carries the id in requestId, with failed set when the request could not be served.
int LspClient::Request(RequestKind kind, const QString& path, Position at)
{
    if (thread == nullptr || off)
        return 0;
    Command command;
    command.type = Command::Request;
    command.id = nextId++;
    command.kind = kind;
    command.path = path;
    command.at = at;
    const int id = command.id;
    Queue(std::move(command));
    return id;
}

void LspClient::Cancel(int id)
{
    if (id == 0)
        return;
    Command command;
    command.type = Command::Cancel;
    command.id = id;
    Queue(std::move(command));
}

void LspClient::Stop()
{
    if (thread == nullptr)
        return;
    stopping = true;
    SetEvent(wake);
    // The thread never waits for the caller: it only posts to it.
    if (WaitForSingleObject(thread, kShutdownWait + kExitWait + 5000) != WAIT_OBJECT_0)
        server.Finish(0);
    CloseHandle(thread);
    thread = nullptr;
    CloseHandle(wake);
    wake = nullptr;
    queue.clear();
}

void LspClient::Run()
{
    for (;;) {
        // Without a server only wake is waited on; the server's handles join once it runs.
        // Whichever fires, the pass does both jobs, the queue first and the server second.
        HANDLE waits[4] = {wake};
        DWORD count = 1;
        if (server.Started()) {
            waits[count++] = server.output;
            waits[count++] = server.errors;
            waits[count++] = server.process;
        }
        WaitForMultipleObjects(count, waits, FALSE, INFINITE);
        if (stopping)
            break;
        std::vector<Command> commands;
        queueLock.Lock();
        commands.swap(queue);
        queueLock.Unlock();
        for (Command& command : commands)
            Carry(command);
        if (server.Started()) {
            ReadServer();
            server.DropErrors();
            if (server.Ended())
                ServerEnded();
        }
    }
    Shutdown();
}

LspClient::Document* LspClient::Find(const QString& path)
{
    for (Document& document : documents)
        if (document.path == path)
            return &document;
    return nullptr;
}

void LspClient::Carry(Command& command)
{
    Document* document = Find(command.path);
    switch (command.type) {
    case Command::Open:
        if (document != nullptr) {
            // A known file opened again goes out as a change, since the protocol allows no second
            // open. The new text is stored first because EnsureServer may start a server, which is
            // sent the stored files.
            document->text = std::move(command.text);
            ++document->version;
            if (server.Started())
                Send(DidChange(document->path, document->version, document->text));
            else
                EnsureServer();
            return;
        }
        documents.push_back(Document{command.path, std::move(command.text), 1});
        // Opening a file is the first need: its diagnostics come at once.
        if (!server.Started()) {
            // StartServer sends the open for each stored document, this one included, so sending
            // it here too would open the file twice.
            EnsureServer();
            return;
        }
        Send(DidOpen(documents.back().path, 1, documents.back().text));
        return;
    case Command::Change:
        if (document == nullptr)
            return;
        document->text = std::move(command.text);
        ++document->version;
        if (server.Started())
            Send(DidChange(document->path, document->version, document->text));
        else
            EnsureServer();
        return;
    case Command::Close:
        if (document == nullptr)
            return;
        if (server.Started())
            Send(DidClose(document->path));
        documents.erase(documents.begin() + (document - documents.data()));
        return;
    case Command::Request: {
        Pending request{command.id, command.kind, command.path};
        // An unknown file fails without starting a server. For a known one, a server started here
        // is sent the opens first, so it knows the file when the request arrives.
        if (document == nullptr || !EnsureServer()) {
            Fail(request);
            return;
        }
        pending.push_back(request);
        Send(FileRequest(command.id, command.kind, command.path, command.at));
        return;
    }
    case Command::Cancel:
        // Only a request still waiting is cancelled. It stays in pending, so the server's reply to
        // it still becomes an answer.
        for (const Pending& request : pending)
            if (request.id == command.id) {
                Send(CancelNotification(command.id));
                break;
            }
        return;
    }
}

bool LspClient::EnsureServer()
{
    if (server.Started())
        return true;
    if (off)
        return false;
    return StartServer();
}

bool LspClient::StartServer()
{
    if (setup.program.GetLength() == 0) {
        // With off set, EnsureServer refuses from now on, so the notice comes once and not with
        // every change.
        off = true;
        Notice("clangd was not found: code intelligence is off (the clangd-14 package provides it).");
        return false;
    }
    QString arguments = L"--log=error --offset-encoding=utf-8 --pch-storage=memory --header-insertion-decorators=0";
    if (setup.compileCommandsFolder.GetLength() > 0)
        arguments += L" " + QuoteArgument(QString(L"--compile-commands-dir=") + setup.compileCommandsFolder);
    if (!server.Start(setup.program, arguments, setup.root)) {
        off = true;
        Notice("Cannot start " + Utf8Of(setup.program) + ": code intelligence is off.");
        return false;
    }
    ++starts;
    serverId = server.processId;
    // A server that died may have left half a message; a fresh reader keeps those bytes from
    // running into the new server's first one.
    frames = FrameReader();
    initializeId = nextId++;
    // The server reads its input in order: the files follow at once.
    Send(InitializeRequest(initializeId, setup.root, GetCurrentProcessId()));
    Send(InitializedNotification());
    // After a restart the files go out with their current text and version: a file changed four
    // times opens as version 5, and later changes count on from there.
    for (const Document& document : documents)
        Send(DidOpen(document.path, document.version, document.text));
    return true;
}

void LspClient::Send(const std::string& body)
{
    // A server that stopped reading has ended; its end is seen next.
    server.Write(FrameMessage(body));
}

void LspClient::ReadServer()
{
    std::string bytes;
    server.ReadAvailable(bytes);
    if (bytes.empty())
        return;
    // A read may end in the middle of a message or hold several, so the loop takes out the whole
    // ones and the rest waits in frames.
    frames.Feed(bytes.data(), bytes.size());
    std::string body;
    while (frames.Next(body))
        Handle(body);
}

void LspClient::Handle(const std::string& body)
{
    const Parsed message = ParseMessage(body);
    const Incoming incoming = ReadIncoming(*message);
    switch (incoming.type) {
    case Incoming::Notification:
        if (incoming.method == "textDocument/publishDiagnostics" && !stopping) {
            Answer* answer = new Answer;
            answer->kind = Answer::Diagnostics;
            // The listener takes over the answer it is given; one that could not be read never
            // reaches it and is deleted here.
            if (ReadDiagnostics(*message, *answer))
                listener.OnAnswer(answer);
            else
                delete answer;
        }
        return;
    case Incoming::ServerRequest: {
        const std::string reply = ReplyToServerRequest(*message);
        if (!reply.empty())
            Send(reply);
        return;
    }
    case Incoming::Response:
        if (incoming.id == shutdownId && shutdownId != 0) {
            shutdownAnswered = true;
            return;
        }
        // Replies may come in any order, so they are matched by id. The reply to initialize
        // matches none, as its id is never put in pending, and is dropped.
        for (size_t i = 0; i < pending.size(); ++i) {
            if (pending[i].id != incoming.id)
                continue;
            const Pending request = pending[i];
            pending.erase(pending.begin() + static_cast<long>(i));
            Answer* answer = new Answer;
            answer->kind = AnswerKindOf(request.kind);
            answer->request = request.kind;
            answer->requestId = request.id;
            answer->path = request.path;
            answer->failed = incoming.failed || !ReadResult(*message, request.kind, *answer);
            listener.OnAnswer(answer);
            return;
        }
        return;
    case Incoming::Unreadable:
        return;
    }
}

void LspClient::Fail(const Pending& request)
{
    Answer* answer = new Answer;
    answer->kind = AnswerKindOf(request.kind);
    answer->request = request.kind;
    answer->requestId = request.id;
    answer->path = request.path;
    answer->failed = true;
    listener.OnAnswer(answer);
}

void LspClient::Notice(const std::string& text)
{
    Answer* answer = new Answer;
    answer->kind = Answer::Notice;
    answer->text = text;
    listener.OnAnswer(answer);
}

void LspClient::ServerEnded()
{
    // What it wrote before it went still counts.
    ReadServer();
    const DWORD code = server.ExitCode();
    server.Finish(0);
    serverId = 0;
    std::vector<Pending> unanswered;
    unanswered.swap(pending);
    for (const Pending& request : unanswered)
        Fail(request);

    const DWORD now = GetTickCount();
    endTimes.push_back(now);
    // Unsigned subtraction stays right when the tick count wraps to zero. Ends at 0, 30000 and
    // 50000 ms leave three and turn the client off; with the last at 70000 the first is dropped,
    // two remain and a restart is allowed.
    while (!endTimes.empty() && now - endTimes.front() > kEndsWindow)
        endTimes.erase(endTimes.begin());
    std::string line = "clangd ended unexpectedly (exit code " + std::to_string(static_cast<int>(code)) + ")";
    if (endTimes.size() >= kEndsAllowed) {
        off = true;
        line += ", the third time in a minute: code intelligence is off until the solution is opened again.";
    } else {
        line += "; it starts again when needed.";
    }
    Notice(line);
}

void LspClient::Shutdown()
{
    if (!server.Started())
        return;
    shutdownId = nextId++;
    shutdownAnswered = false;
    Send(ShutdownRequest(shutdownId));
    const DWORD start = GetTickCount();
    // Replies still arriving go through Handle, which sets shutdownAnswered. After 400 ms spent
    // the next wait is at most 1100; the check before it keeps the unsigned difference from
    // wrapping.
    while (!shutdownAnswered && !server.Ended()) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= kShutdownWait)
            break;
        WaitForSingleObject(server.output, kShutdownWait - spent);
        ReadServer();
        server.DropErrors();
    }
    Send(ExitNotification());
    server.Finish(kExitWait);
    serverId = 0;
    // Requests left open at this point get no answer, not even a failed one.
    pending.clear();
}

} // namespace tools::lsp

// The client of one language server (clangd) for one solution. The server
// runs as a child process, started on the first need; everything it says is
// read on the client's own thread and handed to the listener there. Callers
// never wait for the server: they queue what they have to say and get the
// answers later. A server that ends is started again on the next need,
// with the open files sent again; one that cannot be found, or ends three
// times within a minute, leaves code intelligence off and says so once.
#pragma once

#include "qthread/QCriticalSection.h"
#include "tools/lsp/LspTypes.h"
#include "tools/lsp/MessageFrames.h"
#include "tools/lsp/ServerProcess.h"

#include <atomic>
#include <string>
#include <vector>

namespace tools::lsp {

struct ClientSetup {
    // The server program; empty when none was found.
    quarn::core::QString program;
    // The solution's folder, the server's current folder; may be empty.
    quarn::core::QString root;
    // The folder of compile_commands.json; empty to let the server look,
    // and guess the flags of files it finds in none.
    quarn::core::QString compileCommandsFolder;
};

class LspClient {
public:
    explicit LspClient(IListener& listener);
    LspClient(const LspClient&) = delete;
    LspClient& operator=(const LspClient&) = delete;
    ~LspClient();

    // Starts the client's thread; false when it could not be made.
    bool Start(const ClientSetup& setup);
    bool Started() const { return thread != nullptr; }
    const ClientSetup& Setup() const { return setup; }

    // The files the server is to know, with the editor's text (UTF-8).
    void Open(const quarn::core::QString& path, const std::string& text);
    void Change(const quarn::core::QString& path, const std::string& text);
    void Close(const quarn::core::QString& path);
    // The request's id, for its answer; 0 when code intelligence is off.
    int Request(RequestKind kind, const quarn::core::QString& path, Position at);
    // The answer to that request is not wanted any more.
    void Cancel(int id);
    // Asks the server to exit, ends it after a moment if it does not, and
    // ends the thread. The listener hears nothing more.
    void Stop();

    // No server, or it kept ending: requests get no answers.
    bool Off() const { return off.load(); }
    // The server's process id while it runs, 0 otherwise.
    DWORD ServerProcessId() const { return serverId.load(); }
    // How many times the server has been started.
    int Starts() const { return starts.load(); }

private:
    struct Command {
        enum Type { Open, Change, Close, Request, Cancel };
        Type type = Open;
        quarn::core::QString path;
        std::string text;
        int id = 0;
        RequestKind kind = RequestKind::Completion;
        Position at;
    };
    struct Document {
        quarn::core::QString path;
        std::string text;
        int version = 1;
    };
    struct Pending {
        int id = 0;
        RequestKind kind = RequestKind::Completion;
        quarn::core::QString path;
    };

    static DWORD WINAPI ThreadEntry(LPVOID self);
    void Run();
    void Queue(Command command);
    void QueueFile(Command::Type type, const quarn::core::QString& path, const std::string& text);
    void Carry(Command& command);
    bool EnsureServer();
    bool StartServer();
    void Send(const std::string& body);
    void ReadServer();
    void Handle(const std::string& body);
    void ServerEnded();
    void Shutdown();
    void Fail(const Pending& pending);
    void Notice(const std::string& text);
    Document* Find(const quarn::core::QString& path);

    IListener& listener;
    ClientSetup setup;
    HANDLE thread = nullptr;
    // Set when commands wait or the client is to stop.
    HANDLE wake = nullptr;
    quarn::qthread::QCriticalSection queueLock;
    std::vector<Command> queue;
    std::atomic<bool> stopping{false};
    std::atomic<bool> off{false};
    std::atomic<int> nextId{1};
    std::atomic<DWORD> serverId{0};
    std::atomic<int> starts{0};

    // The client thread's own.
    ServerProcess server;
    FrameReader frames;
    std::vector<Document> documents;
    std::vector<Pending> pending;
    int initializeId = 0;
    int shutdownId = 0;
    bool shutdownAnswered = false;
    // When the server last ended by itself, newest last.
    std::vector<DWORD> endTimes;
};

} // namespace tools::lsp

// What the client adds to clangd's own time: the member list after "v." on
// a std::vector, and the diagnostics after an edit, through LspClient (its
// thread, queue and JSON records) against the same requests written to the
// same clangd straight over its pipes (the floor), in the same run.
//   cmake --build build --target lsp_bench && build/bench/lsp_bench
#include "tools/lsp/FileUri.h"
#include "tools/lsp/LspClient.h"
#include "tools/lsp/LspMessages.h"
#include "tools/lsp/MessageFrames.h"
#include "tools/lsp/ServerProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

using namespace tools::lsp;
using quarn::core::QString;

namespace {

namespace fs = std::filesystem;

const char kTyping[] = "#include <vector>\n"
                       "int main()\n"
                       "{\n"
                       "    std::vector<int> v;\n"
                       "    v.\n"
                       "}\n";
// Where the list is asked for: after "v.".
const Position kAfterDot{4, 6};

std::string Text(int version)
{
    // Every other version holds a mistake.
    std::string text = kTyping;
    text.replace(text.find("    v.\n"), 7, version % 2 == 0 ? "    int n = \"a\";\n" : "    v.size();\n");
    return text;
}

struct Fixture {
    Fixture()
    {
        folder = fs::temp_directory_path() / ("vantrel-lsp-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        file = folder / "main.cpp";
        std::ofstream(file) << kTyping;
        std::ofstream(folder / "compile_commands.json")
            << "[{\"directory\":\"" << folder.string()
            << "\",\"file\":\"main.cpp\",\"arguments\":[\"clang++\",\"-std=c++17\",\"-c\",\"main.cpp\"]}]";
        path = QString(file.wstring().c_str());
        program = FindClangd(QString());
    }
    ~Fixture() { fs::remove_all(folder); }
    fs::path folder;
    fs::path file;
    QString path;
    QString program;
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

class Waiter : public IListener {
public:
    void OnAnswer(Answer* answer) override
    {
        std::lock_guard<std::mutex> guard(lock);
        heard.emplace_back(answer);
        changed.notify_all();
    }
    // The first answer heard that fits; those before it are dropped.
    std::unique_ptr<Answer> Wait(const std::function<bool(const Answer&)>& fits)
    {
        std::unique_lock<std::mutex> guard(lock);
        std::unique_ptr<Answer> found;
        changed.wait_for(guard, std::chrono::seconds(60), [&] {
            while (!heard.empty() && !found) {
                if (fits(*heard.front()))
                    found = std::move(heard.front());
                heard.erase(heard.begin());
            }
            return found != nullptr;
        });
        return found;
    }
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Answer>> heard;
};

// The client as the editor uses it.
struct ThroughClient {
    ThroughClient()
    {
        ClientSetup setup;
        setup.program = TheFixture().program;
        setup.root = TheFixture().folder.wstring().c_str();
        setup.compileCommandsFolder = setup.root;
        client.Start(setup);
        client.Open(TheFixture().path, kTyping);
        waiter.Wait([](const Answer& a) { return a.kind == Answer::Diagnostics; });
    }
    Waiter waiter;
    LspClient client{waiter};
};

// The floor: the same clangd, written to and read from on this thread.
struct RawPipe {
    RawPipe()
    {
        server.Start(TheFixture().program,
                     QString(L"--log=error --offset-encoding=utf-8 --pch-storage=memory "
                             L"--header-insertion-decorators=0 --compile-commands-dir=") +
                         TheFixture().folder.wstring().c_str(),
                     QString());
        Write(InitializeRequest(nextId++, TheFixture().folder.wstring().c_str(), getpid()));
        Write(InitializedNotification());
        Write(DidOpen(TheFixture().path, 1, kTyping));
        Until([](const Incoming& in, const std::string&) { return in.method == "textDocument/publishDiagnostics"; });
    }
    void Write(const std::string& body) { server.Write(FrameMessage(body)); }
    // Reads until a message fits.
    void Until(const std::function<bool(const Incoming&, const std::string&)>& fits)
    {
        for (;;) {
            std::string body;
            while (frames.Next(body))
                if (fits(ReadIncoming(body), body))
                    return;
            WaitForSingleObject(server.output, 1000);
            std::string bytes;
            if (!server.ReadAvailable(bytes))
                return;
            frames.Feed(bytes.data(), bytes.size());
        }
    }
    ServerProcess server;
    FrameReader frames;
    int nextId = 1;
};

void BM_MemberList_Client(benchmark::State& state)
{
    static ThroughClient side;
    for (auto _ : state) {
        const int id = side.client.Request(RequestKind::Completion, TheFixture().path, kAfterDot);
        auto answer = side.waiter.Wait([id](const Answer& a) { return a.requestId == id; });
        if (!answer || answer->completions.empty())
            state.SkipWithError("no member list");
    }
}

void BM_MemberList_RawPipe(benchmark::State& state)
{
    static RawPipe side;
    for (auto _ : state) {
        const int id = side.nextId++;
        side.Write(FileRequest(id, RequestKind::Completion, TheFixture().path, kAfterDot));
        side.Until([id](const Incoming& in, const std::string&) { return in.type == Incoming::Response && in.id == id; });
    }
}

void BM_EditToDiagnostics_Client(benchmark::State& state)
{
    static ThroughClient side;
    static int version = 1;
    for (auto _ : state) {
        ++version;
        side.client.Change(TheFixture().path, Text(version));
        // The client numbers the versions as this loop does.
        side.waiter.Wait([](const Answer& a) { return a.kind == Answer::Diagnostics && a.version == version; });
    }
}

void BM_EditToDiagnostics_RawPipe(benchmark::State& state)
{
    static RawPipe side;
    static int version = 1;
    for (auto _ : state) {
        ++version;
        side.Write(DidChange(TheFixture().path, version, Text(version)));
        side.Until([](const Incoming& in, const std::string& body) {
            if (in.method != "textDocument/publishDiagnostics")
                return false;
            Answer answer;
            return ReadDiagnostics(body, answer) && answer.version == version;
        });
    }
}

// The time is the wall's: the waits for clangd cost this thread no CPU.
BENCHMARK(BM_MemberList_Client)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_MemberList_RawPipe)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EditToDiagnostics_Client)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EditToDiagnostics_RawPipe)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();

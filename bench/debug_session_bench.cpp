// Whether the debugger ever holds up the thread that drives it: a session
// of the real lldb adapter on a program whose breakpoint is hit 200 times;
// the driving thread (the IDE's user-interface thread) steps and continues
// and answers each report, and the longest any of its calls took is the
// figure (goal: under 50 ms). In the same run, for scale: the lldb command
// line fed line by line as the short session does (each line waits for the
// debugger's answer), and the floor, an empty lock-and-signal.
//
//   cmake --build build --target debug_session_bench && build/bench/debug_session_bench
#include "tools/CommandText.h"
#include "tools/ProcessRunner.h"
#include "tools/debug/DebuggerSession.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

using quarn::core::QString;
using Clock = std::chrono::steady_clock;

namespace {

namespace fs = std::filesystem;

const int kHits = 200;

HANDLE StartHidden(const std::vector<QString>& command, const QString& folder, QString& error)
{
    QString line;
    for (const QString& argument : command)
        line += tools::QuoteArgument(argument) + L" ";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(command[0], tools::Writable(line).data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                        &startup, &info)) {
        error = L"cannot start";
        return nullptr;
    }
    CloseHandle(info.hThread);
    return info.hProcess;
}

class Events : public tools::IDebugEvents {
public:
    void OnOutput(const QString&) override {}
    void OnStopped(const tools::DebugStop&) override { Add(stops); }
    void OnRunning() override {}
    void OnLocals(long long, const std::vector<tools::DebugVariable>&) override { Add(locals); }
    void OnChildren(long long, const std::vector<tools::DebugVariable>&) override {}
    void OnEvaluated(int, const QString&, bool, const tools::DebugVariable&) override {}
    void OnEnded(const QString&) override { Add(ended); }

    void Add(int& counter)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            ++counter;
        }
        changed.notify_all();
    }
    // Waits without holding up anything but this benchmark.
    bool WaitFor(int& counter, int value)
    {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::seconds(30), [&] { return counter >= value || ended > 0; });
    }

    std::mutex lock;
    std::condition_variable changed;
    int stops = 0;
    int locals = 0;
    int ended = 0;
};

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main()
{
    const fs::path folder = fs::temp_directory_path() / "vantrel-debug-bench";
    fs::create_directories(folder);
    std::ofstream(folder / "loop.cpp") << "int main() {\n"
                                          "    volatile int sum = 0;\n"
                                          "    for (int i = 0; i < 200; ++i)\n"
                                          "        sum += i;\n"
                                          "    return sum == 19900 ? 0 : 1;\n"
                                          "}\n";
    const std::string build = "clang++ -g -O0 -o '" + (folder / "loop").string() + "' '" +
                              (folder / "loop.cpp").string() + "'";
    if (std::system(build.c_str()) != 0)
        return 1;

    QString adapter;
    if (!tools::FindDebugAdapter(L"/usr/lib/llvm-14/bin/lldb", adapter)) {
        std::printf("no lldb adapter\n");
        return 1;
    }
    Events events;
    tools::DebuggerSession session(events);
    tools::DebugLaunch launch;
    launch.adapterPath = adapter;
    launch.program = QString((folder / "loop").wstring().c_str());
    launch.folder = QString(folder.wstring().c_str());
    tools::DebugBreakpoint breakpoint;
    breakpoint.path = QString((folder / "loop.cpp").wstring().c_str());
    breakpoint.line = 4;
    launch.breakpoints.push_back(breakpoint);
    launch.starter = StartHidden;

    Clock::duration longest{};
    Clock::duration total{};
    int calls = 0;
    auto timed = [&](auto call) {
        const Clock::time_point start = Clock::now();
        call();
        const Clock::duration took = Clock::now() - start;
        longest = std::max(longest, took);
        total += took;
        ++calls;
    };
    QString error;
    bool started = false;
    timed([&] { started = session.Start(launch, error); });
    if (!started)
        return 1;
    const Clock::time_point sessionStart = Clock::now();
    for (int hit = 1; hit <= kHits; ++hit) {
        if (!events.WaitFor(events.stops, hit))
            break;
        timed([&] { session.SelectFrame(0); });
        timed([&] { session.Evaluate(1, L"sum", 0, true); });
        timed([&] { session.Continue(); });
    }
    events.WaitFor(events.ended, 1);
    const Clock::duration sessionTime = Clock::now() - sessionStart;

    // The short session's way: each line written to lldb waits for its answer.
    tools::ChildProcess lldb = tools::StartInteractive(L"/usr/lib/llvm-14/bin/lldb", launch.folder);
    Clock::duration peerLongest{};
    for (const wchar_t* line : {L"settings set prompt >", L"file loop", L"breakpoint set -l 4", L"run", L"continue",
                                L"continue", L"quit"}) {
        const Clock::time_point start = Clock::now();
        tools::SendLine(lldb, line);
        peerLongest = std::max(peerLongest, Clock::now() - start);
    }
    tools::EndInteractive(lldb);

    // The floor: what queueing one request costs at the least.
    std::mutex lock;
    std::condition_variable signal;
    Clock::duration floorLongest{};
    for (int i = 0; i < calls; ++i) {
        const Clock::time_point start = Clock::now();
        {
            std::lock_guard<std::mutex> hold(lock);
        }
        signal.notify_one();
        floorLongest = std::max(floorLongest, Clock::now() - start);
    }

    std::printf("session: %d stops in %.0f ms, %d calls from the driving thread\n", events.stops, Ms(sessionTime),
                calls);
    std::printf("  longest call %.3f ms (goal < 50 ms), mean %.3f ms; Start alone included\n", Ms(longest),
                Ms(total) / calls);
    std::printf("peer, lldb fed line by line: longest line %.1f ms\n", Ms(peerLongest));
    std::printf("floor, lock and signal: longest %.4f ms\n", Ms(floorLongest));
    return Ms(longest) < 50.0 && events.stops == kHits ? 0 : 2;
}

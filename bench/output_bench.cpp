// The Output panel's speed goals, on real windows and the real editing
// component, with the GUI thread in a real message loop:
//   send     a builder thread's SendMessageW round trip to the GUI thread;
//   log      four builder threads logging 80-byte compiler lines through
//            LogLine, and meanwhile the worst wait of a message posted to
//            the GUI thread (how long input would wait);
//   runner   a tool's output captured by the process runner, into the panel;
//   storm    a 1 MB error storm shown, against the time to compile it.
// Run:  QT_QPA_PLATFORM=offscreen build/bench/output_bench
// Each figure is the median of several rounds; the machine is shared, so
// repeat and compare medians.
#include "shell/MyOutput.h"
#include "shell/SelectTheme.h"
#include "tools/BuildLog.h"
#include "tools/ProcessRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kProbe = WM_USER + 2;
constexpr UINT kDone = WM_USER + 3;

class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"OutputBenchHost"; }
    bool OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == kProbe) {
            const auto sent = Clock::time_point(Clock::duration((Clock::rep)lParam));
            worstProbe = std::max(worstProbe, Clock::now() - sent);
        } else if (msg == kDone) {
            done = true;
        }
        return true;
    }
    Clock::duration worstProbe{};
    bool done = false;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs the GUI thread's loop until the host hears kDone.
void RunLoop(Host& host)
{
    host.done = false;
    MSG msg;
    while (!host.done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A probe thread posts a time-stamped message every 5 ms while work runs.
class Prober {
public:
    explicit Prober(HWND target) : thread([this, target] {
        while (!stop) {
            PostMessageW(target, kProbe, 0, (LPARAM)Clock::now().time_since_epoch().count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }) {}
    ~Prober()
    {
        stop = true;
        thread.join();
    }
    std::atomic<bool> stop{false};
    std::thread thread;
};

void BenchSend(Host& host)
{
    constexpr int kRounds = 5;
    constexpr int kSends = 20000;
    std::vector<double> medians;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> each;
        each.reserve(kSends);
        std::thread builder([&] {
            for (int i = 0; i < kSends; ++i) {
                const auto start = Clock::now();
                SendMessageW(host.handle, kPing, 0, 0);
                each.push_back(Seconds(Clock::now() - start) * 1e6);
            }
            PostMessageW(host.handle, kDone, 0, 0);
        });
        RunLoop(host);
        builder.join();
        medians.push_back(Median(each));
    }
    // A lone send, with the GUI thread asleep in its loop, pays both
    // wake-ups; shown for comparison.
    std::vector<double> lone;
    std::thread builder([&] {
        for (int i = 0; i < 500; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto start = Clock::now();
            SendMessageW(host.handle, kPing, 0, 0);
            lone.push_back(Seconds(Clock::now() - start) * 1e6);
        }
        PostMessageW(host.handle, kDone, 0, 0);
    });
    RunLoop(host);
    builder.join();
    std::printf("send    cross-thread SendMessageW round trip: median %.2f us (goal <= 10); a lone send %.2f us\n",
                Median(medians), Median(lone));
}

// An 80-byte compiler line (79 characters and the line feed LogLine adds).
std::wstring CompilerLine(int thread, int i)
{
    wchar_t text[128];
    std::swprintf(text, 128, L"/home/user/src/Demo/App1/main.cpp:%d:%d: warning: unused variable 'v%d' [-Wunused", i,
                  thread + 1, i % 1000);
    std::wstring line = text;
    line.resize(79, L']');
    return line;
}

void BenchLog(Host& host, vantrel::MyOutput& output)
{
    constexpr int kRounds = 3;
    constexpr int kThreads = 4;
    constexpr int kLines = 2500;  // 800 KB in all
    tools::theLogger = &output;
    std::vector<double> rates;
    std::vector<double> stalls;
    for (int round = 0; round < kRounds; ++round) {
        output.Clear();
        host.worstProbe = {};
        std::atomic<int> finished{0};
        const auto start = Clock::now();
        Clock::duration elapsed{};
        {
            Prober prober(host.handle);
            std::vector<std::thread> builders;
            for (int t = 0; t < kThreads; ++t) {
                builders.emplace_back([&, t] {
                    for (int i = 0; i < kLines; ++i)
                        tools::LogLine(CompilerLine(t, i).c_str());
                    if (++finished == kThreads)
                        PostMessageW(host.handle, kDone, 0, 0);
                });
            }
            RunLoop(host);
            elapsed = Clock::now() - start;
            for (auto& b : builders)
                b.join();
        }
        const double bytes = (double)output.text.Send(SCI_GETLENGTH);
        rates.push_back(bytes / Seconds(elapsed) / 1e6);
        stalls.push_back(Seconds(host.worstProbe) * 1e3);
    }
    std::printf("log     4 threads, 80-byte lines through LogLine: median %.2f MB/s (goal >= 2), "
                "worst input wait median %.1f ms (goal <= 50)\n",
                Median(rates), Median(stalls));
}

std::string TempPath(const char* name)
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base != nullptr ? base : "/tmp") + "/vantrel-output-bench-" + name;
}

// The time one tool run takes on a builder thread while the GUI thread
// runs its loop.
double RunToolSeconds(Host& host, const wchar_t* program, const std::wstring& arguments)
{
    const auto start = Clock::now();
    std::thread builder([&] {
        tools::RunTool(program, arguments.c_str());
        PostMessageW(host.handle, kDone, 0, 0);
    });
    RunLoop(host);
    builder.join();
    return Seconds(Clock::now() - start);
}

void BenchRunner(Host& host, vantrel::MyOutput& output)
{
    constexpr int kRounds = 3;
    const std::string file = TempPath("runner.txt");
    {
        std::ofstream out(file);
        const std::string line(79, 'x');
        for (int i = 0; i < 200000; ++i)
            out << line << '\n';
    }
    const double megabytes = 200000 * 80 / 1e6;
    const std::wstring arguments(file.begin(), file.end());
    std::vector<double> rates;
    double shown = 0;
    for (int round = 0; round < kRounds; ++round) {
        output.Clear();
        const double seconds = RunToolSeconds(host, L"/usr/bin/cat", arguments);
        shown = (double)output.text.Send(SCI_GETLENGTH) / 1e6;
        rates.push_back(shown / seconds);
    }
    std::printf("runner  %.1f of %.1f MB of tool output through the process runner: median %.1f MB/s (goal >= 10)\n",
                shown, megabytes, Median(rates));
    std::remove(file.c_str());
}

// A source whose every line is a type error with a long template type in it.
void WriteStorm(const std::string& path, int errors)
{
    std::ofstream out(path);
    out << "#include <map>\n#include <string>\n#include <vector>\n"
           "using Deep = std::map<std::string, std::vector<std::map<int, std::vector<std::string>>>>;\n";
    for (int i = 0; i < errors; ++i)
        out << "int f" << i << "() { Deep d; return d; }\n";
}

void BenchStorm(Host& host, vantrel::MyOutput& output)
{
    const char* compiler = "/usr/bin/clang++";
    if (GetFileAttributesW(L"/usr/bin/clang++") == INVALID_FILE_ATTRIBUTES) {
        std::printf("storm   skipped: no %s\n", compiler);
        return;
    }
    const std::string source = TempPath("storm.cpp");
    // Sized so that clang writes about 1 MB.
    WriteStorm(source, 3600);
    const std::wstring arguments = L"-fsyntax-only -ferror-limit=0 " + std::wstring(source.begin(), source.end());

    // The compile alone, its messages thrown away or written to a file:
    // clang writes them in some 50,000 unbuffered pieces, which cost more
    // anywhere real than in /dev/null.
    auto compileAlone = [&](const std::string& target) {
        const auto start = Clock::now();
        const std::string command =
            std::string(compiler) + " -fsyntax-only -ferror-limit=0 " + source + " >" + target + " 2>&1";
        return std::system(command.c_str()) == -1 ? -1.0 : Seconds(Clock::now() - start);
    };
    const std::string written = TempPath("storm.txt");
    std::vector<double> toNull;
    std::vector<double> toFile;
    std::vector<double> captured;
    std::vector<double> shown;
    double bytes = 0;
    for (int round = 0; round < 9; ++round) {
        toNull.push_back(compileAlone("/dev/null"));
        toFile.push_back(compileAlone(written));
        // The runner's share: the same run with the log going nowhere.
        tools::theLogger = nullptr;
        captured.push_back(RunToolSeconds(host, L"/usr/bin/clang++", arguments));
        tools::theLogger = &output;
        output.Clear();
        shown.push_back(RunToolSeconds(host, L"/usr/bin/clang++", arguments));
        bytes = (double)output.text.Send(SCI_GETLENGTH);
    }
    std::printf("storm   %.2f MB of errors: compiled alone %.2f s to /dev/null, %.2f s to a file; captured unshown "
                "%.2f s; compiled and shown %.2f s (medians; goal: shown <= alone)\n",
                bytes / 1e6, Median(toNull), Median(toFile), Median(captured), Median(shown));
    std::remove(written.c_str());
    std::remove(source.c_str());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    // Each figure shows as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    vantrel::SelectTheme(1);
    Host host;
    host.Create(nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MoveWindow(host.handle, 0, 0, 900, 600, TRUE);
    vantrel::MyOutput output;
    output.title = L"Output";
    output.Create(&host, 413, 0);
    MoveWindow(output.handle, 0, 0, 900, 600, TRUE);

    tools::theLogger = &output;
    const std::string only = std::getenv("BENCH") != nullptr ? std::getenv("BENCH") : "";
    auto wanted = [&](const char* name) { return only.empty() || only.find(name) != std::string::npos; };
    if (wanted("send"))
        BenchSend(host);
    if (wanted("log"))
        BenchLog(host, output);
    if (wanted("runner"))
        BenchRunner(host, output);
    if (wanted("storm"))
        BenchStorm(host, output);
    tools::theLogger = nullptr;
    return 0;
}

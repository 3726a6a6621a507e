// Find in files against grep on the same tree, in the same run: a generated
// tree of about 100 MB of C sources in a temporary folder, searched in
// interleaved rounds by the engine (all its threads, results through the
// build log) and by `grep -rn` (and, ignoring case, `grep -rni`), after one
// round of each to warm the page cache. Prints every round and the medians.
// Build optimised, as users get the program:
//   cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build-run --target find_in_files_bench
//   build-run/bench/find_in_files_bench            (BENCH_ROUNDS=N, BENCH_MB=N)
//   taskset -c 0,1 build-run/bench/find_in_files_bench   (as on two cores)
#include "tools/BuildLog.h"
#include "tools/search/SearchFiles.h"

#include "StartProcess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char kNeedle[] = "frobnicate_widget";

// Counts the result lines the engine logs.
class CountingLogger final : public tools::ILogger {
public:
    void Write(const wchar_t* text) override
    {
        for (const wchar_t* p = text; *p != 0; ++p)
            lines += *p == L'\n' ? 1 : 0;
    }
    long long lines = 0;
};

// The same tree on every run: a fixed pseudo-random sequence.
class Random {
public:
    unsigned long long Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

private:
    unsigned long long state = 0x9E3779B97F4A7C15ull;
};

const char* const kWords[] = {"int", "char", "return", "if", "else", "for", "while", "const", "static", "void",
                              "size_t", "buffer", "count", "index", "value", "result", "node", "next", "length",
                              "data", "error", "struct", "unsigned", "switch", "case", "break", "sizeof", "NULL"};

std::string SourceLine(Random& random, bool needle)
{
    std::string line(4 * random.Below(4), ' ');
    const size_t words = 3 + random.Below(8);
    for (size_t i = 0; i < words; ++i) {
        if (i > 0)
            line += random.Below(5) == 0 ? " = " : " ";
        line += kWords[random.Below(sizeof(kWords) / sizeof(kWords[0]))];
        if (random.Below(6) == 0)
            line += std::to_string(random.Below(1000));
    }
    if (needle)
        line += std::string(" ") + kNeedle + "(ctx);";
    else
        line += random.Below(3) == 0 ? " {" : ";";
    return line + "\n";
}

// About megabytes of sources in 64 folders; answers the number of files.
int MakeTree(const fs::path& root, int megabytes)
{
    Random random;
    const size_t total = static_cast<size_t>(megabytes) << 20;
    size_t written = 0;
    int files = 0;
    while (written < total) {
        const fs::path folder = root / ("module" + std::to_string(files % 64)) / ("part" + std::to_string(files % 5));
        fs::create_directories(folder);
        const size_t size = 2048 + random.Below(28 * 1024);
        std::string text = "#include <stdio.h>\n\n";
        while (text.size() < size)
            text += SourceLine(random, random.Below(5000) == 0);
        std::ofstream(folder / ("file" + std::to_string(files) + ".c"), std::ios::binary) << text;
        written += text.size();
        ++files;
    }
    return files;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Seconds for the engine's search of the tree; matches through counts.
double RunEngine(const fs::path& root, bool matchCase, long long& matches)
{
    CountingLogger logger;
    tools::theLogger = &logger;
    tools::SearchRequest request;
    request.text = kNeedle;
    request.matchCase = matchCase;
    request.folder = root.wstring().c_str();
    const std::atomic<bool> stop{false};
    const Clock::time_point start = Clock::now();
    const tools::SearchCounts counts = tools::SearchFiles(request, stop);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    tools::theLogger = nullptr;
    matches = counts.matches;
    return seconds;
}

// Seconds for grep, its output into a file (grep stops at the first match
// when it writes to /dev/null); matches are the lines it wrote.
double RunGrep(const fs::path& root, const fs::path& out, bool matchCase, long long& matches)
{
    const quarn::core::QString grep = fs::exists("/usr/bin/grep") ? L"/usr/bin/grep" : L"/bin/grep";
    HANDLE file = CreateFileW(out.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::wstring arguments = std::wstring(matchCase ? L"-rn " : L"-rni ") + L"frobnicate_widget \"" +
                                   root.wstring() + L"\"";
    const Clock::time_point start = Clock::now();
    HANDLE process = bench::StartProcess(grep, arguments.c_str(), file);
    if (process == nullptr) {
        std::fprintf(stderr, "grep did not start\n");
        std::exit(1);
    }
    WaitForSingleObject(process, INFINITE);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    CloseHandle(process);
    CloseHandle(file);
    std::ifstream in(out);
    matches = std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
    return seconds;
}

void Compare(const fs::path& root, const fs::path& out, bool matchCase, int rounds)
{
    const char* grepName = matchCase ? "grep -rn " : "grep -rni";
    long long engineMatches = 0;
    long long grepMatches = 0;
    RunEngine(root, matchCase, engineMatches);
    RunGrep(root, out, matchCase, grepMatches);
    std::vector<double> engine;
    std::vector<double> grep;
    for (int round = 0; round < rounds; ++round) {
        // Each goes first in turn, so neither always finds the cache as the
        // other left it.
        if (round % 2 == 0) {
            engine.push_back(RunEngine(root, matchCase, engineMatches));
            grep.push_back(RunGrep(root, out, matchCase, grepMatches));
        } else {
            grep.push_back(RunGrep(root, out, matchCase, grepMatches));
            engine.push_back(RunEngine(root, matchCase, engineMatches));
        }
        std::printf("  round %d: engine %.3f s, %s %.3f s\n", round + 1, engine.back(), grepName, grep.back());
    }
    std::printf("%s: engine median %.3f s (%lld matches), %s median %.3f s (%lld lines); grep/engine %.2f\n",
                matchCase ? "match case   " : "ignoring case", Median(engine), engineMatches, grepName, Median(grep),
                grepMatches, Median(grep) / Median(engine));
    if (engineMatches != grepMatches)
        std::printf("  the counts differ!\n");
}

} // namespace

int main()
{
    const char* roundsSetting = std::getenv("BENCH_ROUNDS");
    const char* sizeSetting = std::getenv("BENCH_MB");
    const int rounds = roundsSetting != nullptr && std::atoi(roundsSetting) > 0 ? std::atoi(roundsSetting) : 7;
    const int megabytes = sizeSetting != nullptr && std::atoi(sizeSetting) > 0 ? std::atoi(sizeSetting) : 100;

    const fs::path root = fs::temp_directory_path() / ("vantrel-find-bench-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    const int files = MakeTree(root / "tree", megabytes);
    std::printf("tree: %d files, %d MB, %lu processors\n", files, megabytes,
                static_cast<unsigned long>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS)));
    Compare(root / "tree", root / "grep.out", true, rounds);
    Compare(root / "tree", root / "grep.out", false, rounds);
    fs::remove_all(root);
    return 0;
}

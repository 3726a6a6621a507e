// Captured tool output against the pipe itself: a tool's output must reach
// the build log at pipe speed, whole and in order, and a compile that prints
// thousands of warnings must take about as long as the same compile run
// directly. Run with
//   cmake --build build --target tool_output_bench && build/bench/tool_output_bench
// (--benchmark_repetitions=5 for medians; the machine is shared, so timings
// are noisy: WarningCompileRatio runs the direct and the captured compile in
// turns and reports both and their ratio).
#include "tools/BuildLog.h"
#include "tools/ProcessRunner.h"

#include "StartProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using quarn::core::QString;

namespace {

// A whole number of both of the fixture's patterns (10 and 72 bytes).
const DWORD StreamBytes = 64800000;

// Keeps a checksum of everything logged, in order, and its length.
class ChecksumLogger final : public tools::ILogger {
public:
    void Write(const wchar_t* text) override
    {
        for (const wchar_t* p = text; *p != 0; ++p) {
            if (*p == L'\n')
                continue; // the chunk breaks; the stream has none of its own
            hash_ = (hash_ ^ static_cast<unsigned long long>(*p)) * 1099511628211ull;
            ++units_;
        }
    }
    unsigned long long hash_ = 14695981039346656037ull;
    unsigned long long units_ = 0;
};

// The checksum of the stream fixture's text, as the log should hold it.
ChecksumLogger ExpectedStream(DWORD count)
{
    static const wchar_t* const pattern[] = {L"a", L"\x00e9", L"\x20ac", L"\xd834\xdd1e"};
    static const DWORD sizes[] = {1, 2, 3, 4};
    ChecksumLogger expected;
    DWORD bytes = 0;
    for (size_t i = 0; bytes + sizes[i % 4] <= count; ++i) {
        expected.Write(pattern[i % 4]);
        bytes += sizes[i % 4];
    }
    return expected;
}

// The pipe alone: the stream fixture's bytes read as they come, nothing
// decoded or logged.
void PipeItself(benchmark::State& state)
{
    std::string buffer(65536, 0);
    for (auto _ : state) {
        HANDLE readEnd, writeEnd;
        SECURITY_ATTRIBUTES attributes = {sizeof(attributes), nullptr, TRUE};
        CreatePipe(&readEnd, &writeEnd, &attributes, 0x4000);
        QString count;
        count.Format(L"%lu 65536", static_cast<unsigned long>(StreamBytes));
        HANDLE process = bench::StartProcess(L"" VANTREL_FIXTURE_STREAM, count, writeEnd);
        CloseHandle(writeEnd);
        DWORD total = 0, read = 0;
        while (ReadFile(readEnd, buffer.data(), 4095, &read, nullptr) && read > 0)
            total += read;
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
        CloseHandle(readEnd);
        if (total != StreamBytes)
            state.SkipWithError("bytes lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * StreamBytes);
}
BENCHMARK(PipeItself)->Unit(benchmark::kMillisecond)->UseRealTime();

// The warning line of the stream fixture's "text" pattern, 72 bytes.
const wchar_t WarningLine[] = L"src/main.cpp:12:7: warning: unused variable 'caf\x00e9' [-Wunused-variable]\n";
const DWORD WarningLineBytes = 72;

ChecksumLogger ExpectedText(DWORD count)
{
    ChecksumLogger expected;
    for (DWORD bytes = 0; bytes + WarningLineBytes <= count; bytes += WarningLineBytes)
        expected.Write(WarningLine);
    return expected;
}

// The same stream through RunTool into the build log, checked against the
// fixture's text: with argument 0 the worst case (three of four characters
// of several bytes), with 1 compiler warnings (ASCII but for one letter).
void CapturedOutput(benchmark::State& state)
{
    const bool text = state.range(0) == 1;
    const ChecksumLogger expected = text ? ExpectedText(StreamBytes) : ExpectedStream(StreamBytes);
    QString arguments;
    arguments.Format(L"%lu 65536%s", static_cast<unsigned long>(StreamBytes), text ? L" text" : L"");
    for (auto _ : state) {
        ChecksumLogger logger;
        tools::theLogger = &logger;
        const int code = tools::RunTool(L"" VANTREL_FIXTURE_STREAM, arguments);
        tools::theLogger = nullptr;
        if (code != 0 || logger.hash_ != expected.hash_ || logger.units_ != expected.units_)
            state.SkipWithError("the log differs from what the tool wrote");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * StreamBytes);
}
BENCHMARK(CapturedOutput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A source that makes the compiler print 5,000 warnings.
std::string WarningSource()
{
    const char* base = std::getenv("TMPDIR");
    const std::string path = std::string(base != nullptr ? base : "/tmp") + "/vantrel-bench-warnings.cpp";
    std::ofstream out(path);
    out << "int main()\n{\n";
    for (int i = 0; i < 5000; ++i)
        out << "    int unused" << i << ";\n";
    out << "    return 0;\n}\n";
    return path;
}

QString CompileArguments()
{
    static const std::string source = WarningSource();
    return QString(L"-Wall -c -o \"") + QString((source + ".o").c_str(), -1, CP_UTF8) + L"\" \"" +
           QString(source.c_str(), -1, CP_UTF8) + L"\"";
}

// The warning compile with its output going nowhere.
void CompileDirect(const QString& arguments)
{
    HANDLE process = bench::StartProcess(L"/usr/bin/clang++", arguments, nullptr);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
}

// The same compile through RunTool, its warnings into the build log;
// answers the UTF-16 units logged.
unsigned long long CompileCaptured(const QString& arguments)
{
    ChecksumLogger logger;
    tools::theLogger = &logger;
    tools::RunTool(L"/usr/bin/clang++", arguments);
    tools::theLogger = nullptr;
    return logger.units_;
}

// The same compile into a pipe big enough for all its output, read only
// once the compiler has ended: what writing into any pipe costs it, the
// least a captured compile can take.
void CompileIntoUnreadPipe(const QString& arguments)
{
    HANDLE readEnd, writeEnd;
    SECURITY_ATTRIBUTES attributes = {sizeof(attributes), nullptr, TRUE};
    CreatePipe(&readEnd, &writeEnd, &attributes, 0x100000);
    HANDLE process = bench::StartProcess(L"/usr/bin/clang++", arguments, writeEnd);
    CloseHandle(writeEnd);
    WaitForSingleObject(process, INFINITE);
    std::string buffer(65536, 0);
    DWORD read = 0;
    while (ReadFile(readEnd, buffer.data(), 65536, &read, nullptr) && read > 0) {
    }
    CloseHandle(process);
    CloseHandle(readEnd);
}

void WarningCompileDirect(benchmark::State& state)
{
    const QString arguments = CompileArguments();
    for (auto _ : state)
        CompileDirect(arguments);
}
BENCHMARK(WarningCompileDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

// The warning compile with its output into a log file.
void WarningCompileDirectFile(benchmark::State& state)
{
    const QString arguments = CompileArguments();
    const char* base = std::getenv("TMPDIR");
    const std::string log = std::string(base != nullptr ? base : "/tmp") + "/vantrel-bench-warnings.log";
    for (auto _ : state) {
        SECURITY_ATTRIBUTES attributes = {sizeof(attributes), nullptr, TRUE};
        HANDLE file = CreateFileW(QString(log.c_str(), -1, CP_UTF8), GENERIC_WRITE, 0, &attributes, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        HANDLE process = bench::StartProcess(L"/usr/bin/clang++", arguments, file);
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
        CloseHandle(file);
    }
}
BENCHMARK(WarningCompileDirectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The warning compile with its output through a pipe that a plain loop
// empties, as a shell pipe into another program would.
void WarningCompileDirectPipe(benchmark::State& state)
{
    const QString arguments = CompileArguments();
    std::string buffer(65536, 0);
    for (auto _ : state) {
        HANDLE readEnd, writeEnd;
        SECURITY_ATTRIBUTES attributes = {sizeof(attributes), nullptr, TRUE};
        CreatePipe(&readEnd, &writeEnd, &attributes, 0x4000);
        HANDLE process = bench::StartProcess(L"/usr/bin/clang++", arguments, writeEnd);
        CloseHandle(writeEnd);
        DWORD read = 0;
        while (ReadFile(readEnd, buffer.data(), 4095, &read, nullptr) && read > 0) {
        }
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
        CloseHandle(readEnd);
    }
}
BENCHMARK(WarningCompileDirectPipe)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same compile through RunTool, its 5,000 warnings into the build log.
void WarningCompileCaptured(benchmark::State& state)
{
    const QString arguments = CompileArguments();
    for (auto _ : state)
        state.counters["logged"] = static_cast<double>(CompileCaptured(arguments));
}
BENCHMARK(WarningCompileCaptured)->Unit(benchmark::kMillisecond)->UseRealTime();

// The goal's figure: the captured compile against the direct one, taking
// turns within each iteration (who goes first alternates) so that both
// meet the same load on a shared machine. The unread pipe shows how much
// of the difference is the pipe itself.
void WarningCompileRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QString arguments = CompileArguments();
    double direct = 0, captured = 0, unread = 0;
    bool directFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 3; ++turn) {
            const Clock::time_point start = Clock::now();
            double* total;
            if (turn == 2) {
                CompileIntoUnreadPipe(arguments);
                total = &unread;
            } else if ((turn == 0) == directFirst) {
                CompileDirect(arguments);
                total = &direct;
            } else {
                CompileCaptured(arguments);
                total = &captured;
            }
            *total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        directFirst = !directFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["direct_ms"] = direct / runs;
    state.counters["captured_ms"] = captured / runs;
    state.counters["ratio"] = captured / direct;
    state.counters["unread_pipe_ratio"] = unread / direct;
}
BENCHMARK(WarningCompileRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

BENCHMARK_MAIN();

// The foundation's speed goals: copying a string moves one pointer and one
// atomic count; an append that fits only moves the terminator; the archive
// moves a settings-sized file in a few system calls.
#include "core/QString.h"
#include "files/QArchive.h"
#include "files/QFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

using quarn::core::QArchive;
using quarn::core::QString;
using quarn::files::QFile;

namespace {

void StringCopy(benchmark::State& state)
{
    const QString text(L"C:/Users/someone/source/Demo/App1/main.cpp");
    // The copy is destroyed at the end of each pass, so the time covers taking and releasing it,
    // while text outlives the loop.
    for (auto _ : state) {
        QString copy(text);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(StringCopy);

void StringAppendChar(benchmark::State& state)
{
    for (auto _ : state) {
        // Starting from an empty string in each pass puts whatever growth the appends need inside
        // the timing.
        QString text;
        for (int i = 0; i < state.range(0); ++i)
            text += L'x';
        benchmark::DoNotOptimize(text);
    }
    // Items are single appended characters, 64 or 4096 per pass, so the two sizes can be compared
    // by rate.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StringAppendChar)->Arg(64)->Arg(4096);

void StringFormat(benchmark::State& state)
{
    // Declared outside the loop, so passes after the first format into a string that already holds
    // a result.
    QString text;
    for (auto _ : state) {
        text.Format(L"Build: %d succeeded, %d failed, %d up-to-date, %d skipped", 3, 1, 0, 0);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(StringFormat);

std::wstring ScratchPath()
{
    // Falls back to /tmp when TMPDIR is unset; the process id keeps concurrent runs from sharing a
    // file.
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/vantrel-bench-" +
                             std::to_string(getpid()) + ".bin";
    return std::wstring(path.begin(), path.end());
}

// A settings-like record: numbers, flags and a list of paths.
void ArchiveWriteRead(benchmark::State& state)
{
    const std::wstring path = ScratchPath();
    const QString entry(L"/home/someone/source/Demo/App1/a-source-file-name.cpp");
    const int entries = static_cast<int>(state.range(0));
    for (auto _ : state) {
        {
            QFile file;
            file.Open(path.c_str(), 0x1000);
            QArchive out(file, 1, 4096);
            out.WriteInt32(2000).WriteBool(true).WriteInt32(entries);
            for (int i = 0; i < entries; ++i)
                out.WriteString(entry);
            // The archive is closed first, while the file it writes through is still open.
            out.Close();
            file.Close();
        }
        {
            QFile file;
            file.Open(path.c_str(), 0);
            QArchive in(file, 0, 4096);
            int version = 0, count = 0;
            bool flag = false;
            // Reads must follow the order of the writes above; count then says how many strings
            // remain.
            in.ReadInt32(version).ReadBool(flag).ReadInt32(count);
            QString text;
            for (int i = 0; i < count; ++i)
                in.ReadString(text);
            in.Close();
            file.Close();
            benchmark::DoNotOptimize(text);
        }
    }
    unlink(std::string(path.begin(), path.end()).c_str());
    // An entry written and read back counts once, so Arg(1000) gives 1000 items per pass.
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(ArchiveWriteRead)->Arg(10)->Arg(1000);

} // namespace

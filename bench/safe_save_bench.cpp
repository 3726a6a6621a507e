// What a save through SafeFileWriter costs against writing the file in
// place: the target's final path, the sweep for leftovers, the temporary
// file and the rename, in folders of a few and of many files.
#include "files/QArchive.h"
#include "files/QFile.h"
#include "tools/SafeFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using quarn::core::QArchive;
using quarn::core::QString;
using quarn::files::QFile;

namespace {

namespace fs = std::filesystem;

// A fresh folder holding `files` other files and the target, a
// solution-sized file; answers the target's path.
QString Folder(const char* name, int files)
{
    const fs::path folder = fs::temp_directory_path() / ("vantrel-bench-" + std::to_string(getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < files; ++i)
        std::ofstream(folder / ("file" + std::to_string(i) + ".cpp")) << "x";
    std::ofstream(folder / "Demo.xsln") << "old";
    return QString((folder / "Demo.xsln").string().c_str(), -1, CP_UTF8);
}

void WriteSolution(QFile& file)
{
    QArchive archive(file, 1, 4096);
    archive.WriteString(L"Demo").WriteInt32(0).WriteInt32(20);
    for (int i = 0; i < 20; ++i)
        archive.WriteString(L"Project name");
    archive.Close();
}

void SaveInPlace(benchmark::State& state)
{
    const QString path = Folder("in-place", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile file;
        file.Open(path, 0x1000);
        WriteSolution(file);
        file.Close();
    }
}
BENCHMARK(SaveInPlace)->Arg(10)->Arg(10000);

void SafeSave(benchmark::State& state)
{
    const QString path = Folder("safe", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tools::SafeFileWriter out(path);
        if (!out.Open(0x1000)) {
            state.SkipWithError("cannot open");
            break;
        }
        WriteSolution(out.File());
        out.Commit(true);
    }
}
BENCHMARK(SafeSave)->Arg(10)->Arg(10000);

} // namespace

BENCHMARK_MAIN();

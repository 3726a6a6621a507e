// A 30-file project built by the project builder against the same clang++
// commands run directly, as many at once as the machine has processors
// (what `xargs -P` does), followed by the same link; and an unchanged
// project built again. Run with
//   cmake --build build --target project_build_bench && build/bench/project_build_bench
// (--benchmark_repetitions=5 for medians; the machine is shared, so timings
// are noisy).
#include "shell/MyApp.h"
#include "tools/DiscoverToolChain.h"
#include "tools/ProjectBuilder.h"

#include "StartProcess.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

namespace fs = std::filesystem;

// BENCH_SOURCES=301 (say) for the size of project the goals name.
int SourceCount()
{
    const char* count = std::getenv("BENCH_SOURCES");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 30;
}

// A source of the size and kind a small program has: a few standard
// headers and some functions.
std::string Source(int n)
{
    std::string text = "#include <algorithm>\n#include <map>\n#include <string>\n#include <vector>\n\n";
    text += "std::string Unit" + std::to_string(n) + "(const std::vector<std::string>& words)\n{\n";
    text += "    std::map<std::string, int> counts;\n    for (const auto& w : words) ++counts[w];\n";
    text += "    std::string out;\n    for (const auto& [w, c] : counts) out += w + std::to_string(c);\n";
    text += "    std::sort(out.begin(), out.end());\n    return out;\n}\n";
    if (n == 0)
        text += "\nint main() { return Unit0({\"a\", \"b\"}).empty() ? 1 : 0; }\n";
    return text;
}

struct Fixture {
    Fixture()
    {
        const char* base = std::getenv("TMPDIR");
        folder = fs::path(base != nullptr ? base : "/tmp") / "vantrel-bench-project" / "Bench";
        fs::remove_all(folder);
        fs::create_directories(folder);
        project = new tools::Project(L"Bench");
        project->folder = QString(folder.wstring().c_str());
        for (int i = 0; i < SourceCount(); ++i) {
            const fs::path source = folder / ("unit" + std::to_string(i) + ".cpp");
            std::ofstream(source) << Source(i);
            project->sourceFiles.Add(new tools::MyFileItem(QString(source.filename().wstring().c_str()),
                                                           QString(source.wstring().c_str())));
        }
        vantrel::MyApp& app = vantrel::MyApp::Instance();
        if (!app.toolchains.found)
            tools::DiscoverToolChain(app.toolchains);
    }

    fs::path Output() const { return folder / "x64" / "Debug"; }

    void Clean() const { fs::remove_all(folder / "x64"); }

    fs::path folder;
    tools::Project* project;
};

Fixture& TheFixture()
{
    static Fixture* fixture = new Fixture;
    return *fixture;
}

bool BuildWithBuilder(const Fixture& fixture)
{
    tools::ProjectBuilder builder(tools::Build, tools::ProjectSnapshot(*fixture.project),
                                  tools::BuildChoice::Current(vantrel::MyApp::Instance().solution));
    return builder.Build(tools::Build);
}

void CleanBuildWithBuilder(benchmark::State& state)
{
    const Fixture& fixture = TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Clean();
        state.ResumeTiming();
        if (!BuildWithBuilder(fixture))
            state.SkipWithError("the build failed");
    }
    state.counters["jobs"] = tools::JobPool::Shared().Jobs();
}
BENCHMARK(CleanBuildWithBuilder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The builder's own compile and link commands, run directly: at most one
// per processor at a time, each started as soon as one ends, then the link.
void CleanBuildDirect(benchmark::State& state)
{
    const Fixture& fixture = TheFixture();
    tools::CppToolChain toolchain(*vantrel::MyApp::Instance().toolchains.FindToolChain(0));
    toolchain.SetConfiguration(*vantrel::MyApp::Instance().solution.configurations[0], L"", L"");
    const QString intermediate(fixture.Output().wstring().c_str());
    QObArray<QString> objects;
    for (size_t i = 0; i < fixture.project->sourceFiles.GetCount(); ++i)
        objects.Add(new QString(toolchain.ObjectPath(fixture.project->sourceFiles[i]->path, intermediate)));
    const int parallel = static_cast<int>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));

    for (auto _ : state) {
        state.PauseTiming();
        fixture.Clean();
        fs::create_directories(fixture.Output());
        state.ResumeTiming();
        std::vector<HANDLE> running;
        for (size_t i = 0; i < objects.GetCount(); ++i) {
            if (static_cast<int>(running.size()) == parallel) {
                const DWORD done = WaitForMultipleObjects(static_cast<DWORD>(running.size()), running.data(),
                                                          FALSE, INFINITE);
                CloseHandle(running[done - WAIT_OBJECT_0]);
                running.erase(running.begin() + (done - WAIT_OBJECT_0));
            }
            const QString& source = fixture.project->sourceFiles[i]->path;
            running.push_back(
                bench::StartProcess(toolchain.CompilerFor(source), toolchain.CompileArguments(source, *objects[i])));
        }
        for (HANDLE process : running) {
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
        const QString exe((fixture.Output() / "Bench").wstring().c_str());
        HANDLE link =
            bench::StartProcess(toolchain.lldLinkPath, toolchain.profile->linkArguments(toolchain, objects, exe));
        WaitForSingleObject(link, INFINITE);
        CloseHandle(link);
        if (!fs::exists(fixture.Output() / "Bench"))
            state.SkipWithError("the link failed");
    }
    state.counters["jobs"] = parallel;
}
BENCHMARK(CleanBuildDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Building again with nothing changed: every object and the program found
// current.
void UnchangedBuild(benchmark::State& state)
{
    const Fixture& fixture = TheFixture();
    fixture.Clean();
    if (!BuildWithBuilder(fixture))
        state.SkipWithError("the first build failed");
    for (auto _ : state) {
        tools::ProjectBuilder builder(tools::Build, tools::ProjectSnapshot(*fixture.project),
                                      tools::BuildChoice::Current(vantrel::MyApp::Instance().solution));
        if (!builder.Build(tools::Build) || !builder.upToDate)
            state.SkipWithError("the unchanged project was built again");
    }
}
BENCHMARK(UnchangedBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor for an unchanged build: make -j over the same objects, reading
// the same dependency files, finding nothing to do.
void UnchangedMake(benchmark::State& state)
{
    const Fixture& fixture = TheFixture();
    fixture.Clean();
    if (!BuildWithBuilder(fixture)) {
        state.SkipWithError("the first build failed");
        return;
    }
    std::string objects;
    std::string rules;
    for (const auto& entry : fs::directory_iterator(fixture.Output())) {
        if (entry.path().extension() != ".o")
            continue;
        const fs::path source = fixture.folder / entry.path().filename().replace_extension(".cpp");
        objects += " " + entry.path().string();
        rules += entry.path().string() + ": " + source.string() + "\n\tclang++ -c -MD -o $@ $<\n";
    }
    const fs::path program = fixture.Output() / "Bench";
    const fs::path makefile = fixture.folder / "Makefile";
    std::ofstream(makefile) << program.string() << ":" << objects << "\n\tclang++ -o $@ $^\n"
                            << rules << "-include $(wildcard " << fixture.Output().string() << "/*.d)\n";
    const std::string command = "make -s -j -f " + makefile.string() + " >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("make failed");
    }
}
BENCHMARK(UnchangedMake)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

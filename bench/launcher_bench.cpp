// A 300-file project built clean by the project builder: without a
// launcher; through ccache with an empty cache, then again after the
// objects were removed (the cache answers); and through distcc with one
// distccd of its own on 127.0.0.1 against the plain build (what the
// launcher costs when the host is this machine). Also the per-compile and
// preprocessing times that plan builds with remote hosts. Run with
//   cmake --build build --target launcher_bench && build/bench/launcher_bench
// (BENCH_JOBS=N sets the jobs, 4 by default, so a shared machine stays
// usable; the figures are ratios of runs with the same jobs.)
#include "shell/MyApp.h"
#include "tools/CompilerLauncher.h"
#include "tools/BuildLog.h"
#include "tools/DiscoverToolChain.h"
#include "tools/ProjectBuilder.h"

#include "StartProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using quarn::core::QString;

namespace {

namespace fs = std::filesystem;

const int SourceCount = 300;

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

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Bench {
    fs::path root;
    fs::path folder;
    tools::Project* project = nullptr;
    int jobs = 4;

    Bench()
    {
        const char* base = std::getenv("TMPDIR");
        root = fs::path(base != nullptr ? base : "/tmp") / "vantrel-bench-launcher";
        fs::remove_all(root);
        folder = root / "Bench";
        fs::create_directories(folder);
        project = new tools::Project(L"Bench");
        project->folder = QString(folder.wstring().c_str());
        for (int i = 0; i < SourceCount; ++i) {
            const fs::path source = folder / ("unit" + std::to_string(i) + ".cpp");
            std::ofstream(source) << Source(i);
            project->sourceFiles.Add(new tools::MyFileItem(QString(source.filename().wstring().c_str()),
                                                           QString(source.wstring().c_str())));
        }
        if (const char* setting = std::getenv("BENCH_JOBS"))
            jobs = std::max(1, std::atoi(setting));
        vantrel::MyApp& app = vantrel::MyApp::Instance();
        if (!app.toolchains.found)
            tools::DiscoverToolChain(app.toolchains);
    }

    void Clean() const { fs::remove_all(folder / "x64"); }

    // One clean build; its time in seconds, negative when it failed.
    double Build(const tools::LauncherSettings& settings, bool clean = true)
    {
        if (clean)
            Clean();
        tools::CompilerLauncher launcher;
        launcher.Prepare(settings);
        tools::JobPool pool(jobs);
        tools::ProjectBuilder builder(tools::Build, tools::ProjectSnapshot(*project),
                                      tools::BuildChoice::Current(vantrel::MyApp::Instance().solution));
        builder.pool = &pool;
        builder.launcher = &launcher;
        const auto start = std::chrono::steady_clock::now();
        const bool built = builder.Build(tools::Build);
        const double seconds = Seconds(start);
        launcher.Report();
        return built ? seconds : -1;
    }

    // The preprocessing alone of every source, one after the other: what
    // distcc keeps on this machine.
    double Preprocess() const
    {
        const tools::CppToolChain& chain = *vantrel::MyApp::Instance().toolchains.FindToolChain(0);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < SourceCount; ++i) {
            const std::wstring source = (folder / ("unit" + std::to_string(i) + ".cpp")).wstring();
            HANDLE process = bench::StartProcess(chain.clangxxPath, QString((L"-E -o /dev/null " + source).c_str()));
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
        return Seconds(start);
    }
};

class Log : public tools::ILogger {
public:
    // Only the launcher's figures: the compilers' warnings would drown them.
    void Write(const wchar_t* text) override
    {
        if (std::wcsstr(text, L" compiled") != nullptr || std::wcsstr(text, L"refused") != nullptr)
            std::fputws(text, stdout), std::fputws(L"\n", stdout);
    }
};

int FreePort()
{
    return 20000 + static_cast<int>(getpid() % 20000);
}

} // namespace

int main()
{
    Log log;
    tools::theLogger.store(&log);
    Bench bench;
    setenv("CCACHE_DIR", (bench.root / "ccache").c_str(), 1);
    fs::create_directories(bench.root / "distcc");
    setenv("DISTCC_DIR", (bench.root / "distcc").c_str(), 1);

    tools::LauncherSettings none;
    none.kind = tools::LauncherKind::None;
    const double plain = bench.Build(none);

    tools::LauncherSettings ccache;
    ccache.kind = tools::LauncherKind::Ccache;
    const double cold = bench.Build(ccache);
    bench.Clean();
    const double warm = bench.Build(ccache);

    // A distccd of this run's own; its process group ends with the run.
    const int port = FreePort();
    const pid_t daemon = fork();
    if (daemon == 0) {
        setpgid(0, 0);
        const int out = open((bench.root / "distccd.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(out, 2);
        // Nothing of the caller's stays open in the daemon: a test
        // runner waits for its output pipes to close.
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, 0);
        dup2(nothing, 1);
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        const std::string portText = std::to_string(port);
        const std::string jobsText = std::to_string(bench.jobs);
        execlp("distccd", "distccd", "--daemon", "--no-detach", "--listen", "127.0.0.1", "--port", portText.c_str(),
               "--allow", "127.0.0.1", "--log-stderr", "--jobs", jobsText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(daemon, daemon);
    sleep(1);
    tools::LauncherSettings distcc;
    distcc.kind = tools::LauncherKind::Distcc;
    distcc.distccHosts = QString((L"127.0.0.1:" + std::to_wstring(port) + L"/" + std::to_wstring(bench.jobs)).c_str());
    const double distributed = bench.Build(distcc);
    kill(-daemon, SIGTERM);
    waitpid(daemon, nullptr, 0);

    const double preprocess = bench.Preprocess();
    std::wprintf(L"\n%d files, %d jobs\n", SourceCount, bench.jobs);
    std::wprintf(L"plain clean build          %8.2f s\n", plain);
    std::wprintf(L"ccache, empty cache        %8.2f s  (%.2fx plain)\n", cold, cold / plain);
    std::wprintf(L"ccache, after a clean      %8.2f s  (%.3fx the first; goal <= 0.2x)\n", warm, warm / cold);
    std::wprintf(L"distcc, host 127.0.0.1     %8.2f s  (%.3fx plain; goal <= 1.15x)\n", distributed,
                distributed / plain);
    std::wprintf(L"per compile (plain)        %8.3f s\n", plain * bench.jobs / SourceCount);
    std::wprintf(L"preprocess, per file       %8.3f s\n", preprocess / SourceCount);
    fs::remove_all(bench.root);
    return plain > 0 && cold > 0 && warm > 0 && distributed > 0 ? 0 : 1;
}

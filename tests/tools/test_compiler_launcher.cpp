// Compiles through a launcher with the real programs: ccache with a cache
// of the test's own (build, remove the objects, build again: hits), a
// distccd of the test's own on 127.0.0.1 (its log must show the compiles),
// a host that refuses, a launcher that is missing; and the launchers' log
// lines and the settings file read from tables of real text.
#include "tools/CompilerLauncher.h"
#include "tools/JobPool.h"
#include "tools/SolutionBuilder.h"

#include "BuilderTest.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// Lets a test skip, not fail, on a machine without the real program: an empty path from
// FindProgram means it is not on the search path.
bool Installed(const char* program)
{
    return !W(tools::FindProgram(QString(program, -1, CP_UTF8), tools::SearchPath())).empty();
}

// A port nobody listens on at the moment.
int FreePort()
{
    // The port in the address stays 0, which makes bind pick a free one. The socket is closed
    // before returning, so that the daemon can bind the same port, or a test can count on being
    // refused there.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // Reads back the port the system chose; until here the address still holds the 0 it was bound
    // with.
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// Probes with a real connection that is closed again without sending anything, so asking adds no
// compile to the daemon's log.
bool Listening(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool up = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return up;
}

// A distccd of the test's own: loopback only, a private port and log, in a
// process group of its own that the destructor ends whatever happened.
class Distccd {
public:
    // Returns once the daemon accepts connections or the wait has run out. It reports no failure
    // itself, so a test has to check Up() before it builds.
    explicit Distccd(const fs::path& folder) : port(FreePort()), log(folder / "distccd.log")
    {
        // The strings are made before the fork, which leaves the child with plain system calls up
        // to the exec. A forked child holds only the calling thread, and a lock another thread
        // held, such as the allocator's, would stay locked in it.
        const std::string portText = std::to_string(port);
        const std::string logText = log.string();
        pid = fork();
        if (pid == 0) {
            // Its log goes to a standard error the test opened: started as
            // root, the daemon runs as another user, who could not open a
            // file in the test's folder.
            setpgid(0, 0);
            const int out = open(logText.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(out, 2);
            // Nothing of the caller's stays open in the daemon: a test
            // runner waits for its output pipes to close.
            const int nothing = open("/dev/null", O_RDWR);
            dup2(nothing, 0);
            dup2(nothing, 1);
            // Also closes the two descriptors opened above, whose copies on 0, 1 and 2 are the
            // ones that stay.
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
            execlp("distccd", "distccd", "--daemon", "--no-detach", "--listen", "127.0.0.1", "--port",
                   portText.c_str(), "--allow", "127.0.0.1", "--log-stderr", "--jobs", "4",
                   static_cast<char*>(nullptr));
            // Reached only if the exec failed. _exit leaves without running the test program's
            // exit handlers or flushing its copied output buffers a second time; 127 is the
            // shell's code for a command not found.
            _exit(127);
        }
        // Parent and child both set the group, so it exists whichever of them runs first. If the
        // child has already reached its exec, this call fails, but then the child has set the
        // group itself.
        setpgid(pid, pid);
        // Waits for at most 200 rounds of 10 ms, about two seconds, and stops as soon as the port
        // answers.
        for (int i = 0; i < 200 && !Listening(port); ++i)
            usleep(10000);
    }
    ~Distccd()
    {
        // After a failed fork pid is -1, and -pid would then name process 1.
        if (pid > 0) {
            // The negative number signals the whole group, so processes the daemon forked for its
            // jobs end with it. The waitpid then reaps the daemon and leaves no zombie behind.
            kill(-pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Up() const { return Listening(port); }
    std::string Log() const { return tooltest::ReadFile(log); }

    int port;
    fs::path log;
    // Also the process group's number, as the daemon leads its own group.
    pid_t pid = -1;
};

// Moves on by one character after each match, so overlapping ones count too: "aa" is found twice
// in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Points ccache and distcc at folders inside the test's own, so that no earlier run can supply a
// cache hit. A test adds the project, chooses a launcher, and then builds as often as it needs.
class LauncherBuildTest : public tooltest::BuilderTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the paths below are built from its folder.
        BuilderTest::SetUp();
        cache = folder / "ccache";
        // Programs started by the build inherit the environment, so this has to be set before the
        // first build. The folder itself is not created: that it exists afterwards shows that
        // ccache used it.
        setenv("CCACHE_DIR", cache.c_str(), 1);
        fs::create_directories(folder / "distcc");
        setenv("DISTCC_DIR", (folder / "distcc").c_str(), 1);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process and would otherwise carry over into later
        // tests.
        unsetenv("CCACHE_DIR");
        unsetenv("DISTCC_DIR");
        BuilderTest::TearDown();
    }

    // One project of three sources in the application's solution.
    void AddProject()
    {
        auto* project = new tools::Project(L"App");
        project->folder = Q(folder / "App");
        // The program links only when all three objects are there, and the extern "C" matches the
        // unmangled name that two.c gives its function. With two C++ files and one C file, both
        // kinds of compile pass through the launcher.
        const char* sources[][2] = {{"main.cpp", "int one();\nextern \"C\" int two(void);\nint main() { return one() + two(); }\n"},
                                    {"one.cpp", "int one() { return 0; }\n"},
                                    {"two.c", "int two(void) { return 0; }\n"}};
        for (auto& source : sources) {
            tooltest::WriteFile(folder / "App" / source[0], source[1]);
            project->sourceFiles.Add(new tools::MyFileItem(QString(source[0], -1, CP_UTF8),
                                                           Q(folder / "App" / source[0])));
        }
        App().solution.projects.Add(project);
        App().solution.defaultProject = 0;
    }

    // Takes effect with the next BuildAll. Leaving out the hosts clears any that were set before.
    void Choose(tools::LauncherKind kind, const std::wstring& hosts = L"")
    {
        App().buildSettings.launcher.kind = kind;
        App().buildSettings.launcher.distccHosts = hosts.c_str();
    }

    // Builds the solution; the log's lines from this build.
    std::vector<std::wstring> BuildAll()
    {
        // Clearing first keeps an earlier build's lines out of the result; tests that build twice
        // compare the same kind of summary line each time.
        log->Clear();
        tools::SolutionBuilder* builder = tools::StartSolutionBuilder(tools::Build, &App().solution);
        tooltest::WaitFor(builder);
        delete builder;
        return Lines();
    }

    // Makes the next build compile all three sources again, while the launcher's cache and the
    // sources stay as they were.
    void RemoveObjects()
    {
        for (const char* object : {"main.o", "one.o", "two.o"})
            fs::remove(folder / "App" / "x64" / "Debug" / object);
    }

    // Compares whole lines, so "3 compiled" does not match "3 compiled: 0 from cache".
    static bool Has(const std::vector<std::wstring>& lines, const std::wstring& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    fs::path cache;
};

// Counts projects, not files: the one project gives 1, however many sources it compiles.
const wchar_t* const Succeeded = L"========== Build: 1 succeeded, 0 failed, 0 up-to-date, 0 skipped";

TEST_F(LauncherBuildTest, CcacheAnswersTheSecondBuildFromItsCache)
{
    if (!Installed("ccache"))
        GTEST_SKIP() << "ccache is not installed (scripts/setup installs it)";
    AddProject();
    Choose(tools::LauncherKind::Ccache);

    // The cache starts empty, so all three compiles miss. Without the objects the second build has
    // to compile again, and the same three sources then hit.
    std::vector<std::wstring> first = BuildAll();
    EXPECT_TRUE(Has(first, Succeeded)) << testing::PrintToString(first);
    EXPECT_TRUE(Has(first, L"3 compiled: 0 from cache")) << testing::PrintToString(first);
    EXPECT_TRUE(fs::exists(cache)) << "ccache did not use the test's cache";

    RemoveObjects();
    std::vector<std::wstring> second = BuildAll();
    EXPECT_TRUE(Has(second, Succeeded)) << testing::PrintToString(second);
    EXPECT_TRUE(Has(second, L"3 compiled: 3 from cache")) << testing::PrintToString(second);
    EXPECT_TRUE(fs::exists(folder / "App" / "x64" / "Debug" / "App"));
}

TEST_F(LauncherBuildTest, AutomaticTakesCcacheWhenInstalled)
{
    // Default settings mean the automatic choice, so the expected kind follows from what this
    // machine has installed.
    tools::CompilerLauncher automatic;
    automatic.Prepare(tools::LauncherSettings());
    EXPECT_EQ(automatic.Kind(), Installed("ccache") ? tools::LauncherKind::Ccache : tools::LauncherKind::None);
    EXPECT_TRUE(Lines().empty()) << "an automatic choice says nothing";
}

TEST_F(LauncherBuildTest, DistccCompilesOnItsHostAndTheDaemonSaysSo)
{
    if (!Installed("distcc") || access("/usr/bin/distccd", X_OK) != 0)
        GTEST_SKIP() << "distcc is not installed (scripts/setup installs it)";
    Distccd daemon(folder);
    ASSERT_TRUE(daemon.Up()) << "distccd did not start: " << daemon.Log();
    AddProject();
    const std::wstring host = L"127.0.0.1:" + std::to_wstring(daemon.port);
    // The "/4" is distcc's limit of jobs for that host, the same number the daemon is started
    // with.
    Choose(tools::LauncherKind::Distcc, host + L"/4");
    fs::remove(fs::current_path() / "one.d"); // left by an older build

    std::vector<std::wstring> lines = BuildAll();
    EXPECT_TRUE(Has(lines, Succeeded)) << testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, L"3 compiled: 3 on 1 host")) << testing::PrintToString(lines);
    // The daemon's own log is the independent witness: the summary line alone would only show what
    // the build believes.
    const std::string served = daemon.Log();
    EXPECT_EQ(Count(served, "COMPILE_OK"), 3u) << served;
    EXPECT_EQ(Count(served, "one.cpp"), 1u) << served;
    EXPECT_TRUE(fs::exists(folder / "App" / "x64" / "Debug" / "App"));
    // The dependency files lie beside the objects, none in the IDE's folder.
    EXPECT_TRUE(fs::exists(folder / "App" / "x64" / "Debug" / "one.d"));
    // The build's current folder is where a compiler would put a dependency file named without a
    // path.
    EXPECT_FALSE(fs::exists(fs::current_path() / "one.d"));

    // So an unchanged project stays up to date.
    std::vector<std::wstring> again = BuildAll();
    EXPECT_TRUE(Has(again, L"========== Build: 0 succeeded, 0 failed, 1 up-to-date, 0 skipped"))
        << testing::PrintToString(again);
}

TEST_F(LauncherBuildTest, CcacheInFrontOfDistccSendsOnlyMissesToTheHost)
{
    if (!Installed("distcc") || !Installed("ccache") || access("/usr/bin/distccd", X_OK) != 0)
        GTEST_SKIP() << "ccache or distcc is not installed (scripts/setup installs them)";
    Distccd daemon(folder);
    ASSERT_TRUE(daemon.Up()) << "distccd did not start: " << daemon.Log();
    AddProject();
    Choose(tools::LauncherKind::CcacheDistcc, L"127.0.0.1:" + std::to_wstring(daemon.port) + L"/4");

    // Every compile misses the empty cache and goes on to the host, so the summary names both: 0
    // from cache and 3 on 1 host.
    std::vector<std::wstring> first = BuildAll();
    EXPECT_TRUE(Has(first, Succeeded)) << testing::PrintToString(first);
    EXPECT_TRUE(Has(first, L"3 compiled: 0 from cache, 3 on 1 host")) << testing::PrintToString(first);
    const std::string served = daemon.Log();
    EXPECT_EQ(Count(served, "COMPILE_OK"), 3u) << served;
    RemoveObjects();
    std::vector<std::wstring> second = BuildAll();
    EXPECT_TRUE(Has(second, Succeeded)) << testing::PrintToString(second);
    // The host part stays in the summary even when no compile was sent, as distcc is still part of
    // the chosen launcher.
    EXPECT_TRUE(Has(second, L"3 compiled: 3 from cache, 0 on 0 hosts")) << testing::PrintToString(second);
    // The log runs on over both builds, so a total that is still 3 means the second build sent
    // nothing.
    EXPECT_EQ(Count(daemon.Log(), "COMPILE_OK"), 3u) << "the cache's answers went to no host";
}

TEST_F(LauncherBuildTest, ARefusingHostIsNamedAndTheCompilesRunHere)
{
    if (!Installed("distcc"))
        GTEST_SKIP() << "distcc is not installed (scripts/setup installs it)";
    AddProject();
    const int port = FreePort(); // nobody listens there
    const std::wstring host = L"127.0.0.1:" + std::to_wstring(port);
    // On loopback a port without a listener refuses at once, so the test need not wait for a
    // timeout. The message expected below names the host without its "/2" job limit.
    Choose(tools::LauncherKind::Distcc, host + L"/2");

    std::vector<std::wstring> lines = BuildAll();
    EXPECT_TRUE(Has(lines, Succeeded)) << testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, L"distcc host " + host + L" refused compiles; they ran on this machine."))
        << testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, L"3 compiled: 0 on 0 hosts, 3 here")) << testing::PrintToString(lines);
}

// No iceccd runs here: a private one would take the machine's own socket
// (its client finds the daemon only there) and runs compiles in a chroot
// it needs root for. Without a daemon icecc compiles locally, which the
// build names.
TEST_F(LauncherBuildTest, IceccWithoutItsDaemonIsNamedAndCompilesHere)
{
    if (!Installed("icecc"))
        GTEST_SKIP() << "icecc is not installed (scripts/setup installs it)";
    // The expected lines hold only without a daemon. Its socket may lie under either spelling of
    // the run folder, so both are looked at.
    if (access("/var/run/icecc/iceccd.socket", F_OK) == 0 || access("/run/icecc/iceccd.socket", F_OK) == 0)
        GTEST_SKIP() << "an iceccd runs on this machine";
    AddProject();
    Choose(tools::LauncherKind::Icecc);
    std::vector<std::wstring> lines = BuildAll();
    EXPECT_TRUE(Has(lines, Succeeded)) << testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, L"icecc found no local iceccd; compiles ran here.")) << testing::PrintToString(lines);
    // With neither a cache nor distcc hosts to report, the summary is the bare number of compiles.
    EXPECT_TRUE(Has(lines, L"3 compiled")) << testing::PrintToString(lines);
    EXPECT_EQ(lines.back(), Succeeded) << "the summary stays last";
}

TEST_F(LauncherBuildTest, AMissingLauncherIsNamedAndTheBuildCompilesWithout)
{
    struct Case {
        const char* name;
        tools::LauncherKind kind;
        const char* onPath; // the one program the search path holds, or none
        tools::LauncherKind used;
        const wchar_t* line;
    };
    // Asking for both launchers with only ccache present falls back to ccache, not to none. The
    // automatic row has no line, since a choice the user did not make is no cause for a message.
    static const Case cases[] = {
        {"ccache", tools::LauncherKind::Ccache, nullptr, tools::LauncherKind::None,
         L"Compiler launcher ccache not found on PATH; compiling locally."},
        {"distcc", tools::LauncherKind::Distcc, nullptr, tools::LauncherKind::None,
         L"Compiler launcher distcc not found on PATH; compiling locally."},
        {"icecc", tools::LauncherKind::Icecc, nullptr, tools::LauncherKind::None,
         L"Compiler launcher icecc not found on PATH; compiling locally."},
        {"both", tools::LauncherKind::CcacheDistcc, nullptr, tools::LauncherKind::None,
         L"Compiler launcher ccache and distcc not found on PATH; compiling locally."},
        {"no distcc", tools::LauncherKind::CcacheDistcc, "ccache", tools::LauncherKind::Ccache,
         L"Compiler launcher distcc not found on PATH; compiling with ccache only."},
        {"automatic", tools::LauncherKind::Automatic, nullptr, tools::LauncherKind::None, nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own as the entire search path, so programs installed on
        // the machine cannot change the result.
        const fs::path bin = folder / c.name;
        fs::create_directories(bin);
        if (c.onPath != nullptr) {
            // An empty script stands for the installed program, with the execute bit that a
            // program on the path has.
            tooltest::WriteFile(bin / c.onPath, "#!/bin/sh\n");
            chmod((bin / c.onPath).c_str(), 0755);
        }
        log->Clear();
        tools::LauncherSettings settings;
        settings.kind = c.kind;
        tools::CompilerLauncher launcher;
        launcher.Prepare(settings, Q(bin));
        EXPECT_EQ(launcher.Kind(), c.used) << c.name;
        const std::vector<std::wstring> lines = Lines();
        // Without an expected line the log must stay empty; otherwise that line must be the only
        // one, so a second message fails too.
        if (c.line == nullptr)
            EXPECT_TRUE(lines.empty()) << c.name;
        else
            EXPECT_EQ(lines, std::vector<std::wstring>{c.line}) << c.name;
    }
}

TEST_F(LauncherBuildTest, DistccSlotsComeFromTheHostListOrTheJobsSetting)
{
    if (!Installed("distcc"))
        GTEST_SKIP() << "distcc is not installed (scripts/setup installs it)";
    tools::LauncherSettings settings;
    settings.kind = tools::LauncherKind::Distcc;
    // The slots are the sum of the limits behind the slashes, 7 + 9 = 16. No daemon is started for
    // these addresses, so the number has to come from the text alone.
    settings.distccHosts = L"127.0.0.1:1/7 127.0.0.2:1/9";
    tools::CompilerLauncher fromHosts;
    fromHosts.Prepare(settings);
    EXPECT_EQ(fromHosts.Slots(), 16);

    // A jobs setting replaces the hosts' sum: 40, not 16 and not 56.
    settings.jobs = 40;
    tools::CompilerLauncher fromSetting;
    fromSetting.Prepare(settings);
    EXPECT_EQ(fromSetting.Slots(), 40);

    // A pool that size takes the compiles; links keep the local one.
    EXPECT_EQ(tools::JobPool::ForCompiles(40).Jobs(), getenv("VANTREL_JOBS") != nullptr
                                                          ? tools::JobPool::Shared().Jobs()
                                                          : std::max(40, tools::JobPool::Shared().Jobs()));
    // Compares addresses: a launcher with a single slot gets the shared pool itself, not a second
    // pool of the same size.
    EXPECT_EQ(&tools::JobPool::ForCompiles(1), &tools::JobPool::Shared());
}

// Lines as the launchers write them.
TEST(LauncherReport, ReadsTheLaunchersLogs)
{
    struct Case {
        const char* name;
        const wchar_t* cacheLog;
        const wchar_t* distccLog;
        int fromCache, misses, remote, local;
        std::vector<std::wstring> hosts, refused;
    };
    // In the first row a.cpp has two miss lines but counts as one miss, and b.cpp and c.cpp hit in
    // different ways, giving 2 and 1. In the distcc row "b on c.cpp" is a file name, so the host
    // follows the last " on ". The two compiles on port 3632 list their host once, without "/4",
    // and "(null)" is no compile, so there are 3 remote and 1 local.
    static const Case cases[] = {
        {"ccache hit and miss",
         L"# a.cpp\ncache_miss\ndirect_cache_miss\nlocal_storage_write\n# b.cpp\ndirect_cache_hit\n"
         L"local_storage_hit\n# c.cpp\npreprocessed_cache_hit\n",
         L"", 2, 1, 0, 0, {}, {}},
        {"ccache failed compile counts as neither", L"# a.cpp\ncompile_failed\n", L"", 0, 0, 0, 0, {}, {}},
        {"distcc remote and local", L"",
         L"distcc[1] compile from a.cpp to a.o\r\n"
         L"distcc[1] compile a.cpp on 127.0.0.1:3632/4 completed ok\r\n"
         L"distcc[2] compile b on c.cpp on build2/8,lzo completed ok\n"
         L"distcc[3] compile d.cpp on localhost completed ok\n"
         L"distcc[4] compile e.cpp on 127.0.0.1:3632/4 completed ok\n"
         L"distcc[5] exec on localhost: clang++ -E -o /dev/null a.cpp -target x86_64-pc-linux-gnu\n"
         L"distcc[5] compile (null) on localhost completed ok\n",
         0, 0, 3, 1, {L"127.0.0.1:3632", L"build2"}, {}},
        {"distcc refusal", L"",
         L"distcc[5] ERROR: nonblocking connect to 127.0.0.1:39612 failed: Connection refused\n"
         L"distcc[5] Warning: failed to distribute a.cpp to 127.0.0.1:39612/2, running locally instead\n"
         L"distcc[5] compile a.cpp on localhost completed ok\n"
         L"distcc[6] Warning: failed to distribute b.cpp to 127.0.0.1:39612/2, running locally instead\n",
         0, 0, 0, 1, {}, {L"127.0.0.1:39612"}},
        {"noise", L"#\n\n", L"distcc[ compile x on y completed ok\ncompile a on b completed ok\ndistcc[7]\n", 0, 0,
         0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // Both readers add to the same tally, so it has to start fresh for each row.
        tools::LauncherTally tally;
        tools::ReadCacheStats(c.cacheLog, tally);
        tools::ReadDistccLog(c.distccLog, tally);
        EXPECT_EQ(tally.fromCache, c.fromCache) << c.name;
        EXPECT_EQ(tally.cacheMisses, c.misses) << c.name;
        EXPECT_EQ(tally.remote, c.remote) << c.name;
        EXPECT_EQ(tally.local, c.local) << c.name;
        std::vector<std::wstring> hosts, refused;
        for (size_t i = 0; i < tally.hosts.GetCount(); ++i)
            hosts.push_back(W(*tally.hosts[i]));
        // Both warnings of the refusal row name one host, which is listed once and without its
        // "/2". The warnings do not count as local compiles: only a.cpp has a completed line,
        // hence 1.
        for (size_t i = 0; i < tally.refused.GetCount(); ++i)
            refused.push_back(W(*tally.refused[i]));
        EXPECT_EQ(hosts, c.hosts) << c.name;
        EXPECT_EQ(refused, c.refused) << c.name;
    }
}

TEST(LauncherReport, SummarySaysWhereTheCompilesRan)
{
    // The two flags decide which parts are shown, whatever the tally holds: the third summary
    // leaves out the 12 cache hits still in it, and the last shows no part at all. The total is
    // printed as given and not added up from the parts. "2 here" appears once local is no longer
    // 0.
    tools::LauncherTally tally;
    tally.fromCache = 12;
    tally.remote = 18;
    tally.hosts.Add(new QString(L"a"));
    tally.hosts.Add(new QString(L"b"));
    EXPECT_EQ(W(tools::LauncherSummary(30, true, true, tally)), L"30 compiled: 12 from cache, 18 on 2 hosts");
    EXPECT_EQ(W(tools::LauncherSummary(30, true, false, tally)), L"30 compiled: 12 from cache");
    tally.local = 2;
    EXPECT_EQ(W(tools::LauncherSummary(32, false, true, tally)), L"32 compiled: 18 on 2 hosts, 2 here");
    EXPECT_EQ(W(tools::LauncherSummary(4, false, false, tally)), L"4 compiled");
}

TEST(LauncherSettingsFile, ReadsWhatItWritesAndPassesOverBadLines)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        tools::LauncherKind kind;
        const wchar_t* hosts;
        int jobs;
    };
    // Spaces around names and values are dropped, and lines may end in either style. An unknown
    // launcher and the job counts -3, x and 5000 leave the defaults, Automatic and 0. A line
    // without "=", or with nothing before it, is passed over, and reading goes on with the next.
    static const Case cases[] = {
        {"empty", L"", tools::LauncherKind::Automatic, L"", 0},
        {"all", L"launcher=ccache+distcc\r\ndistcc-hosts= a/8 b:3632/4 \njobs=24\n", tools::LauncherKind::CcacheDistcc,
         L"a/8 b:3632/4", 24},
        {"bad values", L"launcher=make\njobs=-3\njobs=x\njobs=5000\n", tools::LauncherKind::Automatic, L"", 0},
        {"comments and junk", L"# launcher=none\n=icecc\nnonsense\nlauncher = icecc\n", tools::LauncherKind::Icecc,
         L"", 0},
    };
    for (const Case& c : cases) {
        tools::LauncherSettings settings;
        tools::ParseLauncherSettings(c.text, settings);
        EXPECT_EQ(settings.kind, c.kind) << c.name;
        EXPECT_EQ(W(settings.distccHosts), c.hosts) << c.name;
        EXPECT_EQ(settings.jobs, c.jobs) << c.name;

        // Starts from fresh settings, so what is compared can only have come through the written
        // text.
        tools::LauncherSettings again;
        tools::ParseLauncherSettings(tools::FormatLauncherSettings(settings), again);
        EXPECT_EQ(again.kind, settings.kind) << c.name;
        EXPECT_EQ(W(again.distccHosts), W(settings.distccHosts)) << c.name;
        EXPECT_EQ(again.jobs, settings.jobs) << c.name;
    }

    const fs::path file = tooltest::FreshFolder() / "vtr.build.conf";
    tools::LauncherSettings saved;
    saved.kind = tools::LauncherKind::Distcc;
    // The file keeps one setting to a line, so a line break inside the hosts would cut the value
    // off after "one/4" and leave "two/4" as a junk line. It has to come back as a space, which
    // separates hosts just as well.
    saved.distccHosts = L"one/4\ntwo/4";
    ASSERT_TRUE(tools::SaveLauncherSettings(Q(file), saved));
    tools::LauncherSettings loaded;
    ASSERT_TRUE(tools::LoadLauncherSettings(Q(file), loaded));
    EXPECT_EQ(loaded.kind, tools::LauncherKind::Distcc);
    EXPECT_EQ(W(loaded.distccHosts), L"one/4 two/4");
    // A file that is not there is told by the return value, which sets it apart from an empty
    // file's defaults.
    EXPECT_FALSE(tools::LoadLauncherSettings(Q(file.parent_path() / "missing.conf"), loaded));
}

} // namespace

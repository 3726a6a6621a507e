// The solution builder with the real tools: all projects at once, the
// summary line, Run and Debug on the default project, more projects than
// one wait takes, a project that never ends, and a solution closed while it
// builds.
#include "tools/SolutionBuilder.h"

#include "BuilderTest.h"
#include "FakeTerminal.h"
#include "HungTool.h"

#include "tools/UiThread.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// Valid as C and as C++, so a test may also write it to a .c file.
const char* const Good = "int main() { return 0; }\n";
// The undeclared name fails the compile, so such a project never gets as far as a program.
const char* const Broken = "int main() { return missing; }\n";

// The tests build small one-source projects in the fixture's folder and judge the result by the
// log, the output paths written back to the projects and what the fake terminal saw. A build may
// run on the test's own thread through Build, or on a thread of its own through
// StartSolutionBuilder, which has to be waited for before the log is read.
class SolutionBuilderTest : public tooltest::BuilderTest {
protected:
    // Adds a project with one source file main.cpp to the application's
    // solution; the first one added becomes the default project.
    tools::Project* AddProject(const std::string& name, const char* source)
    {
        tools::Solution& solution = App().solution;
        auto* project = new tools::Project(QString(fs::path(name).wstring().c_str()));
        project->folder = Q(folder / name);
        tooltest::WriteFile(folder / name / "main.cpp", source);
        project->sourceFiles.Add(new tools::MyFileItem(L"main.cpp", Q(folder / name / "main.cpp")));
        // The solution's list holds the pointer from here on, and emptying the list deletes the
        // project. A returned pointer must not be used after that.
        solution.projects.Add(project);
        if (solution.defaultProject < 0)
            solution.defaultProject = 0;
        return project;
    }

    // The program carries the project's name: Alpha gives Alpha/x64/Debug/Alpha.
    fs::path Program(const std::string& name) const { return folder / name / "x64" / "Debug" / name; }

    // Counts the lines that begin with the text. The search is held to position 0, so the same
    // words further along a line do not count.
    size_t CountLines(const std::wstring& start) const
    {
        size_t n = 0;
        for (const std::wstring& line : Lines())
            n += line.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(SolutionBuilderTest, OneFailingProjectFailsTheSolutionAndNothingRuns)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    tools::Project* alpha = AddProject("Alpha", Good);
    tools::Project* beta = AddProject("Beta", Broken);
    tools::Project* gamma = AddProject("Gamma", Good);

    tools::SolutionBuilder builder(tools::BuildAndRun, &App().solution);
    EXPECT_FALSE(builder.Build(tools::BuildAndRun));

    const std::vector<std::wstring> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), L"Build solution started...");
    EXPECT_EQ(lines.back(), L"========== Build: 2 succeeded, 1 failed, 0 up-to-date, 0 skipped");
    EXPECT_EQ(CountLines(L"Build started project: "), 3u);
    // Only a successful project writes this line, so it appears for Alpha and Gamma but not for
    // Beta.
    EXPECT_EQ(CountLines(L"Build ended .... "), 2u);
    EXPECT_EQ(CountLines(L"Compilation failed..."), 1u);
    EXPECT_FALSE(terminal.Ran());

    EXPECT_EQ(W(alpha->outputPath), Program("Alpha").wstring());
    // The failed project's path stays empty, while its neighbours still get theirs.
    EXPECT_EQ(W(beta->outputPath), L"");
    EXPECT_EQ(W(gamma->outputPath), Program("Gamma").wstring());
}

TEST_F(SolutionBuilderTest, BuildRunsNothing)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    AddProject("Alpha", Good);
    AddProject("Beta", Good);

    // AddProject has already made Alpha the default project, so it is the mode alone that keeps
    // the program from running.
    tools::SolutionBuilder builder(tools::Build, &App().solution);
    EXPECT_TRUE(builder.Build(tools::Build));
    EXPECT_EQ(Lines().back(), L"========== Build: 2 succeeded, 0 failed, 0 up-to-date, 0 skipped");
    EXPECT_FALSE(terminal.Ran());
}

TEST_F(SolutionBuilderTest, RunRunsTheDefaultProjectInItsFolder)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    AddProject("Alpha", Good);
    AddProject("Beta", Good);
    // The default is deliberately not the first project; running the first one by mistake would
    // show in the checks below.
    App().solution.defaultProject = 1;

    tools::SolutionBuilder* builder = tools::StartSolutionBuilder(tools::BuildAndRun, &App().solution);
    tooltest::WaitFor(builder);

    const std::vector<std::wstring> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    // The summary comes before the run line: nothing starts until all the projects are counted.
    EXPECT_EQ(lines[lines.size() - 2], L"========== Build: 2 succeeded, 0 failed, 0 up-to-date, 0 skipped");
    EXPECT_EQ(lines.back(), L"Running: " + Program("Beta").wstring());
    ASSERT_TRUE(terminal.Ran());
    // The program is the sixth argument the terminal was given. A shorter list makes at() throw
    // instead of reading past the end.
    EXPECT_EQ(terminal.Arguments().at(5), Program("Beta").string());
    EXPECT_EQ(terminal.Folder(), (folder / "Beta").string());
    // Started builders stay for good in the program; here the thread is over.
    delete builder;
}

TEST_F(SolutionBuilderTest, ADefaultProjectOutOfRangeRunsNothing)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    AddProject("Alpha", Good);
    // With one project the only valid index is 0. An index past the end means no default project;
    // it is not an error, and the build still succeeds.
    App().solution.defaultProject = 5;

    tools::SolutionBuilder builder(tools::BuildAndRun, &App().solution);
    EXPECT_TRUE(builder.Build(tools::BuildAndRun));
    EXPECT_EQ(Lines().back(), L"========== Build: 1 succeeded, 0 failed, 0 up-to-date, 0 skipped");
    EXPECT_FALSE(terminal.Ran());
}

// A project whose file could not be read is skipped, and the default project
// is still the one the solution names.
TEST_F(SolutionBuilderTest, UnavailableProjectsAreSkipped)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    AddProject("Alpha", Good);
    tools::Project* damaged = AddProject("Damaged", Good);
    // A load error is what marks a project as unavailable. Its source on disk is good, so only
    // this text can keep it from being built.
    damaged->loadError = L"The project file is damaged.";
    AddProject("Gamma", Good);
    // The index counts the damaged project too. Once that one is left out, Gamma is second among
    // those that build, so the builder has to translate the index or it would run the wrong
    // project or none.
    App().solution.defaultProject = 2;

    tools::SolutionBuilder builder(tools::BuildAndRun, &App().solution);
    EXPECT_TRUE(builder.Build(tools::BuildAndRun));
    const std::vector<std::wstring> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    // A skipped project does not fail the build, and the run still follows.
    EXPECT_EQ(lines[lines.size() - 2], L"========== Build: 2 succeeded, 0 failed, 0 up-to-date, 1 skipped");
    EXPECT_EQ(CountLines(L"Build started project: "), 2u);
    EXPECT_FALSE(fs::exists(Program("Damaged")));
    EXPECT_EQ(W(damaged->outputPath), L"");
    ASSERT_TRUE(terminal.Ran());
    EXPECT_EQ(terminal.Arguments().at(5), Program("Gamma").string());

    // An unavailable default project runs nothing.
    App().solution.defaultProject = 1;
    // The constructor settles the default project by itself, so no build is needed here; -1 stands
    // for none.
    tools::SolutionBuilder second(tools::BuildAndRun, &App().solution);
    EXPECT_EQ(second.defaultProject, -1);
}

TEST_F(SolutionBuilderTest, DebugBuildsThenDebugsTheDefaultProject)
{
    AddProject("Alpha", tooltest::MainTemplate);

    tools::SolutionBuilder builder(tools::BuildAndDebug, &App().solution);
    EXPECT_TRUE(builder.Build(tools::BuildAndDebug));

    const std::vector<std::wstring> lines = Lines();
    // The debugger's output follows the summary, so the summary is searched for instead of being
    // taken from the end of the log.
    const auto summary = std::find(lines.begin(), lines.end(),
                                   L"========== Build: 1 succeeded, 0 failed, 0 up-to-date, 0 skipped");
    ASSERT_NE(summary, lines.end()) << log->Text();
    // Guards the next line, which would otherwise read past the last log line.
    ASSERT_NE(summary + 1, lines.end());
    EXPECT_EQ(*(summary + 1), L"Debug: " + Program("Alpha").wstring());
    EXPECT_TRUE(log->Contains(L"Hello world!")) << log->Text();
}

TEST_F(SolutionBuilderTest, MoreProjectsThanOneWaitTakesAreAllWaitedFor)
{
    // One wait of the Windows API takes at most MAXIMUM_WAIT_OBJECTS handles, which is 64 there.
    // Two more make 66, so a single wait cannot cover them.
    const size_t count = MAXIMUM_WAIT_OBJECTS + 2;
    for (size_t i = 0; i < count; ++i)
        AddProject("P" + std::to_string(i), "int main(void) { return 0; }\n");

    tools::SolutionBuilder builder(tools::Build, &App().solution);
    EXPECT_TRUE(builder.Build(tools::Build));

    // Every project had finished when the summary was written.
    const std::vector<std::wstring> lines = Lines();
    EXPECT_EQ(lines.back(), L"========== Build: " + std::to_wstring(count) +
                                L" succeeded, 0 failed, 0 up-to-date, 0 skipped");
    EXPECT_EQ(CountLines(L"Build ended .... "), count);
    // No project may be left over as still running once Build has returned.
    EXPECT_EQ(builder.stillRunning.GetCount(), 0u);
}

TEST_F(SolutionBuilderTest, AClosedSolutionDoesNotDisturbTheBuild)
{
    AddProject("Alpha", tooltest::MainTemplate);
    // The projects are deleted right after this call returns, so the builder must have taken all
    // it needs from the solution by then.
    tools::SolutionBuilder* builder = tools::StartSolutionBuilder(tools::Build, &App().solution);

    // The user closes the solution while it builds: its projects are deleted.
    App().solution.projects.RemoveAll();
    App().solution.defaultProject = -1;
    tooltest::WaitFor(builder);

    EXPECT_EQ(Lines().back(), L"========== Build: 1 succeeded, 0 failed, 0 up-to-date, 0 skipped");
    EXPECT_TRUE(fs::is_regular_file(Program("Alpha")));
    // The late write-back finds no project to write to and must not bring one back.
    EXPECT_EQ(App().solution.projects.GetCount(), 0u);
    delete builder;
}

TEST_F(SolutionBuilderTest, AnEmptySolutionSucceedsAndRunsNothing)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    // The index is 0 with no project at all, so it is already out of range.
    App().solution.defaultProject = 0;

    tools::SolutionBuilder builder(tools::BuildAndRun, &App().solution);
    EXPECT_TRUE(builder.Build(tools::BuildAndRun));
    // The whole log is compared, which rules out any other line, such as a complaint about the
    // missing default project.
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build solution started...",
                                                 L"========== Build: 0 succeeded, 0 failed, 0 up-to-date, 0 skipped"}));
    EXPECT_FALSE(terminal.Ran());
}

TEST_F(SolutionBuilderTest, ProjectsWithNothingToDoCountAsUpToDate)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    AddProject("Alpha", Good);
    AddProject("Beta", Good);
    tools::SolutionBuilder first(tools::Build, &App().solution);
    ASSERT_TRUE(first.Build(tools::Build)) << log->Text();

    // One project changes; the other has nothing to do. Run still runs.
    fs::last_write_time(folder / "Beta" / "main.cpp", fs::file_time_type::clock::now());
    log->Clear();
    tools::SolutionBuilder second(tools::BuildAndRun, &App().solution);
    EXPECT_TRUE(second.Build(tools::BuildAndRun)) << log->Text();
    // The run line comes after the summary, so the summary is counted and not expected to be last.
    EXPECT_EQ(CountLines(L"========== Build: 1 succeeded, 0 failed, 1 up-to-date, 0 skipped"), 1u) << log->Text();
    EXPECT_EQ(CountLines(L"Up to date .... Alpha"), 1u);
    EXPECT_TRUE(terminal.Ran());
}

TEST_F(SolutionBuilderTest, AllProjectsTogetherRunNoMoreCompilesThanThePoolHasJobs)
{
    // A stand-in compiler that notes how many compiles run while it does;
    // it writes no real object, so the links fail, which does not matter.
    const fs::path counter = folder / "counter";
    // The script creates its marker files in this folder but does not make the folder itself.
    fs::create_directories(counter / "running");
    // Each run puts a file named after its process number into running, appends the number of
    // files there to peaks, and removes its own file at the end. The sleep keeps compiles alive
    // long enough to overlap; without it they could run one after another and the peak would say
    // nothing.
    tooltest::WriteFile(folder / "fake-compiler",
                        "#!/bin/sh\n"
                        "d='" + counter.string() + "'\n"
                        ": > \"$d/running/$$\"\n"
                        "ls \"$d/running\" | wc -l >> \"$d/peaks\"\n"
                        "sleep 0.2\n"
                        "rm -f \"$d/running/$$\"\n"
                        "exit 0\n");
    fs::permissions(folder / "fake-compiler", fs::perms::owner_all);
    tools::CppToolChain* shared = SharedToolChain();
    // The tool chain is shared beyond this test, so the real compiler's path is kept here and put
    // back after the build.
    const QString compiler = shared->clangxxPath;
    shared->clangxxPath = Q(folder / "fake-compiler");
    for (int p = 0; p < 4; ++p) {
        tools::Project* project = AddProject("P" + std::to_string(p), Good);
        // Three more sources beside main.cpp make four in each of the four projects, 16 compiles
        // in all.
        for (int f = 1; f < 4; ++f) {
            const fs::path source = folder / ("P" + std::to_string(p)) / ("f" + std::to_string(f) + ".cpp");
            tooltest::WriteFile(source, Good);
            project->sourceFiles.Add(new tools::MyFileItem(L"f.cpp", Q(source)));
        }
    }

    // Declared before the builder, so the pool outlives the builder that points to it.
    tools::JobPool three(3);
    tools::SolutionBuilder builder(tools::Build, &App().solution);
    // All the projects draw on this one pool, so the limit holds for the whole solution. With a
    // pool for each project, four projects could reach 12 compiles at once.
    builder.pool = &three;
    builder.Build(tools::Build);
    shared->clangxxPath = compiler;

    std::ifstream in(counter / "peaks");
    int most = 0;
    int runs = 0;
    // The counter moves only after a number was read, so runs is the number of compiles noted.
    for (int running; in >> running; ++runs)
        most = std::max(most, running);
    EXPECT_EQ(runs, 16) << "every source of every project compiled";
    EXPECT_LE(most, 3);
    // The upper limit is strict, but reaching all three jobs at once depends on timing, so two
    // overlapping compiles are enough here.
    EXPECT_GE(most, 2) << "the pool's jobs were used at once";
}

TEST_F(SolutionBuilderTest, AProjectPastTheWaitHasItsToolsEndedAndIsNamed)
{
    // The compiler of the C++ project hangs; the C project's compiler works.
    tooltest::HungTool hung(folder);
    tools::CppToolChain* shared = SharedToolChain();
    const QString compiler = shared->clangxxPath;
    shared->clangxxPath = tooltest::HungTool::Path();
    AddProject("Stuck", Good);
    tools::Project* fine = AddProject("Fine", Good);
    // The project is switched to a C source, which is compiled with clang and not with the
    // replaced clang++. It can therefore finish while Stuck hangs.
    tooltest::WriteFile(folder / "Fine" / "main.c", Good);
    fine->sourceFiles.RemoveAll();
    fine->sourceFiles.Add(new tools::MyFileItem(L"main.c", Q(folder / "Fine" / "main.c")));

    tools::SolutionBuilder builder(tools::Build, &App().solution);
    // In milliseconds: long enough for Fine to finish, short enough not to hold up the test.
    builder.waitLimit = 3000;
    const bool built = builder.Build(tools::Build);
    // Put back before the checks, so that later tests get the real compiler whatever these find.
    shared->clangxxPath = compiler;

    EXPECT_FALSE(built);
    EXPECT_EQ(CountLines(L"Build timed out, its tools were ended: Stuck"), 1u) << log->Text();
    // The shorter prefix counts such lines for any project, so together with the check above it
    // shows that Fine was not named.
    EXPECT_EQ(CountLines(L"Build timed out"), 1u) << log->Text();
    // A project past the wait counts as failed, not as skipped.
    EXPECT_EQ(Lines().back(), L"========== Build: 1 succeeded, 1 failed, 0 up-to-date, 0 skipped");
    EXPECT_TRUE(hung.WaitUntilGone()) << "the hung compiler and its child were ended";
    EXPECT_EQ(builder.stillRunning.GetCount(), 0u);
}

} // namespace

namespace {

// Stands in for the user-interface thread: a builder's work waits here until
// the test's own thread, which also edits the solution, runs it.
class UiQueue {
public:
    // Installs Call and keeps the caller it replaces for the destructor. The queue must exist
    // before a builder starts, because Call reaches it through current.
    UiQueue() : previous(tools::SetUiCaller(Call)) { current = this; }
    ~UiQueue()
    {
        tools::SetUiCaller(previous);
        current = nullptr;
    }

    // Runs the work waiting, if any; answers whether there was some.
    bool RunPending()
    {
        // The lock is held while the work runs, so the builder's thread cannot go on until it is
        // finished. The work must not hand over more work itself: the mutex is not recursive.
        std::unique_lock<std::mutex> lock(mutex);
        if (work == nullptr)
            return false;
        work(data);
        // An empty slot is what the waiting thread checks for, so it is cleared only after the
        // work has run and before the thread is woken.
        work = nullptr;
        ++ran;
        changed.notify_all();
        return true;
    }

    int ran = 0;
    // To be set before the build starts; work handed over from then on is dropped without being
    // run.
    bool skip = false;

private:
    // Runs on the thread that hands the work over and returns only when the test's thread has run
    // it, so the caller's data stays valid for as long as it is needed.
    static void Call(tools::UiWork w, void* d)
    {
        UiQueue& queue = *current;
        std::unique_lock<std::mutex> lock(queue.mutex);
        if (queue.skip)
            return;
        queue.work = w;
        queue.data = d;
        // Waiting releases the mutex, which lets RunPending take it. The condition is checked
        // again at each wake-up, so a spurious one does no harm.
        queue.changed.wait(lock, [&] { return queue.work == nullptr; });
    }

    // Call is installed as a plain function and is handed nothing that leads to the queue, so it
    // finds it here. That allows one queue at a time.
    static inline UiQueue* current = nullptr;
    tools::UiCaller previous;
    std::mutex mutex;
    std::condition_variable changed;
    tools::UiWork work = nullptr;
    void* data = nullptr;
};

} // namespace

TEST_F(SolutionBuilderTest, OutputPathsAreWrittenBackOnTheUiThreadWhileItEditsTheSolution)
{
    UiQueue ui;
    tools::Project* alpha = AddProject("Alpha", Good);
    tools::Project* beta = AddProject("Beta", Good);
    tools::SolutionBuilder* builder = tools::StartSolutionBuilder(tools::Build, &App().solution);
    ASSERT_NE(builder, nullptr);

    // The user keeps adding and removing a project while the build runs;
    // the builder's write-back waits for this thread between the edits.
    while (WaitForSingleObject(builder->thread, 0) != WAIT_OBJECT_0) {
        App().solution.projects.Add(new tools::Project(L"Scratch"));
        // Removes the Scratch project just added at the end, so Alpha and Beta keep their places
        // in the list.
        App().solution.projects.RemoveAt(App().solution.projects.GetCount() - 1, 1);
        ui.RunPending();
        Sleep(1);
    }
    ui.RunPending();

    // Both write-backs went through the queue, none of them directly from the builder's thread.
    EXPECT_EQ(ui.ran, 2) << log->Text();
    EXPECT_EQ(W(alpha->outputPath), Program("Alpha").wstring());
    EXPECT_EQ(W(beta->outputPath), Program("Beta").wstring());
    EXPECT_EQ(App().solution.projects.GetCount(), 2u);
    // Started builders stay for good in the program; here the thread is over.
    delete builder;
}

TEST_F(SolutionBuilderTest, AWriteBackTheUiThreadNoLongerTakesLeavesTheModelAndTheBuildSucceeds)
{
    UiQueue ui;
    // Build runs on this very thread below. Without skip, Call would wait for a RunPending that
    // nobody is left to make.
    ui.skip = true;
    tools::Project* alpha = AddProject("Alpha", Good);

    tools::SolutionBuilder builder(tools::Build, &App().solution);
    EXPECT_TRUE(builder.Build(tools::Build)) << log->Text();
    EXPECT_EQ(W(alpha->outputPath), L"");
    // The builder works on project objects of its own: its copy has the path, while the solution's
    // project stays untouched.
    EXPECT_EQ(builder.projects[0]->outputPath, QString(Program("Alpha").wstring().c_str()));
}

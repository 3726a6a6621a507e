// The running builds with the real tools and a compiler that never ends:
// a build holds its target while it compiles, a stop ends its tools and
// leaves it neither linking nor running, a stop names one target or all,
// and at exit every builder thread ends once the tools are ended.
#include "tools/RunningBuilds.h"

#include "tools/ActiveTools.h"
#include "tools/FileBuilder.h"
#include "tools/SolutionBuilder.h"

#include "BuilderTest.h"
#include "FakeTerminal.h"
#include "HungTool.h"

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

class RunningBuildsTest : public tooltest::BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        hung = std::make_unique<tooltest::HungTool>(folder);
        compiler = SharedToolChain()->clangxxPath;
        SharedToolChain()->clangxxPath = tooltest::HungTool::Path();
        source = folder / "hello.cpp";
        tooltest::WriteFile(source, tooltest::MainTemplate);
    }
    void TearDown() override
    {
        SharedToolChain()->clangxxPath = compiler;
        hung.reset();
        BuilderTest::TearDown();
    }

    // A solution of one project, its source compiled by the hung compiler.
    void AddProject()
    {
        auto* project = new tools::Project(L"App");
        project->folder = Q(folder / "App");
        tooltest::WriteFile(folder / "App" / "main.cpp", tooltest::MainTemplate);
        project->sourceFiles.Add(new tools::MyFileItem(L"main.cpp", Q(folder / "App" / "main.cpp")));
        App().solution.projects.Add(project);
        App().solution.defaultProject = 0;
    }

    // Waits until the hung compiler of each of the builds runs.
    bool CompilersRun(size_t builds) const
    {
        for (int i = 0; i < 2000 && hung->Pids().size() < 2 * builds; ++i)
            Sleep(5);
        return hung->Pids().size() >= 2 * builds;
    }

    size_t CountLines(const std::wstring& start) const
    {
        size_t n = 0;
        for (const std::wstring& line : Lines())
            n += line.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }

    // The log begins with the lines given, shows the hung compiler's own
    // output, ends with "Build stopped." and says nothing of a link, a run or
    // a failure.
    void ExpectStopped(const std::vector<std::wstring>& first, const char* name) const
    {
        const std::vector<std::wstring> lines = Lines();
        ASSERT_GT(lines.size(), first.size()) << name << ": " << log->Text();
        EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + first.size()), first) << name;
        EXPECT_EQ(lines.back(), L"Build stopped.") << name;
        for (const wchar_t* never : {L"Build: ", L"Running: ", L"Debug: ", L"Compilation failed", L"Build failed"})
            EXPECT_EQ(CountLines(never), 0u) << name << ": " << log->Text();
    }

    std::unique_ptr<tooltest::HungTool> hung;
    QString compiler;
    fs::path source;
};

TEST_F(RunningBuildsTest, AStoppedFileBuildEndsItsCompilerAndNeitherLinksNorRuns)
{
    static const struct {
        const char* name;
        tools::BuildMode mode;
    } rows[] = {{"Compile file", tools::Build}, {"Build and run file", tools::BuildAndRun},
                {"Debug file", tools::BuildAndDebug}};
    tooltest::FakeTerminal terminal(folder);
    const QString target = tools::FileTarget(Q(source));
    for (const auto& row : rows) {
        log->Clear();
        fs::remove(folder / "hang-pids"); // the last row's compiler is gone
        tools::FileBuilder* builder = tools::StartFileBuilder(Q(source), row.mode);
        ASSERT_TRUE(CompilersRun(1)) << row.name;
        EXPECT_TRUE(tools::IsBuilding(target)) << row.name;
        EXPECT_FALSE(tools::IsBuilding(tools::FileTarget(Q(folder / "other.cpp")))) << row.name;
        EXPECT_FALSE(tools::IsBuilding(tools::SolutionTarget)) << row.name;

        EXPECT_EQ(tools::StopBuilds(nullptr), 1) << row.name;
        EXPECT_FALSE(tools::IsBuilding(target)) << row.name << ": the target is free at once";
        tooltest::WaitFor(builder);
        ExpectStopped({L"Build started...", L"> " + source.wstring()}, row.name);
        EXPECT_TRUE(hung->WaitUntilGone()) << row.name;
        EXPECT_FALSE(terminal.Ran()) << row.name;
        EXPECT_EQ(tools::StopBuilds(nullptr), 0) << row.name << ": nothing is left to stop";
        // The program keeps its builders; a test lets go of those it is done with.
        delete builder;
    }
}

TEST_F(RunningBuildsTest, AStoppedSolutionBuildEndsItsProjectsAndRunsNothing)
{
    tooltest::FakeTerminal terminal(folder);
    AddProject();
    tools::SolutionBuilder* builder = tools::StartSolutionBuilder(tools::BuildAndRun, &App().solution);
    ASSERT_TRUE(CompilersRun(1));
    EXPECT_TRUE(tools::IsBuilding(tools::SolutionTarget));
    EXPECT_FALSE(tools::IsBuilding(tools::FileTarget(Q(folder / "App" / "main.cpp"))));

    EXPECT_EQ(tools::StopBuilds(tools::SolutionTarget), 1);
    tooltest::WaitFor(builder);
    ExpectStopped({L"Build solution started...", L"Build started project: App",
                   L"> " + (folder / "App" / "main.cpp").wstring()},
                  "solution");
    EXPECT_EQ(CountLines(L"=========="), 0u) << log->Text();
    EXPECT_TRUE(hung->WaitUntilGone());
    EXPECT_FALSE(terminal.Ran());
    EXPECT_EQ(W(App().solution.projects[0]->outputPath), L"") << "a stopped build writes nothing back";
    delete builder;
}

TEST_F(RunningBuildsTest, AStopOfTheSolutionLeavesAFileBuildRunning)
{
    AddProject();
    tools::FileBuilder* file = tools::StartFileBuilder(Q(source), tools::Build);
    tools::SolutionBuilder* solution = tools::StartSolutionBuilder(tools::Build, &App().solution);
    ASSERT_TRUE(CompilersRun(2));

    EXPECT_EQ(tools::StopBuilds(tools::SolutionTarget), 1);
    tooltest::WaitFor(solution);
    EXPECT_TRUE(tools::IsBuilding(tools::FileTarget(Q(source))));
    EXPECT_EQ(CountLines(L"Build stopped."), 1u);

    EXPECT_EQ(tools::StopBuilds(nullptr), 1);
    tooltest::WaitFor(file);
    EXPECT_EQ(CountLines(L"Build stopped."), 2u);
    EXPECT_EQ(CountLines(L"Compilation failed..."), 0u);
    EXPECT_TRUE(hung->WaitUntilGone());
    delete file;
    delete solution;
}

TEST_F(RunningBuildsTest, ABuildThatEndedHoldsNothing)
{
    SharedToolChain()->clangxxPath = compiler;
    tools::FileBuilder* builder = tools::StartFileBuilder(Q(source), tools::Build);
    tooltest::WaitFor(builder);
    EXPECT_EQ(Lines().back(), L"Build successful...");
    EXPECT_FALSE(tools::IsBuilding(tools::FileTarget(Q(source))));
    EXPECT_EQ(tools::StopBuilds(nullptr), 0);
    EXPECT_TRUE(tools::WaitForBuilders(0));
    delete builder;
}

// What the program does at exit: once every tool is ended, the builder
// threads (file, solution and its projects) end well within the wait.
TEST_F(RunningBuildsTest, AtExitEveryBuilderEndsOnceTheToolsAreEnded)
{
    AddProject();
    tools::FileBuilder* file = tools::StartFileBuilder(Q(source), tools::BuildAndRun);
    tools::SolutionBuilder* solution = tools::StartSolutionBuilder(tools::BuildAndRun, &App().solution);
    ASSERT_TRUE(CompilersRun(2));
    EXPECT_FALSE(tools::WaitForBuilders(0));

    tools::EndAllTools();
    EXPECT_TRUE(tools::WaitForBuilders(10000));
    EXPECT_TRUE(hung->WaitUntilGone());
    tooltest::WaitFor(file);
    tooltest::WaitFor(solution);
    delete file;
    delete solution;
}

} // namespace

// The project builder with the real tools: every source compiled into the
// project's PLATFORM/CONFIGURATION folder and linked, stopping at the first
// failure, with its exact log lines.
#include "tools/ProjectBuilder.h"

#include "BuilderTest.h"

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

class ProjectBuilderTest : public tooltest::BuilderTest {
protected:
    // A project App1 in the test folder with the given sources (name, text).
    std::unique_ptr<tools::Project> MakeProject(const std::vector<std::pair<const char*, const char*>>& sources,
                                                const wchar_t* folderSuffix = L"")
    {
        auto project = std::make_unique<tools::Project>(L"App1");
        project->folder = Q(folder / "App1") + folderSuffix;
        for (const auto& [name, text] : sources) {
            tooltest::WriteFile(folder / "App1" / name, text);
            project->sourceFiles.Add(new tools::MyFileItem(QString(fs::path(name).wstring().c_str()),
                                                           Q(folder / "App1" / name)));
        }
        return project;
    }

    bool BuildProject(const tools::Project& project)
    {
        builder = std::make_unique<tools::ProjectBuilder>(tools::Build, tools::ProjectSnapshot(project),
                                                          tools::BuildChoice::Current(App().solution));
        return builder->Build(tools::Build);
    }

    std::wstring Source(const char* name) const { return L"> " + (folder / "App1" / name).wstring(); }

    std::unique_ptr<tools::ProjectBuilder> builder;
};

TEST_F(ProjectBuilderTest, BuildsEverySourceIntoTheProjectsProgram)
{
    App().solution.activeConfiguration = 1;
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}, {"test.cpp", ""}});
    const fs::path output = folder / "App1" / "x64" / "Release";

    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build started project: App1", Source("main.cpp"),
                                                 Source("test.cpp"), L"Build: " + (output / "App1").wstring(),
                                                 L"Build ended .... App1"}));
    EXPECT_TRUE(builder->succeeded);
    EXPECT_EQ(W(builder->intermediateFolder), output.wstring());
    EXPECT_EQ(W(builder->exePath), (output / "App1").wstring());
    EXPECT_EQ(W(builder->project.outputPath), (output / "App1").wstring());
    EXPECT_TRUE(fs::is_regular_file(output / "main.o"));
    EXPECT_TRUE(fs::is_regular_file(output / "test.o"));
    EXPECT_TRUE(fs::is_regular_file(output / "App1"));
    // The build works on its snapshot; the model is written by the solution build.
    EXPECT_EQ(W(project->outputPath), L"");
}

TEST_F(ProjectBuilderTest, AFolderWithATrailingSeparatorGivesTheSameLayout)
{
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}}, L"/");
    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    EXPECT_EQ(W(builder->exePath), (folder / "App1" / "x64" / "Debug" / "App1").wstring());
}

TEST_F(ProjectBuilderTest, StopsAtTheFirstFailingSource)
{
    const auto project = MakeProject({{"first.cpp", "int first() { return 1; }\n"},
                                      {"second.cpp", "int second() { return missing; }\n"},
                                      {"third.cpp", "int third() { return 3; }\n"}});
    EXPECT_FALSE(BuildProject(*project));
    const std::vector<std::wstring> lines = Lines();
    ASSERT_GE(lines.size(), 5u) << log->Text();
    EXPECT_EQ(lines[0], L"Build started project: App1");
    EXPECT_EQ(lines[1], Source("first.cpp"));
    EXPECT_EQ(lines[2], Source("second.cpp"));
    EXPECT_TRUE(log->Contains(L"second.cpp:1:23: error: use of undeclared identifier 'missing'")) << log->Text();
    EXPECT_EQ(lines.back(), L"Compilation failed...");
    EXPECT_FALSE(log->Contains(L"third.cpp"));
    EXPECT_FALSE(log->Contains(L"Build: "));
    EXPECT_FALSE(builder->succeeded);

    const fs::path output = folder / "App1" / "x64" / "Debug";
    EXPECT_TRUE(fs::exists(output / "first.o"));
    EXPECT_FALSE(fs::exists(output / "third.o"));
    EXPECT_FALSE(fs::exists(output / "App1"));
}

TEST_F(ProjectBuilderTest, NoSourcesIsAFailedBuild)
{
    const auto project = MakeProject({});
    EXPECT_FALSE(BuildProject(*project));
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{
                           L"Build started project: App1",
                           L"Build: " + (folder / "App1" / "x64" / "Debug" / "App1").wstring(), L"Build failed..."}));
    EXPECT_FALSE(builder->succeeded);
}

TEST_F(ProjectBuilderTest, AnotherPlatformUsesTheSameToolsAndItsOwnFolder)
{
    App().solution.activePlatform = 1;
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}});
    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    EXPECT_TRUE(fs::is_regular_file(folder / "App1" / "arm64" / "Debug" / "App1"));
}

TEST_F(ProjectBuilderTest, WithoutToolchainOnlyOneLine)
{
    App().toolchains.found = false;
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}});
    EXPECT_FALSE(BuildProject(*project));
    App().toolchains.found = true;
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Toolchain not found..."});
}

} // namespace

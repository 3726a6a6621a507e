// Clean Solution and Rebuild solution with the real tools: exactly the
// builders' outputs of the active platform and configuration go, the
// user's files beside them stay, and Rebuild compiles everything again.
#include "tools/SolutionCleaner.h"

#include "BuilderTest.h"

#include <algorithm>
#include <set>

using quarn::core::QString;
using tooltest::Q;

namespace {

namespace fs = std::filesystem;

// The call crosses from one source to the other, so the program links only if both files were
// compiled and both objects reached the linker.
const char* const Main = "int helper();\nint main() { return helper(); }\n";
const char* const Helper = "int helper() { return 0; }\n";

class SolutionCleanerTest : public tooltest::BuilderTest {
protected:
    // A project App with main.cpp and util/helper.cpp.
    void AddProject()
    {
        auto* project = new tools::Project(L"App");
        project->folder = Q(folder / "App");
        tooltest::WriteFile(folder / "App" / "main.cpp", Main);
        tooltest::WriteFile(folder / "App" / "util" / "helper.cpp", Helper);
        project->sourceFiles.Add(new tools::MyFileItem(L"main.cpp", Q(folder / "App" / "main.cpp")));
        // This source lies in a subfolder, yet its object belongs in App/x64/Debug next to main.o,
        // as DebugOutputs spells out.
        project->sourceFiles.Add(new tools::MyFileItem(L"helper.cpp", Q(folder / "App" / "util" / "helper.cpp")));
        App().solution.projects.Add(project);
        // Index 0 is the project just added, since each test here adds only one.
        App().solution.defaultProject = 0;
    }

    // Each call makes a new builder, so two builds share only the solution and what the first one
    // left on disk. The active configuration set beforehand decides the output folder.
    bool BuildSolution()
    {
        tools::SolutionBuilder builder(tools::Build, &App().solution);
        return builder.Build(tools::Build);
    }

    // The flag alone separates the two commands; Build gets the same argument either way.
    bool Clean(bool rebuild)
    {
        tools::SolutionCleaner cleaner(&App().solution, rebuild);
        return cleaner.Build(tools::Build);
    }

    // Every file under the folder, relative to it.
    std::set<std::string> Files() const
    {
        std::set<std::string> files;
        // Folders are skipped, so an emptied folder left behind would not show in this set and
        // needs an fs::exists check of its own. The generic form uses forward slashes, which lets
        // the names match DebugOutputs.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.insert(fs::relative(entry.path(), folder).generic_string());
        return files;
    }

    // Compares whole lines, so a line that merely contains the text does not count.
    bool Logged(const std::wstring& line) const
    {
        const std::vector<std::wstring> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// What a Debug build of App writes, relative to the test folder.
const char* const DebugOutputs[] = {
    "App/x64/Debug/main.o",   "App/x64/Debug/main.o.cmd",   "App/x64/Debug/main.d",
    "App/x64/Debug/helper.o", "App/x64/Debug/helper.o.cmd", "App/x64/Debug/helper.d",
    "App/x64/Debug/App",      "App/x64/Debug/App.cmd",
};

TEST_F(SolutionCleanerTest, CleanRemovesExactlyTheOutputsAndKeepsTheUsersFiles)
{
    AddProject();
    ASSERT_TRUE(BuildSolution());
    // Files of the user's among the outputs, and a Release build, stay.
    static const char* const Kept[] = {
        "App/main.cpp",          "App/util/helper.cpp",       "App/x64/Debug/notes.txt",
        "App/x64/Debug/main.o.bak", "App/x64/Debug/other.d",  "App/x64/Debug/App.txt",
    };
    // AddProject already wrote the two sources. Overwriting them with "kept" would break the
    // Release build that follows, hence the check.
    for (const char* name : Kept)
        if (!fs::exists(folder / name))
            tooltest::WriteFile(folder / name, "kept\n");
    App().solution.activeConfiguration = 1;
    ASSERT_TRUE(BuildSolution());
    // Back to Debug before cleaning, because the cleaner goes by the active configuration.
    App().solution.activeConfiguration = 0;
    // Taken after both builds and after the user's files, so the set equality below catches a file
    // removed wrongly as well as an output left over.
    std::set<std::string> before = Files();
    for (const char* name : DebugOutputs)
        ASSERT_EQ(before.count(name), 1u) << name;

    delete log;
    // A fresh capture drops the builders' lines, so the first and last lines below are the
    // cleaner's.
    log = new testlog::LogCapture;
    EXPECT_TRUE(Clean(false));

    std::set<std::string> expected = before;
    for (const char* name : DebugOutputs)
        expected.erase(name);
    EXPECT_EQ(Files(), expected);
    for (const char* name : Kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(folder / "App" / "x64" / "Release" / "App"));

    const std::vector<std::wstring> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), L"Clean solution started...");
    EXPECT_EQ(lines[1], L"Clean project: App");
    for (const char* name : DebugOutputs)
        EXPECT_TRUE(Logged(L"Removed " + (folder / name).wstring())) << name;
    // Two sources with three files each, plus the program and its .cmd file: 2 * 3 + 2 = 8.
    EXPECT_EQ(lines.back(), L"========== Clean: 8 files removed, 0 could not be removed");
}

TEST_F(SolutionCleanerTest, EmptiedFoldersGoAndACleanSolutionStaysClean)
{
    AddProject();
    ASSERT_TRUE(BuildSolution());
    EXPECT_TRUE(Clean(false));
    // Only Debug was built and nothing else lies there, so Debug becomes empty, and then x64 does
    // too.
    EXPECT_FALSE(fs::exists(folder / "App" / "x64"));
    EXPECT_EQ(Files(), (std::set<std::string>{"App/main.cpp", "App/util/helper.cpp"}));

    delete log;
    log = new testlog::LogCapture;
    EXPECT_TRUE(Clean(false));
    EXPECT_EQ(Lines().back(), L"========== Clean: 0 files removed, 0 could not be removed");
    EXPECT_FALSE(fs::exists(folder / "App" / "x64"));
}

TEST_F(SolutionCleanerTest, RebuildCleansThenCompilesEverySource)
{
    AddProject();
    ASSERT_TRUE(BuildSolution());
    // A second build finds everything current ...
    ASSERT_TRUE(BuildSolution());
    // Without this proof that nothing was outdated, the compiling below might have causes other
    // than Rebuild.
    ASSERT_TRUE(Logged(L"Up to date .... App"));

    // ... Rebuild compiles it all again.
    delete log;
    // The first build logged the same source lines, which would satisfy the checks below.
    log = new testlog::LogCapture;
    EXPECT_TRUE(Clean(true));
    const std::vector<std::wstring> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), L"Rebuild solution started...");
    EXPECT_TRUE(Logged(L"========== Clean: 8 files removed, 0 could not be removed"));
    EXPECT_TRUE(Logged(L"> " + (folder / "App" / "main.cpp").wstring()));
    EXPECT_TRUE(Logged(L"> " + (folder / "App" / "util" / "helper.cpp").wstring()));
    EXPECT_TRUE(Logged(L"Build ended .... App"));
    EXPECT_EQ(lines.back(), L"========== Build: 1 succeeded, 0 failed, 0 up-to-date, 0 skipped");
    for (const char* name : DebugOutputs)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
}

} // namespace

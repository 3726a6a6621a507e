// Solutions whose projects have settings, built with the real clang, lld
// and llvm-ar: libraries and the programs that depend on them, a C and a
// C++ project each with its own standard, a dependency cycle, a damaged
// settings file, and compile_commands.json against the commands the build
// really ran.
#include "tools/CompileDatabase.h"
#include "tools/SolutionBuilder.h"

#include "BuilderTest.h"
#include "FakeTerminal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// Tests work on the application's one solution, and AddProject and Output both derive their paths
// from the fixture's folder. A test that moves to a fresh folder therefore has to set the
// solution's folder with it and empty the project list, as the tests with rows do.
class ProjectSettingsBuildTest : public tooltest::BuilderTest {
protected:
    void SetUp() override
    {
        tooltest::BuilderTest::SetUp();
        App().solution.folder = Q(folder);
    }

    // A project of the application's solution with the sources (name and
    // text) and the settings file's text (none when null).
    tools::Project* AddProject(const std::string& name, const std::vector<std::pair<std::string, std::string>>& sources,
                               const char* settings = nullptr)
    {
        // The solution keeps the raw pointer and nothing here deletes it, so the returned pointer
        // is good only while the project stays in the solution's list.
        tools::Solution& solution = App().solution;
        auto* project = new tools::Project(QString(fs::path(name).wstring().c_str()));
        project->folder = Q(folder / name);
        fs::create_directories(folder / name);
        for (const auto& [file, text] : sources) {
            tooltest::WriteFile(folder / name / file, text);
            project->sourceFiles.Add(new tools::MyFileItem(Q(fs::path(file)), Q(folder / name / file)));
        }
        // Null writes no file at all, which leaves the project on its defaults. The name is the
        // project's own plus .xpro.props, so App reads App/App.xpro.props.
        if (settings != nullptr)
            tooltest::WriteFile(folder / name / (name + ".xpro.props"), settings);
        solution.projects.Add(project);
        // Only the first project added becomes the default. The index stays 0 when a row empties
        // the list, which again fits the first project of the next row.
        if (solution.defaultProject < 0)
            solution.defaultProject = 0;
        return project;
    }

    // Where a Debug build puts its results: Output("Twice", "libTwice.a") is
    // Twice/x64/Debug/libTwice.a under the test's folder.
    fs::path Output(const std::string& project, const std::string& file) const
    {
        return folder / project / "x64" / "Debug" / file;
    }

    // The index of the first log line equal to the whole text, or the number of lines when there
    // is none. So a result below Lines().size() means the line is there, and a missing line fails
    // when it is the smaller side of an order check.
    size_t Position(const std::wstring& line) const
    {
        const std::vector<std::wstring> lines = Lines();
        return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }

    // Each call makes a new builder, so it starts from the projects and settings as they are at
    // that moment.
    bool BuildSolution()
    {
        tools::SolutionBuilder builder(tools::Build, &App().solution);
        return builder.Build(tools::Build);
    }
};

// The program's exit code, run in its folder.
int RunProgram(const fs::path& program)
{
    // The quotes keep a path with spaces in one piece; the path itself must not hold a single
    // quote. A failing cd ends in a nonzero code without starting the program.
    const std::string command = "cd '" + program.parent_path().string() + "' && '" + program.string() + "'";
    const int status = std::system(command.c_str());
    // system() gives an encoded wait status, not the exit code. The -1 for a shell that did not
    // exit normally cannot be mistaken for a real code, which lies between 0 and 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const LibrarySource = "#include \"twice.h\"\nint twice(int x) { return 2 * x; }\n";
// The library is compiled as C and the program as C++. Without extern "C" on the C++ side the
// program would ask the linker for a mangled name the library does not have.
const char* const LibraryHeader = "#ifdef __cplusplus\nextern \"C\"\n#endif\nint twice(int x);\n";
// The angle brackets do not search the source's own folder, so this compiles only if the include
// setting reaches the compiler. The exit code is 0 only when the library's function really answers
// 42.
const char* const ProgramSource = "#include <twice.h>\nint main() { return twice(21) == 42 ? 0 : 1; }\n";

TEST_F(ProjectSettingsBuildTest, AProgramLinksTheLibraryItDependsOnBuiltFirst)
{
    static const struct {
        const char* name;
        const char* kind;
        const char* file;
    } rows[] = {
        {"static", "static-library", "libTwice.a"},
        {"shared", "shared-library", "libTwice.so"},
    };
    // Each row gets a new folder and an emptied solution; files or projects of the static row
    // would otherwise spoil the counts and the up-to-date checks of the shared one.
    for (const auto& row : rows) {
        folder = tooltest::FreshFolder(row.name);
        App().solution.folder = Q(folder);
        App().solution.projects.RemoveAll();
        log->Clear();
        // One header serves both projects, each naming it relative to its own folder:
        // ../Twice/include from App and include from Twice.
        tooltest::WriteFile(folder / "Twice" / "include" / "twice.h", LibraryHeader);
        // The program comes first in the solution, and still builds last.
        AddProject("App", {{"main.cpp", ProgramSource}}, "depends = Twice\ninclude = ../Twice/include\n");
        AddProject("Twice", {{"twice.c", LibrarySource}},
                   (std::string("kind = ") + row.kind + "\ninclude = include\n").c_str());

        ASSERT_TRUE(BuildSolution()) << row.name << "\n" << log->Text();
        // The library's end has to come before the program's start, not just before its link,
        // which shows that App waits for Twice instead of building beside it.
        EXPECT_LT(Position(L"Build ended .... Twice"), Position(L"Build started project: App")) << row.name;
        EXPECT_EQ(Lines().back(), L"========== Build: 2 succeeded, 0 failed, 0 up-to-date, 0 skipped") << row.name;
        ASSERT_TRUE(fs::is_regular_file(Output("Twice", row.file))) << row.name;
        EXPECT_FALSE(fs::exists(Output("Twice", "Twice"))) << row.name << ": a library is no program";
        // An ar archive starts with this magic text. Searching backwards from position 0 can match
        // only at the very start, so 0 means the prefix is there.
        if (std::string(row.kind) == "static-library") {
            EXPECT_EQ(tooltest::ReadFile(Output("Twice", row.file)).rfind("!<arch>\n", 0), 0u);
        }
        // The .cmd file beside an output holds the command that made it; the link has to name the
        // library by its full path.
        const std::string link = tooltest::ReadFile(Output("App", "App").string() + ".cmd");
        EXPECT_NE(link.find(Output("Twice", row.file).string()), std::string::npos) << row.name << "\n" << link;
        // RunProgram sets no library search path, so in the shared row a code of 0 also shows that
        // the program finds libTwice.so by itself.
        EXPECT_EQ(RunProgram(Output("App", "App")), 0) << row.name;

        // A changed library links the program again.
        log->Clear();
        // The new text computes the same value, and neither the header nor App's own source
        // changes. Only the rebuilt library can be the reason for a new link.
        tooltest::WriteFile(folder / "Twice" / "twice.c", "#include \"twice.h\"\nint twice(int x) { return x + x; }\n");
        ASSERT_TRUE(BuildSolution()) << row.name << "\n" << log->Text();
        // The log was cleared after the first build, so this link line can only come from the
        // second.
        EXPECT_LT(Position(L"Build: " + Output("App", "App").wstring()), Lines().size()) << row.name << "\n"
                                                                                     << log->Text();
    }
}

TEST_F(ProjectSettingsBuildTest, AProjectWhoseLibraryFailedIsSkipped)
{
    AddProject("App", {{"main.cpp", ProgramSource}}, "depends = Twice\n");
    // The undeclared name makes the library fail at compile time, before there is anything for App
    // to link.
    AddProject("Twice", {{"twice.c", "int twice(int x) { return missing; }\n"}}, "kind = static-library\n");
    AddProject("Other", {{"main.c", "int main(void) { return 0; }\n"}});
    EXPECT_FALSE(BuildSolution());
    EXPECT_LT(Position(L"Build skipped .... App: Twice did not build"), Lines().size()) << log->Text();
    // Other depends on nothing and succeeds, Twice fails, and App counts as skipped, not as a
    // second failure.
    EXPECT_EQ(Lines().back(), L"========== Build: 1 succeeded, 1 failed, 0 up-to-date, 1 skipped");
    EXPECT_FALSE(fs::exists(Output("App", "App")));
}

TEST_F(ProjectSettingsBuildTest, CAndCxxProjectsEachHaveTheirStandard)
{
    // The standards each source sees, and what the user's parameters add.
    const char* const cCheck = "_Static_assert(__STDC_VERSION__ == EXPECTED, \"standard\");\n"
                               "#ifndef FROM_OPTIONS\n#error the global parameters are missing\n#endif\n"
                               "int main(void) { return 0; }\n";
    const char* const cxxCheck = "static_assert(__cplusplus == EXPECTED, \"standard\");\n"
                                 "#ifndef FROM_OPTIONS\n#error the global parameters are missing\n#endif\n"
                                 "int main() { return 0; }\n";
    // EXPECTED is the value the standard's own macro must have, such as 199901L for C99 or 201703L
    // for C++17. In the second row the Release line would define it as 0 and fail the assertion if
    // a Debug build took it. In the third, c99 in the settings gives way to the later -std=c11,
    // hence 201112L, while C++ keeps its default 202002L.
    static const struct {
        const char* name;
        const wchar_t* compilerParams;
        const char* cSettings;
        const char* cxxSettings;
    } rows[] = {
        // The defaults: C17 and C++20.
        {"defaults", L"-DFROM_OPTIONS", "define = EXPECTED=201710L\n", "define = EXPECTED=202002L\n"},
        {"own standards", L"-DFROM_OPTIONS",
         "c-standard = c99\nDebug.define = EXPECTED=199901L\nRelease.define = EXPECTED=0\n",
         "c++-standard = c++17\ndefine = EXPECTED=201703L\n"},
        // A -std= in the Options is for C only: C++ never sees it, and
        // for C it comes last.
        {"the Options' C standard", L"-std=c11\r\n-DFROM_OPTIONS", "c-standard = c99\ndefine = EXPECTED=201112L\n",
         "define = EXPECTED=202002L\n"},
    };
    for (const auto& row : rows) {
        folder = tooltest::FreshFolder(row.name);
        App().solution.folder = Q(folder);
        App().solution.projects.RemoveAll();
        // The parameters belong to the application's settings and outlive a row, so every row sets
        // its own.
        App().settings.compilerParams = row.compilerParams;
        log->Clear();
        AddProject("CProgram", {{"main.c", cCheck}}, row.cSettings);
        AddProject("CxxProgram", {{"main.cpp", cxxCheck}}, row.cxxSettings);
        EXPECT_TRUE(BuildSolution()) << row.name << "\n" << log->Text();
        EXPECT_EQ(Lines().back(), L"========== Build: 2 succeeded, 0 failed, 0 up-to-date, 0 skipped") << row.name;
    }
}

TEST_F(ProjectSettingsBuildTest, ACycleIsRefusedNamingIt)
{
    AddProject("Alpha", {{"a.c", "int a;\n"}}, "kind = static-library\ndepends = Beta\n");
    AddProject("Beta", {{"b.c", "int b;\n"}}, "kind = static-library\ndepends = Gamma\n");
    AddProject("Gamma", {{"g.c", "int g;\n"}}, "kind = static-library\ndepends = Alpha\n");
    AddProject("Free", {{"main.c", "int main(void) { return 0; }\n"}});
    EXPECT_FALSE(BuildSolution());
    // The message walks the dependencies from Alpha and ends on the name it began with, which
    // closes the circle for the reader.
    EXPECT_EQ(Lines().back(),
              L"The projects depend on each other in a cycle, nothing was built: Alpha -> Beta -> Gamma -> Alpha");
    // Free is not part of the cycle, yet it has no output folder either: the refusal covers the
    // whole solution.
    EXPECT_FALSE(fs::exists(folder / "Free" / "x64"));
}

TEST_F(ProjectSettingsBuildTest, UnknownDependenciesAndDamagedSettingsStopOnlyTheirProject)
{
    AddProject("App", {{"main.c", "int main(void) { return 0; }\n"}}, "depends = Nowhere\n");
    // The first line is accepted and the second is not, so the message has to count lines from 1
    // and say 2.
    AddProject("Damaged", {{"main.c", "int main(void) { return 0; }\n"}}, "kind = console\nwarp = 9\n");
    AddProject("Fine", {{"main.c", "int main(void) { return 0; }\n"}});
    EXPECT_FALSE(BuildSolution());
    EXPECT_LT(Position(L"App depends on Nowhere, which is not in the solution."), Lines().size()) << log->Text();
    const std::wstring props = (folder / "Damaged" / "Damaged.xpro.props").wstring();
    // The message spans a line break, and Position compares single lines, so the whole log is
    // searched instead.
    EXPECT_TRUE(log->Contains(props + L":\nline 2: unknown setting \"warp\": warp = 9")) << log->Text();
    // The unknown dependency and the damaged file each count as a failure, and Fine still builds.
    EXPECT_EQ(Lines().back(), L"========== Build: 1 succeeded, 2 failed, 0 up-to-date, 0 skipped");
    // The damaged file must stay exactly as the user wrote it; a rewrite could lose the line that
    // needs mending.
    EXPECT_EQ(tooltest::ReadFile(folder / "Damaged" / "Damaged.xpro.props"), "kind = console\nwarp = 9\n");
}

TEST_F(ProjectSettingsBuildTest, RunStartsTheProgramInItsRunFolderWithItsArguments)
{
    // The terminal has to be in place before the build, because the run follows within the same
    // call.
    tooltest::FakeTerminal terminal(folder / "terminal");
    // The program prints each argument in brackets, which shows where the splitting happened.
    // Double quotes group words and vanish, while single quotes are ordinary characters: [one][two
    // words]['three'].
    AddProject("App",
               {{"main.c", "#include <stdio.h>\nint main(int c, char** v) {\n"
                           "  for (int i = 1; i < c; ++i) printf(\"[%s]\", v[i]);\n  return 0;\n}\n"}},
               "run-folder = data\nrun-arguments = one \"two words\" 'three'\n");
    // The run folder is given relative to the project's folder, so data means App/data.
    fs::create_directories(folder / "App" / "data");
    tools::SolutionBuilder builder(tools::BuildAndRun, &App().solution);
    EXPECT_TRUE(builder.Build(tools::BuildAndRun)) << log->Text();
    ASSERT_TRUE(terminal.Ran());
    EXPECT_EQ(terminal.Folder(), (folder / "App" / "data").string());
    EXPECT_NE(terminal.Output().find("[one][two words]['three']"), std::string::npos) << terminal.Output();
    EXPECT_NE(terminal.Output().find("Process ended with exit code 0."), std::string::npos) << terminal.Output();
}

TEST_F(ProjectSettingsBuildTest, ALibraryIsNotRun)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    AddProject("Twice", {{"twice.c", LibrarySource}}, "kind = static-library\n");
    // This project has no include setting; the header is found because a quoted include looks
    // beside the source first.
    tooltest::WriteFile(folder / "Twice" / "twice.h", LibraryHeader);
    tools::SolutionBuilder builder(tools::BuildAndRun, &App().solution);
    // Having nothing to run does not turn a good build into a failed one.
    EXPECT_TRUE(builder.Build(tools::BuildAndRun)) << log->Text();
    EXPECT_EQ(Lines().back(), L"Nothing to run: Twice is a library.");
    EXPECT_FALSE(terminal.Ran());
}

// Each entry's arguments are the command the build ran for that source,
// as the started compiler received it.
TEST_F(ProjectSettingsBuildTest, CompileCommandsAreTheCommandsTheBuildRan)
{
    tooltest::WriteFile(folder / "Twice" / "include" / "twice.h", LibraryHeader);
    // The define holds a space and quotes, which are easily lost when a command is written as one
    // string and split again.
    AddProject("App", {{"main.cpp", ProgramSource}, {"extra.c", "int extra;\n"}},
               "depends = Twice\ninclude = ../Twice/include\ndefine = NAME=\"a b\"\nDebug.compiler-flags = -Wshadow\n");
    AddProject("Twice", {{"twice.c", LibrarySource}}, "kind = shared-library\ninclude = include\n");
    App().settings.compilerParams = L"-DFROM_OPTIONS";
    ASSERT_TRUE(BuildSolution()) << log->Text();

    const nlohmann::json entries = nlohmann::json::parse(tooltest::ReadFile(folder / "compile_commands.json"));
    ASSERT_TRUE(entries.is_array());
    ASSERT_EQ(entries.size(), 3u);
    for (const nlohmann::json& entry : entries) {
        const std::string file = entry.at("file");
        const std::string object = entry.at("output");
        // The .cmd file beside the object is the record of what the compiler was started with, so
        // the database is compared with the real command and not with a second computation of it.
        const std::string ran = tooltest::ReadFile(object + ".cmd");
        ASSERT_FALSE(ran.empty()) << file;
        int count = 0;
        // The recorded command is UTF-8 and is split by the Windows quoting rules. The result is
        // one block, so its strings are copied out before LocalFree releases it.
        LPWSTR* split = CommandLineToArgvW(QString(ran.data(), static_cast<int>(ran.size()), CP_UTF8), &count);
        ASSERT_NE(split, nullptr);
        std::vector<std::string> arguments;
        for (int i = 0; i < count; ++i)
            arguments.push_back(fs::path(split[i]).string());
        LocalFree(split);
        EXPECT_EQ(entry.at("arguments").get<std::vector<std::string>>(), arguments) << file;
        EXPECT_EQ(entry.at("directory").get<std::string>().rfind(folder.string(), 0), 0u) << file;
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    // Of the three sources only main.cpp is compiled by clang++, so App's entry comes first
    // although Twice is built before it.
    EXPECT_EQ(entries[0].at("arguments")[0], fs::path(W(SharedToolChain()->clangxxPath)).string());
    // The define has to be one array element, with its quotes and its space inside.
    EXPECT_NE(std::find(entries[0].at("arguments").begin(), entries[0].at("arguments").end(), "-DNAME=\"a b\""),
              entries[0].at("arguments").end());
    EXPECT_EQ(entries[1].at("arguments")[0], fs::path(W(SharedToolChain()->clangPath)).string());

    // Opening the solution writes the file again from the settings as they
    // are now, with nothing built.
    tooltest::WriteFile(folder / "App" / "App.xpro.props", "depends = Twice\ndefine = CHANGED\n");
    tools::RefreshCompileDatabase(App().solution);
    const std::string text = tooltest::ReadFile(folder / "compile_commands.json");
    EXPECT_NE(text.find("-DCHANGED"), std::string::npos);
    // The flag was in the old settings only; its absence shows that the file is replaced and not
    // added to.
    EXPECT_EQ(text.find("-Wshadow"), std::string::npos);
}

} // namespace

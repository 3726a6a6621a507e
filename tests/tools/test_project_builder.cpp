// The project builder with the real tools: every source compiled into the
// project's PLATFORM/CONFIGURATION folder and linked, stopping at the first
// failure, with its exact log lines when one job builds, and whole blocks
// per file when several do.
#include "tools/ProjectBuilder.h"

#include "BuilderTest.h"

#include <cstdlib>
#include <map>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// MakeProject writes sources to disk and lists them in a project; BuildProject builds it and
// leaves the builder in a member, so a test can read its results and the log afterwards. The
// active platform, configuration and settings belong to App(), and a test sets them before it
// calls BuildProject.
class ProjectBuilderTest : public tooltest::BuilderTest {
protected:
    // A project App1 in the test folder with the given sources (name, text).
    std::unique_ptr<tools::Project> MakeProject(const std::vector<std::pair<const char*, const char*>>& sources,
                                                const wchar_t* folderSuffix = L"")
    {
        auto project = std::make_unique<tools::Project>(L"App1");
        // The suffix is added to the text of the path, so a test can hand in a spelling such as a
        // trailing slash while the files still go to the plain folder.
        project->folder = Q(folder / "App1") + folderSuffix;
        for (const auto& [name, text] : sources) {
            tooltest::WriteFile(folder / "App1" / name, text);
            project->sourceFiles.Add(new tools::MyFileItem(QString(fs::path(name).wstring().c_str()),
                                                           Q(folder / "App1" / name)));
        }
        return project;
    }

    // Builds with one job unless told otherwise: the sequence of the log is
    // then exact.
    bool BuildProject(const tools::Project& project, int jobs = 1)
    {
        // Each call makes a new pool and a new builder. A second build in one test can therefore
        // know about the first only through what lies on disk, which is what the tests for
        // up-to-date projects rely on.
        pool = std::make_unique<tools::JobPool>(jobs);
        // The project is copied and the active platform and configuration are read here, at the
        // time of the call; later changes to the project do not reach this build.
        builder = std::make_unique<tools::ProjectBuilder>(tools::Build, tools::ProjectSnapshot(project),
                                                          tools::BuildChoice::Current(App().solution));
        builder->pool = pool.get();
        return builder->Build(tools::Build);
    }

    // The line that announces the compile of a source: a mark and the full path. Tests find
    // compiles in the log by that mark.
    std::wstring Source(const char* name) const { return L"> " + (folder / "App1" / name).wstring(); }

    // Declared before the builder, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the builder goes first.
    std::unique_ptr<tools::JobPool> pool;
    std::unique_ptr<tools::ProjectBuilder> builder;
};

TEST_F(ProjectBuilderTest, BuildsEverySourceIntoTheProjectsProgram)
{
    // Index 1 is Release, as the output folder below shows; the tests that leave it alone build
    // into Debug.
    App().solution.activeConfiguration = 1;
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}, {"test.cpp", ""}});
    const fs::path output = folder / "App1" / "x64" / "Release";

    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    // With one job the log is exact: the sources in project order, the link with the path of the
    // program, then the end. The empty test.cpp is compiled like the other.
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

// Sources of one name in two folders, or with two suffixes, each keep an
// object of their own: the program has all their functions. A source with
// a name of its own keeps the plain object name.
TEST_F(ProjectBuilderTest, SourcesOfTheSameNameEachGetAnObject)
{
    // The program exits with 0 only if 1 + 2 + 3 gives 6, so a lost or overwritten object shows
    // either as a failed link or as a wrong sum. The extern "C" is needed because util.c is
    // compiled as C, where c has its plain name.
    const auto project = MakeProject({{"main.cpp", "int lib(); int test(); extern \"C\" int c();\n"
                                                   "int main() { return lib() + test() + c() == 6 ? 0 : 1; }\n"},
                                      {"src/util.cpp", "int lib() { return 1; }\n"},
                                      {"tests/util.cpp", "int test() { return 2; }\n"},
                                      {"util.c", "int c(void) { return 3; }\n"}});
    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    const fs::path output = folder / "App1" / "x64" / "Debug";
    EXPECT_TRUE(fs::is_regular_file(output / "main.o"));
    EXPECT_FALSE(fs::exists(output / "util.o")) << "no object is shared";
    int objects = 0;
    for (const auto& entry : fs::directory_iterator(output))
        objects += entry.path().extension() == ".o" ? 1 : 0;
    // One for main and one for each of the three sources called util, whatever names those three
    // get.
    EXPECT_EQ(objects, 4);
    EXPECT_EQ(std::system((output / "App1").string().c_str()), 0) << "every function is linked";

    // Built again unchanged: the same names, so nothing compiles.
    log->Clear();
    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    EXPECT_TRUE(builder->upToDate);
}

TEST_F(ProjectBuilderTest, AFolderWithATrailingSeparatorGivesTheSameLayout)
{
    // The paths are compared as text, so a doubled separator, as in App1//x64, would fail here
    // although it names the same file.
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
    // The least a build that fails this way can log: the start, two sources, one message of the
    // compiler and the closing line. The lines read by index below need it.
    ASSERT_GE(lines.size(), 5u) << log->Text();
    EXPECT_EQ(lines[0], L"Build started project: App1");
    EXPECT_EQ(lines[1], Source("first.cpp"));
    EXPECT_EQ(lines[2], Source("second.cpp"));
    // Column 23 is where the name missing begins, after the 22 characters of "int second() {
    // return ".
    EXPECT_TRUE(log->Contains(L"second.cpp:1:23: error: use of undeclared identifier 'missing'")) << log->Text();
    EXPECT_EQ(lines.back(), L"Compilation failed...");
    EXPECT_FALSE(log->Contains(L"third.cpp"));
    EXPECT_FALSE(log->Contains(L"Build: "));
    EXPECT_FALSE(builder->succeeded);

    const fs::path output = folder / "App1" / "x64" / "Debug";
    // The object made before the failure stays, so a later build need not compile first.cpp again.
    EXPECT_TRUE(fs::exists(output / "first.o"));
    EXPECT_FALSE(fs::exists(output / "third.o"));
    EXPECT_FALSE(fs::exists(output / "App1"));
}

TEST_F(ProjectBuilderTest, NoSourcesIsAFailedBuild)
{
    const auto project = MakeProject({});
    EXPECT_FALSE(BuildProject(*project));
    // With nothing to compile the build still goes on to the link, which then fails. That is why
    // the line with the program is logged, and why the last line speaks of the build and not of
    // the compilation.
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{
                           L"Build started project: App1",
                           L"Build: " + (folder / "App1" / "x64" / "Debug" / "App1").wstring(), L"Build failed..."}));
    EXPECT_FALSE(builder->succeeded);
}

TEST_F(ProjectBuilderTest, AnotherPlatformUsesTheSameToolsAndItsOwnFolder)
{
    // Index 1 is arm64 in the layout of the output folder; the configuration stays Debug.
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
    // The toolchain is looked for before anything is announced, so even the line that starts a
    // build is missing.
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Toolchain not found..."});
}

// A source whose compile prints three warnings, each naming the file.
std::string Noisy(int n)
{
    // The number in the function's name keeps the noisy files apart at the link, as all of them go
    // into one program.
    std::string text = "int f" + std::to_string(n) + "()\n{\n";
    for (int i = 0; i < 3; ++i)
        text += "    int unused" + std::to_string(i) + ";\n";
    return text + "    return 0;\n}\n";
}

TEST_F(ProjectBuilderTest, ManyJobsLogEachFileWithItsMessagesAsOneBlock)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 12; ++i)
        files.emplace_back("unit" + std::to_string(i) + ".cpp", Noisy(i));
    files.emplace_back("main.cpp", "int main() { return 0; }\n");
    // These pairs hold plain pointers into the strings of files. That list must not grow once they
    // are taken and has to live until MakeProject has written the sources.
    std::vector<std::pair<const char*, const char*>> sources;
    for (const auto& [name, text] : files)
        sources.emplace_back(name.c_str(), text.c_str());
    const auto project = MakeProject(sources);

    EXPECT_TRUE(BuildProject(*project, 4)) << log->Text();
    // Four jobs finish in no fixed order, so only the first line and the last two are checked by
    // position; the blocks between them are checked by their content.
    const std::vector<std::wstring> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), L"Build started project: App1");
    EXPECT_EQ(lines[lines.size() - 2], L"Build: " + (folder / "App1" / "x64" / "Debug" / "App1").wstring());
    EXPECT_EQ(lines.back(), L"Build ended .... App1");

    // Every compiler message stands in the block of its own file.
    std::map<std::wstring, int> seen;
    std::wstring current;
    // Leaves out the start line and the two closing lines. The bound adds 2 to i instead of
    // subtracting from the size, which is unsigned.
    for (size_t i = 1; i + 2 < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        // A source line opens a block, and its file name holds for the messages that follow until
        // the next such line.
        if (line.rfind(L"> ", 0) == 0) {
            current = fs::path(line.substr(2)).filename().wstring();
            ++seen[current];
            continue;
        }
        // Lines without a file name and colon, such as the quoted code under a warning, cannot be
        // assigned to a file and are passed over.
        const size_t at = line.find(L".cpp:");
        if (at == std::wstring::npos)
            continue;
        const size_t start = line.rfind(L'/', at);
        // Cuts out the name between the last slash and the end of ".cpp". In
        // "/t/App1/unit3.cpp:3:9" the slash is at 7 and ".cpp:" at 13, so the length is 13 + 4 - 7
        // - 1 = 9, giving "unit3.cpp". Without a slash, npos + 1 wraps to 0 and the cut starts at
        // the beginning of the line.
        const std::wstring file = line.substr(start + 1, at + 4 - start - 1);
        EXPECT_EQ(file, current) << "line " << i << ": " << line;
    }
    // As many different names as files, and each counted once below: no source is missing and none
    // is logged twice.
    EXPECT_EQ(seen.size(), files.size());
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
    size_t warnings = 0;
    for (size_t at = log->Text().find(L"warning: unused variable"); at != std::wstring::npos;
         at = log->Text().find(L"warning: unused variable", at + 1))
        ++warnings;
    // Twelve noisy files with three unused variables each; main.cpp adds none.
    EXPECT_EQ(warnings, 36u) << "three per noisy file, none lost";
    EXPECT_TRUE(fs::is_regular_file(folder / "App1" / "x64" / "Debug" / "App1"));
}

TEST_F(ProjectBuilderTest, ManyJobsStartNoCompileAfterTheFirstFailure)
{
    // The broken file fails at once; the others take longer each, so the
    // failure is known long before a job comes free for a later file.
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back("broken.cpp", "#error stop here\n");
    for (int i = 0; i < 10; ++i)
        files.emplace_back("slow" + std::to_string(i) + ".cpp", "#include <iostream>\n#include <regex>\n");
    std::vector<std::pair<const char*, const char*>> sources;
    for (const auto& [name, text] : files)
        sources.emplace_back(name.c_str(), text.c_str());
    const auto project = MakeProject(sources);

    // While broken.cpp fails, the second job may already be compiling a slow file, and that one
    // may still be logged. The number of compiles is thus not fixed, and the check below asks only
    // that it stays under the 11 files.
    EXPECT_FALSE(BuildProject(*project, 2));
    const std::vector<std::wstring> lines = Lines();
    size_t compiles = 0;
    size_t failures = 0;
    for (const std::wstring& line : lines) {
        compiles += line.rfind(L"> ", 0) == 0 ? 1 : 0;
        failures += line == L"Compilation failed..." ? 1 : 0;
    }
    // The failure is reported once for the whole build, and as the last line, even if another job
    // ends after it.
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(lines.back(), L"Compilation failed...");
    EXPECT_LT(compiles, files.size()) << log->Text();
    EXPECT_TRUE(log->Contains(L"error: stop here")) << log->Text();
    EXPECT_FALSE(log->Contains(L"Build: "));
    // The last file in the list would be the last to get a job, so its object would show that the
    // build had gone on.
    EXPECT_FALSE(fs::exists(folder / "App1" / "x64" / "Debug" / "slow9.o"));
    EXPECT_FALSE(builder->succeeded);
}

// Gives the file a last write of now, as a save after the last build would.
void Touch(const fs::path& path)
{
    Sleep(20); // past the file system's clock tick since the last build
    fs::last_write_time(path, fs::file_time_type::clock::now());
}

TEST_F(ProjectBuilderTest, AnUnchangedProjectIsUpToDate)
{
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}, {"test.cpp", ""}});
    ASSERT_TRUE(BuildProject(*project)) << log->Text();
    // The first build has work to do, so the flag must be false; otherwise the true further down
    // would prove nothing.
    EXPECT_FALSE(builder->upToDate);
    log->Clear();

    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    // Neither a source line nor the link line appears: nothing is compiled and nothing is linked.
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build started project: App1", L"Up to date .... App1"}));
    EXPECT_TRUE(builder->succeeded);
    EXPECT_TRUE(builder->upToDate);
    // The path of the program is filled in although this build made nothing, so whoever reads it
    // needs no special case.
    EXPECT_EQ(W(builder->project.outputPath), (folder / "App1" / "x64" / "Debug" / "App1").wstring());
}

TEST_F(ProjectBuilderTest, TouchingAHeaderRebuildsOnlyItsIncluders)
{
    // MakeProject lists each file it writes, so the two headers, at positions 3 and 4, are taken
    // off the list again below. The files stay on disk for the includes.
    const auto project = MakeProject({{"main.cpp", "#include \"one.h\"\nint main() { return One(); }\n"},
                                      {"two.cpp", "#include \"two.h\"\nint Two() { return TWO; }\n"},
                                      {"plain.cpp", "int Plain() { return 0; }\n"},
                                      {"one.h", "inline int One() { return 0; }\n"},
                                      {"two.h", "#define TWO 2\n"}});
    // Headers are no sources of the project.
    project->sourceFiles.RemoveAt(3, 2);
    ASSERT_TRUE(BuildProject(*project)) << log->Text();

    static const struct {
        const char* touched;
        std::vector<const char*> rebuilt;
    } rows[] = {
        {"one.h", {"main.cpp"}},
        {"two.h", {"two.cpp"}},
        {"plain.cpp", {"plain.cpp"}},
    };
    const std::wstring program = L"Build: " + (folder / "App1" / "x64" / "Debug" / "App1").wstring();
    // The rows run one after another on the same folder. Each build leaves the project current, so
    // the next row sees only the file it touches itself.
    for (const auto& row : rows) {
        Touch(folder / "App1" / row.touched);
        log->Clear();
        EXPECT_TRUE(BuildProject(*project)) << row.touched << ": " << log->Text();
        std::vector<std::wstring> expected{L"Build started project: App1"};
        for (const char* name : row.rebuilt)
            expected.push_back(Source(name));
        // One new object is enough to make the program stale, so the link follows in each row,
        // even where a single source was compiled.
        expected.push_back(program);
        expected.push_back(L"Build ended .... App1");
        EXPECT_EQ(Lines(), expected) << row.touched;
    }
}

TEST_F(ProjectBuilderTest, ChangedFlagsOrConfigurationRebuildEverything)
{
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}, {"test.cpp", ""}});
    ASSERT_TRUE(BuildProject(*project)) << log->Text();
    const std::vector<std::wstring> everything{Source("main.cpp"), Source("test.cpp")};

    // Each change, in turn, makes every object stale again.
    static const struct {
        const char* name;
        const wchar_t* compilerParams;
        int configuration;
    } rows[] = {
        {"compiler parameters", L"-DEXTRA", 0},
        {"back to none", L"", 0},
        {"release", L"", 1},
    };
    // No source is touched here, so file times alone would call the objects current. Each row is
    // measured against the build before it: a flag is added, the flag is taken away, then the
    // configuration changes to Release, which has a folder of its own.
    for (const auto& row : rows) {
        App().settings.compilerParams = row.compilerParams;
        App().solution.activeConfiguration = row.configuration;
        log->Clear();
        EXPECT_TRUE(BuildProject(*project)) << row.name << ": " << log->Text();
        std::vector<std::wstring> compiled;
        for (const std::wstring& line : Lines()) {
            if (line.rfind(L"> ", 0) == 0)
                compiled.push_back(line);
        }
        // Only the source lines are compared, both of them and in project order; a source that was
        // wrongly skipped would be missing.
        EXPECT_EQ(compiled, everything) << row.name;
    }
}

TEST_F(ProjectBuilderTest, AMissingProgramIsOnlyLinkedAgain)
{
    const auto project = MakeProject({{"main.cpp", tooltest::MainTemplate}});
    ASSERT_TRUE(BuildProject(*project)) << log->Text();
    const fs::path program = folder / "App1" / "x64" / "Debug" / "App1";
    // The objects stay in place and current, so the log below has a link line but no source line.
    fs::remove(program);
    log->Clear();
    EXPECT_TRUE(BuildProject(*project)) << log->Text();
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build started project: App1", L"Build: " + program.wstring(),
                                                 L"Build ended .... App1"}));
    EXPECT_TRUE(fs::is_regular_file(program));
}

TEST_F(ProjectBuilderTest, AFailedCompileIsTriedAgain)
{
    // The good source comes first, so with one job its object exists before the bad one stops the
    // build.
    const auto project = MakeProject({{"good.cpp", "int main() { return 0; }\n"},
                                      {"bad.cpp", "int f() { return missing; }\n"}});
    EXPECT_FALSE(BuildProject(*project));
    log->Clear();
    EXPECT_FALSE(BuildProject(*project));
    const std::vector<std::wstring> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    // The line right after the start already names bad.cpp, which shows that good.cpp was skipped.
    EXPECT_EQ(lines[1], Source("bad.cpp")) << "good.cpp is current, bad.cpp is compiled again";
    EXPECT_EQ(lines.back(), L"Compilation failed...");
}

TEST_F(ProjectBuilderTest, AProjectInAFolderWithADoubleQuoteBuilds)
{
    // The quotes have to survive the command lines of the compile and the link, and the names in
    // the dependency file. MakeProject puts its files in App1, so this project is put together by
    // hand.
    const fs::path home = folder / "the \"best\" app";
    tools::Project project(L"App1");
    project.folder = Q(home);
    tooltest::WriteFile(home / "main.cpp", tooltest::MainTemplate);
    project.sourceFiles.Add(new tools::MyFileItem(L"main.cpp", Q(home / "main.cpp")));

    EXPECT_TRUE(BuildProject(project, 2)) << log->Text();
    // The folders for platform and configuration lie under the project's folder, whatever that is
    // called; only the program takes the project's name.
    EXPECT_TRUE(fs::is_regular_file(home / "x64" / "Debug" / "App1"));
    log->Clear();
    EXPECT_TRUE(BuildProject(project, 2)) << log->Text();
    EXPECT_TRUE(builder->upToDate) << "its dependency file is read back";
}

} // namespace

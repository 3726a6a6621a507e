// The file builder with the real tools: the folder layout and the log of a
// build in each configuration, compile errors, the up-to-date rule, runs in
// the terminal, debugging, refused paths and a missing toolchain.
#include "tools/FileBuilder.h"

#include "tools/ProcessRunner.h"

#include "BuilderTest.h"
#include "FakeTerminal.h"

#include <memory>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// Adds a builder and a source file to the shared fixture. Most tests call Build directly on their
// own thread, so the log and the files can be checked as soon as it returns.
class FileBuilderTest : public tooltest::BuilderTest {
protected:
    // A builder for the source as StartFileBuilder makes it, without its thread.
    std::unique_ptr<tools::FileBuilder> MakeBuilder(const fs::path& source, tools::BuildMode mode)
    {
        auto builder = std::make_unique<tools::FileBuilder>(mode, Q(source));
        builder->toolchain = SharedToolChain();
        return builder;
    }

    fs::path WriteMain(const char* text = tooltest::MainTemplate)
    {
        // Every call writes the same hello.cpp, so a second call replaces the text and renews the
        // write time that the up-to-date rule looks at.
        const fs::path source = folder / "hello.cpp";
        tooltest::WriteFile(source, text);
        return source;
    }
};

TEST_F(FileBuilderTest, BuildsTheStartingProgramInEachConfiguration)
{
    static const struct {
        int configuration;
        const char* name;
    } rows[] = {{0, "Debug"}, {1, "Release"}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        // Lines() is compared as a whole below, so messages from the row before must go first.
        log->Clear();
        // The configuration has to be set before the builder is constructed, because the builder
        // keeps the choice it finds then.
        App().solution.activeConfiguration = rows[i].configuration;
        const fs::path source = WriteMain();
        tools::FileBuilder builder(tools::Build, Q(source));
        builder.toolchain = SharedToolChain();

        EXPECT_TRUE(builder.Build(tools::Build)) << "row " << i << ": " << log->Text();
        const fs::path output = folder / "x64" / rows[i].name;
        const fs::path exe = output / "hello";
        EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build started...", L"> " + source.wstring(),
                                                     L"Build: " + exe.wstring(), L"Build successful..."}))
            << "row " << i;

        EXPECT_EQ(W(builder.sourceFolder), (folder / "").wstring()) << "row " << i;
        // Object file and program share one folder, so the intermediate and output folders are
        // equal; both end in a slash.
        EXPECT_EQ(W(builder.intermediateFolder), (output / "").wstring()) << "row " << i;
        EXPECT_EQ(W(builder.outputFolder), (output / "").wstring()) << "row " << i;
        EXPECT_EQ(W(builder.exePath), exe.wstring()) << "row " << i;
        EXPECT_TRUE(fs::is_regular_file(output / "hello.o")) << "row " << i;
        EXPECT_TRUE(fs::is_regular_file(exe)) << "row " << i;

        log->Clear();
        // RunTool returns the program's exit code and sends its output to the log, which is why
        // the log was cleared just before.
        EXPECT_EQ(tools::RunTool(Q(exe), L""), 0) << "row " << i;
        EXPECT_EQ(log->Text(), L"Hello world!\n") << "row " << i;
    }
}

// The output folders come from splitting the source path; a source in a
// folder of several hundred bytes builds beside itself like any other.
TEST_F(FileBuilderTest, BuildsASourceInALongFolder)
{
    static const size_t extraLengths[] = {288, 1000};
    for (size_t extra : extraLengths) {
        log->Clear();
        fs::path deep = folder;
        // Each step adds a slash and 200 letters, 201 bytes: 288 takes two steps (402) and 1000
        // takes five (1005). Several folders are needed because Linux file systems commonly limit
        // a single name to 255 bytes.
        while (deep.string().size() < folder.string().size() + extra)
            deep /= std::string(200, 'd');
        const fs::path source = deep / "hello.cpp";
        tooltest::WriteFile(source, tooltest::MainTemplate);
        tools::FileBuilder builder(tools::Build, Q(source));
        builder.toolchain = SharedToolChain();

        EXPECT_TRUE(builder.Build(tools::Build)) << extra << ": " << log->Text();
        EXPECT_EQ(W(builder.sourceFolder), (deep / "").wstring()) << extra;
        EXPECT_EQ(W(builder.exePath), (deep / "x64" / "Debug" / "hello").wstring()) << extra;
        EXPECT_TRUE(fs::is_regular_file(deep / "x64" / "Debug" / "hello")) << extra;
    }
}

TEST_F(FileBuilderTest, ConfigurationAndParametersReachTheCompiler)
{
    // The program's exit code tells which flags it was compiled with.
    const fs::path source = WriteMain("int main()\n{\n    int code = EXTRA + MORE;\n#ifdef NDEBUG\n    code += 100;\n"
                                      "#endif\n#ifdef _DEBUG\n    code += 50;\n#endif\n    return code;\n}\n");
    // The parameters stand on two lines with a Windows line end between them. Both macros must
    // arrive as separate flags, or EXTRA or MORE stays undeclared and the build fails.
    App().settings.compilerParams = L"-DEXTRA=3\r\n-DMORE=4";

    // The macros give 3 + 4 = 7. Debug adds 50 for _DEBUG, making 57; Release adds 100 for NDEBUG,
    // making 107. A configuration that defined both or neither would give 157 or 7.
    static const struct {
        int configuration;
        const char* name;
        int exitCode;
    } rows[] = {{0, "Debug", 57}, {1, "Release", 107}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        App().solution.activeConfiguration = rows[i].configuration;
        ASSERT_TRUE(MakeBuilder(source, tools::Build)->Build(tools::Build)) << "row " << i << ": " << log->Text();
        EXPECT_EQ(tools::RunTool(Q(folder / "x64" / rows[i].name / "hello"), L""), rows[i].exitCode) << "row " << i;
    }
    // Each build configured a copy; the shared record was never touched.
    EXPECT_EQ(W(SharedToolChain()->configFlags), L"");
}

TEST_F(FileBuilderTest, TheChoiceMadeAtTheStartHolds)
{
    // The user switches to Release while the build is on its way.
    const fs::path source = WriteMain();
    // Constructed while Debug is still active; the two changes that follow must not reach this
    // build.
    auto builder = MakeBuilder(source, tools::Build);
    App().solution.activeConfiguration = 1;
    // If Build read the settings again, the compiler would refuse this flag and the build would
    // fail.
    App().settings.compilerParams = L"-no-such-compiler-flag";
    EXPECT_TRUE(builder->Build(tools::Build)) << log->Text();
    EXPECT_TRUE(fs::is_regular_file(folder / "x64" / "Debug" / "hello"));
    EXPECT_FALSE(fs::exists(folder / "x64" / "Release"));
}

TEST_F(FileBuilderTest, ACompileErrorStopsBeforeTheRun)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path source = WriteMain("int main() { return missing; }\n");
    EXPECT_FALSE(MakeBuilder(source, tools::BuildAndRun)->Build(tools::BuildAndRun));
    const std::vector<std::wstring> lines = Lines();
    // Two opening lines, at least one from the compiler and the closing line make four. The
    // compiler may print more, so only the start and the end are compared by position, and the
    // assert keeps the indexing in range.
    ASSERT_GE(lines.size(), 4u) << log->Text();
    EXPECT_EQ(lines[0], L"Build started...");
    EXPECT_EQ(lines[1], L"> " + source.wstring());
    EXPECT_TRUE(log->Contains(L"error: use of undeclared identifier 'missing'")) << log->Text();
    EXPECT_EQ(lines.back(), L"Compilation failed...");
    // The line naming the program belongs to a successful build, so it must be absent here.
    EXPECT_FALSE(log->Contains(L"Build: "));
    EXPECT_FALSE(terminal.Ran());
    EXPECT_FALSE(fs::exists(folder / "x64" / "Debug" / "hello"));
}

TEST_F(FileBuilderTest, RunSkipsTheBuildOnlyWhenTheProgramIsNewer)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path source = WriteMain();
    const fs::path exe = folder / "x64" / "Debug" / "hello";
    ASSERT_TRUE(MakeBuilder(source, tools::Build)->Build(tools::Build)) << log->Text();
    // The program's own write time is the reference; the source is then dated relative to it, so
    // the test needs no waiting.
    const fs::file_time_type built = fs::last_write_time(exe);

    // Source from an earlier second: straight to the run, no build messages.
    fs::last_write_time(source, built - std::chrono::seconds(10));
    log->Clear();
    EXPECT_TRUE(MakeBuilder(source, tools::BuildAndRun)->Build(tools::BuildAndRun));
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Running: " + exe.wstring()});
    ASSERT_TRUE(terminal.Ran());
    // The terminal gets the program's path as its sixth argument.
    EXPECT_EQ(terminal.Arguments().at(5), exe.string());
    // The program runs in the source's folder, not in x64/Debug, so relative paths in it start
    // from the source.
    EXPECT_EQ(terminal.Folder(), folder.string());

    // Saved in the same second as the program was written: rebuilt first.
    fs::last_write_time(source, fs::last_write_time(exe));
    log->Clear();
    // Forgets the earlier run, so that Ran() speaks only for the next one.
    terminal.Reset();
    EXPECT_TRUE(MakeBuilder(source, tools::BuildAndRun)->Build(tools::BuildAndRun));
    // Equal times count as out of date, since an edit could fall in the same second as the build.
    // In this mode the "Running" line takes the place of "Build successful...".
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build started...", L"> " + source.wstring(),
                                                 L"Build: " + exe.wstring(), L"Running: " + exe.wstring()}));
    EXPECT_TRUE(terminal.Ran());

    // Compiling always builds, however new the program is.
    fs::last_write_time(source, fs::last_write_time(exe) - std::chrono::seconds(10));
    log->Clear();
    terminal.Reset();
    // The source is ten seconds older than the program here, which would skip the build in run
    // mode; plain build mode does not ask.
    EXPECT_TRUE(MakeBuilder(source, tools::Build)->Build(tools::Build));
    EXPECT_EQ(Lines().back(), L"Build successful...");
    EXPECT_FALSE(terminal.Ran());
}

TEST_F(FileBuilderTest, AFailingProgramFailsTheRun)
{
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path source = WriteMain("int main() { return 1; }\n");
    // The compile succeeds, but Build also returns false when the program it ran ends with a
    // non-zero code.
    EXPECT_FALSE(MakeBuilder(source, tools::BuildAndRun)->Build(tools::BuildAndRun));
    EXPECT_TRUE(terminal.Ran());
    // The console stays until a key, with the exit code shown.
    EXPECT_NE(terminal.Output().find("Process ended with exit code 1.\nPress any key to continue . . . "),
              std::string::npos)
        << terminal.Output();
}

TEST_F(FileBuilderTest, AnotherPlatformBuildsWithTheSameToolsIntoItsFolder)
{
    // The active platform names the output folder: index 1 puts the program under arm64 instead of
    // x64.
    App().solution.activePlatform = 1;
    const fs::path source = WriteMain();
    EXPECT_TRUE(MakeBuilder(source, tools::Build)->Build(tools::Build)) << log->Text();
    EXPECT_TRUE(fs::is_regular_file(folder / "arm64" / "Debug" / "hello"));
}

TEST_F(FileBuilderTest, WithoutToolchainOnlyOneLine)
{
    // MakeBuilder still hands over a toolchain, so it is this flag alone that makes the build
    // refuse.
    App().toolchains.found = false;
    const fs::path source = WriteMain();
    static const tools::BuildMode modes[] = {tools::Build, tools::BuildAndRun, tools::BuildAndDebug};
    for (tools::BuildMode mode : modes) {
        log->Clear();
        EXPECT_FALSE(MakeBuilder(source, mode)->Build(mode)) << "mode " << mode;
        EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Toolchain not found..."}) << "mode " << mode;
    }
    // Set back so that whatever uses the application state next finds the toolchain again.
    App().toolchains.found = true;
    // The refusal comes before any folder is made, in all three modes.
    EXPECT_FALSE(fs::exists(folder / "x64"));
}

TEST_F(FileBuilderTest, AFolderWithADoubleQuoteBuildsAndDebugs)
{
    // A double quote is legal in a Linux folder name but would end a quoted argument early. The
    // path therefore has to survive the compile, the link and the debugger's command line.
    const fs::path source = folder / "say \"hi\"" / "hello.cpp";
    tooltest::WriteFile(source, tooltest::MainTemplate);
    const fs::path exe = folder / "say \"hi\"" / "x64" / "Debug" / "hello";
    EXPECT_TRUE(MakeBuilder(source, tools::Build)->Build(tools::Build)) << log->Text();
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build started...", L"> " + source.wstring(),
                                                 L"Build: " + exe.wstring(), L"Build successful..."}));

    log->Clear();
    EXPECT_TRUE(MakeBuilder(source, tools::BuildAndDebug)->Build(tools::BuildAndDebug));
    // The debugger adds lines of its own, so the log is searched here rather than compared whole.
    EXPECT_TRUE(log->Contains(L"Debug: " + exe.wstring())) << log->Text();
    EXPECT_TRUE(log->Contains(L"Hello world!")) << log->Text();
}

TEST_F(FileBuilderTest, StartFileBuilderBuildsOnItsOwnThread)
{
    const fs::path source = WriteMain();
    tools::FileBuilder* builder = tools::StartFileBuilder(Q(source), tools::Build);
    // The builder works on its own thread; its log and files are complete, and it may be deleted,
    // only after this wait.
    tooltest::WaitFor(builder);
    EXPECT_EQ(builder->toolchain, SharedToolChain());
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Build started...", L"> " + source.wstring(),
                                                 L"Build: " + (folder / "x64" / "Debug" / "hello").wstring(),
                                                 L"Build successful..."}));
    // Started builders stay for good in the program; here the thread is over.
    delete builder;
}

TEST_F(FileBuilderTest, DebugRunsTheProgramUnderTheDebugger)
{
    const fs::path source = WriteMain();
    const fs::path exe = folder / "x64" / "Debug" / "hello";
    EXPECT_TRUE(MakeBuilder(source, tools::BuildAndDebug)->Build(tools::BuildAndDebug));

    const std::vector<std::wstring> lines = Lines();
    // Guards the two indexed reads below. The first four lines have a fixed order; what the
    // debugger prints after them does not need one.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], L"Build: " + exe.wstring());
    EXPECT_EQ(lines[3], L"Debug: " + exe.wstring());
    EXPECT_TRUE(log->Contains(L"Hello world!")) << log->Text();
    // This is the debugger's own message, and it shows that the program ran to its end rather than
    // staying stopped.
    EXPECT_TRUE(log->Contains(L"exited with status = 0")) << log->Text();
}

} // namespace

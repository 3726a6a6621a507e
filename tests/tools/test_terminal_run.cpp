// The console run of this platform: the program runs in a new terminal
// window through a fixed script, in its folder while the IDE's own current
// folder stays as it is, with the pause only after exit code 0, and every
// path reaches the script as an argument of its own.
#include "tools/ToolChainProfile.h"

#include "tools/RunProgram.h"

#include "FakeTerminal.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

using quarn::core::QString;
using tooltest::Q;

namespace {

namespace fs = std::filesystem;

std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text)
        out += static_cast<char>(*text);
    return out;
}

std::string Line(const fs::path& file)
{
    std::string text = tooltest::ReadFile(file);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string CurrentFolder()
{
    char here[4096];
    return getcwd(here, sizeof here) != nullptr ? std::string(here) : std::string();
}

TEST(TerminalRun, RunsTheProgramThroughTheFixedScriptInItsFolder)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path program = tooltest::MakeProgram(folder / "app" / "hello", 0);

    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), Q(program.parent_path())), 0);

    const std::vector<std::string> arguments = terminal.Arguments();
    ASSERT_EQ(arguments.size(), 7u);
    EXPECT_EQ(arguments[0], "-e");
    EXPECT_EQ(arguments[1], "/bin/sh");
    EXPECT_EQ(arguments[2], "-c");
    EXPECT_EQ(arguments[3], Narrow(tools::LinuxRunScript));
    EXPECT_EQ(arguments[4], "sh");
    EXPECT_EQ(arguments[5], program.string());
    EXPECT_FALSE(fs::exists(arguments[6])) << "the exit-code file is removed after the run";

    EXPECT_EQ(terminal.Folder(), program.parent_path().string());
    EXPECT_EQ(Line(program.parent_path() / "folder"), program.parent_path().string());
    EXPECT_NE(terminal.Output().find("Press any key to continue . . ."), std::string::npos) << terminal.Output();
}

// The program runs in its folder; the IDE's current folder, seen by the
// program while it runs, is the one it was before.
TEST(TerminalRun, TheIdesFolderStaysAsItIsWhileTheProgramRuns)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const std::string before = CurrentFolder();
    setenv("VANTREL_IDE_PID", std::to_string(getpid()).c_str(), 1);

    static const struct {
        const char* name;
        int exitCode;
    } rows[] = {{"a program that succeeds", 0}, {"a program that fails", 2}};
    for (const auto& row : rows) {
        const fs::path program = tooltest::MakeProgram(folder / row.name / "prog", row.exitCode);
        testlog::LogCapture log;
        EXPECT_EQ(tools::RunProgram(Q(program), Q(program.parent_path())), row.exitCode) << row.name;
        EXPECT_EQ(log.Text(), L"Running: " + program.wstring() + L"\n") << row.name;
        EXPECT_EQ(Line(program.parent_path() / "folder"), program.parent_path().string()) << row.name;
        EXPECT_EQ(Line(program.parent_path() / "ide-folder"), before) << row.name;
        EXPECT_EQ(CurrentFolder(), before) << row.name;
    }
    unsetenv("VANTREL_IDE_PID");
}

TEST(TerminalRun, PausesOnlyAfterSuccessAndAnswersTheExitCode)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");

    static const struct {
        int exitCode;
        bool pause;
    } rows[] = {{0, true}, {1, false}, {3, false}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        terminal.Reset();
        const fs::path program =
            tooltest::MakeProgram(folder / ("app" + std::to_string(i)) / "prog", rows[i].exitCode);
        EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), Q(program.parent_path())), rows[i].exitCode)
            << "row " << i;
        EXPECT_EQ(terminal.Output().find("Press any key") != std::string::npos, rows[i].pause)
            << "row " << i << ": " << terminal.Output();
    }
}

TEST(TerminalRun, PathsReachTheShellAsArguments)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path odd = folder / "a b;$(touch pwned)`touch pwned2`&&'x'" / "my prog";
    const fs::path program = tooltest::MakeProgram(odd, 0);

    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), Q(odd.parent_path())), 0);
    EXPECT_TRUE(fs::exists(odd.parent_path() / "ran"));
    EXPECT_EQ(terminal.Arguments().at(5), program.string());
    EXPECT_EQ(terminal.Folder(), odd.parent_path().string());
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned2"));
    EXPECT_FALSE(fs::exists(odd.parent_path() / "pwned"));
}

TEST(TerminalRun, AMissingProgramFails)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(folder / "never-built"), Q(folder)), 127);
    EXPECT_EQ(terminal.Output().find("Press any key"), std::string::npos);
}

TEST(TerminalRun, AMissingFolderIsExplained)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path program = tooltest::MakeProgram(folder / "prog", 0);
    testlog::LogCapture log;
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), Q(folder / "gone")), -1);
    EXPECT_FALSE(terminal.Ran());
    EXPECT_EQ(log.Text(), L"Cannot run the program in " + (folder / "gone").wstring() +
                              L": The directory name is invalid.\n");
}

TEST(TerminalRun, RunsAProgramWithAQuoteAndNeedsATerminal)
{
    const fs::path folder = tooltest::FreshFolder();
    testlog::LogCapture log;
    {
        tooltest::FakeTerminal terminal(folder / "terminal");
        const fs::path program = tooltest::MakeProgram(folder / "say \"hi\\\"" / "prog", 0);
        EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), Q(program.parent_path())), 0) << log.Text();
        ASSERT_TRUE(terminal.Ran());
        EXPECT_EQ(terminal.Arguments().at(5), program.string());
        EXPECT_EQ(terminal.Folder(), program.parent_path().string());
        EXPECT_TRUE(fs::exists(program.parent_path() / "ran"));
        EXPECT_EQ(log.Text(), L"");
    }

    log.Clear();
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    fs::create_directories(folder / "empty");
    setenv("PATH", (folder / "empty").c_str(), 1);
    const int result = tools::LinuxProfile.runInConsole(Q(tooltest::MakeProgram(folder / "prog", 0)), Q(folder));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(log.Text(), L"No terminal found: x-terminal-emulator or xterm is needed to run the program.\n");
}

TEST(TerminalRun, ATerminalThatCannotStartIsExplained)
{
    // A terminal on PATH that is no program: the run says which and why.
    const fs::path folder = tooltest::FreshFolder();
    const fs::path terminal = folder / "bin" / "x-terminal-emulator";
    tooltest::WriteFile(terminal, "not a program\n");
    fs::permissions(terminal, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    setenv("PATH", (folder / "bin").c_str(), 1);
    testlog::LogCapture log;
    const int result = tools::LinuxProfile.runInConsole(Q(tooltest::MakeProgram(folder / "prog", 0)), Q(folder));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(log.Text(),
              L"Cannot open the terminal " + terminal.wstring() + L": The program is not a valid executable.\n");
}

TEST(ConsoleCommand, WindowsText)
{
    EXPECT_EQ(std::wstring(tools::WindowsConsoleCommand(L"C:\\work\\x64\\Debug\\hello.exe")),
              L"\"C:\\work\\x64\\Debug\\hello.exe\"  &&  pause ");
}

} // namespace

// The console run of this platform: the program runs in a new terminal
// window through a fixed script, in the current folder, with the pause only
// after exit code 0, and every path reaches it as an argument of its own.
#include "tools/ToolChainProfile.h"

#include "tools/FolderSwitch.h"

#include "FakeTerminal.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using tooltest::Q;

namespace {

namespace fs = std::filesystem;

// Casts each wide character to one byte, so the result is right only for text whose characters fit
// in one, such as a plain ASCII script. It lets the wide script constant be compared with the
// narrow arguments the fake terminal reports.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text)
        out += static_cast<char>(*text);
    return out;
}

TEST(TerminalRun, RunsTheProgramThroughTheFixedScript)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path program = tooltest::MakeProgram(folder / "app" / "hello", 0);

    // The current folder is set to the program's own before the run, and the check on the
    // terminal's folder further down relies on it.
    tools::FolderSwitch current(Q(program.parent_path()));
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program)), 0);

    const std::vector<std::string> arguments = terminal.Arguments();
    // Stops the test here on a wrong count, because the checks below index up to element 6.
    ASSERT_EQ(arguments.size(), 7u);
    EXPECT_EQ(arguments[0], "-e");
    EXPECT_EQ(arguments[1], "/bin/sh");
    EXPECT_EQ(arguments[2], "-c");
    EXPECT_EQ(arguments[3], Narrow(tools::LinuxRunScript));
    // After "sh -c script" the shell takes the next argument as $0, so this "sh" only fills that
    // place. The program's path becomes $1 and the exit-code file $2.
    EXPECT_EQ(arguments[4], "sh");
    EXPECT_EQ(arguments[5], program.string());
    EXPECT_FALSE(fs::exists(arguments[6])) << "the exit-code file is removed after the run";

    EXPECT_EQ(terminal.Folder(), program.parent_path().string());
    EXPECT_TRUE(fs::exists(program.parent_path() / "ran"));
    EXPECT_NE(terminal.Output().find("Press any key to continue . . ."), std::string::npos) << terminal.Output();
}

TEST(TerminalRun, PausesOnlyAfterSuccessAndAnswersTheExitCode)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");

    // The 3 shows that the program's own code comes back, not just a general failure value of 1.
    static const struct {
        int exitCode;
        bool pause;
    } rows[] = {{0, true}, {1, false}, {3, false}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        // The rows share one terminal, and each must be judged by its own output: the pause text
        // of row 0 would spoil rows 1 and 2.
        terminal.Reset();
        const fs::path program =
            tooltest::MakeProgram(folder / ("app" + std::to_string(i)) / "prog", rows[i].exitCode);
        EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program)), rows[i].exitCode) << "row " << i;
        EXPECT_EQ(terminal.Output().find("Press any key") != std::string::npos, rows[i].pause)
            << "row " << i << ": " << terminal.Output();
    }
}

TEST(TerminalRun, PathsReachTheShellAsArguments)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    // Holds blanks, a semicolon, both forms of command substitution, && and single quotes. Pasted
    // into the script's text, the shell would run the touch commands; as an argument it stays
    // plain data.
    const fs::path odd = folder / "a b;$(touch pwned)`touch pwned2`&&'x'" / "my prog";
    const fs::path program = tooltest::MakeProgram(odd, 0);

    // A stray touch would create its file in the current folder, so this must be the folder
    // searched for "pwned" and "pwned2" below.
    tools::FolderSwitch current(Q(folder));
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program)), 0);
    EXPECT_TRUE(fs::exists(odd.parent_path() / "ran"));
    EXPECT_EQ(terminal.Arguments().at(5), program.string());
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned2"));
}

TEST(TerminalRun, AMissingProgramFails)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    // Nothing creates this path. 127 is the shell's own code for a command it cannot find, and
    // being nonzero it must also skip the pause.
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(folder / "never-built")), 127);
    EXPECT_EQ(terminal.Output().find("Press any key"), std::string::npos);
}

TEST(TerminalRun, RunsAProgramWithAQuoteAndNeedsATerminal)
{
    const fs::path folder = tooltest::FreshFolder();
    testlog::LogCapture log;
    {
        tooltest::FakeTerminal terminal(folder / "terminal");
        // Unescaped, the folder is named say "hi\" with a backslash right before the closing
        // quote, which simple quoting would get wrong.
        const fs::path program = tooltest::MakeProgram(folder / "say \"hi\\\"" / "prog", 0);
        EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program)), 0) << log.Text();
        ASSERT_TRUE(terminal.Ran());
        EXPECT_EQ(terminal.Arguments().at(5), program.string());
        EXPECT_TRUE(fs::exists(program.parent_path() / "ran"));
        EXPECT_EQ(log.Text(), L"");
    }

    log.Clear();
    const char* path = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = path != nullptr ? path : "";
    fs::create_directories(folder / "empty");
    setenv("PATH", (folder / "empty").c_str(), 1);
    const int result = tools::LinuxProfile.runInConsole(Q(tooltest::MakeProgram(folder / "prog", 0)));
    setenv("PATH", saved.c_str(), 1);
    // A program's exit status on Linux lies between 0 and 255, so -1 cannot be mistaken for one.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(log.Text(), L"No terminal found: x-terminal-emulator or xterm is needed to run the program.\n");
}

TEST(TerminalRun, ATerminalThatCannotStartIsExplained)
{
    // A terminal on PATH that is no program: the run says which and why.
    const fs::path folder = tooltest::FreshFolder();
    const fs::path terminal = folder / "bin" / "x-terminal-emulator";
    tooltest::WriteFile(terminal, "not a program\n");
    // The execute permission lets the file pass as a command on PATH, so that the failure comes
    // from starting it and not from finding it.
    fs::permissions(terminal, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    setenv("PATH", (folder / "bin").c_str(), 1);
    testlog::LogCapture log;
    const int result = tools::LinuxProfile.runInConsole(Q(tooltest::MakeProgram(folder / "prog", 0)));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(log.Text(),
              L"Cannot open the terminal " + terminal.wstring() + L": The program is not a valid executable.\n");
}

TEST(ConsoleCommand, WindowsText)
{
    // In cmd, && runs pause only if the program returned 0. The doubled blanks and the trailing
    // one are part of the expected text.
    EXPECT_EQ(std::wstring(tools::WindowsConsoleCommand(L"C:\\work\\x64\\Debug\\hello.exe")),
              L"\"C:\\work\\x64\\Debug\\hello.exe\"  &&  pause ");
}

} // namespace

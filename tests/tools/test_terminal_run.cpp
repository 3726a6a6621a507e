// The console run of this platform: the program runs in a new terminal
// window through a fixed script, in its folder while the IDE's own current
// folder stays as it is, the exit code is shown and a key awaited after
// every run, and every path reaches the script as an argument of its own.
#include "tools/ToolChainProfile.h"

#include "tools/CommandText.h"
#include "tools/RunProgram.h"

#include "FakeTerminal.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

using quarn::core::QString;
using tooltest::Q;

namespace {

namespace fs = std::filesystem;

// Casts each character on its own, which is right only for text within ASCII.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text)
        out += static_cast<char>(*text);
    return out;
}

// Drops one newline at the end, so that a file holding a single path compares equal to that path.
std::string Line(const fs::path& file)
{
    std::string text = tooltest::ReadFile(file);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Gives an empty string when getcwd fails, for example because the path does not fit the buffer.
std::string CurrentFolder()
{
    char here[4096];
    return getcwd(here, sizeof here) != nullptr ? std::string(here) : std::string();
}

// What the console shows after a program that ended with the exit code.
std::string Ending(int exitCode)
{
    // The text opens with a newline, so the report is set off from the program's output, and it
    // ends without one, because the script waits on the line of the question.
    return "\nProcess ended with exit code " + std::to_string(exitCode) + ".\nPress any key to continue . . . ";
}

TEST(TerminalRun, RunsTheProgramThroughTheFixedScriptInItsFolder)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path program = tooltest::MakeProgram(folder / "app" / "hello", 0);

    // The return value is the program's own exit code, here the 0 that MakeProgram was given.
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), L"", Q(program.parent_path())), 0);

    const std::vector<std::string> arguments = terminal.Arguments();
    ASSERT_EQ(arguments.size(), 7u);
    EXPECT_EQ(arguments[0], "-e");
    EXPECT_EQ(arguments[1], "/bin/sh");
    EXPECT_EQ(arguments[2], "-c");
    // The script is compared whole, which proves that no path was pasted into it.
    EXPECT_EQ(arguments[3], Narrow(tools::LinuxRunScript));
    // With sh -c, the word after the script becomes $0. The program therefore arrives as $1 and
    // the exit-code file as $2.
    EXPECT_EQ(arguments[4], "sh");
    EXPECT_EQ(arguments[5], program.string());
    EXPECT_FALSE(fs::exists(arguments[6])) << "the exit-code file is removed after the run";

    EXPECT_EQ(terminal.Folder(), program.parent_path().string());
    // The folder is checked twice: above as the terminal saw it, here as the program itself
    // recorded it.
    EXPECT_EQ(Line(program.parent_path() / "folder"), program.parent_path().string());
    EXPECT_NE(terminal.Output().find(Ending(0)), std::string::npos) << terminal.Output();
}

// The program runs in its folder; the IDE's current folder, seen by the
// program while it runs, is the one it was before.
TEST(TerminalRun, TheIdesFolderStaysAsItIsWhileTheProgramRuns)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const std::string before = CurrentFolder();
    // The test process plays the IDE. Its id travels through the environment to the program, which
    // can then note this process's current folder while it runs.
    setenv("VANTREL_IDE_PID", std::to_string(getpid()).c_str(), 1);

    static const struct {
        const char* name;
        int exitCode;
    } rows[] = {{"a program that succeeds", 0}, {"a program that fails", 2}};
    for (const auto& row : rows) {
        const fs::path program = tooltest::MakeProgram(folder / row.name / "prog", row.exitCode);
        // A new capture for each row, so the exact comparison below also shows that a failing
        // program adds no line of its own.
        testlog::LogCapture log;
        EXPECT_EQ(tools::RunProgram(Q(program), Q(program.parent_path())), row.exitCode) << row.name;
        EXPECT_EQ(log.Text(), L"Running: " + program.wstring() + L"\n") << row.name;
        EXPECT_EQ(Line(program.parent_path() / "folder"), program.parent_path().string()) << row.name;
        // Catches a folder that is changed for the run and put back afterwards; the next check
        // catches one that stays changed.
        EXPECT_EQ(Line(program.parent_path() / "ide-folder"), before) << row.name;
        EXPECT_EQ(CurrentFolder(), before) << row.name;
    }
    // Removed again so that programs started by later tests do not see it.
    unsetenv("VANTREL_IDE_PID");
}

TEST(TerminalRun, ShowsTheExitCodeAndPausesAfterEveryRun)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");

    // 255 is the highest code that an exit status of eight bits can carry.
    static const int exitCodes[] = {0, 1, 3, 255};
    for (int exitCode : exitCodes) {
        terminal.Reset();
        const fs::path program = tooltest::MakeProgram(folder / ("app" + std::to_string(exitCode)) / "prog", exitCode);
        EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), L"", Q(program.parent_path())), exitCode)
            << "exit code " << exitCode;
        EXPECT_NE(terminal.Output().find(Ending(exitCode)), std::string::npos)
            << "exit code " << exitCode << ": " << terminal.Output();
    }
}

// The script itself, without a terminal: its input is a pipe, so the test
// sees it wait for the key before it ends with the program's exit code.
TEST(TerminalRun, TheScriptShowsTheExitCodeAndWaitsForAKey)
{
    const fs::path folder = tooltest::FreshFolder();
    const fs::path program = tooltest::MakeProgram(folder / "prog", 3);
    const fs::path status = folder / "status";
    // Empty before the start, so the code read from it later can only have been written during
    // this run.
    tooltest::WriteFile(status, "");

    HANDLE inputRead, inputWrite, outputRead, outputWrite;
    // The TRUE makes the pipe handles inheritable, which the child needs to use them as its
    // standard handles.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    ASSERT_TRUE(CreatePipe(&inputRead, &inputWrite, &inherit, 0));
    ASSERT_TRUE(CreatePipe(&outputRead, &outputWrite, &inherit, 0));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outputWrite;
    // Errors share the pipe with normal output, so a complaint from the shell would break the
    // exact comparisons below.
    startup.hStdError = outputWrite;
    // Each quoted piece stays one argument; the bare sh between them fills $0, as in the terminal
    // run.
    const QString command = QString(L"sh -c ") + tools::QuoteArgument(tools::LinuxRunScript) + L" sh " +
                            tools::QuoteArgument(Q(program)) + L" " + tools::QuoteArgument(Q(status));
    // CreateProcessW wants a command line it may write to, hence the copy.
    std::wstring line = static_cast<const wchar_t*>(command);
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessW(L"/bin/sh", line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info));
    CloseHandle(inputRead);
    // The test must give up its own copy of the write end. While that stayed open, ReadFile would
    // wait forever after the script had ended, instead of reporting the end of the pipe.
    CloseHandle(outputWrite);

    // Everything up to the question; a script that ends without asking
    // closes the pipe instead.
    const std::string question = "Press any key to continue . . . ";
    std::string shown;
    char buffer[256];
    DWORD read = 0;
    // Searches all text gathered so far, because the question may arrive split over two reads.
    while (shown.find(question) == std::string::npos && ReadFile(outputRead, buffer, sizeof buffer, &read, nullptr) &&
           read > 0)
        shown.append(buffer, read);
    EXPECT_EQ(shown, Ending(3));
    // The code is kept already, for a window closed without a key.
    EXPECT_EQ(tooltest::ReadFile(status), "3\n");
    // A timeout of 0 only looks: WAIT_TIMEOUT means the script is still running although the
    // program has ended.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "waits for the key";

    DWORD written = 0;
    // A single byte without a newline, so a script that waited for a whole line would not get past
    // this.
    ASSERT_TRUE(WriteFile(inputWrite, "k", 1, &written, nullptr));
    // The limit of 30 seconds turns a stuck script into a failed test instead of a hanging one.
    ASSERT_EQ(WaitForSingleObject(info.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 3u);
    while (ReadFile(outputRead, buffer, sizeof buffer, &read, nullptr) && read > 0)
        shown.append(buffer, read);
    // After the key only a newline follows, with no k in front of it.
    EXPECT_EQ(shown, Ending(3) + "\n") << "the key is not echoed";

    // Kept open until now, because closing it earlier would give the script an end of input where
    // it should be waiting for a key.
    CloseHandle(inputWrite);
    CloseHandle(outputRead);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

TEST(TerminalRun, PathsReachTheShellAsArguments)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    // The name holds a space, a semicolon, both forms of command substitution, && and single
    // quotes. If a shell parsed the path as text, one of the touch commands could run and leave
    // its file behind.
    const fs::path odd = folder / "a b;$(touch pwned)`touch pwned2`&&'x'" / "my prog";
    const fs::path program = tooltest::MakeProgram(odd, 0);

    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), L"", Q(odd.parent_path())), 0);
    EXPECT_TRUE(fs::exists(odd.parent_path() / "ran"));
    // Reading with at() makes a missing argument an exception instead of an invalid access.
    EXPECT_EQ(terminal.Arguments().at(5), program.string());
    EXPECT_EQ(terminal.Folder(), odd.parent_path().string());
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned2"));
    // A stray touch would write into the shell's current folder, which is the program's folder
    // during the run, so that place is checked too.
    EXPECT_FALSE(fs::exists(odd.parent_path() / "pwned"));
}

TEST(TerminalRun, AMissingProgramFailsAndTheConsoleSaysSo)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    // 127 is what a shell reports for a command it cannot find. The terminal did open, so this
    // comes back as an exit code and not as -1.
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(folder / "never-built"), L"", Q(folder)), 127);
    EXPECT_NE(terminal.Output().find(Ending(127)), std::string::npos) << terminal.Output();
}

TEST(TerminalRun, AMissingFolderIsExplained)
{
    const fs::path folder = tooltest::FreshFolder();
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path program = tooltest::MakeProgram(folder / "prog", 0);
    testlog::LogCapture log;
    // The program exists, so the folder is the only cause. -1 tells a run that never started from
    // one that ended with a code, and the terminal is not opened at all.
    EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), L"", Q(folder / "gone")), -1);
    EXPECT_FALSE(terminal.Ran());
    EXPECT_EQ(log.Text(), L"Cannot run the program in " + (folder / "gone").wstring() +
                              L": The directory name is invalid.\n");
}

TEST(TerminalRun, RunsAProgramWithAQuoteAndNeedsATerminal)
{
    const fs::path folder = tooltest::FreshFolder();
    testlog::LogCapture log;
    {
        // The inner block ends the fake terminal's life before the second half tries a run without
        // any terminal.
        tooltest::FakeTerminal terminal(folder / "terminal");
        // The folder is named say "hi\" with a backslash right before a quote, a pair that quoting
        // has to escape together to keep the path intact.
        const fs::path program = tooltest::MakeProgram(folder / "say \"hi\\\"" / "prog", 0);
        EXPECT_EQ(tools::LinuxProfile.runInConsole(Q(program), L"", Q(program.parent_path())), 0) << log.Text();
        ASSERT_TRUE(terminal.Ran());
        EXPECT_EQ(terminal.Arguments().at(5), program.string());
        EXPECT_EQ(terminal.Folder(), program.parent_path().string());
        EXPECT_TRUE(fs::exists(program.parent_path() / "ran"));
        EXPECT_EQ(log.Text(), L"");
    }

    log.Clear();
    const char* path = std::getenv("PATH");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = path != nullptr ? path : "";
    fs::create_directories(folder / "empty");
    // PATH now names one empty folder, so neither terminal can be found.
    setenv("PATH", (folder / "empty").c_str(), 1);
    const int result = tools::LinuxProfile.runInConsole(Q(tooltest::MakeProgram(folder / "prog", 0)), L"", Q(folder));
    // Restored before the checks, so the rest of the test program has its PATH back whatever they
    // find.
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
    // The execute permission lets the file pass as a command, while its content is neither a
    // binary nor a script with an interpreter line. The search therefore succeeds and the start
    // fails.
    fs::permissions(terminal, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    setenv("PATH", (folder / "bin").c_str(), 1);
    testlog::LogCapture log;
    const int result = tools::LinuxProfile.runInConsole(Q(tooltest::MakeProgram(folder / "prog", 0)), L"", Q(folder));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(log.Text(),
              L"Cannot open the terminal " + terminal.wstring() + L": The program is not a valid executable.\n");
}

// The interpreter keeps the program's exit code, shows it, pauses after
// every run and ends with the code; the outer quotes keep the inner ones.
TEST(ConsoleCommand, WindowsText)
{
    // The /v:on switch lets !errorlevel! be read when its turn comes; %errorlevel% would be
    // replaced while the line is parsed, before the program has run. The code is saved at once
    // because later commands may change errorlevel. No space stands before the & after set, as it
    // would become part of the value.
    EXPECT_EQ(std::wstring(tools::WindowsConsoleCommand(L"C:\\work\\x64\\Debug\\hello.exe")),
              L"cmd.exe /d /v:on /c \"\"C:\\work\\x64\\Debug\\hello.exe\" & set vantrel_exit=!errorlevel!& echo.& "
              L"echo Process ended with exit code !vantrel_exit!.& pause& exit !vantrel_exit!\"");
}

TEST(ConsoleCommand, WindowsRefusesWhatTheInterpreterWouldExpand)
{
    // One special character in each path: % expands variables, ! does so under /v:on, and ^
    // escapes the character after it.
    static const wchar_t* const paths[] = {L"C:\\100%\\a.exe", L"C:\\wow!\\a.exe", L"C:\\x^y\\a.exe"};
    for (const wchar_t* path : paths) {
        testlog::LogCapture log;
        EXPECT_EQ(tools::WindowsProfile.runInConsole(path, L"", L"C:\\"), -1) << Narrow(path);
        EXPECT_TRUE(log.Contains(L"Refused")) << Narrow(path) << ": " << log.Text();
    }
}

} // namespace

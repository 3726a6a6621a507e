// Child processes started from the fixture programs: their output, exit
// codes, arguments split by the Windows quoting rules, standard streams,
// folder and environment, and waiting for and ending them.
#include "kernel_test_support.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kernel_test;

namespace {

// Starts real child processes through CreateProcessW and compares what they write and how they end
// with fixed expectations. Tests that need a finished child go through RunProgram, which takes
// Options, feeds the input, drains both output pipes and hands back a RunResult. Tests that need a
// child still running use Echo, whose child lives until its input pipe is closed or it is ended
// from outside. Throughout, the parent closes its copy of a pipe's write end before reading to the
// end, because a pipe ends when its last writer is gone. Waits expected to succeed mostly get this
// limit in milliseconds, so a hang fails after 30 seconds.
constexpr DWORD patience = 30000;

// Reads until the pipe reports that its last writer is gone, which must be the reason the loop
// stops. The caller has to close its own copy of the write end first, or the last ReadFile blocks
// for good.
std::string ReadAll(HANDLE readEnd)
{
    std::string text;
    char buffer[4096];
    DWORD done = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &done, nullptr) && done > 0)
        text.append(buffer, done);
    EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
    return text;
}

// The error is meaningful when started is FALSE; the exit code and both texts are filled in for a
// child that did start and keep their defaults otherwise.
struct RunResult {
    BOOL started = FALSE;
    DWORD error = 0;
    DWORD exitCode = 0;
    std::string out;
    std::string err;
};

// Holds borrowed pointers: the strings behind folder and environment must outlive the run. Null
// for either lets the child take over the parent's.
struct Options {
    std::string input;
    LPCWSTR folder = nullptr;
    LPVOID environment = nullptr;
    DWORD flags = 0;
};

// Runs a program to its end with its three standard streams on pipes.
RunResult RunProgram(LPCWSTR application, std::wstring commandLine, const Options& options = {})
{
    // The third field makes the pipe handles inheritable.
    SECURITY_ATTRIBUTES inherit = {24, nullptr, TRUE};
    HANDLE inRead, inWrite, outRead, outWrite, errRead, errWrite;
    EXPECT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 16384));
    EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 16384));
    EXPECT_TRUE(CreatePipe(&errRead, &errWrite, &inherit, 16384));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.hStdInput = inRead;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION info = {};
    RunResult run;
    // CreateProcessW takes a writable command line, which is why the string is passed in by value
    // and handed over through data().
    run.started = CreateProcessW(application, commandLine.empty() ? nullptr : commandLine.data(), nullptr, nullptr,
                                 TRUE, options.flags, options.environment, options.folder, &startup, &info);
    // Read before the CloseHandle calls, which could replace the error.
    run.error = GetLastError();
    // The child has its own copies by now. If ours stayed open, the output pipes would still have
    // a writer and ReadAll would not see their end.
    CloseHandle(inRead);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (run.started) {
        DWORD done = 0;
        // The input is written whole before any output is read, so it must be small enough for the
        // pipes to hold. The longest one used here has 28 bytes.
        if (!options.input.empty()) {
            EXPECT_TRUE(WriteFile(inWrite, options.input.data(), static_cast<DWORD>(options.input.size()), &done,
                                  nullptr));
        }
        // Gives the child the end of its input; a program that reads to the end, like the echo
        // fixture, would otherwise wait forever.
        CloseHandle(inWrite);
        // Both outputs are drained at the same time: a child blocked on a full error pipe would
        // never close its standard output. The two threads write different members of run, and the
        // join comes before anyone reads err.
        std::thread errors([&] { run.err = ReadAll(errRead); });
        run.out = ReadAll(outRead);
        errors.join();
        EXPECT_EQ(WaitForSingleObject(info.hProcess, patience), WAIT_OBJECT_0);
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &run.exitCode));
        // The handle of the child's main thread must report the same code as the process.
        DWORD threadCode = 0;
        EXPECT_TRUE(GetExitCodeThread(info.hThread, &threadCode));
        EXPECT_EQ(threadCode, run.exitCode);
        EXPECT_TRUE(CloseHandle(info.hThread));
        EXPECT_TRUE(CloseHandle(info.hProcess));
    } else {
        CloseHandle(inWrite);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
}

// The path serves as application name and again as first word of the command line. Arguments
// follow after one space exactly as given, so quoting is up to the caller.
RunResult RunFixture(const char* path, const std::wstring& arguments = L"", const Options& options = {})
{
    const std::wstring application = W(path);
    return RunProgram(application.c_str(), application + (arguments.empty() ? L"" : L" " + arguments), options);
}

// A word counts once its closing zero is seen; text after the last zero is dropped. Two zeros in a
// row give an empty word, which is how an empty argument shows: "prog", zero, zero becomes
// {"prog", ""}.
std::vector<std::string> SplitAtZeros(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    return words;
}

// What the write10000 fixture writes: 100 lines of 99 letters each.
std::string TenThousandBytes()
{
    std::string text;
    for (int line = 0; line < 100; ++line)
        text += std::string(99, static_cast<char>('A' + line % 26)) + "\n";
    return text;
}

TEST(Process, EachStreamAndTheExitCodeReachTheParent)
{
    // Input the echo fixture sends back as it came: several bytes to a
    // character, split nowhere.
    const std::string utf8 = "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80\nsecond line\n";
    // The 10000-byte row is longer than ReadAll's 4096-byte buffer, so it takes at least three
    // reads and shows that the pieces are joined in order.
    const struct {
        const char* name;
        const char* fixture;
        std::string input;
        std::string out;
        std::string err;
        DWORD exitCode;
    } rows[] = {
        {"nothing written", VANTREL_FIXTURE_SILENT, "", "", "", 0},
        {"10000 bytes at once", VANTREL_FIXTURE_WRITE10000, "", TenThousandBytes(), "", 0},
        {"exit code 3", VANTREL_FIXTURE_EXIT3, "", "", "", 3},
        {"standard error on its own stream", VANTREL_FIXTURE_STDERR, "", "", "fixture: error on stderr\n", 1},
        {"input back as complete UTF-8", VANTREL_FIXTURE_ECHO, utf8, utf8, "", 0},
    };
    for (const auto& row : rows) {
        Options options;
        options.input = row.input;
        const RunResult run = RunFixture(row.fixture, L"", options);
        ASSERT_TRUE(run.started) << row.name;
        EXPECT_EQ(run.out, row.out) << row.name;
        EXPECT_EQ(run.err, row.err) << row.name;
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
    }
}

// One pipe for everything, polled while the tool runs: its read end is the
// tool's input, its write end the tool's output and errors; every 100 ms the
// parent peeks one byte and then reads what is there, in chunks of at most
// 4095 bytes, once more after the end.
TEST(Process, PolledSinglePipeLosesNothing)
{
    SECURITY_ATTRIBUTES inherit = {24, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    // 0x4000 is 16384 bytes, room for the whole 10000, so the child can finish even if the parent
    // reads nothing before it ends.
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0x4000));
    STARTUPINFOW startup = {};
    startup.cb = 104;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.hStdInput = readEnd;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    const std::wstring application = W(VANTREL_FIXTURE_WRITE10000);
    std::wstring line = application + L" ";
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &info));
    std::string all;
    std::vector<size_t> chunks;
    DWORD wait;
    do {
        // The wait comes before the draining, and its result is checked after it. Output written
        // between the last drain and the child's end is therefore still picked up in the final
        // round.
        wait = WaitForSingleObject(info.hProcess, 100);
        for (;;) {
            char scratch;
            DWORD peeked = 0, available = 0;
            PeekNamedPipe(readEnd, &scratch, 1, &peeked, &available, nullptr);
            // The parent keeps the write end open here, so reading an empty pipe would block
            // instead of reporting its end. ReadFile is called only when the peek found bytes.
            if (available == 0)
                break;
            char buffer[4096];
            DWORD done = 0;
            if (!ReadFile(readEnd, buffer, 4095, &done, nullptr) || done == 0)
                break;
            chunks.push_back(done);
            all.append(buffer, done);
        }
    } while (wait != WAIT_OBJECT_0);
    // Starts at a value the fixture should not give, so a zero below must have come from the call.
    DWORD code = 1;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(all.size(), 10000u);
    for (size_t chunk : chunks)
        EXPECT_LE(chunk, 4095u);
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

// The failure has to come from CreateProcessW itself, with the matching error, and not as the exit
// code of a child that started and then could not run the program.
TEST(Process, MissingOrUnrunnableProgramsFailAtOnce)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/notes.txt", "not a program");
    // Runnable by their permissions, but the start itself fails.
    WriteText(folder + "/garbage", "\x01\x02 not a program");
    WriteText(folder + "/script", "#!/nonexistent/interpreter\n");
    // These two get the execute permission; notes.txt is left without it, which is what its
    // ERROR_ACCESS_DENIED row depends on.
    chmod((folder + "/garbage").c_str(), 0755);
    chmod((folder + "/script").c_str(), 0755);
    struct Row {
        const char* name;
        std::string program;
        DWORD error;
    };
    // The first two rows differ in which part of the path is absent: the last name gives
    // ERROR_FILE_NOT_FOUND, a folder before it ERROR_PATH_NOT_FOUND. In the last row the script
    // exists, but the interpreter it names does not.
    const Row rows[] = {
        {"missing file", folder + "/none", ERROR_FILE_NOT_FOUND},
        {"missing folder", folder + "/none/tool", ERROR_PATH_NOT_FOUND},
        {"not executable", folder + "/notes.txt", ERROR_ACCESS_DENIED},
        {"a folder", folder, ERROR_ACCESS_DENIED},
        {"no program format", folder + "/garbage", ERROR_BAD_EXE_FORMAT},
        {"missing interpreter", folder + "/script", ERROR_FILE_NOT_FOUND},
    };
    for (const Row& row : rows) {
        const std::wstring program = W(row.program);
        const RunResult run = RunProgram(program.c_str(), program + L" -c x.cpp");
        EXPECT_FALSE(run.started) << row.name;
        EXPECT_EQ(run.error, row.error) << row.name;
    }
    // With no application name the first word of the command line is the program to look up, and a
    // failed search reports a missing file.
    const RunResult unknown = RunProgram(nullptr, L"vantrel-no-such-tool --version");
    EXPECT_FALSE(unknown.started);
    EXPECT_EQ(unknown.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// One command line tail and the words the child must see. The input is wide text and the expected
// words are UTF-8, so the last row also checks the conversion.
struct Quoting {
    const wchar_t* arguments;
    std::vector<std::string> argv; // after argv[0]
};

// The Windows rules, as the child receives them.
const Quoting quotings[] = {
    {L"a b", {"a", "b"}},
    {L"  a \t b  ", {"a", "b"}},
    {L"\"a b\" c", {"a b", "c"}},
    {L"a\\b c\\\\d", {"a\\b", "c\\\\d"}},        // backslashes alone are plain
    {L"a\\\"b", {"a\"b"}},                       // \" is a quote
    {L"a\\\\\"b c\"", {"a\\b c"}},               // \\" is a backslash and a quote mark
    {L"a\\\\\\\"b", {"a\\\"b"}},                 // \\\" is a backslash and a quote
    {L"\"a\"\"b\"", {"a\"b"}},                   // "" inside quotes is a quote
    {L"\"\"", {""}},                             // an empty argument
    {L"\"a b\\\\\"", {"a b\\"}},                 // a folder ending in a backslash, quoted
    {L"a\"b c\"d", {"ab cd"}},                   // quotes inside a word
    {L"\"unterminated text", {"unterminated text"}},
    {L"\u00e9t\u00e9 \u20ac", {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}},
};

TEST(Process, ArgumentsFollowTheWindowsQuotingRules)
{
    const std::wstring application = W(VANTREL_FIXTURE_ARGS);
    for (const Quoting& row : quotings) {
        // The first word is deliberately not the program's path: the child must get "prog" as
        // argv[0] while the application name decides what runs.
        const RunResult run = RunProgram(application.c_str(), std::wstring(L"prog ") + row.arguments);
        ASSERT_TRUE(run.started) << U8(row.arguments);
        std::vector<std::string> expected{"prog"};
        expected.insert(expected.end(), row.argv.begin(), row.argv.end());
        EXPECT_EQ(SplitAtZeros(run.out), expected) << U8(row.arguments);
    }
}

TEST(Process, QuotedProgramNameAndProgramFromThePath)
{
    // The space in the folder name is what makes the quoted and the unquoted form below different
    // cases.
    const std::string folder = NewFolder() + "/with space";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(VANTREL_FIXTURE_ARGS, folder + "/args");
    const std::wstring program = W(folder + "/args");

    RunResult run = RunProgram(program.c_str(), L"\"" + program + L"\" x");
    ASSERT_TRUE(run.started);
    // The quotes around the program name are removed before it becomes argv[0].
    EXPECT_EQ(SplitAtZeros(run.out), (std::vector<std::string>{folder + "/args", "x"}));

    // Not quoted, but the same as the application name: the child still gets
    // the whole path as its first argument.
    run = RunProgram(program.c_str(), program + L" x \"y z\"");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(SplitAtZeros(run.out), (std::vector<std::string>{folder + "/args", "x", "y z"}));

    // Without an application name the first word is looked up on the PATH.
    run = RunProgram(nullptr, L"sh -c \"exit 4\"");
    ASSERT_TRUE(run.started);
    // Proves that "exit 4" arrived as one argument. Split in two, sh would run a bare exit with 4
    // as its $0 and end with 0.
    EXPECT_EQ(run.exitCode, 4u);
}

TEST(Process, OnlyTheStandardStreamsAreInherited)
{
    // A descriptor of the parent that is not close-on-exec, and handles of
    // our own: none of them reaches the child.
    const std::string folder = NewFolder();
    const int leaky = open((folder + "/leak").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(leaky, 0);
    HANDLE file = CreateFileW(W(folder + "/own").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    HANDLE readEnd, writeEnd;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));

    const RunResult run = RunFixture(VANTREL_FIXTURE_FDS);
    ASSERT_TRUE(run.started);
    // RunProgram's own pipes were created inheritable, and even their parent ends must be absent
    // here. A child holding the write end of its own input would never see that input end.
    EXPECT_EQ(run.out, "0\n1\n2\n");

    close(leaky);
    CloseHandle(file);
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
}

TEST(Process, FolderAndEnvironment)
{
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    const std::string folder = NewFolder();
    Options options;
    // Kept in a named variable because options.folder points into it, and options is used again
    // for the relative program name below.
    const std::wstring wideFolder = W(folder);
    options.folder = wideFolder.c_str();
    // Set before the start, since a child with no environment block of its own gets the parent's
    // variables as they are then.
    setenv("VANTREL_PROCESS_TEST", "inherited", 1);
    RunResult run = RunFixture(VANTREL_FIXTURE_CWD, L"VANTREL_PROCESS_TEST", options);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.out, folder + "\ninherited");
    unsetenv("VANTREL_PROCESS_TEST");

    // The child's folder is its own: ours stays, and an odd name works too.
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_EQ(std::string(after), std::string(before));
    const std::string odd = folder + "/a b \xC3\xA9 $x";
    std::filesystem::create_directories(odd);
    const std::wstring wideOdd = W(odd);
    Options oddFolder;
    oddFolder.folder = wideOdd.c_str();
    run = RunFixture(VANTREL_FIXTURE_CWD, L"", oddFolder);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.out, odd + "\n");

    // A relative program name is found from our folder, not the child's.
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // Worked out from the parent's folder, while options still sends the child to another one. A
    // lookup made after changing to that folder would miss the program.
    const std::string relative = std::filesystem::relative(VANTREL_FIXTURE_CWD, here).string();
    run = RunProgram(W(relative).c_str(), L"cwd", options);
    EXPECT_TRUE(run.started) << relative;

    // The zeros are added one by one because a wide literal would be cut at its first zero. The
    // last entry's zero is followed by one more that ends the block.
    const std::wstring block = std::wstring(L"ONLY=\u00e9") + L'\0' + L"OTHER=1" + L'\0' + L'\0';
    Options environment;
    environment.environment = const_cast<wchar_t*>(block.data());
    // Tells CreateProcessW that the block holds wide characters and not bytes.
    environment.flags = CREATE_UNICODE_ENVIRONMENT;
    run = RunFixture(VANTREL_FIXTURE_CWD, L"ONLY", environment);
    ASSERT_TRUE(run.started);
    // Only the tail is compared: the newline after the folder, then the variable's value turned
    // into UTF-8.
    EXPECT_TRUE(run.out.ends_with("\n\xC3\xA9")) << run.out;

    // A folder that is missing, or is a file, fails the start cleanly.
    WriteText(folder + "/file", "");
    // Covers a missing folder, a plain file and a missing parent. They share ERROR_DIRECTORY,
    // unlike a bad program path, where a missing file and a missing folder are told apart.
    static const char* const badFolders[] = {"/none", "/file", "/none/deeper"};
    for (const char* bad : badFolders) {
        const std::wstring missing = W(folder + bad);
        Options badFolder;
        badFolder.folder = missing.c_str();
        run = RunFixture(VANTREL_FIXTURE_CWD, L"", badFolder);
        EXPECT_FALSE(run.started) << bad;
        EXPECT_EQ(run.error, static_cast<DWORD>(ERROR_DIRECTORY)) << bad;
    }
}

// Starts the echo fixture with its input on a pipe we keep.
struct Echo {
    // The parent's write end. The child reads until this is closed, so holding it keeps the child
    // running.
    HANDLE input = nullptr;
    PROCESS_INFORMATION info = {};

    bool Start()
    {
        HANDLE inputRead;
        // Created without inheritance: the read end reaches the child through hStdInput, and the
        // write end must not, or closing ours would not end the child's input.
        if (!CreatePipe(&inputRead, &input, nullptr, 0))
            return false;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inputRead; // output and errors go nowhere
        std::wstring line = W(VANTREL_FIXTURE_ECHO);
        const BOOL started = CreateProcessW(line.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                            &startup, &info);
        // Closed whether or not the start worked; a started child has its own copy.
        CloseHandle(inputRead);
        return started != FALSE;
    }
    // Closing the input also lets a running child finish, but nothing here waits for it. A test
    // that closed the input earlier sets it to null, so the same handle is not closed twice.
    void Close()
    {
        CloseHandle(input);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
};

TEST(Process, WaitsWithTimeOutsUntilTheChildEnds)
{
    Echo echo;
    ASSERT_TRUE(echo.Start());
    EXPECT_EQ(WaitForInputIdle(echo.info.hProcess, 1000), 0u);
    // The child is blocked on its empty input, so a short wait has to run out.
    EXPECT_EQ(WaitForSingleObject(echo.info.hProcess, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(echo.info.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // The thread handle follows the process: not signalled while the child runs, and signalled
    // without further waiting once the process has ended.
    EXPECT_EQ(WaitForSingleObject(echo.info.hThread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(echo.input); // the end of its input ends it
    echo.input = nullptr;
    EXPECT_EQ(WaitForSingleObject(echo.info.hProcess, patience), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(echo.info.hThread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(echo.info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    echo.Close();
}

TEST(Process, TerminateSetsTheExitCode)
{
    Echo echo;
    ASSERT_TRUE(echo.Start());
    EXPECT_TRUE(TerminateProcess(echo.info.hProcess, 7));
    // Ending a process need not be complete when TerminateProcess returns, so the exit code is
    // read after the wait.
    EXPECT_EQ(WaitForSingleObject(echo.info.hProcess, patience), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(echo.info.hProcess, &code));
    EXPECT_EQ(code, 7u);
    // A process that has already ended cannot be ended again; the second call fails instead of
    // pretending to work.
    EXPECT_FALSE(TerminateProcess(echo.info.hProcess, 8));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    echo.Close();
}

TEST(Process, KilledBySignalGives128PlusTheSignal)
{
    Echo echo;
    ASSERT_TRUE(echo.Start());
    // Sent directly with kill and not through TerminateProcess, which also shows that dwProcessId
    // is the system's own process number.
    ASSERT_EQ(kill(static_cast<pid_t>(echo.info.dwProcessId), SIGTERM), 0);
    EXPECT_EQ(WaitForSingleObject(echo.info.hProcess, patience), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(echo.info.hProcess, &code));
    // SIGTERM is 15, so the expected code is 143, the value a shell reports too.
    EXPECT_EQ(code, 128u + SIGTERM);
    echo.Close();
}

TEST(Process, ClosingTheHandlesEarlyLeavesNoZombie)
{
    Echo echo;
    ASSERT_TRUE(echo.Start());
    const auto pid = static_cast<pid_t>(echo.info.dwProcessId);
    echo.Close(); // input closed too: the child ends by itself
    // Signal 0 only asks whether the number exists, and a zombie still counts. The loop therefore
    // ends when the child has been reaped, not merely when it has ended; 3000 rounds of 10 ms
    // allow about 30 seconds.
    for (int i = 0; i < 3000 && kill(pid, 0) == 0; ++i)
        Sleep(10);
    EXPECT_NE(kill(pid, 0), 0);
}

// Runs eight children one after another and returns the number that went wrong as the thread's
// exit code, where the test below picks it up.
DWORD WINAPI RunManyTools(LPVOID)
{
    DWORD failures = 0;
    for (int i = 0; i < 8; ++i) {
        std::wstring line = W(VANTREL_FIXTURE_EXIT3);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        if (!CreateProcessW(line.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
            ++failures;
            continue;
        }
        // Zero is not the expected 3, so if reading the exit code fails, that counts as a failure
        // as well.
        DWORD code = 0;
        // Waits in steps of 1 ms on purpose of the loop, so a child is polled repeatedly while
        // other threads start and wait for theirs.
        while (WaitForSingleObject(info.hProcess, 1) == WAIT_TIMEOUT) {
        }
        GetExitCodeProcess(info.hProcess, &code);
        if (code != 3)
            ++failures;
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    return failures;
}

TEST(Process, ManyChildrenFromSeveralThreads)
{
    std::vector<HANDLE> threads;
    for (int i = 0; i < 6; ++i)
        threads.push_back(CreateThread(nullptr, 0, RunManyTools, nullptr, 0, nullptr));
    // Six threads with eight children each, 48 starts in all, share this limit of two minutes.
    EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, 120000),
              WAIT_OBJECT_0);
    for (HANDLE thread : threads) {
        // Starts at 1 so that a failed GetExitCodeThread does not pass for a clean run.
        DWORD failures = 1;
        GetExitCodeThread(thread, &failures);
        EXPECT_EQ(failures, 0u);
        CloseHandle(thread);
    }
}

TEST(Process, InputFromAFileAndNullHandles)
{
    const std::string path = NewFolder() + "/input.txt";
    WriteText(path, "from a file\n");
    HANDLE input = CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE outRead, outWrite;
    ASSERT_TRUE(CreatePipe(&outRead, &outWrite, nullptr, 0));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // An ordinary file handle stands where the other tests use a pipe; the error stream is left
    // null.
    startup.hStdInput = input;
    startup.hStdOutput = outWrite;
    std::wstring line = W(VANTREL_FIXTURE_ECHO);
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessW(line.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info));
    // Must come before ReadAll, which waits until no writer is left.
    CloseHandle(outWrite);
    CloseHandle(input);
    EXPECT_EQ(ReadAll(outRead), "from a file\n");
    EXPECT_EQ(WaitForSingleObject(info.hProcess, patience), WAIT_OBJECT_0);
    CloseHandle(outRead);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);

    // Null handles read and write nothing: the echo ends at once.
    STARTUPINFOW nothing = {};
    nothing.cb = sizeof nothing;
    // The flag with three null handles asks for no streams at all, which differs from leaving the
    // flag out.
    nothing.dwFlags = STARTF_USESTDHANDLES;
    ASSERT_TRUE(CreateProcessW(line.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &nothing, &info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, patience), WAIT_OBJECT_0);
    DWORD code = 1;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

TEST(Process, WaitForSeveralChildren)
{
    Echo first, second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    // The order matters: the index of a signalled handle is added to WAIT_OBJECT_0, so the second
    // child answers as + 1.
    HANDLE both[2] = {first.info.hProcess, second.info.hProcess};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    TerminateProcess(second.info.hProcess, 2);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, patience), WAIT_OBJECT_0 + 1);
    CloseHandle(first.input);
    first.input = nullptr;
    // Waiting for both works although the second ended earlier, because the handle of an ended
    // process stays signalled.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, patience), WAIT_OBJECT_0);
    first.Close();
    second.Close();
}

} // namespace

// A grandchild (as a debugger's debuggee is) ends with the process.
TEST(Process, TerminateEndsWhatTheProcessStarted)
{
    SECURITY_ATTRIBUTES inherit = {24, nullptr, TRUE};
    HANDLE outRead, outWrite;
    ASSERT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 16384));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outWrite;
    startup.hStdError = outWrite;
    PROCESS_INFORMATION info = {};
    // The shell starts sleep in the background, prints its process number with $! and then waits,
    // so shell and grandchild are both running when the number arrives.
    std::wstring commandLine = L"/bin/sh -c \"sleep 60 & echo $!; wait\"";
    ASSERT_TRUE(CreateProcessW(L"/bin/sh", commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &info));
    CloseHandle(outWrite);
    std::string line;
    char ch = 0;
    DWORD done = 0;
    // Read one byte at a time up to the newline. Reading to the end would hang, as sleep holds the
    // same output open for its 60 seconds.
    while (ReadFile(outRead, &ch, 1, &done, nullptr) && done == 1 && ch != '\n')
        line += ch;
    const pid_t grandchild = static_cast<pid_t>(std::stol(line));
    ASSERT_GT(grandchild, 0);

    EXPECT_TRUE(TerminateProcess(info.hProcess, 0));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, patience), WAIT_OBJECT_0);
    // Gone, or a zombie waiting for a parent that reaps it.
    bool ended = false;
    // At most 300 rounds of 10 ms, about 3 seconds. That is far less than the 60 seconds of sleep,
    // so its natural end cannot make the test pass.
    for (int i = 0; i < 300 && !ended; ++i) {
        std::ifstream stat("/proc/" + std::to_string(grandchild) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The program name stands in parentheses and may contain some itself, so the last one is
        // searched for. In "123 (sleep) Z 1" the state is two places after it; an empty text means
        // the entry is gone.
        const size_t close = text.rfind(')');
        ended = text.empty() || (close != std::string::npos && text.compare(close + 2, 1, "Z") == 0);
        if (!ended)
            Sleep(10);
    }
    EXPECT_TRUE(ended) << "pid " << grandchild;
    CloseHandle(outRead);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

// OpenProcess only tells whether a process of that number runs; such a
// handle can neither be waited for nor end the process.
TEST(Process, OpenProcessTellsWhetherAProcessRuns)
{
    HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
    ASSERT_NE(self, nullptr);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(self, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_FALSE(TerminateProcess(self, 1));
    EXPECT_EQ(WaitForSingleObject(self, 0), WAIT_FAILED);
    EXPECT_TRUE(CloseHandle(self));

    Echo echo;
    ASSERT_TRUE(echo.Start());
    const DWORD pid = echo.info.dwProcessId;
    // A second handle for the same child, opened by number. It has to notice the child's end even
    // though the handles from the start are closed first.
    HANDLE child = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(GetExitCodeProcess(child, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(TerminateProcess(echo.info.hProcess, 7));
    EXPECT_EQ(WaitForSingleObject(echo.info.hProcess, patience), WAIT_OBJECT_0);
    echo.Close();
    // Once reaped, which follows the end at once, its number names nothing.
    bool gone = false;
    // Polled for about 5 seconds, because the number stays in use for a moment between the child's
    // end and its reaping.
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = !GetExitCodeProcess(child, &code);
        if (!gone)
            Sleep(10);
    }
    EXPECT_TRUE(gone);
    CloseHandle(child);
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // As a pid_t the last value is -1. For kill, 0 and -1 mean groups of processes and not a
    // single one, so neither may be taken for a running process; 0x7FFFFFFF is the largest
    // positive number.
    static const DWORD noProcess[] = {0, 0x7FFFFFFF, 0xFFFFFFFF};
    for (DWORD number : noProcess) {
        EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, number), nullptr) << number;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << number;
    }
}

// A real debugger session through lldb's adapter on a program of two files:
// breakpoints (plain, conditional, counted), stepping across the files,
// locals and their members, a crash, stopping and an adapter that dies.
// The program runs without a terminal here (its input and output are
// /dev/null); the terminal is the IDE's, checked under the display.
#include "tools/debug/DebuggerSession.h"

#include "tools/CommandText.h"
#include "tools/Config.h"
#include "tools/DiscoverToolChain.h"

#include "../LogCapture.h"
#include "../ToolTestFiles.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <unistd.h>

using quarn::core::QObArray;
using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// The tests name these lines by number, so an added or removed line shifts their breakpoints. The
// loop adds 0, 2, 4, 6 and 8, giving the 20 that the exit code checks. The pointer is volatile so
// that the compiler cannot take it for a known null and drop the faulting store.
const char MainSource[] = "#include <cstdio>\n"                               // 1
                          "#include <cstdlib>\n"                              // 2
                          "int Twice(int x); int Count();\n"                  // 3
                          "struct Point { int x; int y; };\n"                 // 4
                          "int main() {\n"                                    // 5
                          "    Point point = {3, 4};\n"                       // 6
                          "    int total = 0;\n"                              // 7
                          "    for (int i = 0; i < 5; ++i)\n"                 // 8
                          "        total += Twice(i);\n"                      // 9
                          "    std::printf(\"total %d\\n\", total);\n"        // 10
                          "    if (std::getenv(\"FIXTURE_CRASH\")) {\n"      // 11
                          "        int* volatile nowhere = nullptr;\n"        // 12
                          "        *nowhere = point.x;\n"                     // 13
                          "    }\n"                                           // 14
                          "    return total == 20 && Count() == 10 ? 0 : 1;\n" // 15
                          "}\n";
const char HelperSource[] = "int Twice(int x)\n"      // 1
                            "{\n"                     // 2
                            "    int doubled = x * 2;\n" // 3
                            "    return doubled;\n"   // 4
                            "}\n"                     // 5
                            "#include <string>\n"     // 6
                            "#include <vector>\n"     // 7
                            "int Count()\n"           // 8
                            "{\n"                     // 9
                            "    std::string name = \"fixture\";\n"        // 10
                            "    std::vector<int> list = {1, 2, 3};\n"     // 11
                            "    return static_cast<int>(name.size() + list.size());\n" // 12
                            "}\n";

struct DebugConfig : tools::Config {
    DebugConfig() { id = 0; }
};

// Starts the launcher with no window, every stream on /dev/null.
HANDLE StartHidden(const std::vector<QString>& command, const QString& folder, QString& error)
{
    QString line;
    for (const QString& argument : command)
        line += tools::QuoteArgument(argument) + L" ";
    // The handle must be inheritable, and CreateProcessW below must be told to inherit handles, or
    // the child could not use it as its standard streams.
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nothing = CreateFileW(L"/dev/null", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing;
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command line it is given, so it gets a writable copy
    // instead of the text itself.
    const BOOL started = CreateProcessW(command[0], tools::Writable(line).data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, folder, &startup, &info);
    // The child holds its own inherited handle by now, so this one is closed whether or not the
    // start succeeded.
    CloseHandle(nothing);
    if (!started) {
        error = L"cannot start the launcher";
        return nullptr;
    }
    CloseHandle(info.hThread);
    // The process handle is handed over open; a failed start answers nullptr with `error` filled
    // instead.
    return info.hProcess;
}

// Everything the session reported, for the test thread to wait on.
class Recorder : public tools::IDebugEvents {
public:
    void OnOutput(const QString& line) override { Add([&] { output += W(line) + L"\n"; }); }
    void OnStopped(const tools::DebugStop& stop) override
    {
        Add([&] {
            stops.push_back(stop);
            stopped = true;
        });
    }
    void OnRunning() override { Add([&] { stopped = false; }); }
    void OnLocals(long long frameId, const std::vector<tools::DebugVariable>& variables) override
    {
        Add([&] { locals[frameId] = variables; });
    }
    void OnChildren(long long reference, const std::vector<tools::DebugVariable>& list) override
    {
        Add([&] { children[reference] = list; });
    }
    void OnEvaluated(int tag, const QString&, bool ok, const tools::DebugVariable& result) override
    {
        // A failed evaluation is stored too, so a waiting test wakes at once, and its prefix keeps
        // it from passing for a value.
        Add([&] { evaluated[tag] = ok ? W(result.value) : L"error: " + W(result.value); });
    }
    void OnEnded(const QString& message) override
    {
        Add([&] {
            ended = true;
            endMessage = W(message);
        });
    }

    // Waits until the condition holds (checked under the lock); false after
    // a minute.
    bool WaitFor(const std::function<bool()>& condition)
    {
        // The lock is held while the condition runs, so a condition reads the fields directly and
        // must not take the lock itself. It is released on return, so a test that then reads the
        // fields takes it again.
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::seconds(60), condition);
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<tools::DebugStop> stops;
    bool stopped = false;
    std::map<long long, std::vector<tools::DebugVariable>> locals;
    std::map<long long, std::vector<tools::DebugVariable>> children;
    std::map<int, std::wstring> evaluated;
    std::wstring output;
    bool ended = false;
    std::wstring endMessage;

private:
    // Every report goes through here: the change is made under the lock, and the waiters are woken
    // after it is released, so that they need not block on it again.
    void Add(const std::function<void()>& change)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            change();
        }
        changed.notify_all();
    }
};

std::wstring ValueOf(const std::vector<tools::DebugVariable>& list, const wchar_t* name)
{
    for (const tools::DebugVariable& variable : list)
        if (W(variable.name) == name)
            return W(variable.value);
    // A missing variable gives a text of its own, so a comparison with an expected value fails and
    // shows why.
    return L"(none)";
}

// A name that is not in the list and a variable whose reference is 0 give the same answer, so one
// check against 0 covers both.
long long ReferenceOf(const std::vector<tools::DebugVariable>& list, const wchar_t* name)
{
    for (const tools::DebugVariable& variable : list)
        if (W(variable.name) == name)
            return variable.reference;
    return 0;
}

// Processes still running the program.
int ProgramsRunning(const fs::path& exe)
{
    int count = 0;
    std::error_code ignored;
    // Each process's `exe` link names the file it runs. Entries that are no process, processes
    // that have just ended and links that may not be read fail and are passed over. The link holds
    // the resolved path, so `exe` must have no symbolic link in it to match.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ignored)) {
        std::error_code failed;
        const fs::path target = fs::read_symlink(entry.path() / "exe", failed);
        if (!failed && target == exe)
            ++count;
    }
    return count;
}

// SetUp builds the two-file program afresh for each test; a test then launches it, waits for stops
// by number and looks at the frames. The session is made with a reference to `events`, so `events`
// is declared first and outlives it.
class DebuggerSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The program inherits this process's environment, so a value left by another test would
        // make it crash here as well.
        unsetenv("FIXTURE_CRASH");
        ASSERT_TRUE(tools::DiscoverToolChain(toolchains));
        toolchains.chains[0]->SetConfiguration(DebugConfig(), L"", L"");
        ASSERT_TRUE(tools::FindDebugAdapter(toolchains.chains[0]->lldbPath, adapter)) << "no lldb adapter";
        folder = tooltest::FreshFolder();
        exe = folder / "fixture";
        tooltest::WriteFile(folder / "main.cpp", MainSource);
        tooltest::WriteFile(folder / "helper.cpp", HelperSource);
        // Catches the build's output for the failure messages below. It has to exist before the
        // first Compile.
        testlog::LogCapture build;
        QObArray<QString> objects;
        for (const char* source : {"main.cpp", "helper.cpp"}) {
            QString object;
            ASSERT_TRUE(toolchains.chains[0]->Compile(Q(folder / source), Q(folder), object)) << build.Text();
            objects.Add(new QString(object));
        }
        ASSERT_TRUE(toolchains.chains[0]->Link(objects, Q(exe))) << build.Text();
    }

    void TearDown() override
    {
        // The session goes first, since some tests end while the program still stands at a
        // breakpoint. The count after it then holds every test to leaving no process behind.
        session.reset();
        EXPECT_EQ(ProgramsRunning(exe), 0) << "the program was left running";
    }

    void Launch(std::vector<tools::DebugBreakpoint> breakpoints)
    {
        tools::DebugLaunch launch;
        launch.adapterPath = adapter;
        launch.program = Q(exe);
        launch.folder = Q(folder);
        launch.breakpoints = breakpoints;
        launch.starter = StartHidden;
        // Set before Start is tried: a failed ASSERT leaves this function but not the test, whose
        // next calls still need a session object.
        session = std::make_unique<tools::DebuggerSession>(events);
        QString error;
        ASSERT_TRUE(session->Start(launch, error)) << W(error);
    }

    // With the defaults the breakpoint is a plain one. Lines count from 1, as in the numbered
    // sources above.
    tools::DebugBreakpoint At(const char* file, int line, const wchar_t* condition = L"", int hitCount = 0)
    {
        tools::DebugBreakpoint breakpoint;
        breakpoint.path = Q(folder / file);
        breakpoint.line = line;
        breakpoint.condition = condition;
        breakpoint.hitCount = hitCount;
        return breakpoint;
    }

    // Waits for stop number n (1-based) and answers its innermost frame.
    tools::DebugFrame Stop(size_t n)
    {
        // The end of the session also finishes the wait, so a program that runs past its
        // breakpoint fails quickly instead of after the full minute. Stops are kept for the whole
        // session, so the number goes up by one after each step or continue.
        EXPECT_TRUE(events.WaitFor([&] { return events.stops.size() >= n || events.ended; }))
            << "no stop " << n;
        std::lock_guard<std::mutex> hold(events.lock);
        if (events.stops.size() < n || events.stops[n - 1].frames.empty()) {
            ADD_FAILURE() << "session ended before stop " << n << ": " << events.endMessage << "\n"
                          << events.output;
            // An empty frame lets the test go on to its own checks, with the failure already
            // recorded.
            return tools::DebugFrame();
        }
        return events.stops[n - 1].frames[0];
    }

    std::vector<tools::DebugVariable> Locals(long long frameId)
    {
        {
            // The adapter numbers frames by depth, so ids come again.
            std::lock_guard<std::mutex> hold(events.lock);
            // Without this the wait below would accept the answer from an earlier stop. It has to
            // come before SelectFrame, or it could erase the new answer as it arrives.
            events.locals.erase(frameId);
        }
        session->SelectFrame(frameId);
        EXPECT_TRUE(events.WaitFor([&] { return events.locals.count(frameId) > 0; }));
        std::lock_guard<std::mutex> hold(events.lock);
        // Answers a copy made under the lock, or an empty list when the wait ran out.
        return events.locals[frameId];
    }

    // Returns at once when the session has already ended, and gives an empty message when it does
    // not end in time.
    std::wstring Ended()
    {
        EXPECT_TRUE(events.WaitFor([&] { return events.ended; })) << "the session did not end";
        std::lock_guard<std::mutex> hold(events.lock);
        return events.endMessage;
    }

    static std::wstring FileOf(const tools::DebugFrame& frame)
    {
        return fs::path(W(frame.path)).filename().wstring();
    }

    tools::ToolChainSet toolchains;
    QString adapter;
    fs::path folder;
    fs::path exe;
    Recorder events;
    std::unique_ptr<tools::DebuggerSession> session;
};

TEST_F(DebuggerSessionTest, BreakpointStopsOnItsLineWithTheLocals)
{
    Launch({At("main.cpp", 9)});
    const tools::DebugFrame frame = Stop(1);
    EXPECT_EQ(FileOf(frame), L"main.cpp");
    EXPECT_EQ(frame.line, 9);
    EXPECT_EQ(W(frame.name), L"main");

    const std::vector<tools::DebugVariable> locals = Locals(frame.id);
    EXPECT_EQ(ValueOf(locals, L"total"), L"0");
    EXPECT_EQ(ValueOf(locals, L"i"), L"0");
    const long long point = ReferenceOf(locals, L"point");
    ASSERT_NE(point, 0) << "a struct can be expanded";
    session->Expand(point);
    ASSERT_TRUE(events.WaitFor([&] { return events.children.count(point) > 0; }));
    {
        std::lock_guard<std::mutex> hold(events.lock);
        EXPECT_EQ(ValueOf(events.children[point], L"x"), L"3");
        EXPECT_EQ(ValueOf(events.children[point], L"y"), L"4");
    }

    // The tag 7 is just the key under which the answer is looked up. The expression gives 3 + 0 *
    // 10 = 3.
    session->Evaluate(7, L"point.x + total * 10", frame.id, false);
    ASSERT_TRUE(events.WaitFor([&] { return events.evaluated.count(7) > 0; }));
    {
        std::lock_guard<std::mutex> hold(events.lock);
        EXPECT_EQ(events.evaluated[7], L"3");
    }

    // The breakpoint stops once per round; without it the program ends.
    session->SetBreakpoints(Q(folder / "main.cpp"), {});
    session->Continue();
    EXPECT_EQ(Ended(), L"Process ended with exit code 0.");
}

TEST_F(DebuggerSessionTest, StandardStringsAndVectorsShowTheirContent)
{
    Launch({At("helper.cpp", 12)});
    const tools::DebugFrame frame = Stop(1);
    EXPECT_EQ(frame.line, 12);
    const std::vector<tools::DebugVariable> locals = Locals(frame.id);
    EXPECT_EQ(ValueOf(locals, L"name"), L"\"fixture\"");
    EXPECT_EQ(ValueOf(locals, L"list"), L"size=3");
    const long long list = ReferenceOf(locals, L"list");
    ASSERT_NE(list, 0);
    session->Expand(list);
    ASSERT_TRUE(events.WaitFor([&] { return events.children.count(list) > 0; }));
    std::lock_guard<std::mutex> hold(events.lock);
    EXPECT_EQ(ValueOf(events.children[list], L"[2]"), L"3");
}

TEST_F(DebuggerSessionTest, StepsIntoOverAndOutAcrossTwoFiles)
{
    Launch({At("main.cpp", 9)});
    EXPECT_EQ(Stop(1).line, 9);
    session->StepInto();
    tools::DebugFrame frame = Stop(2);
    EXPECT_EQ(FileOf(frame), L"helper.cpp");
    // The step lands on the first statement of Twice, past its opening brace.
    EXPECT_EQ(frame.line, 3);
    session->StepOver();
    frame = Stop(3);
    EXPECT_EQ(FileOf(frame), L"helper.cpp");
    EXPECT_EQ(frame.line, 4);
    // The first round calls Twice(0), so the value just computed is 0.
    EXPECT_EQ(ValueOf(Locals(frame.id), L"doubled"), L"0");
    session->StepOut();
    frame = Stop(4);
    EXPECT_EQ(FileOf(frame), L"main.cpp");
    EXPECT_EQ(frame.line, 9);
    session->Stop();
    EXPECT_EQ(Ended(), L"Debugging stopped.");
}

TEST_F(DebuggerSessionTest, ConditionsAndHitCountsChooseTheStop)
{
    Launch({At("main.cpp", 9, L"i == 3"), At("helper.cpp", 3, L"", 2)});
    // The counted breakpoint's second hit comes first: Twice(1).
    tools::DebugFrame frame = Stop(1);
    EXPECT_EQ(FileOf(frame), L"helper.cpp");
    EXPECT_EQ(ValueOf(Locals(frame.id), L"x"), L"1");
    // With the helper's breakpoint gone, the next stop can come from the condition in main.cpp
    // alone.
    session->SetBreakpoints(Q(folder / "helper.cpp"), {});
    session->Continue();
    frame = Stop(2);
    EXPECT_EQ(FileOf(frame), L"main.cpp");
    EXPECT_EQ(ValueOf(Locals(frame.id), L"i"), L"3");
    EXPECT_EQ(ValueOf(Locals(frame.id), L"total"), L"6");
    session->Stop();
    Ended();
}

TEST_F(DebuggerSessionTest, RunToLineStopsThereOnce)
{
    Launch({At("main.cpp", 7)});
    EXPECT_EQ(Stop(1).line, 7);
    session->RunToLine(Q(folder / "main.cpp"), 10);
    const tools::DebugFrame frame = Stop(2);
    EXPECT_EQ(frame.line, 10);
    EXPECT_EQ(ValueOf(Locals(frame.id), L"total"), L"20");
    session->Continue();
    EXPECT_EQ(Ended(), L"Process ended with exit code 0.");
}

TEST_F(DebuggerSessionTest, ACrashStopsOnTheFaultingLineWithTheSignal)
{
    // Must be set before the launch, because the program gets its environment when it starts. Once
    // it has stopped, the variable can go without changing the running program.
    setenv("FIXTURE_CRASH", "1", 1);
    // No breakpoints, so the first stop has to be the crash itself.
    Launch({});
    const tools::DebugFrame frame = Stop(1);
    unsetenv("FIXTURE_CRASH");
    EXPECT_EQ(FileOf(frame), L"main.cpp");
    EXPECT_EQ(frame.line, 13);
    {
        std::lock_guard<std::mutex> hold(events.lock);
        EXPECT_EQ(W(events.stops[0].reason), L"exception");
        EXPECT_NE(W(events.stops[0].description).find(L"SIGSEGV"), std::wstring::npos)
            << W(events.stops[0].description);
    }
    session->Stop();
    EXPECT_EQ(Ended(), L"Debugging stopped.");
}

TEST_F(DebuggerSessionTest, StoppingMidRunLeavesNoProcess)
{
    Launch({At("helper.cpp", 3)});
    Stop(1);
    // Finding one process here proves that the count recognises the program, which gives the 0
    // below its meaning.
    EXPECT_EQ(ProgramsRunning(exe), 1);
    session->Stop();
    EXPECT_EQ(Ended(), L"Debugging stopped.");
    // Checked while the session object still exists: the program must be gone by the time the end
    // is reported, not just after TearDown.
    EXPECT_EQ(ProgramsRunning(exe), 0);
}

TEST_F(DebuggerSessionTest, AnAdapterThatDiesEndsTheSessionAndTheProgram)
{
    Launch({At("helper.cpp", 3)});
    Stop(1);
    session->KillAdapter();
    // The message may say more than this, so a part of it is looked for.
    EXPECT_NE(Ended().find(L"The debugger ended unexpectedly"), std::wstring::npos);
    EXPECT_EQ(ProgramsRunning(exe), 0);
}

TEST_F(DebuggerSessionTest, AMissingAdapterIsRefusedAtOnce)
{
    tools::DebugLaunch launch;
    launch.adapterPath = Q(folder / "no-such-adapter");
    launch.program = Q(exe);
    session = std::make_unique<tools::DebuggerSession>(events);
    QString error;
    // The refusal must come from Start itself, so there is no wait on the events here.
    EXPECT_FALSE(session->Start(launch, error));
    // Any text will do; the wording is left open.
    EXPECT_GT(error.GetLength(), 0);
}

} // namespace

// The language server client against the real clangd 14, on a fixture of
// two files and a header with their compile_commands.json: a diagnostic
// after an edit and gone after the fix, members of a struct from the
// header after ".", a definition in the other file, references, hover,
// the file's symbols; a server killed under the client, a missing one,
// and no process left behind.
#include "tools/lsp/LspClient.h"

#include "../files/TempFolder.h"

#include "tests/support/clangd_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/wait.h>

using namespace tools::lsp;
using quarn::core::QString;

namespace {

// Answers come on the client's thread; a test waits for the one it wants.
// The wait's limit only keeps a broken server from hanging the run.
class Answers : public IListener {
public:
    // Takes ownership of the answer and wakes the waiting test. Answers are kept for the whole
    // life of the listener.
    void OnAnswer(Answer* answer) override
    {
        // The client's thread adds here while the test's thread may be searching the same list.
        std::lock_guard<std::mutex> guard(lock);
        all.emplace_back(answer);
        changed.notify_all();
    }

    // The first answer (from the first not yet taken) that fits.
    const Answer* WaitFor(const std::function<bool(const Answer&)>& fits)
    {
        std::unique_lock<std::mutex> guard(lock);
        const Answer* found = nullptr;
        // The lock is released while waiting and held again whenever the condition runs. Answers
        // that came before the call are looked at first, so none is missed; after 60 seconds
        // without a fit the result stays null.
        changed.wait_for(guard, std::chrono::seconds(60), [&] {
            for (size_t i = taken; i < all.size(); ++i)
                if (fits(*all[i])) {
                    found = all[i].get();
                    // Moves past the match and everything before it. If diagnostics are at 0 and a
                    // hover answer at 1, waiting for the hover sets this to 2, and the diagnostics
                    // can no longer be found: waits must follow the order of arrival.
                    taken = i + 1;
                    return true;
                }
            return false;
        });
        // The pointer stays good after the lock is gone: a growing list moves the owning pointers,
        // not the answers, and nothing is removed.
        return found;
    }
    const Answer* WaitForRequest(int id)
    {
        return WaitFor([id](const Answer& a) { return a.requestId == id; });
    }

    // Guards both the list and the taken index; tests that read the list directly have to hold it
    // too.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Answer>> all;
    size_t taken = 0;
};

// Gives each test its own folder with the fixture's files, a listener and a client that is not
// started yet, since some tests need a different server or a second start.
class LspClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        program = FindClangd(QString());
        // A failed assert in SetUp keeps the test body from running, so a machine without clangd
        // gets this message instead of a series of timeouts.
        ASSERT_GT(program.GetLength(), 0) << "clangd is installed by scripts/setup";
        vantrel::test::WriteClangdFixture(folder.Path());
        main = folder.Wide("main.cpp").c_str();
    }

    void StartClient(const QString& server)
    {
        ClientSetup setup;
        setup.program = server;
        setup.root = folder.Wide().c_str();
        setup.compileCommandsFolder = folder.Wide().c_str();
        ASSERT_TRUE(client.Start(setup));
    }

    const Answer* DiagnosticsOf(const QString& path)
    {
        // Because taken answers are not seen again, repeated calls walk through the successive
        // diagnostics of one file.
        return answers.WaitFor([path](const Answer& a) { return a.kind == Answer::Diagnostics && a.path == path; });
    }

    testing_files::TempFolder folder;
    QString program;
    QString main;
    Answers answers;
    // Declared after answers and therefore destroyed before it, so the listener still exists while
    // the client shuts down.
    LspClient client{answers};
};


TEST_F(LspClientTest, ADiagnosticAppearsAfterAnEditAndGoesAfterTheFix)
{
    StartClient(program);
    client.Open(main, vantrel::test::kClangdMain);
    const Answer* first = DiagnosticsOf(main);
    ASSERT_NE(first, nullptr);
    // The message is evaluated only when the check fails, that is when the list has an entry, so
    // reading the first one is in range.
    EXPECT_TRUE(first->diagnostics.empty()) << first->diagnostics[0].message;

    std::string broken = vantrel::test::kClangdMain;
    // 14 is the length of the replaced text. The added variable stays on the same line, so the
    // later lines keep their numbers.
    broken.replace(broken.find("Point p{1, 2};"), 14, "Point p{1, 2}; int n = \"a\";");
    client.Change(main, broken);
    const Answer* after = DiagnosticsOf(main);
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->diagnostics.size(), 1u);
    EXPECT_EQ(after->diagnostics[0].severity, Severity::Error);
    EXPECT_EQ(after->diagnostics[0].range.start.line, 3);
    // Columns count from zero: 4 blanks, 15 characters up to "int" and 4 more put the name n at
    // column 23.
    EXPECT_EQ(after->diagnostics[0].range.start.column, 23);
    EXPECT_NE(after->diagnostics[0].message.find("const char"), std::string::npos) << after->diagnostics[0].message;
    // Opening a file is version 1 and each change adds one, so the answer can be matched to the
    // text it judges.
    EXPECT_EQ(after->version, 2);

    client.Change(main, vantrel::test::kClangdMain);
    const Answer* fixed = DiagnosticsOf(main);
    ASSERT_NE(fixed, nullptr);
    // A repaired file is reported with an empty list, not with silence, which is what lets old
    // marks be cleared.
    EXPECT_TRUE(fixed->diagnostics.empty());
    EXPECT_EQ(fixed->version, 3);
}

TEST_F(LspClientTest, MembersOfAStructFromTheHeaderFollowTheDot)
{
    StartClient(program);
    std::string typing = vantrel::test::kClangdMain;
    // Only the text handed to the client is unfinished; the file on disk stays as the fixture
    // wrote it.
    typing.replace(typing.find("return add(p.x, p.y);"), 21, "p.");
    client.Open(main, typing);
    // Until the file has been read once (its diagnostics tell), clangd
    // offers only the words of the file.
    ASSERT_NE(DiagnosticsOf(main), nullptr);
    const int id = client.Request(RequestKind::Completion, main, Position{4, 6});
    // Zero means that the request was not accepted and no answer will come.
    ASSERT_NE(id, 0);
    const Answer* answer = answers.WaitForRequest(id);
    ASSERT_NE(answer, nullptr);
    ASSERT_FALSE(answer->failed);
    std::vector<std::string> labels;
    for (const CompletionItem& item : answer->completions)
        labels.push_back(item.label);
    for (const char* member : {"x", "y", "Sum() const"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), member), labels.end())
            << member << " in " << testing::PrintToString(labels);
    // The label shows "Sum() const", while the text to insert is the bare name; the return type is
    // kept apart in the detail.
    const auto sum = std::find_if(answer->completions.begin(), answer->completions.end(),
                                  [](const CompletionItem& item) { return item.insertText == "Sum"; });
    ASSERT_NE(sum, answer->completions.end());
    EXPECT_EQ(sum->detail, "int");
}

TEST_F(LspClientTest, DefinitionIsInTheOtherFileDeclarationInTheHeader)
{
    StartClient(program);
    client.Open(main, vantrel::test::kClangdMain);
    // "add" of "return add(p.x, p.y);"
    const Position at{4, 12};
    const int declaration = client.Request(RequestKind::Declaration, main, at);
    const Answer* declared = answers.WaitForRequest(declaration);
    ASSERT_NE(declared, nullptr);
    ASSERT_EQ(declared->locations.size(), 1u);
    EXPECT_STREQ(static_cast<const wchar_t*>(declared->locations[0].path), folder.Wide("sum.h").c_str());
    EXPECT_EQ(declared->locations[0].range.start.line, 7);

    // The other file is known once the server has indexed the solution's
    // files in the background; until then it names the declaration.
    const Answer* defined = nullptr;
    // At most 100 tries with 200 milliseconds between them, about 20 seconds of pauses on top of
    // the answers themselves.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Every try sends a new request, because an answer already given does not change when the
        // index is ready.
        defined = answers.WaitForRequest(client.Request(RequestKind::Definition, main, at));
        ASSERT_NE(defined, nullptr);
        if (!defined->locations.empty() && defined->locations[0].path == QString(folder.Wide("sum.cpp").c_str()))
            break;
        Sleep(200);
    }
    // When the tries run out, the last answer is checked all the same, so an index that never got
    // ready fails here or on the path below.
    ASSERT_EQ(defined->locations.size(), 1u);
    EXPECT_STREQ(static_cast<const wchar_t*>(defined->locations[0].path), folder.Wide("sum.cpp").c_str());
    EXPECT_EQ(defined->locations[0].range.start.line, 1);
    EXPECT_EQ(defined->locations[0].range.start.column, 4);
}

TEST_F(LspClientTest, ReferencesHoverAndSymbols)
{
    StartClient(program);
    client.Open(main, vantrel::test::kClangdMain);
    // Four blanks and "return " end at column 11, so column 12 lies inside the word add.
    const Position at{4, 12};

    const Answer* hover = answers.WaitForRequest(client.Request(RequestKind::Hover, main, at));
    ASSERT_NE(hover, nullptr);
    EXPECT_NE(hover->text.find("int add(int a, int b)"), std::string::npos) << hover->text;
    EXPECT_NE(hover->text.find("Adds two numbers."), std::string::npos) << hover->text;

    const Answer* references = nullptr;
    for (int attempt = 0; attempt < 100; ++attempt) {
        references = answers.WaitForRequest(client.Request(RequestKind::References, main, at));
        ASSERT_NE(references, nullptr);
        // Until the background index covers the other files, fewer places come back; four is the
        // full number for this fixture.
        if (references->locations.size() >= 4)
            break;
        Sleep(200);
    }
    std::vector<std::wstring> places;
    // Cuts off the folder and the slash after it and appends the line, giving entries such as
    // "main.cpp:4".
    for (const Location& location : references->locations)
        places.push_back(std::wstring(static_cast<const wchar_t*>(location.path)).substr(folder.Wide().size() + 1) +
                         L":" + std::to_wstring(location.range.start.line));
    // Sorted so that the comparison does not depend on the order in which the server lists the
    // places.
    std::sort(places.begin(), places.end());
    // The list includes the declaration in sum.h and the definition in sum.cpp, not only the uses.
    const std::vector<std::wstring> expected = {L"main.cpp:4", L"sum.cpp:1", L"sum.cpp:2", L"sum.h:7"};
    EXPECT_EQ(places, expected);

    const Answer* symbols = answers.WaitForRequest(client.Request(RequestKind::Symbols, main, Position{}));
    ASSERT_NE(symbols, nullptr);
    ASSERT_EQ(symbols->symbols.size(), 1u);
    EXPECT_EQ(symbols->symbols[0].name, "main");
    EXPECT_EQ(symbols->symbols[0].at.line, 1);
}

TEST_F(LspClientTest, AKilledServerIsSaidOnceAndStartsAgainOnTheNextNeed)
{
    StartClient(program);
    client.Open(main, vantrel::test::kClangdMain);
    ASSERT_NE(DiagnosticsOf(main), nullptr);
    const DWORD first = client.ServerProcessId();
    ASSERT_TRUE(vantrel::test::ProcessAlive(first));
    // SIGKILL cannot be caught, so the server gets no chance to end in an orderly way.
    kill(static_cast<pid_t>(first), SIGKILL);
    const Answer* notice = answers.WaitFor([](const Answer& a) { return a.kind == Answer::Notice; });
    ASSERT_NE(notice, nullptr);
    // 137 is 128 plus 9, the number of SIGKILL.
    EXPECT_EQ(notice->text, "clangd ended unexpectedly (exit code 137); it starts again when needed.");
    EXPECT_FALSE(client.Off());

    // The next request starts it with the open file again.
    const Answer* hover = answers.WaitForRequest(client.Request(RequestKind::Hover, main, Position{4, 12}));
    ASSERT_NE(hover, nullptr);
    EXPECT_FALSE(hover->failed);
    EXPECT_NE(hover->text.find("add"), std::string::npos);
    // Counts the first start and the one the hover request just caused.
    EXPECT_EQ(client.Starts(), 2);
    EXPECT_NE(client.ServerProcessId(), first);

    // Three ends within a minute turn code intelligence off, with one line.
    for (int end = 2; end <= 3; ++end) {
        // Read anew each time, as every restart is a new process.
        const DWORD pid = client.ServerProcessId();
        ASSERT_TRUE(vantrel::test::ProcessAlive(pid)) << "end " << end;
        kill(static_cast<pid_t>(pid), SIGKILL);
        ASSERT_NE(answers.WaitFor([](const Answer& a) { return a.kind == Answer::Notice; }), nullptr);
        // After the second end a request brings the server back so that it can be killed a third
        // time. After the third the client is off and would not start it again.
        if (end < 3) {
            ASSERT_NE(answers.WaitForRequest(client.Request(RequestKind::Hover, main, Position{4, 12})), nullptr);
        }
    }
    EXPECT_TRUE(client.Off());
    // A client that is off refuses at once with 0, so there is nothing to wait for.
    EXPECT_EQ(client.Request(RequestKind::Hover, main, Position{4, 12}), 0);
    const std::lock_guard<std::mutex> guard(answers.lock);
    EXPECT_EQ(answers.all.back()->text, "clangd ended unexpectedly (exit code 137), the third time in a minute: code "
                                        "intelligence is off until the solution is opened again.");
}

TEST_F(LspClientTest, AMissingServerIsSaidOnceAndRequestsFail)
{
    static const struct {
        const wchar_t* program;
        const char* notice;
    } rows[] = {
        {L"", "clangd was not found: code intelligence is off (the clangd-14 package provides it)."},
        {L"/nonexistent/vantrel/clangd", "Cannot start /nonexistent/vantrel/clangd: code intelligence is off."},
    };
    for (const auto& row : rows) {
        // Each row has its own listener and client, so the notices counted at the end belong to
        // this row alone.
        Answers heard;
        LspClient missing(heard);
        ClientSetup setup;
        setup.program = row.program;
        // Start succeeds even without a usable server; the failure is told through a notice.
        ASSERT_TRUE(missing.Start(setup));
        missing.Open(main, vantrel::test::kClangdMain);
        const int id = missing.Request(RequestKind::Completion, main, Position{4, 6});
        const Answer* notice = heard.WaitFor([](const Answer& a) { return a.kind == Answer::Notice; });
        ASSERT_NE(notice, nullptr) << row.notice;
        EXPECT_EQ(notice->text, row.notice);
        // The client may already be off when the request is made, which gives 0, or accept it and
        // fail it later. Both are right, so the failed answer is awaited only for a real id.
        if (id != 0) {
            // The wait for the notice has moved past all earlier answers, so this relies on the
            // failed answer coming after the notice.
            const Answer* failed = heard.WaitForRequest(id);
            ASSERT_NE(failed, nullptr) << row.notice;
            EXPECT_TRUE(failed->failed) << row.notice;
        }
        EXPECT_TRUE(missing.Off()) << row.notice;
        missing.Stop();
        const std::lock_guard<std::mutex> guard(heard.lock);
        // Counted after Stop, so a second notice sent on the way down would show up too.
        EXPECT_EQ(std::count_if(heard.all.begin(), heard.all.end(),
                                [](const std::unique_ptr<Answer>& a) { return a->kind == Answer::Notice; }),
                  1)
            << row.notice;
    }
}

TEST_F(LspClientTest, StopLeavesNoServerBehind)
{
    StartClient(program);
    client.Open(main, vantrel::test::kClangdMain);
    // Waiting for diagnostics makes sure that the server is up and working before its process id
    // is read.
    ASSERT_NE(DiagnosticsOf(main), nullptr);
    const DWORD pid = client.ServerProcessId();
    ASSERT_TRUE(vantrel::test::ProcessAlive(pid));
    client.Stop();
    // Checked without any wait: Stop has to return only once the process is gone.
    EXPECT_FALSE(vantrel::test::ProcessAlive(pid));
    EXPECT_EQ(client.ServerProcessId(), 0u);
}

// Another solution: a new session, whose first file brings the server up
// with its diagnostics at once.
TEST_F(LspClientTest, AStoppedClientStartsAFreshSession)
{
    StartClient(program);
    client.Open(main, vantrel::test::kClangdMain);
    ASSERT_NE(DiagnosticsOf(main), nullptr);
    client.Stop();
    StartClient(program);
    client.Open(main, vantrel::test::kClangdMain);
    const Answer* again = DiagnosticsOf(main);
    ASSERT_NE(again, nullptr);
    // Versions begin again with the new session instead of going on from the old one.
    EXPECT_EQ(again->version, 1);
    // The count of starts, unlike the versions, runs on across sessions of the same client.
    EXPECT_EQ(client.Starts(), 2);
}

} // namespace

// The message loop on the real queue of the GUI thread, with a recording
// window to see which messages reach dispatch.
#include "qapp/QApp.h"

#include "core/QError.h"
#include "platform/user/test_hooks.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using quarn::qapp::QApp;

namespace {

using vantrel::test::Recorder;

// Posts what the case needs from InitInstance and records the hooks' calls.
class ScriptedApp : public QApp
{
public:
    bool initResult = true;
    HWND target = nullptr;
    std::vector<UINT> posts;   // posted to target before the quit
    int quitCode = 0;
    UINT consumed = 0;         // PreTranslateMessage answers true for it

    int exitCalls = 0;
    std::vector<UINT> preTranslated;

    bool InitInstance() override
    {
        if (!initResult)
            return false;
        // The quit is posted last, and the queue hands it out after the posted messages, so the
        // loop sees all of them first.
        for (UINT msg : posts)
            PostMessageW(target, msg, 0, 0);
        PostQuitMessage(quitCode);
        return true;
    }
    void ExitInstance() override { ++exitCalls; }
    bool PreTranslateMessage(MSG* msg) override
    {
        // Leaves out the system's own messages below WM_USER, whose number and order the test does
        // not control.
        if (msg->message >= WM_USER)
            preTranslated.push_back(msg->message);
        // A consumed of 0 means that nothing is held back. Without the first test it would match
        // WM_NULL, whose number is 0.
        return consumed != 0 && msg->message == consumed;
    }
};

} // namespace

class QAppTest : public vantrel::test::WindowTest {};

TEST_F(QAppTest, TakesTheModuleInstance)
{
    QApp app;
    EXPECT_EQ(app.instance, GetModuleHandleW(nullptr));
}

TEST_F(QAppTest, FailedInitInstancePostsQuitMinusOneAndSkipsTheLoop)
{
    ScriptedApp app;
    app.initResult = false;
    EXPECT_EQ(app.Run(), -1);
    EXPECT_EQ(app.exitCalls, 0);

    MSG msg = {};
    // The loop was skipped, so the quit is still in the queue. Taking it here also keeps it from
    // ending the loop of the next test.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // wParam is unsigned, so the code is turned back into an int before it is compared with -1.
    EXPECT_EQ(static_cast<int>(msg.wParam), -1);
}

TEST_F(QAppTest, PreTranslateTrueKeepsAMessageFromDispatch)
{
    ScriptedApp app;
    vantrel::test::WindowGuard window(Recorder::Create());
    app.target = window.hwnd;
    ASSERT_NE(app.target, nullptr);
    // Forgets what the window received while it was created.
    Recorder::Clear();
    app.posts = {WM_USER + 1, WM_USER + 2, WM_USER + 3};
    app.consumed = WM_USER + 2;

    EXPECT_EQ(app.Run(), 0);
    // The hook is asked about all three messages, also the one it consumes. Only the window's
    // record, checked next, lacks WM_USER + 2.
    EXPECT_EQ(app.preTranslated, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
    EXPECT_EQ(Recorder::MessagesOf(app.target, {WM_USER + 1, WM_USER + 2, WM_USER + 3}),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
}

TEST_F(QAppTest, AnyQuitCodeEndsTheLoopRunsExitInstanceAndAnswersZero)
{
    // Covers zero, negative and the largest int, since Run answers 0 whatever code the quit
    // carries.
    static const int codes[] = {0, 1, -1, 42, 0x7fffffff};
    for (int code : codes) {
        ScriptedApp app;
        app.quitCode = code;
        EXPECT_EQ(app.Run(), 0) << "quit code " << code;
        EXPECT_EQ(app.exitCalls, 1) << "quit code " << code;
    }
}

namespace {

// An application whose hooks throw, and the boxes it shows.
class ThrowingApp : public QApp
{
public:
    enum class Where { InitInstance, ExitInstance, PreTranslateMessage };
    Where where = Where::InitInstance;
    bool plainException = false;
    int exitCalls = 0;

    [[noreturn]] void Throw()
    {
        if (plainException) {
            // Sets a system error just before the throw, so that a box built from the last error
            // would show the wrong text.
            SetLastError(ERROR_ACCESS_DENIED);
            throw std::runtime_error("not ours");
        }
        throw quarn::core::QError(L"it broke");
    }
    bool InitInstance() override
    {
        if (where == Where::InitInstance)
            Throw();
        // A message without a window, posted ahead of the quit, gives PreTranslateMessage
        // something to throw on while the loop is still running.
        PostThreadMessageW(GetCurrentThreadId(), WM_USER + 7, 0, 0);
        PostQuitMessage(0);
        return true;
    }
    void ExitInstance() override
    {
        // Counted before the throw, so a call that fails still shows up as 1.
        ++exitCalls;
        if (where == Where::ExitInstance)
            Throw();
    }
    bool PreTranslateMessage(MSG* msg) override
    {
        if (where == Where::PreTranslateMessage && msg->message == WM_USER + 7)
            Throw();
        return false;
    }
};

} // namespace

TEST_F(QAppTest, AnEscapingErrorIsShownInABoxAndRunAnswersZero)
{
    using Where = ThrowingApp::Where;
    // A foreign exception names the loop and its own text, not the last
    // system error the thread happened to set.
    const std::wstring foreignText = L"Unexpected error in the message loop: not ours";
    // ExitInstance is not reached when an earlier hook throws, hence 0. When it throws itself it
    // is not called a second time, hence 1.
    static const struct {
        const char* what;
        Where where;
        bool plainException;
        int exitCalls;
    } rows[] = {
        {"error in InitInstance", Where::InitInstance, false, 0},
        {"error in PreTranslateMessage", Where::PreTranslateMessage, false, 0},
        {"error in ExitInstance", Where::ExitInstance, false, 1},
        {"other exception in InitInstance", Where::InitInstance, true, 0},
        {"other exception in ExitInstance", Where::ExitInstance, true, 1},
    };
    for (const auto& row : rows) {
        std::vector<platform::user::MessageBoxCall> boxes;
        platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
            boxes.push_back(call);
            return IDOK;
        });
        ThrowingApp app;
        app.where = row.where;
        app.plainException = row.plainException;
        EXPECT_EQ(app.Run(), 0) << row.what;
        EXPECT_EQ(app.exitCalls, row.exitCalls) << row.what;
        // Taken out before the ASSERT below, which may leave the test early, and before the vector
        // the hook refers to is destroyed.
        platform::user::PlatformSetMessageBoxHook(nullptr);

        ASSERT_EQ(boxes.size(), 1u) << row.what;
        EXPECT_EQ(boxes[0].text, row.plainException ? foreignText : std::wstring(L"it broke")) << row.what;
        EXPECT_EQ(boxes[0].caption, L"Error") << row.what;
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR)) << row.what;
        EXPECT_EQ(boxes[0].owner, GetActiveWindow()) << row.what;

        // Nothing of this case is left in the queue for the next.
        MSG msg;
        // When PreTranslateMessage throws, the quit posted by InitInstance has not been read yet.
        // Left there, it could end the next loop too soon.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
}

// The GUI thread's queue: posted messages, the quit message, filters,
// SendMessageW from other threads, timers.
#include "tests/support/window_test.h"

#include "platform/user/test_hooks.h"

#include <atomic>
#include <thread>

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

class QueueTest : public WindowTest {
protected:
    void SetUp() override
    {
        PumpMessages();
        Recorder::Clear();
        Recorder::SetHandler(nullptr);
        // Created without WS_VISIBLE, so no WM_PAINT comes due between the messages the tests
        // count.
        window.hwnd = Recorder::Create(nullptr, WS_POPUP, RECT{0, 0, 50, 50});
        ASSERT_NE(window.hwnd, nullptr);
    }
    // Handlers and hooks often refer to locals of the test body, which are gone by now. They are
    // dropped before the fixture's window member is destroyed, so that no late message reaches
    // them.
    void TearDown() override
    {
        Recorder::SetHandler(nullptr);
        platform::user::PlatformSetMessageBoxHook(nullptr);
    }
    WindowGuard window;
};

TEST_F(QueueTest, PostedMessagesComeInOrderAndQuitLast)
{
    ASSERT_TRUE(PostMessageW(window.hwnd, WM_USER + 1, 10, 20));
    ASSERT_TRUE(PostMessageW(window.hwnd, WM_USER + 2, 0, 0));
    // The quit is a state of the queue and not an entry in it. It is reported only when no posted
    // message is left, so even WM_USER + 3, posted later, comes first.
    PostQuitMessage(5);
    ASSERT_TRUE(PostMessageW(window.hwnd, WM_USER + 3, 0, 0));
    MSG msg{};
    const UINT expected[] = {WM_USER + 1, WM_USER + 2, WM_USER + 3};
    for (UINT message : expected) {
        ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, message);
        EXPECT_EQ(msg.hwnd, window.hwnd);
    }
    // FALSE is the answer that ends an ordinary message loop, and the exit code arrives in wParam.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(QueueTest, PeekMessageLeavesOrRemoves)
{
    ASSERT_TRUE(PostMessageW(window.hwnd, WM_USER + 1, 1, 2));
    MSG msg{};
    // The same message is looked at twice: PM_NOREMOVE leaves it for the next call, PM_REMOVE
    // takes it, and the third call finds nothing.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER + 10, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(msg.lParam, 2);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(QueueTest, FiltersChooseByNumberAndWindow)
{
    WindowGuard other(Recorder::Create(nullptr, WS_POPUP, RECT{0, 0, 10, 10}));
    WindowGuard child(Recorder::Create(window.hwnd, WS_CHILD, RECT{0, 0, 10, 10}));
    PostMessageW(window.hwnd, WM_USER + 1, 0, 0);
    PostMessageW(other.hwnd, WM_USER + 2, 0, 0);
    PostMessageW(child.hwnd, WM_USER + 3, 0, 0);
    PostMessageW(nullptr, WM_USER + 4, 0, 0);
    MSG msg{};
    // Both ends of the range count, so WM_USER + 3 and WM_USER + 4 match and the one posted first
    // wins. The two earlier messages are passed over and keep their places.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 3, WM_USER + 4, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
    ASSERT_TRUE(PeekMessageW(&msg, other.hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    // The window value -1 selects only messages that were posted without a window.
    ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 4));
    EXPECT_EQ(msg.hwnd, nullptr);
    // A window filter takes its children's messages too.
    PostMessageW(child.hwnd, WM_USER + 5, 0, 0);
    ASSERT_TRUE(PeekMessageW(&msg, window.hwnd, WM_USER + 5, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, child.hwnd);
    // WM_USER + 1 was never taken by any of the filters above, so the queue is emptied here.
    PumpMessages();
}

TEST_F(QueueTest, BadWindowsAreRefused)
{
    HWND gone = Recorder::Create(nullptr, WS_POPUP, RECT{0, 0, 10, 10});
    DestroyWindow(gone);
    // Clears the error first, so that the code checked below must come from the refused post.
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(gone, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    MSG msg{};
    // The third answer of GetMessageW, -1, is an error and not a quit. A loop that tests only for
    // nonzero would take it for a message, which is why loops compare with > 0.
    EXPECT_EQ(GetMessageW(&msg, gone, 0, 0), -1);
    EXPECT_EQ(SendMessageW(gone, WM_USER, 0, 0), 0);
}

TEST_F(QueueTest, DispatchCallsTheWindowProcedure)
{
    // The value the handler gives becomes the result of the dispatch, here 21 * 2 = 42. An empty
    // optional means the handler has no answer of its own.
    Recorder::SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 9)
            return static_cast<LRESULT>(wParam * 2);
        return std::nullopt;
    });
    PostMessageW(window.hwnd, WM_USER + 9, 21, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 9, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(DispatchMessageW(&msg), 42);
}

TEST_F(QueueTest, SendFromAnotherThreadBlocksUntilHandled)
{
    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<bool> returned{false};
    std::atomic<bool> handledOnGui{false};
    std::atomic<bool> senderWaited{false};
    Recorder::SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_USER + 7)
            return std::nullopt;
        handledOnGui = std::this_thread::get_id() == gui;
        // The sender sets the flag only after SendMessageW is back, so while the handler runs it
        // must still be false.
        senderWaited = !returned.load();
        return static_cast<LRESULT>(wParam + static_cast<WPARAM>(lParam));
    });
    // A plain variable is enough, since the sender writes it and this thread reads it only after
    // the join.
    LRESULT result = 0;
    std::thread sender([&] {
        result = SendMessageW(window.hwnd, WM_USER + 7, 30, 12);
        returned = true;
    });
    // The GUI thread has to pump before it joins. Joining first would leave the sender waiting for
    // a thread that waits for it.
    EXPECT_TRUE(PumpUntil([&] { return returned.load(); }));
    sender.join();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(handledOnGui);
    EXPECT_TRUE(senderWaited);
}

// With PM_QS_SENDMESSAGE a look at the queue handles what other threads
// send and nothing else: posted messages stay, and none is taken.
TEST_F(QueueTest, PeekingForSentMessagesOnlyHandlesThemAndTakesNothing)
{
    Recorder::SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER + 9)
            return std::nullopt;
        return static_cast<LRESULT>(wParam * 2);
    });
    // Posted before the sender starts, so every look in the loop has a message it could wrongly
    // take.
    ASSERT_TRUE(PostMessageW(window.hwnd, WM_USER + 1, 0, 0));
    std::atomic<bool> returned{false};
    LRESULT result = 0;
    std::thread sender([&] {
        result = SendMessageW(window.hwnd, WM_USER + 9, 21, 0);
        returned = true;
    });
    MSG msg{};
    bool took = false;
    // Limited to 5000 rounds with a sleep of at least a millisecond asked for in each, so the
    // looking ends even if the sent message is not handled.
    for (int i = 0; i < 5000 && !returned; ++i) {
        took = took || PeekMessageW(&msg, nullptr, 0, 0, PM_QS_SENDMESSAGE | PM_REMOVE);
        Sleep(1);
    }
    sender.join();
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(took);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1)) << "the posted message stays";
}

TEST_F(QueueTest, SendFromAnotherThreadIsHandledDuringAMessageBox)
{
    std::atomic<bool> returned{false};
    std::atomic<bool> ownerDisabled{false};
    LRESULT result = 0;
    // Declared outside the hook, which starts it, so that the thread outlives the hook's call and
    // can be joined at the end.
    std::thread sender;
    Recorder::SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER + 8)
            return std::nullopt;
        ownerDisabled = !IsWindowEnabled(hwnd);
        // The box answers only once the message was handled.
        platform::user::PlatformAnswerMessageBox(IDNO);
        return 77;
    });
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        EXPECT_EQ(call.owner, window.hwnd);
        EXPECT_EQ(call.text, L"Save?");
        EXPECT_EQ(call.type, static_cast<UINT>(MB_YESNOCANCEL));
        // Started from within the hook, so the send falls into the time of the box. The box's loop
        // runs the handler above, which answers IDNO, and that ends MessageBoxW.
        sender = std::thread([&] {
            result = SendMessageW(window.hwnd, WM_USER + 8, 0, 0);
            returned = true;
        });
        return 0; // stays open
    });
    EXPECT_EQ(MessageBoxW(window.hwnd, L"Save?", L"Message", MB_YESNOCANCEL), IDNO);
    // Fails here if the hook never ran, since there would be no thread to join.
    ASSERT_TRUE(sender.joinable());
    sender.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(result, 77);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(window.hwnd));
}

TEST_F(QueueTest, ASendThatTimesOutIsNeverHandled)
{
    bool handled = false;
    Recorder::SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 6)
            handled = true;
        return std::nullopt;
    });
    DWORD error = 0;
    // Starts at 1, so that the 0 checked below must have come from the send that failed.
    LRESULT answer = 1;
    // The GUI thread does not look at its queue while the sender waits.
    std::thread sender([&] {
        DWORD_PTR result = 0;
        answer = SendMessageTimeoutW(window.hwnd, WM_USER + 6, 0, 0, SMTO_NORMAL, 20, &result);
        error = GetLastError();
    });
    // The join blocks the GUI thread without a look at its queue, so the 20 milliseconds are sure
    // to run out.
    sender.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_TIMEOUT));
    // The first look at the queue after the timeout. A message that was not withdrawn would reach
    // the handler now.
    PumpMessages();
    EXPECT_FALSE(handled);
}

// A sent message whose window procedure opens a message box: a message
// another thread sends while the box is open is handled by the box's loop.
TEST_F(QueueTest, ASendDuringTheBoxOfASentMessageIsHandled)
{
    std::atomic<bool> secondHandled{false};
    std::thread second;
    // The box opens while the first sent message is still being handled, so the second one can
    // only be served from the loop inside that handler.
    Recorder::SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 10)
            return MessageBoxW(hwnd, L"Stop?", L"Message", MB_OK);
        if (message == WM_USER + 11)
            secondHandled = true;
        return std::nullopt;
    });
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall&) {
        second = std::thread([&] {
            DWORD_PTR result = 0;
            // The time limit keeps a failure from hanging: if the send is not handled within 3000
            // milliseconds, the box is still answered and secondHandled stays false.
            SendMessageTimeoutW(window.hwnd, WM_USER + 11, 0, 0, SMTO_NORMAL, 3000, &result);
            platform::user::PlatformAnswerMessageBox(IDOK);
        });
        return 0; // stays open
    });
    std::atomic<bool> returned{false};
    LRESULT answer = 0;
    std::thread first([&] {
        answer = SendMessageW(window.hwnd, WM_USER + 10, 0, 0);
        returned = true;
        // The loop below tests its flag only after GetMessageW returns, so this message wakes it
        // for the last time. It has to follow the flag, or the loop could go back to waiting for
        // good.
        PostMessageW(window.hwnd, WM_NULL, 0, 0);
    });
    MSG msg;
    while (!returned && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    first.join();
    ASSERT_TRUE(second.joinable());
    second.join();
    EXPECT_TRUE(secondHandled) << "the second send waited out its time";
    // IDOK travels from the box through the handler's return value to the first sender.
    EXPECT_EQ(answer, IDOK);
}

// Senders keep the GUI thread looking for their next message a while; a
// sender that never pauses must still not shut out the rest of the loop.
TEST_F(QueueTest, AFloodOfSendsStillLetsPostedMessagesThrough)
{
    std::atomic<bool> posted{false};
    std::atomic<int> handled{0};
    Recorder::SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 5)
            posted = true;
        else if (message == WM_USER + 4)
            ++handled;
        return std::nullopt;
    });
    // Tells both the main loop and the poster that the sender has stopped, so neither waits for a
    // flood that is over.
    std::atomic<bool> flooding{true};
    std::thread sender([&] {
        // Bounded, so that a queue that never lets go fails instead of hanging.
        for (int i = 0; i < 2000000 && !posted; ++i)
            SendMessageW(window.hwnd, WM_USER + 4, 0, 0);
        flooding = false;
        // Wakes the main loop to see the cleared flag, and so must come after it.
        PostMessageW(window.hwnd, WM_NULL, 0, 0);
    });
    // The post comes from a third thread once the flood is under way, while
    // the GUI thread waits in its loop.
    std::thread poster([&] {
        // Waits for 100 handled sends so that the flood is surely running, but gives up when it
        // ends early, since the count might then never be reached.
        while (handled < 100 && flooding)
            std::this_thread::yield();
        PostMessageW(window.hwnd, WM_USER + 5, 0, 0);
    });
    MSG msg;
    while (flooding && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    sender.join();
    poster.join();
    EXPECT_TRUE(posted) << "the posted message waited for the whole flood (" << handled << " sends)";
}

TEST_F(QueueTest, ThreadMessagesHaveNoWindow)
{
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 1, 5, 6));
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
    EXPECT_EQ(msg.hwnd, nullptr);
    // Without a window there is no procedure to call, so dispatching does nothing and gives 0.
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_FALSE(PostThreadMessageW(GetCurrentThreadId() + 1, WM_APP, 0, 0));
}

// Another thread may post to the GUI thread by its id before the GUI thread
// has posted or waited for anything itself.
TEST_F(QueueTest, OtherThreadsPostToTheGuiThreadById)
{
    const DWORD gui = GetCurrentThreadId();
    // Written by the other thread and read only after the join, so it needs no atomic.
    BOOL posted = FALSE;
    std::thread poster([&] { posted = PostThreadMessageW(gui, WM_APP + 2, 7, 8); });
    poster.join();
    ASSERT_TRUE(posted);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 2));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(QueueTest, TimersPostOneMessageEachUntilKilled)
{
    // For a timer with a window the caller's own id is kept and comes back as the result.
    ASSERT_EQ(SetTimer(window.hwnd, 9, 10, nullptr), 9u);
    int ticks = 0;
    Recorder::SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && wParam == 9)
            ++ticks;
        return std::nullopt;
    });
    // Two ticks show that the timer repeats by itself.
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    EXPECT_TRUE(KillTimer(window.hwnd, 9));
    // The first call removed the timer, so there is none left to kill.
    EXPECT_FALSE(KillTimer(window.hwnd, 9));
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, window.hwnd, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(QueueTest, KillingADueTimerDropsItsMessage)
{
    ASSERT_NE(SetTimer(window.hwnd, 3, 10, nullptr), 0u);
    // Wait until it is due without taking its message.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_TIMER), WAIT_OBJECT_0);
    // The high word tells what is in the queue now, which shows that the timer is still due when
    // it is killed.
    EXPECT_NE(GetQueueStatus(QS_TIMER) >> 16, 0u);
    KillTimer(window.hwnd, 3);
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, window.hwnd, WM_TIMER, WM_TIMER, PM_REMOVE));
}

// Kept outside the test because a timer procedure is a plain function pointer and cannot capture
// anything.
std::atomic<int> procTicks{0};

void CALLBACK CountTicks(HWND, UINT message, UINT_PTR, DWORD)
{
    if (message == WM_TIMER)
        ++procTicks;
}

TEST_F(QueueTest, TimerProceduresAreCalledAndForgedOnesAreNot)
{
    procTicks = 0;
    // Without a window the id passed in is ignored and a new one is made, so the returned id is
    // the one needed to kill the timer.
    const UINT_PTR id = SetTimer(nullptr, 0, 10, CountTicks);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(PumpUntil([&] { return procTicks.load() >= 1; }));
    KillTimer(nullptr, id);
    // Taken after the timer is killed, so that only the forged message could still raise the
    // count.
    const int before = procTicks.load();
    // A WM_TIMER naming a procedure SetTimer never saw is not obeyed.
    MSG forged{};
    forged.hwnd = window.hwnd;
    forged.message = WM_TIMER;
    forged.wParam = 1234;
    forged.lParam = reinterpret_cast<LPARAM>(&CountTicks);
    DispatchMessageW(&forged);
    EXPECT_EQ(procTicks.load(), before);
}

} // namespace

// Creation and destruction: the messages a window receives and their order,
// failed creations, the tree, window longs.
#include "tests/support/window_test.h"

#include <QGuiApplication>

namespace {

using vantrel::test::Recorded;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Windows are created, changed and destroyed through the Recorder, whose log is then compared with
// the expected messages. Tests clear the log just before the step they examine, so what remains
// belongs to that step. Handlers let a test refuse a message and so make a creation fail. Beyond
// the messages, the tests check the window tree, handles that are no longer valid, window longs,
// text and the program's identity. The fixture removes the handler before and after each test.
class WindowLifeTest : public WindowTest {
protected:
    void SetUp() override
    {
        Recorder::Clear();
        Recorder::SetHandler(nullptr);
    }
    void TearDown() override { Recorder::SetHandler(nullptr); }
};

TEST_F(WindowLifeTest, ChildCreationSequenceStartsWithNcCreate)
{
    WindowGuard parent(Recorder::Create());
    ASSERT_NE(parent.hwnd, nullptr);
    // Only the address matters: it must arrive unchanged as the creation parameter of WM_NCCREATE.
    int marker = 0;
    // The parent's own creation is dropped from the log, so its first entry has to be the child's
    // WM_NCCREATE.
    Recorder::Clear();
    HWND child = Recorder::Create(parent.hwnd, WS_CHILD, RECT{10, 20, 110, 70}, &marker, 0, 7);
    ASSERT_NE(child, nullptr);
    const std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(Recorder::MessagesOf(child), expected);
    ASSERT_FALSE(Recorder::Log().empty());
    const Recorded& first = Recorder::Log().front();
    EXPECT_EQ(first.hwnd, child);
    EXPECT_EQ(first.message, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(first.createParam, &marker);
    // The parent hears of the child last.
    EXPECT_EQ(Recorder::MessagesOf(parent.hwnd), std::vector<UINT>{WM_PARENTNOTIFY});
    const Recorded& last = Recorder::Log().back();
    // WM_PARENTNOTIFY packs the event in the low word and the child's id, here 7, in the high
    // word.
    EXPECT_EQ(last.wParam, MAKEWPARAM(WM_CREATE, 7));
    EXPECT_EQ(last.lParam, reinterpret_cast<LPARAM>(child));
}

TEST_F(WindowLifeTest, TopLevelAsksMinMaxBeforeNcCreate)
{
    Recorder::Clear();
    WindowGuard top(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW));
    ASSERT_NE(top.hwnd, nullptr);
    const std::vector<UINT> messages = Recorder::MessagesOf(top.hwnd);
    // Stops the test before the two entries are indexed if fewer were recorded.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], static_cast<UINT>(WM_GETMINMAXINFO));
    EXPECT_EQ(messages[1], static_cast<UINT>(WM_NCCREATE));
}

TEST_F(WindowLifeTest, SizeAndMoveCarryTheClientRectangle)
{
    WindowGuard parent(Recorder::Create());
    Recorder::Clear();
    // The rectangle is 100 by 50. A border of one pixel on each side leaves a client area of 98 by
    // 48 that starts at (11, 21), and WM_SIZE and WM_MOVE must report those values.
    HWND child = Recorder::Create(parent.hwnd, WS_CHILD | WS_BORDER, RECT{10, 20, 110, 70});
    ASSERT_NE(child, nullptr);
    for (const Recorded& entry : Recorder::Log()) {
        // The log also holds the parent's notification, which says nothing about the child's size.
        if (entry.hwnd != child)
            continue;
        if (entry.message == WM_SIZE) {
            EXPECT_EQ(entry.wParam, static_cast<WPARAM>(SIZE_RESTORED));
            EXPECT_EQ(LOWORD(entry.lParam), 98); // one-pixel border each side
            EXPECT_EQ(HIWORD(entry.lParam), 48);
        }
        if (entry.message == WM_MOVE) {
            EXPECT_EQ(GET_X_LPARAM(entry.lParam), 11);
            EXPECT_EQ(GET_Y_LPARAM(entry.lParam), 21);
        }
    }
    RECT client{};
    ASSERT_TRUE(GetClientRect(child, &client));
    EXPECT_EQ(client.right, 98);
    EXPECT_EQ(client.bottom, 48);
}

TEST_F(WindowLifeTest, FailedCreationsDestroyTheWindow)
{
    // Each row names the message to refuse, the answer that refuses it and everything the window
    // should then receive.
    struct Row {
        const char* what;
        UINT failing;
        LRESULT answer;
        std::vector<UINT> expected;
    };
    // A refusal at WM_NCCREATE comes before the window counts as created, so there is no
    // WM_DESTROY. A refusal at WM_CREATE goes through the full destruction.
    const Row rows[] = {
        {"WM_NCCREATE answers FALSE", WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
        {"WM_CREATE answers -1", WM_CREATE, -1, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    WindowGuard parent(Recorder::Create());
    for (const Row& row : rows) {
        Recorder::Clear();
        Recorder::SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == row.failing)
                return row.answer;
            return std::nullopt;
        });
        HWND child = Recorder::Create(parent.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
        // The handler refers to this row, so it is removed before the checks and before the next
        // row begins.
        Recorder::SetHandler(nullptr);
        EXPECT_EQ(child, nullptr) << row.what;
        ASSERT_FALSE(Recorder::Log().empty()) << row.what;
        // Creation returned null, so the handle of the failed window can be learned only from the
        // log.
        const HWND made = Recorder::Log().front().hwnd;
        EXPECT_EQ(Recorder::MessagesOf(made), row.expected) << row.what;
        EXPECT_FALSE(IsWindow(made)) << row.what;
        // The failed child must also be gone from the parent's list of children.
        EXPECT_EQ(GetWindow(parent.hwnd, GW_CHILD), nullptr) << row.what;
    }
}

TEST_F(WindowLifeTest, DestroyWindowOrdersDestroyAndNcDestroy)
{
    // The tree is top with children a and b, and a1 below a. As b was made after a, it comes first
    // among the children.
    HWND top = Recorder::Create();
    HWND a = Recorder::Create(top, WS_CHILD, RECT{0, 0, 10, 10});
    HWND a1 = Recorder::Create(a, WS_CHILD, RECT{0, 0, 5, 5});
    HWND b = Recorder::Create(top, WS_CHILD, RECT{0, 0, 10, 10});
    ASSERT_TRUE(top && a && a1 && b);
    Recorder::Clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Recorded& entry : Recorder::Log()) {
        // Other messages sent during destruction are skipped, so the comparison covers only the
        // order of these two.
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            order.emplace_back(entry.hwnd, entry.message);
    }
    // WM_DESTROY goes to the window, then down the tree (the newest child is
    // first in z-order); WM_NCDESTROY to the children first.
    const std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_DESTROY}, {b, WM_DESTROY},     {a, WM_DESTROY},     {a1, WM_DESTROY},
        {b, WM_NCDESTROY}, {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {top, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    for (HWND hwnd : {top, a, a1, b})
        EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowLifeTest, ChildDestructionNotifiesTheParentFirst)
{
    WindowGuard parent(Recorder::Create());
    HWND child = Recorder::Create(parent.hwnd, WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 0, 3);
    Recorder::Clear();
    DestroyWindow(child);
    // One notification to the parent and two messages to the child are the least that must be
    // there, and this check guards the indexing below.
    ASSERT_GE(Recorder::Log().size(), 3u);
    EXPECT_EQ(Recorder::Log()[0].hwnd, parent.hwnd);
    EXPECT_EQ(Recorder::Log()[0].message, static_cast<UINT>(WM_PARENTNOTIFY));
    // The high word is the child's id, 3, and the low word tells that it is being destroyed.
    EXPECT_EQ(Recorder::Log()[0].wParam, MAKEWPARAM(WM_DESTROY, 3));
    EXPECT_EQ(Recorder::MessagesOf(child), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowLifeTest, StaleHandlesAreNotWindows)
{
    HWND hwnd = Recorder::Create();
    ASSERT_TRUE(IsWindow(hwnd));
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    SetLastError(0);
    // A second destroy of the same handle must fail cleanly and set the error, which was cleared
    // above so that an old code cannot pass.
    EXPECT_FALSE(DestroyWindow(hwnd));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(IsWindow(nullptr));
    // A new window never takes an old handle.
    WindowGuard next(Recorder::Create());
    // If the handle were reused at once, code still holding the old value would act on the wrong
    // window.
    EXPECT_NE(next.hwnd, hwnd);
}

// Answers one message itself and sends the rest to the procedure it replaced. That procedure is
// read from the window's user data, so it has to be stored there before any other message arrives.
LRESULT CALLBACK Replacement(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1)
        return 42;
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

TEST_F(WindowLifeTest, WindowLongsHoldDataProcedureStylesAndId)
{
    WindowGuard parent(Recorder::Create());
    HWND child = Recorder::Create(parent.hwnd, WS_CHILD, RECT{0, 0, 10, 10}, nullptr, WS_EX_CLIENTEDGE, 55);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 55);
    EXPECT_EQ(GetDlgCtrlID(child), 55);
    // The id given at creation must lead back from the parent to the child.
    EXPECT_EQ(GetDlgItem(parent.hwnd, 55), child);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), 0);
    EXPECT_NE(GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_NE(GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

    // A replaced procedure sees messages first and passes the rest on.
    const LONG_PTR original = SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Replacement));
    SetWindowLongPtrW(child, GWLP_USERDATA, original);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), original);
    // The answer 42 can come only from Replacement, which does not pass this message on.
    EXPECT_EQ(SendMessageW(child, WM_USER + 1, 0, 0), 42);
    Recorder::Clear();
    SendMessageW(child, WM_USER + 2, 0, 0);
    // The Recorder is the replaced procedure, so an entry in its log proves that the call was
    // forwarded.
    EXPECT_EQ(Recorder::MessagesOf(child), std::vector<UINT>{WM_USER + 2});

    Recorder::Clear();
    // The whole extended style is replaced and not merged, so WS_EX_CLIENTEDGE is gone afterwards.
    SetWindowLongPtrW(child, GWL_EXSTYLE, WS_EX_ACCEPTFILES);
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_EXSTYLE), WS_EX_ACCEPTFILES);
    EXPECT_EQ(Recorder::MessagesOf(child), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));

    SetLastError(0);
    // The offset 64 lies outside the window's extra bytes. Zero is also a valid stored value, so
    // only the last error tells that the read failed.
    EXPECT_EQ(GetWindowLongPtrW(child, 64), 0);
    EXPECT_NE(GetLastError(), 0u);
}

TEST_F(WindowLifeTest, TextGoesThroughTheMessages)
{
    WindowGuard top(Recorder::Create());
    ASSERT_TRUE(SetWindowTextW(top.hwnd, L"Vantrel"));
    EXPECT_EQ(GetWindowTextLengthW(top.hwnd), 7);
    wchar_t buffer[5] = {};
    // The size counts the terminating null, so a buffer of 5 takes four characters of the seven
    // and the return value leaves the null out.
    EXPECT_EQ(GetWindowTextW(top.hwnd, buffer, 5), 4);
    EXPECT_STREQ(buffer, L"Vant");
    ASSERT_TRUE(SetWindowTextW(top.hwnd, L""));
    EXPECT_EQ(GetWindowTextLengthW(top.hwnd), 0);
}

TEST_F(WindowLifeTest, SetParentMovesAChildToAnotherParent)
{
    WindowGuard first(Recorder::Create());
    WindowGuard second(Recorder::Create());
    HWND child = Recorder::Create(first.hwnd, WS_CHILD | WS_VISIBLE, RECT{3, 4, 13, 14});
    // The return value is the previous parent.
    EXPECT_EQ(SetParent(child, second.hwnd), first.hwnd);
    EXPECT_EQ(GetParent(child), second.hwnd);
    EXPECT_EQ(GetWindow(first.hwnd, GW_CHILD), nullptr);
    EXPECT_EQ(GetWindow(second.hwnd, GW_CHILD), child);
    // The child's own origin, mapped to the new parent, gives the position it was created with
    // under the old one.
    POINT origin{0, 0};
    MapWindowPoints(child, second.hwnd, &origin, 1);
    EXPECT_EQ(origin.x, 3) << "the position stays in the new parent's coordinates";
    // A window cannot become its own parent, and the refused call returns null.
    EXPECT_EQ(SetParent(child, child), nullptr);
    // Destroying only the second parent is enough to show which tree now owns the child.
    DestroyWindow(second.hwnd);
    EXPECT_FALSE(IsWindow(child)) << "it went with its new parent";
}

TEST_F(WindowLifeTest, TreeQueries)
{
    WindowGuard top(Recorder::Create());
    HWND first = Recorder::Create(top.hwnd, WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 0, 1);
    HWND second = Recorder::Create(top.hwnd, WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 0, 2);
    EXPECT_EQ(GetParent(first), top.hwnd);
    EXPECT_EQ(GetParent(top.hwnd), nullptr);
    EXPECT_TRUE(IsChild(top.hwnd, first));
    EXPECT_FALSE(IsChild(first, top.hwnd));
    // The child made last is on top, so GW_CHILD finds it first and GW_HWNDNEXT leads to the older
    // one.
    EXPECT_EQ(GetWindow(top.hwnd, GW_CHILD), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
    EXPECT_EQ(GetAncestor(first, GA_ROOT), top.hwnd);
    // GetParent gives null for a top-level window, while GetAncestor names the desktop as its
    // parent.
    EXPECT_EQ(GetAncestor(top.hwnd, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
    RECT desktop{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    EXPECT_GT(desktop.right - desktop.left, 0);
}

} // namespace

namespace {

// The program's identity, set through the shell, names it to the desktop
// once a top-level window shows.
TEST_F(WindowLifeTest, AShownTopLevelWindowNamesTheProgramAfterItsIdentity)
{
    ASSERT_EQ(SetCurrentProcessExplicitAppUserModelID(L"VantrelIdentityTest"), S_OK);
    WindowGuard window(Recorder::Create());
    ASSERT_NE(window.hwnd, nullptr);
    ShowWindow(window.hwnd, SW_SHOW);
    EXPECT_EQ(QCoreApplication::applicationName(), QString("VantrelIdentityTest"));
    // The application name keeps the identity's spelling, while the desktop file name is the same
    // text in lower case.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString("vantrelidentitytest"));
}

} // namespace

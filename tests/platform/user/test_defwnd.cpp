// Default processing: closing, Alt+F4, hit tests, cursors, erasing, the
// context menu, wheel messages, text.
#include "tests/support/window_test.h"

namespace {

using vantrel::test::kAlt;
using vantrel::test::KeyStroke;
using vantrel::test::MouseDown;
using vantrel::test::MouseMove;
using vantrel::test::MouseUp;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorded;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Gives each test a visible top-level window of 300 by 200 and an empty log. The handler and the
// log are shared by all Recorder windows, so both are reset before the window is made.
class DefaultProcessingTest : public WindowTest {
protected:
    void SetUp() override
    {
        Recorder::SetHandler(nullptr);
        Recorder::Clear();
        top.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{60, 60, 360, 260});
        ASSERT_NE(top.hwnd, nullptr);
        // Delivers what creating and showing the window left in the queue. Without it those
        // messages would enter the log after the Clear below and mix with the test's own.
        PumpMessages();
        Recorder::Clear();
    }
    void TearDown() override { Recorder::SetHandler(nullptr); }
    WindowGuard top;
};

TEST_F(DefaultProcessingTest, CloseDestroysUnlessTheWindowRefuses)
{
    struct Row {
        const char* what;
        UINT message;
        WPARAM wParam;
        bool refuse;
        bool survives;
    };
    // The low four bits of WM_SYSCOMMAND's wParam belong to the system, so SC_CLOSE | 1 (0xF061)
    // must still count as SC_CLOSE (0xF060). The last row sends SC_CLOSE and refuses the WM_CLOSE
    // that follows from it.
    static const Row rows[] = {
        {"WM_CLOSE", WM_CLOSE, 0, false, false},
        {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE, false, false},
        {"SC_CLOSE with low bits", WM_SYSCOMMAND, SC_CLOSE | 1, false, false},
        {"refused WM_CLOSE", WM_SYSCOMMAND, SC_CLOSE, true, true},
    };
    for (const Row& row : rows) {
        HWND hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 200});
        // An answer of 0 stops WM_CLOSE before default processing, which would destroy the window;
        // std::nullopt lets a message through to it.
        Recorder::SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_CLOSE && row.refuse)
                return 0;
            return std::nullopt;
        });
        SendMessageW(hwnd, row.message, row.wParam, 0);
        EXPECT_EQ(IsWindow(hwnd) != FALSE, row.survives) << row.what;
        // The handler refers to this round's row, so it goes before the round ends, and before the
        // surviving window is destroyed.
        Recorder::SetHandler(nullptr);
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
}

TEST_F(DefaultProcessingTest, AltF4ClosesTheTopLevelWindow)
{
    // The focus is on a child, so the key arrives there as WM_SYSKEYDOWN while the SC_CLOSE it
    // leads to must arrive at the top-level window. The log is checked for both halves.
    HWND child = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50});
    SetFocus(child);
    Recorder::Clear();
    KeyStroke(top.hwnd, VK_F4, kAlt);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(top.hwnd); }));
    bool sawSystemKey = false;
    bool sawClose = false;
    for (const Recorded& entry : Recorder::Log()) {
        sawSystemKey = sawSystemKey || (entry.hwnd == child && entry.message == WM_SYSKEYDOWN && entry.wParam == VK_F4);
        sawClose = sawClose || (entry.hwnd == top.hwnd && entry.message == WM_SYSCOMMAND && entry.wParam == SC_CLOSE);
    }
    EXPECT_TRUE(sawSystemKey);
    EXPECT_TRUE(sawClose);
}

TEST_F(DefaultProcessingTest, HitTestsFindTheClientArea)
{
    RECT outer{};
    GetWindowRect(top.hwnd, &outer);
    // WM_NCHITTEST takes screen coordinates, so the client point is converted first. The second
    // probe lies 10 pixels beyond the bottom right corner, outside the whole window.
    POINT inside{10, 10};
    ClientToScreen(top.hwnd, &inside);
    EXPECT_EQ(SendMessageW(top.hwnd, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);
    EXPECT_EQ(SendMessageW(top.hwnd, WM_NCHITTEST, 0, MAKELPARAM(outer.right + 10, outer.bottom + 10)), HTNOWHERE);
}

TEST_F(DefaultProcessingTest, SetCursorUsesTheClassCursor)
{
    // Sets a cursor other than the expected one, so that the arrow found afterwards must come from
    // WM_SETCURSOR.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(SendMessageW(top.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(top.hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    // Loading a system cursor twice gives the same handle, which is what lets the check above
    // compare handles.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_SIZEWE), LoadCursorW(nullptr, IDC_SIZEWE));
    EXPECT_NE(LoadCursorW(nullptr, IDC_SIZEWE), LoadCursorW(nullptr, IDC_SIZENS));
}

TEST_F(DefaultProcessingTest, EraseFillsWithTheClassBrush)
{
    HDC hdc = GetDC(top.hwnd);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT client{};
    GetClientRect(top.hwnd, &client);
    // Painted black first, so that the window colour read at (3, 3) can only come from the erase.
    FillRect(hdc, &client, black);
    EXPECT_EQ(SendMessageW(top.hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), 1);
    EXPECT_EQ(GetPixel(hdc, 3, 3), GetSysColor(COLOR_WINDOW));
    ReleaseDC(top.hwnd, hdc);
}

TEST_F(DefaultProcessingTest, RightButtonUpAsksForTheContextMenu)
{
    HWND child = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{20, 30, 120, 130});
    MouseMove(child, 5, 6);
    MouseDown(child, 5, 6, 2);
    MouseUp(child, 5, 6, 2);
    // Waits for the parent's WM_CONTEXTMENU, the last link of the chain. By then the log holds the
    // child's message as well, and the loop below checks both.
    EXPECT_TRUE(PumpUntil([&] {
        for (const Recorded& entry : Recorder::Log())
            if (entry.hwnd == top.hwnd && entry.message == WM_CONTEXTMENU)
                return true;
        return false;
    }));
    POINT expected{5, 6};
    ClientToScreen(child, &expected);
    for (const Recorded& entry : Recorder::Log()) {
        if (entry.message != WM_CONTEXTMENU)
            continue;
        // The child asks first, then passes it to its parent.
        EXPECT_EQ(entry.wParam, reinterpret_cast<WPARAM>(child));
        // The position is in screen coordinates and stays the same on the way up: the child's (5,
        // 6), converted once, fits both messages.
        EXPECT_EQ(GET_X_LPARAM(entry.lParam), expected.x);
        EXPECT_EQ(GET_Y_LPARAM(entry.lParam), expected.y);
    }
}

TEST_F(DefaultProcessingTest, UnhandledWheelGoesToTheParent)
{
    HWND child = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50});
    Recorder::Clear();
    // SendMessageW returns only after the message is handled, so nothing needs pumping. The
    // comparison is with the parent's whole log, so a second copy or any other message would fail
    // it.
    SendMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(1, 2));
    EXPECT_EQ(Recorder::MessagesOf(top.hwnd), std::vector<UINT>{WM_MOUSEWHEEL});
}

// Calls DefWindowProcW directly instead of sending, so each answer is that of default processing
// alone, with no handler in between.
TEST_F(DefaultProcessingTest, AnswersOfTheQuietMessages)
{
    EXPECT_EQ(DefWindowProcW(top.hwnd, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(DefWindowProcW(top.hwnd, WM_NCACTIVATE, TRUE, 0), TRUE);
    EXPECT_EQ(DefWindowProcW(top.hwnd, WM_MOUSEACTIVATE, 0, 0), MA_ACTIVATE);
    EXPECT_EQ(DefWindowProcW(top.hwnd, WM_USER + 5, 1, 2), 0);
    HDC hdc = GetDC(top.hwnd);
    // The brush is the shared one of GetSysColorBrush, so the handles can be compared, and the
    // test must not delete it.
    EXPECT_EQ(DefWindowProcW(top.hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), 0),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE)));
    ReleaseDC(top.hwnd, hdc);
}

} // namespace

// Geometry: SetWindowPos and MoveWindow with their message sequences and
// rectangles, the track size, the deferred batch, coordinates, showing,
// z-order, monitors and system metrics.
#include "tests/support/window_test.h"

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::Recorded;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// The child sits at (10, 20) in the parent's client area and is 100 by 50. The parent is created
// without WS_VISIBLE, so nothing is on the screen until a test shows it. SetUp clears the log
// last, to leave out the messages of creation.
class GeometryTest : public WindowTest {
protected:
    void SetUp() override
    {
        Recorder::SetHandler(nullptr);
        top.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW, RECT{100, 100, 600, 500});
        ASSERT_NE(top.hwnd, nullptr);
        child = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{10, 20, 110, 70});
        ASSERT_NE(child, nullptr);
        Recorder::Clear();
    }
    void TearDown() override { Recorder::SetHandler(nullptr); }

    WindowGuard top;
    HWND child = nullptr;
};

TEST_F(GeometryTest, SetWindowPosSendsWhatChanged)
{
    struct Row {
        const char* what;
        int x, y, cx, cy;
        UINT flags;
        std::vector<UINT> expected;
        RECT client; // in the parent's client coordinates
    };
    // The rows run in order on the same child, and each rectangle rests on the row before. "move
    // only" keeps the size 70 by 80, so (15, 16) ends at (85, 96); "size only" keeps that corner
    // and ends at (55, 46). The last two change nothing, and only SWP_FRAMECHANGED brings
    // WM_NCCALCSIZE back.
    const Row rows[] = {
        {"move and size", 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}, RECT{5, 6, 75, 86}},
        {"move only", 15, 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}, RECT{15, 16, 85, 96}},
        {"size only", 0, 0, 40, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}, RECT{15, 16, 55, 46}},
        {"the same again", 15, 16, 40, 30, SWP_NOZORDER | SWP_NOACTIVATE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}, RECT{15, 16, 55, 46}},
        {"frame changed", 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}, RECT{15, 16, 55, 46}},
    };
    for (const Row& row : rows) {
        Recorder::Clear();
        ASSERT_TRUE(SetWindowPos(child, nullptr, row.x, row.y, row.cx, row.cy, row.flags)) << row.what;
        // The whole sequence is compared, so an extra message or a changed order fails as well as
        // a missing one.
        EXPECT_EQ(Recorder::MessagesOf(child), row.expected) << row.what;
        RECT rect{};
        GetWindowRect(child, &rect);
        // GetWindowRect answers in screen coordinates. Taken as two points, the rectangle is moved
        // into the parent's client coordinates, the ones SetWindowPos uses for a child.
        MapWindowPoints(nullptr, top.hwnd, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_TRUE(EqualRect(&rect, &row.client)) << row.what << ": " << rect.left << "," << rect.top << ","
                                                   << rect.right << "," << rect.bottom;
    }
}

TEST_F(GeometryTest, SizeAndMoveMessagesCarryTheNewValues)
{
    Recorder::Clear();
    ASSERT_TRUE(MoveWindow(child, 30, 40, 120, 90, TRUE));
    for (const Recorded& entry : Recorder::Log()) {
        // WM_SIZE carries the client size and WM_MOVE the client origin. The child has no frame,
        // so these equal the numbers given to MoveWindow.
        if (entry.message == WM_SIZE) {
            EXPECT_EQ(LOWORD(entry.lParam), 120);
            EXPECT_EQ(HIWORD(entry.lParam), 90);
        } else if (entry.message == WM_MOVE) {
            EXPECT_EQ(GET_X_LPARAM(entry.lParam), 30);
            EXPECT_EQ(GET_Y_LPARAM(entry.lParam), 40);
        }
    }
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 90);
}

TEST_F(GeometryTest, PositionChangingMayAlterThePosition)
{
    // The handler writes into the WINDOWPOS behind lParam before the new place is applied, and
    // std::nullopt still lets default processing run. The call asks for a width of 200 and the
    // window must end up 33 wide.
    Recorder::SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lParam)->cx = 33;
        return std::nullopt;
    });
    SetWindowPos(child, nullptr, 0, 0, 200, 50, SWP_NOZORDER);
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 33);
}

TEST_F(GeometryTest, TopLevelsKeepTheirMinimumTrackSize)
{
    // Set before the window is created, because WM_GETMINMAXINFO is already sent during creation:
    // the 100 by 100 asked for must come out as 640 by 480.
    Recorder::SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = POINT{640, 480};
            return 0;
        }
        return std::nullopt;
    });
    WindowGuard small(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}));
    RECT rect{};
    GetWindowRect(small.hwnd, &rect);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.bottom - rect.top, 480);
    // Width and height are limited separately. The 300 is raised to 640, while 550 is above the
    // minimum of 480 and stays.
    SetWindowPos(small.hwnd, nullptr, 0, 0, 300, 550, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(small.hwnd, &rect);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.bottom - rect.top, 550);
    // Children are not held to it.
    SetWindowPos(child, nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.right - rect.left, 5);
}

TEST_F(GeometryTest, DeferredBatchMovesAllAtTheEnd)
{
    HWND other = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
    HDWP batch = BeginDeferWindowPos(2);
    ASSERT_NE(batch, nullptr);
    // Adding a step may return a different handle, so only the returned one may be used from here
    // on. Null means that the batch has failed.
    batch = DeferWindowPos(batch, child, nullptr, 1, 2, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(batch, nullptr);
    batch = DeferWindowPos(batch, other, nullptr, 50, 60, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ASSERT_NE(batch, nullptr);
    RECT rect{};
    GetClientRect(child, &rect);
    EXPECT_EQ(rect.right, 100) << "nothing moves before the end";
    ASSERT_TRUE(EndDeferWindowPos(batch));
    struct Expect {
        HWND hwnd;
        RECT rect;
    };
    // The steps give sizes and the expected rectangles give edges: (1, 2) with 30 by 40 ends at
    // (31, 42), and (50, 60) with 70 by 80 ends at (120, 140).
    for (const Expect& e : {Expect{child, RECT{1, 2, 31, 42}}, Expect{other, RECT{50, 60, 120, 140}}}) {
        GetWindowRect(e.hwnd, &rect);
        MapWindowPoints(nullptr, top.hwnd, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_TRUE(EqualRect(&rect, &e.rect)) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
    // A step naming no window fails and ends the batch.
    HDWP failing = BeginDeferWindowPos(1);
    EXPECT_EQ(DeferWindowPos(failing, reinterpret_cast<HWND>(0x1234), nullptr, 0, 0, 1, 1, 0), nullptr);
    EXPECT_FALSE(EndDeferWindowPos(failing));
}

TEST_F(GeometryTest, CoordinatesConvertBetweenWindowsAndTheDesktop)
{
    RECT outer{};
    GetWindowRect(top.hwnd, &outer);
    POINT origin{0, 0};
    ClientToScreen(top.hwnd, &origin);
    // The client origin can lie on the window's corner or inside it, depending on the frame, so
    // only the direction is checked.
    EXPECT_GE(origin.x, outer.left);
    EXPECT_GE(origin.y, outer.top);
    RECT childRect{};
    GetWindowRect(child, &childRect);
    EXPECT_EQ(childRect.left, origin.x + 10);
    EXPECT_EQ(childRect.top, origin.y + 20);
    POINT p{childRect.left + 3, childRect.top + 4};
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    POINT q{0, 0};
    // The return value packs the shift that was applied, x in the low word and y in the high word.
    // Both are signed, hence the casts to short: mapping the other way would give -10 and -20.
    const int offset = MapWindowPoints(child, top.hwnd, &q, 1);
    EXPECT_EQ(q.x, 10);
    EXPECT_EQ(q.y, 20);
    EXPECT_EQ(static_cast<short>(LOWORD(offset)), 10);
    EXPECT_EQ(static_cast<short>(HIWORD(offset)), 20);
    POINT inside{origin.x + 15, origin.y + 25};
    // Takes client coordinates of the parent and works while the parent is hidden. (15, 25) falls
    // in the child's 10 to 110 by 20 to 70; (300, 300) misses it, so the answer is the parent
    // itself.
    EXPECT_EQ(ChildWindowFromPoint(top.hwnd, POINT{15, 25}), child);
    EXPECT_EQ(ChildWindowFromPoint(top.hwnd, POINT{300, 300}), top.hwnd);
    // WindowFromPoint passes over hidden windows, so the parent has to be shown before the child
    // can be found from the screen.
    ShowWindow(top.hwnd, SW_SHOW);
    EXPECT_EQ(WindowFromPoint(inside), child);
}

TEST_F(GeometryTest, ShowWindowReportsThePreviousState)
{
    HWND hidden = Recorder::Create(top.hwnd, WS_CHILD, RECT{0, 0, 10, 10});
    Recorder::Clear();
    // The result is the earlier visibility and not success: FALSE here means that the window was
    // hidden before.
    EXPECT_FALSE(ShowWindow(hidden, SW_SHOW));
    EXPECT_EQ(Recorder::MessagesOf(hidden, {WM_SHOWWINDOW}), std::vector<UINT>{WM_SHOWWINDOW});
    EXPECT_NE(GetWindowLongPtrW(hidden, GWL_STYLE) & WS_VISIBLE, 0);
    // Visible in its own right, but its parent is hidden.
    EXPECT_FALSE(IsWindowVisible(hidden));
    ShowWindow(top.hwnd, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(hidden));
    EXPECT_TRUE(ShowWindow(hidden, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(ShowWindow(hidden, SW_HIDE));
}

TEST_F(GeometryTest, ZOrderFollowsSetWindowPos)
{
    HWND second = Recorder::Create(top.hwnd, WS_CHILD, RECT{0, 0, 10, 10});
    // A new child is placed at the top of the z-order, ahead of the one made in SetUp.
    EXPECT_EQ(GetWindow(top.hwnd, GW_CHILD), second);
    SetWindowPos(second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top.hwnd, GW_CHILD), child);
    EXPECT_EQ(GetWindow(child, GW_HWNDLAST), second);
    // The second argument names the window to be placed behind, so second comes right after child.
    SetWindowPos(second, child, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), second);
}

TEST_F(GeometryTest, MonitorsAndTheWorkArea)
{
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    ASSERT_NE(primary, nullptr);
    MONITORINFO info{};
    info.cbSize = sizeof(MONITORINFO);
    ASSERT_TRUE(GetMonitorInfoW(primary, &info));
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    EXPECT_GT(info.rcMonitor.right - info.rcMonitor.left, 0);
    EXPECT_GT(info.rcMonitor.bottom - info.rcMonitor.top, 0);
    RECT inside{};
    // The intersection equals the work area only when the work area lies wholly on the monitor.
    EXPECT_TRUE(IntersectRect(&inside, &info.rcWork, &info.rcMonitor));
    EXPECT_TRUE(EqualRect(&inside, &info.rcWork)) << "the work area lies on the monitor";
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_TRUE(EqualRect(&work, &info.rcWork));

    // Far outside the screen the flag decides: null when asked for none, a monitor when asked for
    // the nearest. A null window has no place at all and gives the primary monitor.
    EXPECT_EQ(MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_NE(MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTONEAREST), nullptr);
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST), primary);
    EXPECT_NE(MonitorFromWindow(top.hwnd, MONITOR_DEFAULTTONEAREST), nullptr);
    // A cbSize that matches neither form of the structure must be refused. The failed call has to
    // leave the rest of info alone, since the next check still reads rcMonitor from the first
    // call.
    info.cbSize = 8;
    EXPECT_FALSE(GetMonitorInfoW(primary, &info));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), info.rcMonitor.right - info.rcMonitor.left);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

TEST_F(GeometryTest, NonClientMetricsHaveWindowsSizeAndTheMenuFont)
{
    NONCLIENTMETRICSW metrics{};
    // Written as a number, so the test fixes the size Windows uses: five LOGFONTW of 92 bytes make
    // 460, and eleven four-byte fields, iPaddedBorderWidth included, add 44.
    metrics.cbSize = 504;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    // A negative lfHeight gives the height of the characters, a positive one that of the cell with
    // its internal leading.
    EXPECT_LT(metrics.lfMenuFont.lfHeight, 0);
    EXPECT_NE(metrics.lfMenuFont.lfFaceName[0], 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    EXPECT_NE(font, nullptr);
    DeleteObject(font);
    // Too short for the structure, so the call must fail instead of filling in a part of it.
    metrics.cbSize = 400;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
}

} // namespace

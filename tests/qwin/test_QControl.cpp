// Controls: their creation style, and hover/leave tracking asked for once
// per stay of the mouse and dropped (with a repaint) when it leaves.
#include "qwin/QControl.h"
#include "qwin/QPaintGraphics.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using quarn::qwin::QControl;
using quarn::qwin::QPaintGraphics;
using quarn::qwin::QWindow;

namespace {

// Mouse messages are sent straight to a live child control, and its tracking flag, its
// TRACKMOUSEEVENT record and its paint count are read back. The fixture builds a new host and
// control for each test, so tracking starts off. A move turns it on, WM_MOUSELEAVE turns it off
// and asks for a repaint, and a request the system refuses leaves it off.
class Host : public QWindow {
public:
    const wchar_t* ClassName() override { return L"QControlTestHost"; }
};

// Counts its paints, to see the repaint that leaving asks for.
class Counting : public QControl {
public:
    bool OnPaint(QPaintGraphics& g) override
    {
        ++paints;
        return true;
    }
    int paints = 0;
};

class QControlTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // The host has to be visible: a child of a hidden window gets no WM_PAINT, and the paint
        // count would stay at 0.
        host.Create(nullptr, 0, WS_POPUP | WS_VISIBLE);
        ASSERT_NE(host.handle, nullptr);
        MoveWindow(host.handle, 0, 0, 200, 100, TRUE);
        control.Create(&host, 7, 0);
        ASSERT_NE(control.handle, nullptr);
        MoveWindow(control.handle, 10, 10, 50, 30, TRUE);
    }

    Host host;
    Counting control;
};

}  // namespace

TEST_F(QControlTest, IsAVisibleChildThatClipsItsSiblings)
{
    LONG_PTR style = GetWindowLongPtrW(control.handle, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    EXPECT_EQ(style & WS_CLIPCHILDREN, 0);
    EXPECT_EQ(GetDlgCtrlID(control.handle), 7);
    WCHAR name[16] = {};
    GetClassNameW(control.handle, name, 16);
    EXPECT_STREQ(name, L"CTRL");
}

TEST_F(QControlTest, TheFirstMoveAsksForHoverAndLeave)
{
    EXPECT_FALSE(control.tracking);
    EXPECT_EQ(SendMessageW(control.handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)), 0);

    EXPECT_TRUE(control.tracking);
    // The structure's size in a 64-bit build: 4 + 4 + 8 for the handle + 4, padded to a multiple
    // of 8.
    EXPECT_EQ(control.track.cbSize, 24u);
    EXPECT_EQ(control.track.dwFlags, (DWORD)(TME_HOVER | TME_LEAVE));
    EXPECT_EQ(control.track.hwndTrack, control.handle);
    EXPECT_EQ(control.track.dwHoverTime, 10u);

    // The platform has the request.
    TRACKMOUSEEVENT query = {sizeof(TRACKMOUSEEVENT), TME_QUERY, control.handle, 0};
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.dwFlags & (TME_HOVER | TME_LEAVE), (DWORD)(TME_HOVER | TME_LEAVE));
    EXPECT_EQ(query.hwndTrack, control.handle);
}

TEST_F(QControlTest, LeavingDropsTrackingAndRepaints)
{
    SendMessageW(control.handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(control.tracking);
    // Flushes a paint still pending from creation or from the move before the count is reset, so
    // the 1 expected below comes from leaving alone.
    UpdateWindow(control.handle);
    control.paints = 0;

    SendMessageW(control.handle, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(control.tracking);
    UpdateWindow(control.handle);
    EXPECT_EQ(control.paints, 1);

    // The next move asks again.
    SendMessageW(control.handle, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    EXPECT_TRUE(control.tracking);
}

TEST_F(QControlTest, ARefusedRequestLeavesTrackingOff)
{
    // A control whose window is gone cannot be tracked.
    Counting orphan;
    // Borrows the handle's value only. Once the window is destroyed TrackMouseEvent fails on it,
    // yet OnMouseMove still answers true.
    orphan.handle = control.handle;
    DestroyWindow(control.handle);
    POINT pt = {1, 1};
    EXPECT_TRUE(orphan.OnMouseMove(0, pt));
    EXPECT_FALSE(orphan.tracking);
    // The orphan never created this window, so it must not reach its destructor still holding the
    // handle.
    orphan.handle = nullptr;
}

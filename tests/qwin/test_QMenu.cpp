// QMenu: the popup is tracked with the command coming back as the answer,
// and a point on no monitor has its x clamped into the nearest work area.
#include "qwin/QMenu.h"

#include "platform/user/test_hooks.h"
#include "tests/support/window_test.h"

namespace {

using quarn::qwin::QMenu;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Popup menus are answered by a hook instead of a user: it stores each call in a list and returns
// the answer the test has set, so no menu waits for input. A test sets the answer, calls
// TrackPopup and then compares the returned command and the recorded position, flags and owner.
// The hook refers to the fixture itself, so it is installed once the owner window exists and taken
// out again in TearDown, before the members it uses are destroyed.
class QMenuTest : public WindowTest {
protected:
    void SetUp() override
    {
        owner.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
        platform::user::PlatformSetPopupMenuHook([this](const platform::user::PopupMenuCall& call) {
            calls.push_back(call);
            return answer;
        });
        // Last, so that the messages from creating the owner window do not count against a test.
        Recorder::Clear();
    }
    void TearDown() override { platform::user::PlatformSetPopupMenuHook(nullptr); }

    WindowGuard owner;
    std::vector<platform::user::PopupMenuCall> calls;
    // Read by the hook at the time of each call, so a test can change it between calls. Zero plays
    // the part of a menu dismissed without a choice.
    UINT answer = 0;
};

TEST_F(QMenuTest, PointsOffEveryMonitorAreClampedInXOnly)
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
    const RECT work = info.rcWork;
    struct Row {
        const char* name;
        POINT at;
        POINT shown;
    };
    // The right-hand row is clamped to work.right itself, one past the last pixel of the area. The
    // bottom row starts from the monitor's edge and not the work area's, since a point over a
    // taskbar would still be on the monitor.
    const Row rows[] = {
        {"inside", {work.left + 10, work.top + 20}, {work.left + 10, work.top + 20}},
        {"left of every monitor", {work.left - 500, work.top + 40}, {work.left, work.top + 40}},
        {"right of every monitor", {work.right + 900, work.top + 40}, {work.right, work.top + 40}},
        {"below: x kept, y kept", {work.left + 10, info.rcMonitor.bottom + 300}, {work.left + 10, info.rcMonitor.bottom + 300}},
    };
    answer = 111111;
    for (const Row& row : rows) {
        // Each row then finds its own call at index 0, and the size check below can demand exactly
        // one.
        calls.clear();
        QMenu menu;
        menu.menu = CreatePopupMenu();
        AppendMenuW(menu.menu, MF_STRING, 111111, L"Compile solution");
        EXPECT_EQ(menu.TrackPopup(row.at.x, row.at.y, owner.hwnd), 111111) << row.name;
        ASSERT_EQ(calls.size(), 1u) << row.name;
        EXPECT_EQ(calls[0].at.x, row.shown.x) << row.name;
        EXPECT_EQ(calls[0].at.y, row.shown.y) << row.name;
        EXPECT_EQ(calls[0].flags, static_cast<UINT>(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON)) << row.name;
        EXPECT_EQ(calls[0].owner, owner.hwnd) << row.name;
    }
    EXPECT_TRUE(Recorder::MessagesOf(owner.hwnd, {WM_COMMAND, WM_INITMENUPOPUP}).empty())
        << "the command is the answer, not a message";
}

TEST_F(QMenuTest, DismissedMenuAnswersZeroAndTheMenuIsDestroyed)
{
    HMENU handle = nullptr;
    {
        QMenu menu;
        menu.menu = CreatePopupMenu();
        // Copied out of the inner scope, because the question whether the menu still exists comes
        // after its owner is gone.
        handle = menu.menu;
        answer = 0;
        EXPECT_EQ(menu.TrackPopup(10, 10, owner.hwnd), 0);
    }
    EXPECT_FALSE(IsMenu(handle));
    QMenu none; // destroying a QMenu that holds nothing does nothing
}

} // namespace

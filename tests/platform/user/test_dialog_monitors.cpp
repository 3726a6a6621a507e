// Where the dialog manager puts a dialog on two screens: DS_CENTER centres
// it on its owner's monitor, and a dialog placed past a screen's edge is
// brought back onto it.
#include "tests/support/dialog_controls.h"
#include "tests/support/two_screens.h"

namespace {

using vantrel::test::kPrimaryScreen;
using vantrel::test::kSecondScreen;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;

INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

class DialogMonitorsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vantrel::test::UseTwoScreens();
        vantrel::test::StartWindows();
    }
};

TEST_F(DialogMonitorsTest, DsCenterCentresOnTheOwnersMonitor)
{
    struct Row {
        const char* what;
        RECT ownerPlace;
        RECT monitor;
    };
    static const Row rows[] = {
        {"owner on the second screen", {2000, 300, 2600, 700}, kSecondScreen},
        {"owner on the primary screen", {100, 100, 500, 400}, kPrimaryScreen},
    };
    for (const Row& row : rows) {
        WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW, row.ownerPlace));
        WindowGuard dialog(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), owner.hwnd, QuietProc, 0));
        ASSERT_NE(dialog.hwnd, nullptr) << row.what;
        RECT w{};
        GetWindowRect(dialog.hwnd, &w);
        EXPECT_NEAR(w.left + w.right, row.monitor.left + row.monitor.right, 1) << row.what;
        EXPECT_NEAR(w.top + w.bottom, row.monitor.top + row.monitor.bottom, 1) << row.what;
        EXPECT_EQ(GetWindow(dialog.hwnd, GW_OWNER), owner.hwnd) << row.what;
    }
}

TEST_F(DialogMonitorsTest, ADialogPastTheScreensEdgeIsKeptOnIt)
{
    // The template's corner is 10, 20 dialog units from the owner's client
    // corner, which lies near the second screen's right edge.
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW, RECT{3100, 900, 3190, 1000}));
    WindowGuard dialog(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(100), owner.hwnd, QuietProc, 0));
    ASSERT_NE(dialog.hwnd, nullptr);
    RECT w{};
    GetWindowRect(dialog.hwnd, &w);
    EXPECT_LE(w.right, kSecondScreen.right);
    EXPECT_LE(w.bottom, kSecondScreen.bottom);
    EXPECT_GE(w.left, kSecondScreen.left);
}

} // namespace

// The IDE dialogs' shared start-up step: the program's icon as the small
// icon, centred on the monitor, then the framework's initialisation (which
// fills the controls).
#include "shell/MyBaseDialog.h"

#include "tests/support/window_test.h"

#include <string>
#include <vector>

namespace {

// Runs the start-up step in a real modal dialog, records what can only be seen while the window
// exists, and closes itself.
class StartingDialog : public vantrel::MyBaseDialog {
public:
    StartingDialog() : MyBaseDialog(nullptr, 200) {}

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const bool answer = StartUp(msg, wParam, lParam, result);
        icon = (HICON)SendMessageW(handle, WM_GETICON, ICON_SMALL, 0);
        GetWindowRect(handle, &place);
        // Ending the dialog during its initialisation lets DoModal return without any input.
        EndDialog(handle, IDOK);
        return answer;
    }
    bool Exchange(bool toControls) override
    {
        // Records the direction only; no control is touched.
        log.push_back(toControls ? "Exchange(true)" : "Exchange(false)");
        return true;
    }

    HICON icon = nullptr;
    RECT place = {};
    std::vector<std::string> log;
};

class MyBaseDialogTest : public vantrel::test::WindowTest {};

}  // namespace

TEST_F(MyBaseDialogTest, StartUpSetsTheIconCentresAndFillsTheControls)
{
    StartingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(dialog.icon, nullptr) << "icon 107 as the small icon";
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST), &info);
    // Left plus right is twice the centre, so no halving is needed. A 301 wide dialog on a 1920
    // wide monitor sits at 809 to 1110: 1919 against 1920, hence the tolerance of 1.
    EXPECT_NEAR(dialog.place.left + dialog.place.right, info.rcMonitor.left + info.rcMonitor.right, 1);
    EXPECT_NEAR(dialog.place.top + dialog.place.bottom, info.rcMonitor.top + info.rcMonitor.bottom, 1);
    // Exactly one exchange, towards the controls.
    const std::vector<std::string> expected = {"Exchange(true)"};
    EXPECT_EQ(dialog.log, expected);
}

// Centring a dialog on its parent's monitor, on two screens: the whole
// monitor counts, and a dialog without a parent goes to the primary one.
#include "qwin/QDialog.h"

#include "tests/support/dialog_controls.h"
#include "tests/support/two_screens.h"

using quarn::qwin::QDialog;
using quarn::qwin::QWindow;
using vantrel::test::kPrimaryScreen;
using vantrel::test::kSecondScreen;

namespace {

// Each table row places a parent window, or leaves it out, opens a template dialog under it, calls
// CenterOnMonitor and compares the dialog's midpoint with that of the monitor the row expects. The
// two-screen setup runs once for the suite, before its first test opens a window. Parent and
// dialog are built anew for each row, so no placement carries over to the next.
class Owner : public QWindow {
public:
    const wchar_t* ClassName() override { return L"IDialogMonitorsOwner"; }
};

class Centred : public QDialog {
public:
    explicit Centred(QWindow* parent) : QDialog(parent, 200) {}
    void Open()
    {
        // Creates the dialog modeless, so the test carries on without a modal loop. The object
        // travels to DialogProc as the lParam of WM_INITDIALOG.
        CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId),
                           parent != nullptr ? parent->handle : nullptr, DialogProc, (LPARAM)this);
    }
};

class IDialogMonitorsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vantrel::test::UseTwoScreens();
        vantrel::test::StartWindows();
    }
};

}  // namespace

TEST_F(IDialogMonitorsTest, TheOffscreenPlatformHasBothScreens)
{
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
}

TEST_F(IDialogMonitorsTest, ADialogIsCentredOnItsParentsMonitor)
{
    struct Row {
        const char* what;
        RECT ownerPlace; // null size: no parent
        RECT monitor;
    };
    static const Row rows[] = {
        {"parent on the second screen", {1500, 100, 2100, 500}, kSecondScreen},
        {"parent on the primary screen", {10, 10, 400, 300}, kPrimaryScreen},
        {"parent mostly on the second screen", {1200, 200, 1800, 600}, kSecondScreen},
        {"no parent", {0, 0, 0, 0}, kPrimaryScreen},
    };
    for (const Row& row : rows) {
        Owner owner;
        // In the last row right equals left, so no parent window is made and the dialog is given
        // nullptr.
        const bool hasOwner = row.ownerPlace.right > row.ownerPlace.left;
        if (hasOwner) {
            owner.Create(nullptr, 0, WS_OVERLAPPEDWINDOW);
            MoveWindow(owner.handle, row.ownerPlace.left, row.ownerPlace.top, row.ownerPlace.right - row.ownerPlace.left,
                       row.ownerPlace.bottom - row.ownerPlace.top, FALSE);
        }
        Centred dialog(hasOwner ? &owner : nullptr);
        dialog.Open();
        ASSERT_NE(dialog.handle, nullptr) << row.what;
        dialog.CenterOnMonitor();
        RECT w = {};
        GetWindowRect(dialog.handle, &w);
        const RECT& m = row.monitor;
        // The sum of two edges is twice the midpoint. When the two widths differ by an odd number
        // an exact centre is impossible and the sums differ by 1, hence the tolerance.
        EXPECT_NEAR(w.left + w.right, m.left + m.right, 1) << row.what << ": centred across";
        EXPECT_NEAR(w.top + w.bottom, m.top + m.bottom, 1) << row.what << ": centred down";
        dialog.Destroy();
    }
}

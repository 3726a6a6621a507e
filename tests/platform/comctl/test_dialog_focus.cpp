// The dialog keyboard over the real controls: Tab and Shift+Tab reach every
// control of a template in its order, tree and list views included, and the
// control with the focus draws a mark that shows it.
#include "tests/support/window_test.h"

#include "platform/user/system_class.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <iterator>

namespace {

using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Drives a dialog built from a template resource with real key strokes and compares what its
// widgets paint. The fixture creates and shows the dialog, then waits for its window to be active,
// since keyboard focus depends on that. Both tests move the focus and pump through PumpDialog
// until GetFocus names the expected control. One then checks the control's id, the other compares
// two grabbed images of the same widget.
constexpr int kControls = 200;
constexpr int kButton = 1100, kCheck = 1101, kCombo = 1102, kEdit = 1103, kTree = 1104, kList = 1105,
              kText = 1106;

// TRUE for WM_INITDIALOG lets the dialog manager set the first focus, and FALSE leaves other
// messages to its default handling.
INT_PTR CALLBACK ControlsProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Pumps the way a modeless dialog's loop does: through IsDialogMessageW.
bool PumpDialog(HWND dialog, const std::function<bool()>& done)
{
    return PumpUntil([&] {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // IsDialogMessageW has already dispatched a message it accepts, so only refused ones
            // are dispatched here; otherwise they would be handled twice.
            if (!IsDialogMessageW(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        return done();
    }, 1000);
}

class DialogFocusTest : public WindowTest {
protected:
    void SetUp() override
    {
        dialog.hwnd = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kControls), nullptr,
                                         ControlsProc, 0);
        ASSERT_NE(dialog.hwnd, nullptr);
        ShowWindow(dialog.hwnd, SW_SHOW);
        QWidget* window = platform::user::WindowWidget(dialog.hwnd)->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        PumpMessages();
    }

    HWND Item(int id) const { return GetDlgItem(dialog.hwnd, id); }

    // Puts the focus on the control and answers what its widget shows.
    QImage ShownWithFocusOn(int focused, int shown)
    {
        SetFocus(Item(focused));
        PumpDialog(dialog.hwnd, [&] { return GetFocus() == Item(focused); });
        QWidget* widget = platform::user::WindowWidget(Item(shown));
        // A null image stands for a control without a widget.
        return widget != nullptr ? widget->grab().toImage() : QImage();
    }

    WindowGuard dialog;
};

TEST_F(DialogFocusTest, TabAndShiftTabReachEveryControlInTemplateOrder)
{
    SetFocus(Item(kButton));
    PumpMessages();
    struct Row {
        UINT modifiers;
        int expected;
    };
    // Steps build on each other: eight Tabs from the button pass IDOK and wrap to the button, then
    // eight Shift+Tabs walk the same ring backwards.
    static const Row rows[] = {
        {0, kCheck}, {0, kCombo}, {0, kEdit}, {0, kTree}, {0, kList}, {0, kText}, {0, IDOK}, {0, kButton},
        {MK_SHIFT, IDOK}, {MK_SHIFT, kText}, {MK_SHIFT, kList}, {MK_SHIFT, kTree}, {MK_SHIFT, kEdit}, {MK_SHIFT, kCombo},
        {MK_SHIFT, kCheck}, {MK_SHIFT, kButton},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        KeyStroke(GetFocus(), VK_TAB, rows[i].modifiers);
        // The wait's result is not used; if the focus never arrives, the check below reports the
        // step.
        PumpDialog(dialog.hwnd, [&] { return GetFocus() == Item(rows[i].expected); });
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), rows[i].expected) << "step " << i;
    }
}

TEST_F(DialogFocusTest, TheFocusedControlDrawsAFocusMark)
{
    struct Row {
        const char* name;
        int id;
    };
    static const Row rows[] = {{"button", kButton}, {"check box", kCheck}, {"combo box", kCombo},
                               {"edit", kEdit},     {"tree view", kTree}, {"list view", kList},
                               {"multi-line edit", kText}};
    for (const Row& row : rows) {
        // Focus rests on IDOK for the first picture, so the two pictures differ only by the row's
        // own focus.
        const QImage unfocused = ShownWithFocusOn(IDOK, row.id);
        const QImage focused = ShownWithFocusOn(row.id, row.id);
        ASSERT_FALSE(focused.isNull()) << row.name;
        EXPECT_NE(focused, unfocused) << row.name << " looks the same with and without the focus";
    }
}

} // namespace

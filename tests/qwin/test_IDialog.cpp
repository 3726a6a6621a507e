// The dialog base on a real modal dialog: how OK, Cancel, Esc, Enter, the
// close box, Help and F1 reach the virtual operations, what OnClose and
// Exchange can refuse, and the anchors' arithmetic.
#include "qwin/QDialog.h"

#include "tests/support/dialog_controls.h"

#include <functional>
#include <string>
#include <vector>

using quarn::qwin::IDialog;
using quarn::qwin::QDialog;
using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;
using vantrel::test::Recorder;

namespace {

constexpr int kTemplate = 200;
// Differs from IDOK, IDCANCEL and the -1 of a failed dialog, so DoModal's result tells whether the
// action closed the dialog.
constexpr INT_PTR kStillOpen = 99;
constexpr UINT_PTR kActTimer = 1;
constexpr UINT_PTR kCheckTimer = 2;
constexpr int kClicked = 0; // BN_CLICKED

// Logs the operations the framework calls; runs an action once the dialog
// is up, and ends it with kStillOpen when the action left it open.
class RoutingDialog : public QDialog {
public:
    RoutingDialog() : QDialog(nullptr, kTemplate) {}

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const bool answer = QDialog::OnInitDialog(msg, wParam, lParam, result);
        // The action is left to a timer so that it runs inside the modal loop, with the dialog set
        // up, and not in the middle of initialisation.
        SetTimer(handle, kActTimer, 10, nullptr);
        return answer;
    }
    bool OnTimer(UINT_PTR id) override
    {
        // A timer repeats until killed, and each of the two must act once. It is killed before the
        // action, which may itself handle messages.
        KillTimer(handle, id);
        if (id == kActTimer) {
            // Initialisation has already logged Exchange(true); dropping it leaves what the action
            // causes.
            log.clear();
            action(*this);
            // If the action ended the dialog, the modal loop stops before this fires and the
            // action's result stands. Otherwise the delay leaves time for posted messages to
            // arrive.
            SetTimer(handle, kCheckTimer, 30, nullptr);
        } else {
            // Ends the dialog directly, without asking OnClose or Exchange, so the log stays as
            // the action left it.
            EndDialog(handle, kStillOpen);
        }
        return true;
    }
    // Answers from the row without calling the base, so a case can refuse closing at will.
    bool OnClose() override
    {
        log.push_back("OnClose");
        return allowClose;
    }
    bool Exchange(bool toControls) override
    {
        // The flag tells the direction: true fills the controls, false reads them back.
        log.push_back(toControls ? "Exchange(true)" : "Exchange(false)");
        return exchangeAnswer;
    }
    bool OnButton(int id) override
    {
        // This and the operations below log first and then call the base, so the log shows the
        // order in which one leads to the next.
        log.push_back("OnButton(" + std::to_string(id) + ")");
        return QDialog::OnButton(id);
    }
    bool OnOK() override
    {
        log.push_back("OnOK");
        return QDialog::OnOK();
    }
    bool OnCancel() override
    {
        log.push_back("OnCancel");
        return QDialog::OnCancel();
    }
    bool OnHelp(HELPINFO* info) override
    {
        log.push_back("OnHelp");
        return QDialog::OnHelp(info);
    }
    bool OnHelpButton() override
    {
        log.push_back("OnHelpButton");
        return QDialog::OnHelpButton();
    }

    std::function<void(RoutingDialog&)> action;
    bool allowClose = true;
    bool exchangeAnswer = true;
    std::vector<std::string> log;
};

class IDialogTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // Handles what an earlier test left in the queue before the first dialog opens.
        PumpMessages();
        Recorder::SetHandler(vantrel::test::DialogControlAnswers);
    }
    // The handler is shared by all Recorder windows, so it must not stay behind for other tests.
    void TearDown() override { Recorder::SetHandler(nullptr); }
};

void Command(RoutingDialog& d, int id, int code)
{
    // Built as a control would send it: id in the low word, notification code in the high word,
    // the control's window in lParam. Being sent and not posted, it has been handled when this
    // returns.
    SendMessageW(d.handle, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(d.handle, id));
}

void Key(RoutingDialog& d, UINT key)
{
    // Keys go to the control with the focus, as typed ones do, so the dialog's own key handling is
    // tested too; the dialog takes them if nothing has the focus.
    HWND focus = GetFocus();
    KeyStroke(focus != nullptr ? focus : d.handle, key);
}

// The window manager's close box, as the user presses it.
void CloseBox(RoutingDialog& d)
{
    vantrel::test::PressCloseBox(d.handle);
}

}  // namespace

TEST_F(IDialogTest, ButtonsKeysAndTheCloseBoxReachTheirOperations)
{
    using Log = std::vector<std::string>;
    // The numbers are the button ids: 1 is IDOK, 2 is IDCANCEL and 9 is IDHELP. OK asks OnClose
    // before it reads the controls.
    const Log ok = {"OnButton(1)", "OnOK", "OnClose", "Exchange(false)"};
    // A refusal by OnClose ends the matter, so the controls are not read.
    const Log okRefused = {"OnButton(1)", "OnOK", "OnClose"};
    const Log cancel = {"OnButton(2)", "OnCancel", "OnClose"};
    struct Row {
        const char* what;
        bool allowClose;
        bool exchangeAnswer;
        std::function<void(RoutingDialog&)> action;
        Log expected;
        INT_PTR code;
    };
    // The close box asks OnClose, then goes on as Cancel, which asks again; that is why OnClose
    // stands twice when allowed and once when refused. When Exchange refuses, the log equals that
    // of a good OK and only the result differs. The last two rows show that a command counts as a
    // button press by its code, not by its id alone.
    const Row rows[] = {
        {"OK", true, true, [](RoutingDialog& d) { Command(d, IDOK, kClicked); }, ok, IDOK},
        {"OK refused by OnClose", false, true, [](RoutingDialog& d) { Command(d, IDOK, kClicked); }, okRefused,
         kStillOpen},
        {"OK refused by Exchange", true, false, [](RoutingDialog& d) { Command(d, IDOK, kClicked); }, ok, kStillOpen},
        {"Enter", true, true, [](RoutingDialog& d) { Key(d, VK_RETURN); }, ok, IDOK},
        {"Cancel", true, true, [](RoutingDialog& d) { Command(d, IDCANCEL, kClicked); }, cancel, IDCANCEL},
        {"Cancel refused", false, true, [](RoutingDialog& d) { Command(d, IDCANCEL, kClicked); }, cancel,
         kStillOpen},
        {"Esc", true, true, [](RoutingDialog& d) { Key(d, VK_ESCAPE); }, cancel, IDCANCEL},
        {"Esc refused", false, true, [](RoutingDialog& d) { Key(d, VK_ESCAPE); }, cancel, kStillOpen},
        {"close box", true, true, CloseBox, {"OnClose", "OnButton(2)", "OnCancel", "OnClose"}, IDCANCEL},
        {"close box refused", false, true, CloseBox, {"OnClose"}, kStillOpen},
        {"Help button", true, true, [](RoutingDialog& d) { Command(d, IDHELP, kClicked); },
         {"OnButton(9)", "OnHelpButton"}, kStillOpen},
        {"F1", true, true, [](RoutingDialog& d) { Key(d, VK_F1); }, {"OnHelp", "OnHelpButton"}, kStillOpen},
        {"a change notification", true, true, [](RoutingDialog& d) { Command(d, 1000, 0x0300 /* EN_CHANGE */); },
         {}, kStillOpen},
        {"OK's id with another code", true, true, [](RoutingDialog& d) { Command(d, IDOK, 1); }, {}, kStillOpen},
    };
    for (const Row& row : rows) {
        // A new dialog for each row starts with an empty log and no window.
        RoutingDialog dialog;
        dialog.allowClose = row.allowClose;
        dialog.exchangeAnswer = row.exchangeAnswer;
        dialog.action = row.action;
        EXPECT_EQ(dialog.DoModal(), row.code) << row.what;
        EXPECT_EQ(dialog.log, row.expected) << row.what;
        EXPECT_FALSE(IsWindow(dialog.handle)) << row.what << ": the window lives only while DoModal runs";
    }
}

TEST_F(IDialogTest, InitialisationFillsTheControlsOnce)
{
    // The log is cleared when the action runs; look before that.
    class Peek : public RoutingDialog {
    public:
        bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
        {
            const bool answer = RoutingDialog::OnInitDialog(msg, wParam, lParam, result);
            // Copied right after the base has run, since the timer's action will clear the log.
            seen = log;
            return answer;
        }
        std::vector<std::string> seen;
    } peek;
    peek.action = [](RoutingDialog& d) { EndDialog(d.handle, IDOK); };
    EXPECT_EQ(peek.DoModal(), IDOK);
    const std::vector<std::string> expected = {"Exchange(true)"};
    // Comparing the whole list also shows that nothing else was called and that the controls were
    // filled a single time.
    EXPECT_EQ(peek.seen, expected);
}

TEST_F(IDialogTest, AMissingTemplateAnswersMinusOne)
{
    class Missing : public QDialog {
    public:
        // No template has this id, so no window can be made and DoModal has nothing to run.
        Missing() : QDialog(nullptr, 4321) {}
    } missing;
    EXPECT_EQ(missing.DoModal(), -1);
}

namespace {

// A modeless window of the same template, to move and resize at will.
class AnchorDialog : public QDialog {
public:
    AnchorDialog() : QDialog(nullptr, kTemplate) {}

    // Sizes the client and places control 1000 in pixels before the
    // anchors are recorded.
    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // With a client of 300 by 200 and the control at start, the right edge lies 280 - 300 =
        // -20 from the client's and the bottom edge 90 - 200 = -110. The tests' stored distances
        // rest on these sizes.
        SetClientSize(300, 200);
        MoveWindow(GetDlgItem(handle, 1000), start.left, start.top, start.right - start.left, start.bottom - start.top,
                   FALSE);
        // Called last because the base records the anchors from where the controls are now; called
        // first, it would record the template's layout.
        return QDialog::OnInitDialog(msg, wParam, lParam, result);
    }
    void SetClientSize(int cx, int cy)
    {
        RECT outer = {}, client = {};
        GetWindowRect(handle, &outer);
        GetClientRect(handle, &client);
        // SetWindowPos takes the outer size, so the frame, outer less client, is added. If the
        // outer width is 310 and the client's 300, asking for 400 sets 410. The client rectangle
        // starts at 0, so its right and bottom are its size.
        SetWindowPos(handle, nullptr, 0, 0, cx + (outer.right - outer.left) - client.right,
                     cy + (outer.bottom - outer.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT Place(int id)
    {
        RECT r = {};
        GetWindowRect(GetDlgItem(handle, id), &r);
        // GetWindowRect answers in screen coordinates; a null source window means the screen. The
        // rectangle is mapped as its two corner points.
        MapWindowPoints(nullptr, handle, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void Open()
    {
        // Passes this object to DialogProc as the init parameter. Unlike DoModal it returns while
        // the window is open, so each test destroys the dialog itself.
        CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplate), nullptr, DialogProc, (LPARAM)this);
    }

    // 80 wide and 40 high, in client pixels.
    RECT start = {200, 50, 280, 90};
};

}  // namespace

TEST_F(IDialogTest, AnchorsKeepTheirDistancesAsTheDialogGrows)
{
    struct Row {
        const char* what;
        int flags;
        // An edge tied to the right or bottom is stored as its distance from that side, negative
        // inside the client. With the right anchor alone, left holds the width, 280 - 200 = 80;
        // with the bottom alone, top holds the height, 40.
        RECT recorded; // the stored distances
        SIZE grown;    // the new client size
        // Right alone, grown to 400: the right edge is 400 - 20 = 380 and the left 380 - 80 = 300.
        // With left anchored as well, left stays at 200 and the control is 180 wide. Bottom alone,
        // grown to 260: the bottom is 260 - 110 = 150 and the top 150 - 40 = 110.
        RECT after;    // the control's place then
    };
    static const Row rows[] = {
        {"right: moves with the right edge", IDialog::AnchorRight, {80, 50, -20, 90}, {400, 200}, {300, 50, 380, 90}},
        {"left and right: stretches", IDialog::AnchorLeft | IDialog::AnchorRight, {200, 50, -20, 90}, {400, 200},
         {200, 50, 380, 90}},
        {"top and bottom: stretches down", IDialog::AnchorTop | IDialog::AnchorBottom, {200, 50, 280, -110},
         {300, 260}, {200, 50, 280, 150}},
        {"bottom: moves down", IDialog::AnchorBottom, {200, 40, 280, -110}, {300, 260}, {200, 110, 280, 150}},
        {"right and bottom", IDialog::AnchorRight | IDialog::AnchorBottom, {80, 40, -20, -110}, {350, 250},
         {250, 100, 330, 140}},
        {"left alone: stays", IDialog::AnchorLeft, {200, 50, 280, 90}, {400, 260}, {200, 50, 280, 90}},
    };
    for (const Row& row : rows) {
        AnchorDialog dialog;
        // Added before Open, because the distances are recorded during initialisation; the empty
        // rectangle is filled in then.
        dialog.anchors.Add(IDialog::ANCHOR{1000, row.flags, {}});
        dialog.Open();
        ASSERT_NE(dialog.handle, nullptr) << row.what;
        // Checked before the resize, so a wrong record is told apart from wrong placing.
        const RECT& r = dialog.anchors[0].rect;
        EXPECT_EQ(r.left, row.recorded.left) << row.what;
        EXPECT_EQ(r.top, row.recorded.top) << row.what;
        EXPECT_EQ(r.right, row.recorded.right) << row.what;
        EXPECT_EQ(r.bottom, row.recorded.bottom) << row.what;
        dialog.SetClientSize(row.grown.cx, row.grown.cy);
        const RECT p = dialog.Place(1000);
        EXPECT_EQ(p.left, row.after.left) << row.what;
        EXPECT_EQ(p.top, row.after.top) << row.what;
        EXPECT_EQ(p.right, row.after.right) << row.what;
        EXPECT_EQ(p.bottom, row.after.bottom) << row.what;
        dialog.Destroy();
    }
}

TEST_F(IDialogTest, WithoutAnchorsResizingMovesNothing)
{
    AnchorDialog dialog;
    dialog.Open();
    ASSERT_NE(dialog.handle, nullptr);
    // Control 1001 stays where the template puts it, so its place is compared with itself; control
    // 1000 has a known left edge of 200.
    const RECT before = dialog.Place(1001);
    dialog.SetClientSize(500, 400);
    const RECT after = dialog.Place(1001);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(dialog.Place(1000).left, 200);
    dialog.Destroy();
}

TEST_F(IDialogTest, AnAnchorOfAMissingControlLeavesTheOthersWorking)
{
    AnchorDialog dialog;
    // The missing control comes first, so stopping at it would leave control 1000 unmoved.
    dialog.anchors.Add(IDialog::ANCHOR{4444, IDialog::AnchorRight, {}});
    dialog.anchors.Add(IDialog::ANCHOR{1000, IDialog::AnchorRight, {}});
    dialog.Open();
    ASSERT_NE(dialog.handle, nullptr);
    dialog.SetClientSize(400, 200);
    // The same sum as for the right anchor above: 400 - 20 - 80 = 300.
    EXPECT_EQ(dialog.Place(1000).left, 300);
    dialog.Destroy();
}

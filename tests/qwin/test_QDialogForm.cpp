// A template dialog of real controls (edits, a check box, push buttons),
// typed into with real keys through the modal loop and closed with Enter
// and with Esc; what OK reads back is what was typed.
#include "qwin/QDialog.h"

#include "tests/support/window_test.h"

#include <functional>
#include <string>
#include <vector>

using quarn::qwin::QDialog;
using vantrel::test::KeyStroke;
using vantrel::test::kAlt;

namespace {

constexpr int kForm = 201;
constexpr int kName = 1000;
constexpr int kSolution = 1001;
constexpr int kAddToSolution = 1007;
constexpr UINT_PTR kStepTimer = 1;

std::wstring TextOf(HWND dialog, int id)
{
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

// The keys a step presses, each through the modal loop as the user's.
void Press(const std::vector<UINT>& keys, UINT modifiers = 0)
{
    for (UINT key : keys)
        KeyStroke(GetFocus(), key, modifiers);
}

// Fills the form from its fields and reads it back on OK; runs one step of
// the test per timer tick, so each step's keys are handled before the next.
class FormDialog : public QDialog {
public:
    FormDialog() : QDialog(nullptr, kForm) {}

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const bool answer = QDialog::OnInitDialog(msg, wParam, lParam, result);
        SetTimer(handle, kStepTimer, 40, nullptr);
        return answer;
    }
    bool OnTimer(UINT_PTR id) override
    {
        if (next < steps.size())
            steps[next++](handle);
        else
            KillTimer(handle, id);
        return true;
    }
    bool Exchange(bool toControls) override
    {
        if (toControls) {
            SetDlgItemTextW(handle, kName, name.c_str());
            SetDlgItemTextW(handle, kSolution, solution.c_str());
            return true;
        }
        name = TextOf(handle, kName);
        solution = TextOf(handle, kSolution);
        addToSolution = SendDlgItemMessageW(handle, kAddToSolution, BM_GETCHECK, 0, 0) == BST_CHECKED;
        return true;
    }

    std::vector<std::function<void(HWND)>> steps;
    size_t next = 0;
    std::wstring name = L"App1";
    std::wstring solution;
    bool addToSolution = false;
};

class QDialogFormTest : public vantrel::test::WindowTest {};

}  // namespace

TEST_F(QDialogFormTest, TypedTextIsReadBackWhenEnterPressesOk)
{
    FormDialog form;
    std::wstring focusedFirst;
    form.steps = {
        [&](HWND d) {
            focusedFirst = std::to_wstring(GetDlgCtrlID(GetFocus()));
            // The name's text is selected when the dialog opens: typing replaces it.
            Press({'H', 'E', 'L', 'L', 'O'});
        },
        [](HWND) { Press({VK_TAB}); },
        [](HWND) { Press({'S', 'O', 'L'}); },
        [](HWND) { Press({VK_TAB}); },
        [](HWND) { Press({VK_SPACE}); },
        [](HWND) { Press({VK_RETURN}); },
    };
    EXPECT_EQ(form.DoModal(), IDOK);
    EXPECT_EQ(focusedFirst, std::to_wstring(kName)) << "the first tab stop has the focus";
    EXPECT_EQ(form.name, L"hello");
    EXPECT_EQ(form.solution, L"sol");
    EXPECT_TRUE(form.addToSolution) << "Space on the focused check box checks it";
}

TEST_F(QDialogFormTest, EscCancelsAndNothingIsReadBack)
{
    FormDialog form;
    std::wstring typed;
    form.steps = {
        [](HWND) { Press({'Z', 'Z'}); },
        [&](HWND d) {
            typed = TextOf(d, kName);
            Press({VK_ESCAPE});
        },
    };
    EXPECT_EQ(form.DoModal(), IDCANCEL);
    EXPECT_EQ(typed, L"zz") << "the keys reached the edit";
    EXPECT_EQ(form.name, L"App1") << "Cancel reads nothing back";
}

TEST_F(QDialogFormTest, MnemonicsLeadToTheFieldAfterTheirLabel)
{
    FormDialog form;
    std::vector<int> focused;
    form.steps = {
        [](HWND) { Press({'S'}, kAlt); },
        [&](HWND) {
            focused.push_back(GetDlgCtrlID(GetFocus()));
            Press({'X'});
        },
        [](HWND) { Press({'N'}, kAlt); },
        [&](HWND) {
            focused.push_back(GetDlgCtrlID(GetFocus()));
            Press({'A'}, kAlt);
        },
        [&](HWND d) {
            focused.push_back(GetDlgCtrlID(GetFocus()));
            Press({VK_RETURN});
        },
    };
    EXPECT_EQ(form.DoModal(), IDOK);
    const std::vector<int> expected = {kSolution, kName, kAddToSolution};
    EXPECT_EQ(focused, expected);
    EXPECT_EQ(form.solution, L"x");
    EXPECT_TRUE(form.addToSolution) << "a check box's mnemonic clicks it";
}

TEST_F(QDialogFormTest, DmSetDefIdMovesTheDefaultButtonAndEnterFollowsIt)
{
    FormDialog form;
    UINT okCode = 0, cancelCode = 0;
    form.steps = {
        [&](HWND d) {
            SendMessageW(d, DM_SETDEFID, IDCANCEL, 0);
            okCode = (UINT)SendDlgItemMessageW(d, IDOK, WM_GETDLGCODE, 0, 0);
            cancelCode = (UINT)SendDlgItemMessageW(d, IDCANCEL, WM_GETDLGCODE, 0, 0);
            Press({VK_RETURN});
        },
    };
    EXPECT_EQ(form.DoModal(), IDCANCEL) << "Enter on an edit presses the new default";
    EXPECT_EQ(okCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON), (UINT)DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(cancelCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON), (UINT)DLGC_DEFPUSHBUTTON);
}

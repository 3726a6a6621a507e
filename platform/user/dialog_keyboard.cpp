// The dialog keyboard: Tab and Shift+Tab through the tab stops, the arrows
// through a group, Enter for the default button, Esc for Cancel, and the
// mnemonics of the controls' texts. A control that asks for a key (its
// WM_GETDLGCODE answer) gets it instead.
#include "platform/user/dialog_private.h"
#include "platform/user/user_private.h"

#include <algorithm>
#include <cwctype>

namespace platform::user {

namespace {


// The dialog's controls in tab order (z-order from the top).
std::vector<HWND> ControlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

// The control's own styles count, not its parents': a dialog being made is
// still hidden.
bool Reachable(HWND control)
{
    return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// From the control after `from` (or the ends when it is not among them),
// the first control, in the direction given, that the test admits.
HWND Step(const std::vector<HWND>& controls, HWND from, bool previous, const std::function<bool(HWND)>& admits)
{
    const size_t count = controls.size();
    if (count == 0)
        return nullptr;
    auto found = std::find(controls.begin(), controls.end(), from);
    size_t start = 0;
    if (found == controls.end())
        start = previous ? count - 1 : 0;
    else
        start = (static_cast<size_t>(found - controls.begin()) + (previous ? count - 1 : 1)) % count;
    for (size_t n = 0; n < count; ++n) {
        const size_t i = previous ? (start + count - n) % count : (start + n) % count;
        if (admits(controls[i]))
            return controls[i];
    }
    return nullptr;
}

HWND FocusedControl(HWND dialog)
{
    HWND focus = GetFocus();
    // A control's own inner window counts as the control.
    while (focus != nullptr && IsChild(dialog, focus) && GetParent(focus) != dialog)
        focus = GetParent(focus);
    return IsChild(dialog, focus) ? focus : nullptr;
}

void PressDefault(HWND dialog, HWND focus)
{
    int id = 0;
    HWND target = nullptr;
    if (focus != nullptr && (DialogCodeOf(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        target = focus;
        id = GetDlgCtrlID(focus);
    } else {
        const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
        target = GetDlgItem(dialog, id);
    }
    if (target != nullptr && !IsWindowEnabled(target)) {
        MessageBeep(0);
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(target));
}

// The character after the single '&' of a text ("&&" is a plain '&'), or 0.
wchar_t MnemonicOf(const std::wstring& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return text[i + 1];
        ++i;
    }
    return 0;
}

std::wstring TextOf(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(std::max(0, length)) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(0, copied)));
    return text;
}

bool PressMnemonic(HWND dialog, WPARAM character)
{
    const wchar_t wanted = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
    const std::vector<HWND> controls = ControlsOf(dialog);
    HWND match = Step(controls, FocusedControl(dialog), false, [&](HWND control) {
        if (!Reachable(control))
            return false;
        if ((DialogCodeOf(control, nullptr) & DLGC_STATIC) && (StyleOf(control) & SS_NOPREFIX))
            return false;
        const wchar_t mnemonic = MnemonicOf(TextOf(control));
        return mnemonic != 0 && static_cast<wchar_t>(std::towlower(static_cast<wint_t>(mnemonic))) == wanted;
    });
    if (match == nullptr)
        return false;
    const UINT code = DialogCodeOf(match, nullptr);
    if (code & DLGC_STATIC) {
        // A label's mnemonic leads to the control after it.
        HWND next = Step(controls, match, false, [](HWND control) {
            return Reachable(control) && (StyleOf(control) & WS_TABSTOP);
        });
        if (next != nullptr)
            FocusDialogControl(dialog, next);
        return true;
    }
    if (code & DLGC_BUTTON) {
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            FocusDialogControl(dialog, match);
        SendMessageW(match, BM_CLICK, 0, 0);
        return true;
    }
    FocusDialogControl(dialog, match);
    return true;
}

// The keys the dialog takes; false hands the message on to the control.
bool DialogKey(HWND dialog, const MSG& msg)
{
    HWND focus = FocusedControl(dialog);
    const UINT code = msg.hwnd != dialog ? DialogCodeOf(msg.hwnd, &msg) : 0;
    if (code & DLGC_WANTMESSAGE)
        return false;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (msg.wParam) {
    case VK_TAB: {
        if ((code & DLGC_WANTTAB) || (GetKeyState(VK_CONTROL) & 0x8000))
            return false;
        HWND next = GetNextDlgTabItem(dialog, focus, shift);
        if (next != nullptr)
            FocusDialogControl(dialog, next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) || focus == nullptr)
            return false;
        HWND next = GetNextDlgGroupItem(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        if (next != nullptr && next != focus)
            FocusDialogControl(dialog, next);
        return true;
    }
    case VK_RETURN:
        PressDefault(dialog, focus);
        return true;
    case VK_ESCAPE:
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    default:
        return false;
    }
}

} // namespace

UINT DialogCodeOf(HWND control, const MSG* message)
{
    return static_cast<UINT>(SendMessageW(control, WM_GETDLGCODE, message != nullptr ? message->wParam : 0,
                                          reinterpret_cast<LPARAM>(message)));
}

void FocusDialogControl(HWND dialog, HWND control)
{
    if (DialogCodeOf(control, nullptr) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    if (DialogState* state = DialogStateOf(dialog))
        state->savedFocus = control;
    ShowFocusMarks(dialog);
}

void ShowFocusMarks(HWND dialog)
{
    if (WindowPtr window = LookupWindow(dialog); window && window->native)
        window->native->ShowFocusMarks();
}

int FindDefaultId(HWND dialog)
{
    for (HWND control : ControlsOf(dialog)) {
        if (DialogCodeOf(control, nullptr) & DLGC_DEFPUSHBUTTON)
            return GetDlgCtrlID(control);
    }
    return 0;
}

} // namespace platform::user

using namespace platform::user;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg))
        return nullptr;
    const std::vector<HWND> controls = ControlsOf(hDlg);
    HWND found = Step(controls, hCtl, bPrevious != FALSE,
                      [](HWND control) { return Reachable(control) && (StyleOf(control) & WS_TABSTOP); });
    return found != nullptr ? found : hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg) || !IsChild(hDlg, hCtl))
        return nullptr;
    // The group runs from a control with WS_GROUP up to the next one.
    const std::vector<HWND> controls = ControlsOf(hDlg);
    const auto at = std::find(controls.begin(), controls.end(), hCtl);
    if (at == controls.end())
        return nullptr;
    auto first = at;
    while (first != controls.begin() && !(StyleOf(*first) & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != controls.end() && !(StyleOf(*last) & WS_GROUP))
        ++last;
    const std::vector<HWND> group(first, last);
    HWND found = Step(group, hCtl, bPrevious != FALSE, Reachable);
    return found != nullptr ? found : hCtl;
}

BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg)
{
    if (lpMsg == nullptr || !IsWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    switch (lpMsg->message) {
    case WM_KEYDOWN:
        if (DialogKey(hDlg, *lpMsg))
            return TRUE;
        break;
    case WM_SYSKEYDOWN:
        // Alt with a letter or digit is the dialog's (a mnemonic): its
        // character is made, the control never sees the key, so a Qt edit
        // given the key back cannot type the letter.
        if (((lpMsg->wParam >= 'A' && lpMsg->wParam <= 'Z') || (lpMsg->wParam >= '0' && lpMsg->wParam <= '9')) &&
            !(GetKeyState(VK_CONTROL) & 0x8000)) {
            TranslateMessage(lpMsg);
            return TRUE;
        }
        break;
    case WM_CHAR: {
        // A control that takes no characters lets a plain key be a mnemonic.
        const UINT code = lpMsg->hwnd != hDlg ? DialogCodeOf(lpMsg->hwnd, lpMsg) : 0;
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) && lpMsg->wParam > L' ' && PressMnemonic(hDlg, lpMsg->wParam))
            return TRUE;
        break;
    }
    case WM_SYSCHAR:
        if (PressMnemonic(hDlg, lpMsg->wParam))
            return TRUE;
        break;
    default:
        break;
    }
    TranslateMessage(lpMsg);
    DispatchMessageW(lpMsg);
    return TRUE;
}

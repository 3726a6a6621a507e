// The dialog manager: the dialog class and its default procedure, dialogs
// made from templates (the font, the units, the controls in template order),
// modal dialogs with their own loop, and EndDialog.
#include "platform/user/dialog_private.h"
#include "platform/user/user_private.h"

#include "win32/kernel.h"
#include "win32/wcrt.h"

#include <algorithm>
#include <unordered_map>

namespace platform::user {

namespace {

// Dialogs live on the GUI thread, as their windows do.
std::unordered_map<HWND, DialogState>& States()
{
    // Allocated once and not destroyed at exit, so windows that go late can still look themselves
    // up. Adding entries leaves pointers to the other entries valid; only erasing a dialog's own
    // entry ends its pointer.
    static auto* states = new std::unordered_map<HWND, DialogState>;
    return *states;
}

DLGPROC DialogProcOf(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    // A window can reach DefDlgProcW with a class that reserves too few extra bytes. The size test
    // keeps the read inside the window's extra memory, and such a window simply has no dialog
    // procedure.
    if (!window || window->extra.size() < DWLP_DLGPROC + sizeof(LONG_PTR))
        return nullptr;
    return reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
}

// Messages whose answer is the dialog procedure's own value; for the
// others a handled message answers DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    // Its answer tells CreateFromTemplate whether to put the focus on the first tab stop, so it
    // must come through unchanged.
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

bool IsUsableControl(HWND dialog, HWND control)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    // Comparing both bits at once demands that WS_VISIBLE is set and WS_DISABLED is clear. Only
    // the control's own bits count, not those of its parents.
    return control != nullptr && IsChild(dialog, control) && (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// Gives the focus back to the control that had it, or to the first tab
// stop; an edit's text is selected whole, as when tabbing to it.
void RestoreFocus(HWND dialog)
{
    // The saved control may have been destroyed, hidden or disabled since, so it is checked again
    // before use. With no tab stop either, the focus stays where it is.
    DialogState* state = DialogStateOf(dialog);
    HWND target = state != nullptr ? state->savedFocus : nullptr;
    if (!IsUsableControl(dialog, target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target != nullptr)
        FocusDialogControl(dialog, target);
}

LRESULT EraseDialog(HWND hwnd, HDC dc)
{
    // The dialog asks itself, which lets its procedure supply the background. AnswersDirectly
    // lists this message, so the brush arrives as the procedure's return value. It is only
    // borrowed here and must not be deleted.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(hwnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(hwnd)));
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_3DFACE);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    return 1;
}

void ForgetDialog(HWND hwnd)
{
    auto found = States().find(hwnd);
    if (found == States().end())
        return;
    // Only a font made from the template is deleted; a stock font is shared and is left alone.
    // Erasing the entry ends every DialogState pointer held for this window.
    if (found->second.ownsFont && found->second.font != nullptr)
        DeleteObject(found->second.font);
    States().erase(found);
}

// A new default id; the push buttons' looks follow it.
void MoveDefault(HWND dialog, DialogState& state, int id)
{
    // Zero means that no default was set explicitly, so the controls are searched. This has to
    // happen before the new id is stored. Going from 1 to 5 makes button 1 plain and button 5 the
    // default; controls that do not report themselves as push buttons of the matching kind keep
    // their style.
    const int old = state.defaultId != 0 ? state.defaultId : FindDefaultId(dialog);
    state.defaultId = id;
    if (old == id)
        return;
    if (HWND former = GetDlgItem(dialog, old); former != nullptr && (DialogCodeOf(former, nullptr) & DLGC_DEFPUSHBUTTON))
        SendMessageW(former, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (HWND now = GetDlgItem(dialog, id); now != nullptr && (DialogCodeOf(now, nullptr) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// The dialog manager's own handling of what the dialog procedure left.
LRESULT DialogDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = DialogStateOf(hwnd);
    switch (message) {
    case WM_ERASEBKGND:
        return EraseDialog(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: {
        // The close box is the Cancel button, unless that button is disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel != nullptr && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Posted, not sent, so WM_CLOSE is finished before the command is handled. A dialog
        // without a Cancel button gets the command too, with a null control handle.
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ACTIVATE:
        // On deactivation the focus is remembered only if it is inside this dialog; otherwise the
        // earlier saved control stays. Activation and WM_SETFOCUS both bring it back through
        // RestoreFocus.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (state != nullptr && IsChild(hwnd, GetFocus()))
                state->savedFocus = GetFocus();
        } else {
            RestoreFocus(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state != nullptr ? state->font : nullptr);
    case DM_GETDEFID: {
        const int id = state != nullptr && state->defaultId != 0 ? state->defaultId : FindDefaultId(hwnd);
        return id != 0 ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        if (state != nullptr)
            MoveDefault(hwnd, *state, static_cast<int>(wParam));
        return TRUE;
    case DM_REPOSITION:
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // The low word of lParam decides what wParam means: nonzero makes it the handle of the
        // control to focus, zero makes it a direction, where nonzero wParam goes backwards. If the
        // focus is outside the dialog, the search starts from no control.
        if (LOWORD(lParam) != 0)
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(hwnd, IsChild(hwnd, GetFocus()) ? GetFocus() : nullptr, wParam != 0);
        if (IsUsableControl(hwnd, target))
            FocusDialogControl(hwnd, target);
        return 0;
    }
    case WM_NCDESTROY: {
        // Default handling comes first and the state goes last. The child controls are already
        // destroyed at this message, so none of them still uses the font that ForgetDialog
        // deletes.
        const LRESULT answer = DefWindowProcW(hwnd, message, wParam, lParam);
        ForgetDialog(hwnd);
        return answer;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HFONT CreateDialogFont(const DialogTemplate& t)
{
    LOGFONTW font{};
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    // A negative height asks for the character height without internal leading. A point is 1/72
    // inch, so 9 points at 96 dots per inch give -12.
    font.lfHeight = -ScaleDialogUnits(t.pointSize, dpi, 72);
    font.lfWeight = t.weight;
    font.lfItalic = t.italic;
    font.lfCharSet = t.charset;
    std::wstring face = t.face;
    // The shell font asks for the newer face of the same name.
    if ((t.style & DS_FIXEDSYS) && _wcsicmp(face.c_str(), L"MS Shell Dlg") == 0)
        face = L"MS Shell Dlg 2";
    // At most LF_FACESIZE - 1 units are copied. The structure started zeroed, so the name stays
    // terminated even when it is cut.
    for (size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i)
        font.lfFaceName[i] = static_cast<char16_t>(face[i]);
    return CreateFontIndirectW(&font);
}

// Where a top-level dialog goes: relative to its owner's client area (or
// the desktop with DS_ABSALIGN), centred with DS_CENTER, and kept on its
// monitor's work area.
POINT PlaceDialog(const DialogTemplate& t, HWND owner, POINT position, SIZE size)
{
    POINT origin{0, 0};
    if (owner != nullptr && !(t.style & DS_ABSALIGN))
        ClientToScreen(owner, &origin);
    POINT at{origin.x + position.x, origin.y + position.y};
    HMONITOR monitor = owner != nullptr ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                        : MonitorFromPoint(at, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return at;
    const RECT work = info.rcWork;
    // Centring replaces the position computed from the owner and the template. On a work area from
    // 0 to 1920, a dialog 400 wide gets x = 760.
    if (t.style & DS_CENTER) {
        at.x = work.left + ((work.right - work.left) - size.cx) / 2;
        at.y = work.top + ((work.bottom - work.top) - size.cy) / 2;
    }
    // The order of min and max matters for a dialog larger than the work area. With a work area
    // from 0 to 1080 and a height of 1200, min gives at most -120 and max brings it back to 0, so
    // the top left corner stays visible and the excess runs off the far edges.
    at.x = std::max<LONG>(work.left, std::min<LONG>(at.x, work.right - size.cx));
    at.y = std::max<LONG>(work.top, std::min<LONG>(at.y, work.bottom - size.cy));
    return at;
}

HMENU LoadTemplateMenu(HINSTANCE instance, const TemplateName& menu)
{
    if (menu.isOrdinal)
        return LoadMenuW(instance, MAKEINTRESOURCEW(menu.ordinal));
    return menu.text.empty() ? nullptr : LoadMenuW(instance, menu.text.c_str());
}

// Makes one control of the template; false when it could not be made.
bool CreateItem(HWND dialog, HINSTANCE instance, const DialogItem& item, const DialogState& state, bool setFont)
{
    // An ordinal without a predefined class gives null. The failure is reported, and the caller
    // then abandons the dialog unless the template has DS_NOFAILCREATE.
    LPCWSTR className = item.windowClass.isOrdinal ? PredefinedClassName(item.windowClass.ordinal)
                                                   : item.windowClass.text.c_str();
    if (className == nullptr) {
        ReportUnsupported("dialog control class ordinal", item.windowClass.ordinal);
        return false;
    }
    // A numbered text (an icon's resource) reaches the control as Windows
    // passes it: 0xFFFF and the number.
    const wchar_t numbered[] = {0xFFFF, item.title.ordinal, 0};
    LPCWSTR title = item.title.isOrdinal ? numbered : item.title.text.c_str();
    const SIZE u = state.units;
    // Horizontal template units are quarters of the base width and vertical ones eighths of the
    // base height: with a base of 6 by 13, a control of 40 by 16 becomes 60 by 26 pixels. WS_CHILD
    // is forced and WS_POPUP removed, so the menu argument is read as the control's id. The
    // creation data points into the parsed template and lasts only as long as that does.
    HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, className, title,
                                   (item.style | WS_CHILD) & ~WS_POPUP, ScaleDialogUnits(item.x, u.cx, 4),
                                   ScaleDialogUnits(item.y, u.cy, 8), ScaleDialogUnits(item.cx, u.cx, 4),
                                   ScaleDialogUnits(item.cy, u.cy, 8), dialog,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                                   item.creationData.empty() ? nullptr
                                                             : const_cast<BYTE*>(item.creationData.data()));
    if (control == nullptr)
        return false;
    // Template order is the tab order: each control goes below the others.
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (setFont)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    return true;
}

HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param)
{
    DialogState state;
    if (t.hasFont) {
        state.font = CreateDialogFont(t);
        state.ownsFont = state.font != nullptr;
    }
    // Covers both a template without a font and a font that could not be made. The stock font
    // leaves ownsFont false. The font must be settled before the units, which are measured from
    // it.
    if (state.font == nullptr)
        state.font = static_cast<HFONT>(GetStockObject((t.style & DS_FIXEDSYS) ? SYSTEM_FIXED_FONT : SYSTEM_FONT));
    state.units = DialogBaseUnitsOf(state.font);

    if (const DWORD unsupported = t.style & (DS_CENTERMOUSE | DS_CONTEXTHELP | DS_SYSMODAL | DS_LOCALEDIT))
        ReportUnsupported("dialog template style", unsupported);
    // The window is created hidden even if the template wants it visible. It is shown at the end,
    // after the controls exist and WM_INITDIALOG has run; that later test reads t.style, which
    // still has the bit.
    DWORD style = t.style & ~WS_VISIBLE;
    DWORD exStyle = t.exStyle;
    if (t.style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    // A dialog embedded in another loses its caption and system menu, and WS_EX_CONTROLPARENT lets
    // tabbing in the outer dialog enter its controls.
    if (t.style & DS_CONTROL) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    HMENU menu = (style & WS_CHILD) ? nullptr : LoadTemplateMenu(instance, t.menu);
    // The template gives the size of the client area, so the frame, caption and menu are added
    // around it before the window is made.
    RECT frame{0, 0, ScaleDialogUnits(t.cx, state.units.cx, 4), ScaleDialogUnits(t.cy, state.units.cy, 8)};
    AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    POINT at{ScaleDialogUnits(t.x, state.units.cx, 4), ScaleDialogUnits(t.y, state.units.cy, 8)};
    if (!(style & WS_CHILD))
        at = PlaceDialog(t, owner, at, size);

    LPCWSTR className = L"#32770";
    if (t.windowClass.isOrdinal)
        className = MAKEINTRESOURCEW(t.windowClass.ordinal);
    else if (!t.windowClass.text.empty())
        className = t.windowClass.text.c_str();
    HWND hwnd = CreateWindowExW(exStyle, className, t.title.c_str(), style, at.x, at.y, size.cx, size.cy, owner,
                                (style & WS_CHILD) ? nullptr : menu, instance, nullptr);
    if (hwnd == nullptr) {
        // No window took over the font or the menu, so both are released here. Once the window
        // exists, its destruction takes care of them.
        if (state.ownsFont)
            DeleteObject(state.font);
        if (menu != nullptr)
            DestroyMenu(menu);
        return nullptr;
    }
    // The state and the procedure are set only now, so messages sent during CreateWindowExW reach
    // DialogDefault without either, which is why it accepts a null state. Both must be in place
    // before WM_SETFONT, so that the dialog procedure can see that message.
    States()[hwnd] = state;
    SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (t.hasFont)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    for (const DialogItem& item : t.items) {
        // Creating a control or setting its font can run the program's code, which may destroy the
        // dialog. CreateItem is given the local copy of the state, which stays valid even then.
        if (!IsWindow(hwnd))
            return nullptr;
        if (!CreateItem(hwnd, instance, item, state, t.hasFont) && !(t.style & DS_NOFAILCREATE)) {
            // The font is not deleted here, because destroying the window leads to ForgetDialog,
            // which does it.
            DestroyWindow(hwnd);
            return nullptr;
        }
    }
    if (!IsWindow(hwnd))
        return nullptr;

    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    // A nonzero answer accepts the first tab stop. With zero, the procedure chose the focus
    // itself, and whatever control has it is recorded. The choice goes into savedFocus, and
    // RestoreFocus applies it when the dialog is activated.
    const LRESULT focusFirst = SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(hwnd))
        return nullptr;
    // Looked up afresh, since the program's code has just run and may have changed the state, such
    // as by calling EndDialog.
    if (DialogState* now = DialogStateOf(hwnd)) {
        if (focusFirst != 0 && first != nullptr)
            now->savedFocus = first;
        else if (IsChild(hwnd, GetFocus()))
            now->savedFocus = GetFocus();
        if (focusFirst != 0 && first != nullptr && (DialogCodeOf(first, nullptr) & DLGC_HASSETSEL))
            SendMessageW(first, EM_SETSEL, 0, -1);
    }
    ShowFocusMarks(hwnd);
    if ((t.style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

bool FindTemplate(HINSTANCE instance, LPCWSTR name, const void*& data, size_t& size)
{
    HRSRC found = FindResourceW(instance, name, RT_DIALOG);
    if (found == nullptr)
        return false;
    // The bytes belong to the loaded resource, so callers read them in place and do not free them.
    data = LockResource(LoadResource(instance, found));
    size = SizeofResource(instance, found);
    return data != nullptr;
}

// A template given by pointer has no size; reads stop at the first fault.
constexpr size_t kUnknownSize = 1 << 20;

HWND CreateIndirect(HINSTANCE instance, const void* data, size_t size, HWND owner, DLGPROC proc, LPARAM param)
{
    DialogTemplate t;
    // The whole template is parsed before any window or font is made, so a malformed one leaves
    // nothing to undo.
    if (!ReadDialogTemplate(data, size, t)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return CreateFromTemplate(instance, t, owner, proc, param);
}

INT_PTR RunModal(HINSTANCE instance, const void* data, size_t size, HWND parent, DLGPROC proc, LPARAM param)
{
    // The owner of a modal dialog is the top-level window of the one given.
    HWND owner = parent != nullptr && IsWindow(parent) ? RootOf(parent) : nullptr;
    HWND hwnd = CreateIndirect(instance, data, size, owner, proc, param);
    if (hwnd == nullptr)
        return -1;
    // Only an owner that was enabled is disabled and later enabled again. When an outer modal
    // dialog has already disabled it, it stays disabled after this one closes. Creation comes
    // first, so WM_INITDIALOG still runs with the owner enabled.
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);

    // A missing state means the window was destroyed without waiting for the loop. It is looked up
    // on each test, because a kept pointer would dangle after that.
    auto done = [hwnd] {
        DialogState* state = DialogStateOf(hwnd);
        return state == nullptr || state->ended;
    };
    // If WM_INITDIALOG already called EndDialog, the loop is skipped and its result is returned
    // straight away.
    if (!done()) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        RunModalLoop(done, [hwnd](MSG& msg) { return IsDialogMessageW(hwnd, &msg) != FALSE; });
    }
    DialogState* state = DialogStateOf(hwnd);
    // Copied before DestroyWindow, which erases the state. A dialog destroyed without EndDialog
    // gives 0, whereas -1 stands for one that could not be created.
    const INT_PTR result = state != nullptr && state->ended ? state->result : 0;

    // The owner comes back before the dialog goes, so it is activated again.
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return result;
}

} // namespace

DialogState* DialogStateOf(HWND dialog)
{
    // The pointer holds only until the dialog is destroyed. After calling anything that can run
    // the program's code, look it up again.
    auto found = States().find(dialog);
    return found == States().end() ? nullptr : &found->second;
}

void RegisterDialogClass()
{
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProcW;
    // Room for the message result and the dialog procedure; DialogProcOf and DefDlgProcW rely on
    // these bytes.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"#32770";
    RegisterSystemClass(wc, nullptr);
}

} // namespace platform::user

using namespace platform::user;

LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (DLGPROC proc = DialogProcOf(hDlg)) {
        // Cleared first, so a handler that sets no result answers 0 and not a value left by an
        // earlier message.
        SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR answer = proc(hDlg, Msg, wParam, lParam);
        // The procedure may have destroyed the dialog, and its extra bytes with it, so neither the
        // stored result nor the default handling is used then.
        if (!IsWindow(hDlg))
            return answer;
        // A procedure that handles WM_NOTIFY stores, say, 1 in DWLP_MSGRESULT and returns TRUE,
        // and the sender gets 1. For WM_CTLCOLOREDIT the returned brush is itself the answer.
        // Returning 0 passes the message on to DialogDefault.
        if (answer != 0)
            return AnswersDirectly(Msg) ? answer : GetWindowLongPtrW(hDlg, DWLP_MSGRESULT);
    }
    return DialogDefault(hDlg, Msg, wParam, lParam);
}

HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    return CreateIndirect(hInstance, lpTemplate, kUnknownSize, hWndParent, lpDialogFunc, dwInitParam);
}

HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam)
{
    const void* data = nullptr;
    size_t size = 0;
    if (!FindTemplate(hInstance, lpTemplateName, data, size))
        return nullptr;
    return CreateIndirect(hInstance, data, size, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    return RunModal(hInstance, hDialogTemplate, kUnknownSize, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam)
{
    const void* data = nullptr;
    size_t size = 0;
    // Answers -1, as RunModal does when creation fails, since 0 can be a genuine result.
    if (!FindTemplate(hInstance, lpTemplateName, data, size))
        return -1;
    return RunModal(hInstance, data, size, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogState* state = DialogStateOf(hDlg);
    if (state == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The window is only marked, not destroyed, so the calling handler can finish with the dialog
    // intact; RunModal destroys it after its loop. A second call before then replaces the result.
    // The flag and result are set before the wake-up, so a loop that tests them next finds both.
    state->ended = true;
    state->result = nResult;
    WakeQueue();
    return TRUE;
}

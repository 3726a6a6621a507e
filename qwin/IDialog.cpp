#include "qwin/IDialog.h"

#include "core/ExceptionText.h"
#include "qwin/QDeferPos.h"

namespace quarn::qwin {

using quarn::core::CurrentExceptionText;

namespace {

constexpr int kHorizontal = IDialog::AnchorLeft | IDialog::AnchorRight;
constexpr int kVertical = IDialog::AnchorTop | IDialog::AnchorBottom;

}  // namespace

IDialog::IDialog(QWindow* parent, int templateId) : parent(parent), templateId(templateId) {}

INT_PTR CALLBACK IDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, lParam);
    auto* dialog = reinterpret_cast<IDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (dialog == nullptr)
        return 0;
    if (msg == WM_INITDIALOG)
        dialog->handle = hwnd;
    LRESULT result = 0;
    // An error must not unwind through the dialog manager's loop, which
    // would leave the owner disabled.
    try {
        if (dialog->OnMessage(msg, wParam, lParam, result))
            return result;
    } catch (...) {
        ShowErrorBox(CurrentExceptionText(L"the dialog"));
    }
    return 0;
}

bool IDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (msg == WM_CLOSE) {
        // A declined close stays handled; an allowed one is the dialog
        // manager's, which makes it the Cancel command.
        if (OnClose())
            return false;
        result = 1;
        return true;
    }
    if (msg == WM_HELP)
        return OnHelp(reinterpret_cast<HELPINFO*>(lParam));
    if (msg == WM_INITDIALOG)
        return OnInitDialog(msg, wParam, lParam, result);
    return QWindow::OnMessage(msg, wParam, lParam, result);
}

bool IDialog::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    // Only a click or a menu command is a button press.
    if (code != 0)
        return false;
    return OnButton((int)id);
}

bool IDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (anchors.GetCount() > 0)
        RecordAnchors();
    return Exchange(true);
}

bool IDialog::Exchange(bool toControls)
{
    return true;
}

bool IDialog::OnButton(int id)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else if (id == IDHELP)
        OnHelpButton();
    return true;
}

bool IDialog::OnHelp(HELPINFO* info)
{
    return OnHelpButton();
}

bool IDialog::OnHelpButton()
{
    return true;
}

INT_PTR IDialog::DoModal()
{
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId),
                           parent != nullptr ? parent->handle : nullptr, DialogProc, (LPARAM)this);
}

void IDialog::CenterOnMonitor()
{
    HMONITOR monitor = MonitorFromWindow(parent != nullptr ? parent->handle : nullptr, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return;
    // The whole monitor, taskbar included.
    const RECT& m = info.rcMonitor;
    RECT w = {};
    GetWindowRect(handle, &w);
    int x = m.left + ((m.right - m.left) - (w.right - w.left)) / 2;
    int y = m.top + ((m.bottom - m.top) - (w.bottom - w.top)) / 2;
    SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT IDialog::ControlRect(HWND control)
{
    RECT r = {};
    if (GetWindowRect(control, &r))
        MapWindowPoints(GetDesktopWindow(), handle, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void IDialog::RecordAnchors()
{
    RECT c = {};
    GetClientRect(handle, &c);
    for (size_t i = 0; i < anchors.GetCount(); ++i) {
        ANCHOR& a = anchors[i];
        RECT r = ControlRect(GetDlgItem(handle, a.id));
        a.rect = r;
        if ((a.flags & kHorizontal) == AnchorRight) {
            a.rect.left = r.right - r.left;
            a.rect.right = r.right - c.right;
        } else if ((a.flags & kHorizontal) == kHorizontal) {
            a.rect.left = r.left - c.left;
            a.rect.right = r.right - c.right;
        }
        if ((a.flags & kVertical) == AnchorBottom) {
            a.rect.top = r.bottom - r.top;
            a.rect.bottom = r.bottom - c.bottom;
        } else if ((a.flags & kVertical) == kVertical) {
            a.rect.top = r.top - c.top;
            a.rect.bottom = r.bottom - c.bottom;
        }
    }
}

bool IDialog::OnSize(UINT type, int cx, int cy)
{
    if (anchors.GetCount() == 0)
        return true;
    QDeferPos batch;
    batch.Begin((int)anchors.GetCount());
    if (batch.batch != nullptr) {
        RECT c = {};
        GetClientRect(handle, &c);
        for (size_t i = 0; i < anchors.GetCount(); ++i) {
            const ANCHOR& a = anchors[i];
            HWND control = GetDlgItem(handle, a.id);
            // A missing control would fail the whole batch.
            if (control == nullptr)
                continue;
            RECT p = ControlRect(control);
            RECT n = p;
            if ((a.flags & kHorizontal) == AnchorRight) {
                n.right = a.rect.right + c.right;
                n.left = n.right - a.rect.left;
            } else if ((a.flags & kHorizontal) == kHorizontal) {
                n.right = a.rect.right + c.right;
            }
            if ((a.flags & kVertical) == AnchorBottom) {
                n.bottom = a.rect.bottom + c.bottom;
                n.top = n.bottom - a.rect.top;
            } else if ((a.flags & kVertical) == kVertical) {
                n.bottom = a.rect.bottom + c.bottom;
            }
            batch.Move(control, n.left, n.top, n.right - n.left, n.bottom - n.top, true);
        }
    }
    batch.End();
    return true;
}

}  // namespace quarn::qwin

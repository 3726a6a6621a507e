/*
 * Keeps one view sized to the frame's client area, passes the keyboard focus on to it, translates
 * accelerator keys, and ends the message loop when the frame is destroyed.
 */
#include "qwin/QMainFrame.h"

namespace quarn::qwin {

QMainFrame::~QMainFrame()
{
    if (accelerators != nullptr)
        DestroyAcceleratorTable(accelerators);
}

const wchar_t* QMainFrame::ClassName()
{
    return L"MF";
}

bool QMainFrame::PreRegisterClass(WNDCLASSW& wc)
{
    // Only these two: the rest stays as Create prepared it.
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = ClassName();
    return true;
}

bool QMainFrame::PreTranslateMessage(MSG* msg)
{
    // Only keyboard messages can match an accelerator. True means the key was translated and its
    // message must not be dispatched as well.
    if (accelerators == nullptr || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return false;
    return TranslateAcceleratorW(handle, accelerators, msg) != 0;
}

bool QMainFrame::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    return true;
}

bool QMainFrame::OnSize(UINT type, int cx, int cy)
{
    // WM_SIZE can arrive before a view is set.
    if (view != nullptr)
        MoveWindow(view->handle, 0, 0, cx, cy, TRUE);
    return true;
}

bool QMainFrame::OnDestroy()
{
    PostQuitMessage(0);
    return true;
}

bool QMainFrame::OnEraseBkgnd(QGraphics& g)
{
    // The view covers the whole client area.
    return view != nullptr;
}

bool QMainFrame::OnSetFocus(HWND lost)
{
    if (view == nullptr)
        return false;
    SetFocus(view->handle);
    return true;
}

bool QMainFrame::LoadAccelerators(UINT id)
{
    accelerators = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    return accelerators != nullptr;
}

void QMainFrame::SetView(QWindow* newView)
{
    if (view != nullptr)
        view->Destroy();
    view = newView;
    // A view set before the frame's window exists is only stored; this call does not create its
    // window.
    if (view != nullptr && handle != nullptr && IsWindow(handle))
        view->Create(this, 0, 0);
}

}  // namespace quarn::qwin

// The window base: creation, class registration, the two window procedures
// and the small utilities. The dispatcher is in QWindowDispatch.cpp and the
// do-nothing defaults of the handlers in QWindowHandlers.cpp.
#include "qwin/QWindow.h"

#include "core/ExceptionText.h"
#include "core/QError.h"

namespace quarn::qwin {

using quarn::core::CurrentExceptionText;
using quarn::core::QError;

namespace {

// A class name longer than this, or an empty one, cannot be registered.
constexpr size_t kMaxClassName = 255;

}  // namespace

// The owner is the calling thread's active window; with none active the box has no owner. The box
// runs its own message loop, so window procedures can be entered again while it is open.
void ShowErrorBox(const wchar_t* text)
{
    MessageBoxW(GetActiveWindow(), text, L"Error", MB_ICONERROR);
}

// Derived parts are already gone here, so WM_DESTROY and WM_NCDESTROY raised by this call reach
// QWindow's own handlers. A class that overrides those handlers needs Destroy called before its
// destructor ends.
QWindow::~QWindow()
{
    Destroy();
}

bool QWindow::Destroy()
{
    // IsWindow covers a window the system has already destroyed, for instance together with its
    // parent, while handle still holds the old value.
    if (handle != nullptr && IsWindow(handle)) {
        DestroyWindow(handle);
        // This write follows the OnDestroy and OnNcDestroy calls made inside DestroyWindow, so
        // neither handler may delete the object.
        handle = nullptr;
    }
    return true;
}

// Runs in a fixed order: describe the class, register it, describe the window, create it.
// PreRegisterClass and PreCreateWindow can each stop the sequence by returning false, and then no
// window is made.
bool QWindow::Create(QWindow* parent, int id, DWORD style)
{
    try {
        // These values are a starting point for overrides; the default PreRegisterClass clears the
        // structure and fills it again.
        WNDCLASSW wc = {};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = InitialWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = ClassName();
        if (!PreRegisterClass(wc))
            return false;
        if (wc.lpszClassName != nullptr)
            RegisterWindowClass(wc);

        CREATESTRUCTW cs = {};
        // InitialWndProc reads this pointer to link window and object, so an override of
        // PreCreateWindow has to leave it in place.
        cs.lpCreateParams = this;
        cs.lpszClass = wc.lpszClassName;
        if (!PreCreateWindow(cs))
            return false;

        // A style with its top bit set (a popup) is taken as it is; other
        // windows get the usual style of a child or of a top-level window.
        if (cs.style != 0)
            style |= (DWORD)cs.style;
        else if ((LONG)style >= 0)
            style |= parent != nullptr ? (WS_CHILD | WS_VISIBLE) : WS_OVERLAPPEDWINDOW;

        // A menu set by PreCreateWindow wins. Otherwise the id travels in the menu argument, which
        // Windows reads as the control id for a child window.
        HMENU menu = cs.hMenu != nullptr ? cs.hMenu : (HMENU)(INT_PTR)id;
        // InitialWndProc has already set handle while this call runs, so OnCreate can use it
        // before the assignment here.
        handle = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, style, cs.x, cs.y, cs.cx, cs.cy,
                                 parent != nullptr ? parent->handle : nullptr, menu, GetModuleHandleW(nullptr),
                                 cs.lpCreateParams);
        return true;
    } catch (const QError& e) {
        ShowErrorBox(e.message);
        handle = nullptr;
        return false;
    }
}

bool QWindow::RegisterWindowClass(WNDCLASSW& wc)
{
    try {
        const wchar_t* name = wc.lpszClassName;
        size_t length = name != nullptr ? wcslen(name) : 0;
        // Both limits are checked before Windows is asked. The error is caught below, so callers
        // see a box and false, not an exception.
        if (length == 0 || length > kMaxClassName)
            throw QError(L"REG", 0);

        HINSTANCE module = GetModuleHandleW(nullptr);
        WNDCLASSW existing = {};
        if (GetClassInfoW(module, name, &existing)) {
            // An existing class keeps its own window procedure, which is how platform controls go
            // on behaving as such.
            wc = existing;
            return true;
        }
        wc.hInstance = module;
        // Replaces whatever procedure the caller put in wc, so a class newly registered here
        // starts with the linking step.
        wc.lpfnWndProc = InitialWndProc;
        if (RegisterClassW(&wc) == 0)
            throw QError(L"REG", 0);
        return true;
    } catch (const QError& e) {
        ShowErrorBox(e.message);
        return false;
    }
}

LRESULT CALLBACK QWindow::InitialWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Some messages, such as WM_GETMINMAXINFO, can precede WM_NCCREATE; no object is linked yet,
    // so they get default processing.
    if (msg != WM_NCCREATE)
        return DefWindowProcW(hwnd, msg, wParam, lParam);

    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* window = static_cast<QWindow*>(cs->lpCreateParams);
    // The pointer must be stored before the procedure is switched, because ObjectWndProc looks it
    // up on every message.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR)window);
    if (window != nullptr)
        window->handle = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)ObjectWndProc);
    // The first message is passed on by hand, so that OnNcCreate sees it too.
    return CallWindowProcW(ObjectWndProc, hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT CALLBACK QWindow::ObjectWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* window = reinterpret_cast<QWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr)
        return 0;

    LRESULT result = 0;
    try {
        if (window->OnMessage(msg, wParam, lParam, result))
            return result;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    } catch (...) {
        ShowErrorBox(CurrentExceptionText(L"a window's message handler"));
    }
    return result;
}

bool QWindow::Close()
{
    return SendMessageW(handle, WM_CLOSE, 0, 0) != 0;
}

bool QWindow::GetText(QString& text)
{
    int length = GetWindowTextLengthW(handle);
    // Zero also comes back on failure, so an unreadable text ends as an empty one.
    if (length <= 0) {
        text = L"";
        return true;
    }
    wchar_t* buffer = text.GetBuffer(length);
    // The count includes the terminator: a length of 5 asks for 6 characters.
    int copied = GetWindowTextW(handle, buffer, length + 1);
    // The text may have become shorter between the two calls.
    if (copied < length)
        text = QString(buffer, copied);
    return true;
}

bool QWindow::SetText(const wchar_t* text)
{
    return SetWindowTextW(handle, text) != FALSE;
}

int QWindow::GetTextLength()
{
    return GetWindowTextLengthW(handle);
}

void QWindow::CenterWindow(QWindow* reference)
{
    RECT outer = {};
    GetWindowRect(reference != nullptr ? reference->handle : GetDesktopWindow(), &outer);
    RECT own = {};
    GetWindowRect(handle, &own);
    // Half the size difference is added to the left edge: 0 to 1000 around a width of 400 gives
    // 300. A window wider than the reference overhangs equally on both sides.
    int x = outer.left + ((outer.right - outer.left) - (own.right - own.left)) / 2;
    int y = outer.top + ((outer.bottom - outer.top) - (own.bottom - own.top)) / 2;
    SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QWindow::ScreenToClientRect(RECT& rect)
{
    // RECT stores left, top, right, bottom in sequence, so each corner can be converted in place
    // as a POINT.
    ScreenToClient(handle, reinterpret_cast<POINT*>(&rect.left));
    ScreenToClient(handle, reinterpret_cast<POINT*>(&rect.right));
}

void QWindow::SetFont(HFONT font, bool redraw)
{
    SendMessageW(handle, WM_SETFONT, (WPARAM)font, redraw ? TRUE : FALSE);
}

int QWindow::ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    return MessageBoxW(handle, text, caption, type);
}

bool QWindow::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                            QWindow* parent, UINT id, HINSTANCE instance, void* param)
{
    return CreateControl(0, className, text, style, rect, parent, id, instance, param);
}

// Unlike Create, this asks no Pre hooks and adds no style bits. For a class that starts in
// InitialWndProc, param must be this object: a null one makes WM_NCCREATE answer 0 and creation
// fails.
bool QWindow::CreateControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                            const RECT& rect, QWindow* parent, UINT id, HINSTANCE instance, void* param)
{
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    if (!RegisterWindowClass(wc))
        throw QError(L"CWX", 0);

    // The rectangle holds edges, while Windows wants a size: {10, 20, 110, 45} becomes 100 by 25
    // at (10, 20).
    handle = CreateWindowExW(exStyle, className, text, style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent != nullptr ? parent->handle : nullptr,
                             (HMENU)(UINT_PTR)id, instance, param);
    return handle != nullptr;
}

}  // namespace quarn::qwin

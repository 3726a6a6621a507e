// Activation, keyboard focus and mouse capture. The layer's state is the
// truth; Qt is told of every change, and changes Qt makes itself (a click on
// a system control, the window manager activating a window) are adopted with
// the messages Windows sends.
#include "platform/user/user_private.h"

#include "win32/kernel.h"

namespace platform::user {

namespace {

// These variables hold the whole state, and both the Win32 calls and Qt's callbacks on Window
// change it through the same few functions. State is written before messages go out, because a
// window procedure may call back in and move the focus or destroy a window; later steps therefore
// test it again. A flag tells whether Qt made the change, so that Qt is not asked to repeat it.
// Where a focus change also needs another top-level window, activation comes first.
HWND focus = nullptr;
HWND active = nullptr;
HWND capture = nullptr;
bool applicationActive = false;

// Moves the focus, with WM_KILLFOCUS to the old window and WM_SETFOCUS to the
// new one; tellQt: give the widget Qt's focus too.
HWND MoveFocus(HWND hwnd, bool tellQt)
{
    const HWND old = focus;
    if (hwnd == old)
        return old;
    // Set before Qt is told: if Focus() leads back to OnFocusIn, that call finds the focus already
    // here and sends no second set of messages.
    focus = hwnd;
    if (tellQt && hwnd != nullptr) {
        if (WindowPtr window = LookupWindow(hwnd); window && window->native)
            window->native->Focus();
    }
    if (old != nullptr && IsWindow(old))
        Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on. If A loses it to B and A's handler
    // gives it to C, B must get no WM_SETFOCUS.
    if (hwnd != nullptr && focus == hwnd && IsWindow(hwnd))
        Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

} // namespace

void ActivateWindow(HWND hwnd, bool fromQt)
{
    hwnd = RootOf(hwnd);
    WindowPtr window = LookupWindow(hwnd);
    if (!window || window->messageOnly || hwnd == active)
        return;
    // The style holds back the program's own calls only; an activation Qt reports has already
    // happened and is adopted.
    if (!fromQt && (window->exStyle & WS_EX_NOACTIVATE))
        return;
    const HWND old = active;
    active = hwnd;
    ReorderTopLevel(hwnd, HWND_TOP);
    if (!applicationActive) {
        // Set before the loop, so a handler that activates another window does not start a second
        // round.
        applicationActive = true;
        for (HWND top : TopLevelWindows())
            Send(top, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(GetCurrentThreadId()));
    }
    if (old != nullptr && IsWindow(old)) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    }
    // A handler above may have activated another window or destroyed this one; the rest would then
    // announce a stale state.
    if (active != hwnd || !IsWindow(hwnd))
        return;
    if (!fromQt && window->native)
        window->native->Activate();
    Send(hwnd, WM_NCACTIVATE, TRUE, 0);
    Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, (window->style & WS_MINIMIZE) ? 1 : 0),
         reinterpret_cast<LPARAM>(old));
}

void ActivateSuccessor(HWND leaving)
{
    if (active != leaving)
        return;
    // The owner is preferred, so a closing dialog hands activation back to it. Otherwise the first
    // visible, enabled top-level window that is not being destroyed is taken.
    WindowPtr window = LookupWindow(leaving);
    HWND next = nullptr;
    if (window && window->owner != nullptr && IsWindowVisible(window->owner) && IsWindowEnabled(window->owner))
        next = window->owner;
    if (next == nullptr) {
        for (HWND top : TopLevelWindows()) {
            WindowPtr candidate = LookupWindow(top);
            if (top != leaving && candidate && !candidate->messageOnly && !candidate->destroying &&
                (candidate->style & WS_VISIBLE) && !(candidate->style & WS_DISABLED)) {
                next = top;
                break;
            }
        }
    }
    if (next != nullptr) {
        // active still names the leaving window here, so ActivateWindow sends it the deactivation
        // messages.
        ActivateWindow(next, false);
        return;
    }
    active = nullptr;
    if (window) {
        Send(leaving, WM_NCACTIVATE, FALSE, 0);
        Send(leaving, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    }
    if (focus == leaving || IsChild(leaving, focus))
        MoveFocus(nullptr, false);
}

// As on Windows, the active window and then every top-level hear that the
// program lost the activation; coming back activates it again, with
// WM_ACTIVATEAPP first. The focus is kept for that return.
void DeactivateApplication(HWND leaving)
{
    if (active == nullptr || active != RootOf(leaving))
        return;
    const HWND old = active;
    active = nullptr;
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    if (applicationActive) {
        applicationActive = false;
        for (HWND top : TopLevelWindows())
            Send(top, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(GetCurrentThreadId()));
    }
}

void ForgetFocusAndCapture(HWND hwnd)
{
    if (capture == hwnd || (capture != nullptr && IsChild(hwnd, capture)))
        ReleaseCapture();
    if (focus == hwnd || (focus != nullptr && IsChild(hwnd, focus))) {
        WindowPtr window = LookupWindow(hwnd);
        // The focus falls back to a child's parent, unless either is being destroyed; then nobody
        // has it.
        HWND parent = (window && IsChildWindow(*window) && !window->destroying) ? window->parent : nullptr;
        WindowPtr above = LookupWindow(parent);
        if (above && above->destroying)
            parent = nullptr;
        MoveFocus(parent, parent != nullptr);
    }
    // Cleared without messages. ActivateSuccessor has to run before this, as it does nothing once
    // the window is no longer active.
    if (active == hwnd)
        active = nullptr;
}

void Window::OnFocusIn()
{
    if (focus == handle || destroying)
        return;
    QtHandlerScope scope;
    try {
        if (!IsChildWindow(*this) || RootOf(handle) != active)
            ActivateWindow(handle, true);
        // A handler may have put the focus elsewhere during activation; the widget Qt chose takes
        // it back.
        if (focus != handle)
            MoveFocus(handle, false);
    } catch (...) {
        std::fprintf(stderr, "vantrel user: an exception left a window procedure as the focus moved\n");
    }
}

void Window::OnFocusOut()
{
    // When the layer moved the focus itself, focus already names the new window, so Qt's report
    // about the old one is ignored.
    if (focus != handle)
        return;
    QtHandlerScope scope;
    try {
        MoveFocus(nullptr, false);
    } catch (...) {
        std::fprintf(stderr, "vantrel user: an exception left a window procedure as the focus moved\n");
    }
}

void Window::OnActivated(bool nowActive, bool toOtherProgram)
{
    QtHandlerScope scope;
    try {
        if (nowActive)
            ActivateWindow(handle, true);
        else if (toOtherProgram)
            DeactivateApplication(handle);
    } catch (...) {
        std::fprintf(stderr, "vantrel user: an exception left a window procedure on activation\n");
    }
}

} // namespace platform::user

using namespace platform::user;

HWND SetFocus(HWND hWnd)
{
    if (hWnd == nullptr)
        return MoveFocus(nullptr, false);
    WindowPtr window = WindowOf(hWnd);
    if (!window || window->messageOnly || !IsEnabledChain(hWnd))
        return nullptr;
    if (hWnd == focus)
        return focus;
    const HWND root = RootOf(hWnd);
    if (root != active)
        ActivateWindow(root, false);
    // Handlers run by the activation may have destroyed the window.
    if (!IsWindow(hWnd))
        return nullptr;
    // The result is the focus as activation left it, which may differ from the one at entry if a
    // handler moved it.
    return MoveFocus(hWnd, true);
}

HWND GetFocus()
{
    return focus;
}

HWND SetActiveWindow(HWND hWnd)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return nullptr;
    // Read first, and returned even when ActivateWindow declines the change.
    const HWND old = active;
    ActivateWindow(hWnd, false);
    return old;
}

HWND GetActiveWindow()
{
    return active;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return FALSE;
    ActivateWindow(hWnd, false);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return active;
}

HWND SetCapture(HWND hWnd)
{
    const HWND old = capture;
    if (hWnd != nullptr && !IsWindow(hWnd))
        return nullptr;
    if (hWnd == old)
        return old;
    // Stored before the message, so GetCapture in the old window's handler already gives the new
    // one. A null hWnd releases the capture.
    capture = hWnd;
    if (old != nullptr && IsWindow(old))
        Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

BOOL ReleaseCapture()
{
    const HWND old = capture;
    if (old == nullptr)
        return TRUE;
    // Cleared first, so a WM_CAPTURECHANGED handler that calls ReleaseCapture again finds nothing
    // to release.
    capture = nullptr;
    if (IsWindow(old))
        Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return capture;
}

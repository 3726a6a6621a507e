// Keyboard and mouse input: Qt's events become WM_ messages in the queue,
// aimed as Windows aims them (keys at the focus window, the mouse at the
// capture window or the window under the pointer), with Windows' packing of
// parameters; TrackMouseEvent's hover and leave; WM_SETCURSOR and
// WM_MOUSEACTIVATE as a mouse message is retrieved.
#include "platform/user/user_private.h"

#include "platform/user/system_class.h"

#include "platform/qt/application.h"
#include "platform/qt/timer.h"

#include "win32/kernel.h"

#include <cstdlib>

namespace platform::user {

namespace {

// Converts Qt key and mouse events into posted Windows messages and runs hover and leave tracking.
// OnKey and OnMouse update the live key state, pick a target, pack the parameters and post the
// message with an InputExtra holding the key snapshot and, where it applies, the Qt event. Later
// PrepareMouseMessage settles activation and the cursor for a mouse message, and HandBackInput can
// return the Qt event while its message is still the current one. The last pointer position and a
// single tracking record are shared by the handlers, the hover timer and TrackMouseEvent.
POINT pointer{};
// Stays false until a mouse event or SetPointer supplies a position; until then LastPointer asks
// Qt instead of reporting 0, 0.
bool pointerKnown = false;
// The window that PrepareMouseMessage last sent WM_SETCURSOR to; reset when the pointer leaves it
// or its tracking is cancelled.
HWND pointerWindow = nullptr;

// The one tracking request that can exist at a time. A null hwnd means nothing is tracked, flags
// holds the TME_HOVER and TME_LEAVE requests still outstanding, and anchor is the screen point
// from which hover movement is measured.
struct Tracking {
    HWND hwnd = nullptr;
    DWORD flags = 0;
    DWORD hoverTime = 400;
    POINT anchor{};
    std::unique_ptr<qt::Timer> hover;
};

Tracking& Tracked()
{
    static Tracking* tracking = new Tracking;
    return *tracking;
}

// Posts WM_MOUSELEAVE if it was asked for, then clears the record, so one request yields at most
// one leave message.
void EndLeaveTracking()
{
    Tracking& tracking = Tracked();
    if (tracking.hwnd != nullptr && (tracking.flags & TME_LEAVE))
        PostMessageW(tracking.hwnd, WM_MOUSELEAVE, 0, 0);
    if (tracking.hover)
        tracking.hover->Stop();
    tracking.hwnd = nullptr;
    tracking.flags = 0;
}

// Timer callback. The request may have been cancelled or the window destroyed since the timer
// started, so everything is checked again.
void HoverDue()
{
    Tracking& tracking = Tracked();
    if (tracking.hwnd == nullptr || !(tracking.flags & TME_HOVER) || !IsWindow(tracking.hwnd))
        return;
    // A hover is reported once per request; a leave request for the same window stays in force.
    tracking.flags &= ~TME_HOVER;
    // Works on a copy, because ScreenToClient converts in place and the shared position must stay
    // in screen coordinates.
    POINT client = pointer;
    ScreenToClient(tracking.hwnd, &client);
    PostMessageW(tracking.hwnd, WM_MOUSEHOVER, MouseKeysNow(), MAKELPARAM(client.x, client.y));
    if (tracking.flags == 0)
        tracking.hwnd = nullptr;
}

// Starts the wait anew from this point. The timer object is created on first use and then reused.
void StartHover(POINT at)
{
    Tracking& tracking = Tracked();
    tracking.anchor = at;
    if (!tracking.hover)
        tracking.hover = qt::Timer::Create(HoverDue);
    tracking.hover->Start(tracking.hoverTime, true);
}

// Relies on the order of the Windows constants, where each button has down, up and double click in
// a row: 0x0201, 0x0202, 0x0203 for the left one. An unknown button gives 0, on which OnMouse
// posts nothing.
UINT ButtonMessage(int button, qt::MouseInput::Kind kind, bool doubleClicks)
{
    UINT base = 0;
    switch (button) {
    case 1:
        base = WM_LBUTTONDOWN;
        break;
    case 2:
        base = WM_RBUTTONDOWN;
        break;
    case 3:
        base = WM_MBUTTONDOWN;
        break;
    case 4:
    case 5:
        base = WM_XBUTTONDOWN;
        break;
    default:
        return 0;
    }
    if (kind == qt::MouseInput::Release)
        return base + 1;
    // A class without CS_DBLCLKS sees the second press of a double click as an ordinary press.
    if (kind == qt::MouseInput::DoubleClick && doubleClicks)
        return base + 2;
    return base;
}

bool IsButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

} // namespace

POINT LastPointer()
{
    if (!pointerKnown && qt::HasApplication())
        return qt::CursorPos();
    return pointer;
}

void Window::OnKey(const qt::KeyInput& input)
{
    QtHandlerScope scope;
    if (input.virtualKey == 0)
        return;
    std::vector<BYTE> state = NoteKey(input);
    const UINT key = input.virtualKey & 0xFF;
    HWND target = GetFocus();
    const bool noFocus = target == nullptr;
    if (noFocus)
        target = GetActiveWindow();
    if (target == nullptr)
        target = handle;
    if (!IsWindow(target) || !IsEnabledChain(target))
        return;
    const bool alt = (state[VK_MENU] & 0x80) != 0;
    const bool control = (state[VK_CONTROL] & 0x80) != 0;
    // Alt without Control (or F10, or no focus at all) makes system keys.
    const bool system = (alt && !control) || key == VK_F10 || key == VK_MENU || noFocus;
    UINT message = input.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    DWORD flags = 1 | ((scan & 0xFF) << 16);
    if (input.extended)
        flags |= 1u << 24;
    if (alt || key == VK_MENU)
        flags |= 1u << 29;
    if (!input.down || input.autoRepeat)
        flags |= 1u << 30;
    if (!input.down)
        flags |= 1u << 31;
    MSG msg{};
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = key;
    msg.lParam = static_cast<LPARAM>(static_cast<DWORD>(flags)) & 0xFFFFFFFF;
    msg.time = GetTickCount();
    msg.pt = LastPointer();
    auto extra = std::make_shared<InputExtra>();
    // Keys go where the focus is, whichever window Qt gave them to: the
    // owner of a modal dialog may still hold the display's focus.
    extra->origin = target == handle ? input.origin : qt::Redirect(input.origin, WindowWidget(target));
    extra->text = input.text;
    extra->keyState = std::move(state);
    PostInput(msg, std::move(extra));
}

void Window::OnMouse(const qt::MouseInput& input)
{
    QtHandlerScope scope;
    std::vector<BYTE> state = NoteMouse(input.keys);
    // Points in the layer's desktop coordinates, measured from this window's
    // client area, where Qt delivered the event.
    const POINT origin = ClientOrigin(*this);
    const POINT screen{origin.x + input.local.x, origin.y + input.local.y};
    // Stored before any early return, so the position is current even when no message is posted.
    pointer = screen;
    pointerKnown = true;

    const unsigned buttons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
    const HWND under = WindowAt(screen);
    HWND target = GetCapture();
    const bool captured = target != nullptr;
    if (!captured) {
        // A system control keeps the input Qt gives it while a button is
        // down, as a control that captures the mouse on Windows would.
        if (input.kind == qt::MouseInput::Wheel || input.origin)
            target = handle;
        else if ((input.keys & buttons) || input.kind == qt::MouseInput::Release)
            target = under; // no implicit grab on Windows
        else
            target = input.origin ? handle : (under != nullptr ? under : handle);
    }
    // Runs before the target is checked, so a tracked window learns that the pointer left even if
    // this event itself goes nowhere.
    CheckMouseTracking(under, screen);
    if (target == nullptr || !IsWindow(target))
        return;
    // A window that captured the mouse keeps receiving input even when it is disabled.
    if (!captured && !IsEnabledChain(target))
        return;
    WindowPtr window = LookupWindow(target);
    POINT client = screen;
    ScreenToClient(target, &client);

    MSG msg{};
    msg.hwnd = target;
    msg.time = GetTickCount();
    msg.pt = screen;
    if (input.kind == qt::MouseInput::Wheel) {
        msg.message = input.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
        // The signed delta goes into the high word with its bits unchanged: -120 becomes 0xFF88.
        msg.wParam = MAKEWPARAM(input.keys, static_cast<WORD>(static_cast<short>(input.wheelDelta)));
        // Wheel messages carry screen coordinates, unlike the moves and buttons below, which use
        // the target's client area.
        msg.lParam = MAKELPARAM(screen.x, screen.y);
    } else if (input.kind == qt::MouseInput::Move) {
        msg.message = WM_MOUSEMOVE;
        msg.wParam = input.keys;
        msg.lParam = MAKELPARAM(client.x, client.y);
    } else {
        const bool doubleClicks = (window->windowClass->style & CS_DBLCLKS) != 0;
        msg.message = ButtonMessage(input.button, input.kind, doubleClicks);
        if (msg.message == 0)
            return;
        msg.wParam = input.keys;
        // Buttons 4 and 5 share one message, so the high word has to say which of them it was.
        if (input.button >= 4)
            msg.wParam = MAKEWPARAM(input.keys, input.button == 4 ? XBUTTON1 : XBUTTON2);
        msg.lParam = MAKELPARAM(client.x, client.y);
    }
    auto extra = std::make_shared<InputExtra>();
    // The original event goes back only to the control it was meant for.
    if (target == handle)
        extra->origin = input.origin;
    extra->keyState = std::move(state);
    PostInput(msg, std::move(extra));
}

// Acts only on state that belongs to this window, so a late leave event cannot end the tracking of
// a window entered since.
void Window::OnPointerLeft()
{
    Tracking& tracking = Tracked();
    if (tracking.hwnd == handle)
        EndLeaveTracking();
    if (pointerWindow == handle)
        pointerWindow = nullptr;
}

void CheckMouseTracking(HWND under, POINT screen)
{
    Tracking& tracking = Tracked();
    if (tracking.hwnd == nullptr)
        return;
    if (under != tracking.hwnd) {
        EndLeaveTracking();
        return;
    }
    // Movement of up to 2 pixels on each axis still counts as resting. With the anchor at x = 100,
    // 102 lets the timer run on, while 103 restarts it from there.
    if ((tracking.flags & TME_HOVER) &&
        (std::abs(screen.x - tracking.anchor.x) > 2 || std::abs(screen.y - tracking.anchor.y) > 2))
        StartHover(screen);
}

// Drops the request silently: unlike EndLeaveTracking it posts no WM_MOUSELEAVE.
void CancelMouseTracking(HWND hwnd)
{
    Tracking& tracking = Tracked();
    if (tracking.hwnd == hwnd) {
        if (tracking.hover)
            tracking.hover->Stop();
        tracking.hwnd = nullptr;
        tracking.flags = 0;
    }
    if (pointerWindow == hwnd)
        pointerWindow = nullptr;
}

// Returns false when the message should go no further, because the window refused the press or no
// longer exists. Messages that had no live window to begin with pass with true.
bool PrepareMouseMessage(const MSG& message)
{
    if (message.hwnd == nullptr || !IsWindow(message.hwnd))
        return true;
    if (IsButtonDown(message.message)) {
        const HWND root = RootOf(message.hwnd);
        if (root != GetActiveWindow()) {
            // WM_MOUSEACTIVATE goes out only when the press lands outside the active top-level
            // window. MA_NOACTIVATE lets the press through without activating, while
            // MA_ACTIVATEANDEAT activates and swallows it.
            const LRESULT answer =
                Send(message.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MAKELPARAM(HTCLIENT, message.message));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
                ActivateWindow(root, false);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return false;
        }
    }
    // The handler or the activation may have destroyed the window, so the handle is tested again
    // before the next send, and once more after it.
    if (!IsWindow(message.hwnd))
        return false;
    // No WM_SETCURSOR while the mouse is captured, nor for the wheel.
    if (GetCapture() == nullptr && message.message != WM_MOUSEWHEEL && message.message != WM_MOUSEHWHEEL) {
        pointerWindow = message.hwnd;
        Send(message.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message.hwnd), MAKELPARAM(HTCLIENT, message.message));
    }
    return IsWindow(message.hwnd);
}

HWND PointerWindow()
{
    return pointerWindow;
}

bool HandBackInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG* current = CurrentMessage();
    // All four fields must match, so only the message now being handled, passed on unchanged, can
    // return its Qt event.
    if (current == nullptr || current->hwnd != hwnd || current->message != message || current->wParam != wParam ||
        current->lParam != lParam)
        return false;
    std::shared_ptr<InputExtra> extra = ExtraOf(*current);
    if (!extra || !extra->origin)
        return false;
    // Moving the event out of the shared extra before the call means it is handed back at most
    // once; a second attempt finds none and returns false.
    std::shared_ptr<qt::InputOrigin> origin = std::move(extra->origin);
    qt::HandBack(origin);
    return true;
}

void SetPointer(POINT screen)
{
    pointer = screen;
    pointerKnown = true;
}

} // namespace platform::user

using namespace platform::user;

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (lpEventTrack == nullptr || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Tracking& tracking = Tracked();
    const DWORD flags = lpEventTrack->dwFlags;
    // A query only reads: the caller's structure receives the outstanding flags, the window and
    // the hover time.
    if (flags & TME_QUERY) {
        lpEventTrack->dwFlags = tracking.flags;
        lpEventTrack->hwndTrack = tracking.hwnd;
        lpEventTrack->dwHoverTime = tracking.hoverTime;
        return TRUE;
    }
    const HWND hwnd = lpEventTrack->hwndTrack;
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (flags & TME_NONCLIENT)
        ReportUnsupported("TrackMouseEvent TME_NONCLIENT", flags);
    if (flags & TME_CANCEL) {
        if (tracking.hwnd == hwnd) {
            // Only the named requests are dropped, so cancelling hover leaves leave tracking
            // active. A cancel for a window that is not tracked changes nothing and still
            // succeeds.
            tracking.flags &= ~(flags & (TME_HOVER | TME_LEAVE));
            if (!(tracking.flags & TME_HOVER) && tracking.hover)
                tracking.hover->Stop();
            if (tracking.flags == 0)
                tracking.hwnd = nullptr;
        }
        return TRUE;
    }
    // A window the pointer is not over is told at once that it left.
    if (WindowAt(LastPointer()) != hwnd) {
        if (flags & TME_LEAVE)
            PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    // A new window takes over the single record, and the window tracked before gets no leave
    // message.
    if (tracking.hwnd != hwnd) {
        if (tracking.hover)
            tracking.hover->Stop();
        tracking.hwnd = hwnd;
        tracking.flags = 0;
    }
    // Requests add up: asking for hover keeps an earlier leave request for the same window.
    tracking.flags |= flags & (TME_HOVER | TME_LEAVE);
    if (flags & TME_HOVER) {
        tracking.hoverTime = lpEventTrack->dwHoverTime == HOVER_DEFAULT ? 400 : lpEventTrack->dwHoverTime;
        StartHover(LastPointer());
    }
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return 500;
}

// Runs its own message loop until the pointer has moved far enough, giving TRUE, or the button is
// up, giving FALSE. The capture keeps moves outside the window coming here.
BOOL DragDetect(HWND hwnd, POINT pt)
{
    if (!IsWindow(hwnd))
        return FALSE;
    POINT start = pt;
    ClientToScreen(hwnd, &start);
    const int dx = GetSystemMetrics(SM_CXDRAG);
    const int dy = GetSystemMetrics(SM_CYDRAG);
    const HWND old = SetCapture(hwnd);
    BOOL dragged = FALSE;
    for (;;) {
        MSG msg{};
        // Messages are removed, so the moves and the release seen here do not reach the window's
        // own procedure.
        if (!PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            // With the queue empty and the left button already up, no release may be coming, and
            // waiting for one could block for good.
            if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000))
                break;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP)
            break;
        // The threshold must be exceeded on one axis: with a limit of 4, a move of 4 pixels is no
        // drag and 5 is. Both points are in screen coordinates.
        if (msg.message == WM_MOUSEMOVE && (std::abs(msg.pt.x - start.x) > dx || std::abs(msg.pt.y - start.y) > dy)) {
            dragged = TRUE;
            break;
        }
    }
    if (old != nullptr)
        SetCapture(old);
    else
        ReleaseCapture();
    return dragged;
}

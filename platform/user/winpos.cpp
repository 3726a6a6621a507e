// Window geometry: the non-client model (a top-level's menu bar, a child's
// border; the window manager's frame lies outside the window rectangle),
// SetWindowPos and its messages (WM_WINDOWPOSCHANGING, WM_NCCALCSIZE,
// WM_WINDOWPOSCHANGED, whose default processing sends WM_MOVE and WM_SIZE),
// showing and hiding, z-order, coordinates and the deferred batch.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform::user {

namespace {

// Undocumented WINDOWPOS flags Windows sets for its own default processing:
// the client area kept its size, or its place.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

// PositionWindow reports bits outside this mask but still carries the call out. The two client
// flags are in it because a WINDOWPOS taken from WM_WINDOWPOSCHANGED may be passed back in;
// PositionWindow strips them and works them out again.
constexpr UINT kKnownFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE |
                             SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_NOCOPYBITS |
                             SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | SWP_DEFERERASE | SWP_ASYNCWINDOWPOS |
                             kNoClientSize | kNoClientMove;

// Adds up the border thickness of one edge, in pixels; ComputeClientRect takes it off all four
// sides. A child with WS_BORDER and WS_EX_CLIENTEDGE gets 1 + 2 = 3. AdjustWindowRectEx repeats
// the same sums from bare style values, so the two must change together.
int BorderWidth(const Window& window)
{
    const bool child = IsChildWindow(window);
    int width = 0;
    // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared. A top-level
    // with a full caption gets no pixel here, because its frame lies outside the window rectangle.
    if ((window.style & WS_BORDER) && (child || (window.style & WS_CAPTION) != WS_CAPTION))
        width += 1;
    if (window.exStyle & WS_EX_CLIENTEDGE)
        width += 2;
    if (window.exStyle & WS_EX_STATICEDGE)
        width += 1;
    return width;
}

// Changes the order twice: first in the layer's own list, which WindowAt and painting rely on,
// then among the native widgets. A child whose parent is gone is left where it was.
void PlaceInZOrder(Window& window, HWND after)
{
    std::vector<HWND>* siblings = nullptr;
    WindowPtr parent;
    if (IsChildWindow(window)) {
        parent = LookupWindow(window.parent);
        if (!parent)
            return;
        siblings = &parent->children;
    }
    auto move = [&](std::vector<HWND>& list) {
        // The window leaves the list before the search, so the position found is still valid at
        // the insert. With [A, B, C], placing C after A gives [A, C, B].
        std::erase(list, window.handle);
        if (after == HWND_BOTTOM) {
            list.push_back(window.handle);
            return;
        }
        auto at = std::find(list.begin(), list.end(), after);
        // A sibling that is not in the list counts as the top, and so does the window itself,
        // since it has just been erased.
        if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST || at == list.end())
            list.insert(list.begin(), window.handle);
        else
            list.insert(at + 1, window.handle);
    };
    if (siblings != nullptr)
        move(*siblings);
    else
        ReorderTopLevel(window.handle, after);
    if (!window.native)
        return;
    if (after == HWND_BOTTOM) {
        window.native->Lower();
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        window.native->Raise();
    } else if (WindowPtr above = LookupWindow(after)) {
        if (above->native)
            window.native->StackUnder(above->native.get());
    }
}

struct Batch {
    std::vector<WINDOWPOS> positions;
};

// The open batches of all threads, guarded by the lock. Handles are made from a counter and never
// point at the batch, so an ended or made-up handle fails the lookup instead of reaching freed
// memory.
struct Batches {
    std::mutex lock;
    std::unordered_map<HDWP, std::unique_ptr<Batch>> open;
    uintptr_t next = 0x30000;
};

Batches& AllBatches()
{
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static Batches* batches = new Batches;
    return *batches;
}

// WM_SHOWWINDOW goes out while WS_VISIBLE is still clear; PositionWindow sets the bit afterwards.
// If the procedure destroys the window in between, PositionWindow finds no window and does
// nothing.
void ShowHidden(HWND hwnd, bool activate)
{
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    PositionWindow(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE), false);
}

} // namespace

// The result is relative to the window's corner, not to the parent or the desktop. A 200 by 100
// child with a border of 3 gets {3, 3, 197, 97}; a top-level's menu bar moves the top down
// further.
RECT ComputeClientRect(const Window& window, int width, int height)
{
    RECT client{0, 0, width, height};
    const int border = BorderWidth(window);
    int menu = 0;
    if (!IsChildWindow(window) && window.menu != nullptr && window.native)
        menu = window.native->MenuBarHeight(width);
    client.left += border;
    client.top += border + menu;
    client.right -= border;
    client.bottom -= border;
    // A window smaller than its borders gets an empty client area, not an inverted one: at width 4
    // and border 3, right would be 1 and is raised to left, 3.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

// Climbs from child to parent, adding each window's corner and client offset, and stops at the
// top-level, whose rectangle is already on the desktop. With a top-level at (100, 100) whose
// client starts 20 down, a child at (10, 10) with a border of 1 has its origin at (111, 131).
POINT ClientOrigin(const Window& window)
{
    POINT origin{window.windowRect.left + window.clientRect.left, window.windowRect.top + window.clientRect.top};
    if (IsChildWindow(window)) {
        if (WindowPtr parent = LookupWindow(window.parent)) {
            const POINT above = ClientOrigin(*parent);
            origin.x += above.x;
            origin.y += above.y;
        }
    }
    return origin;
}

// Must run after windowRect and clientRect are stored, since it reads both from the window.
// Without a native window there is nothing to push and no surface is resized.
void ApplyGeometry(Window& window)
{
    if (!window.native)
        return;
    window.native->SetGeometry(window.windowRect, window.clientRect);
    ResizeSurface(window);
}

// The defaults are written before the message is sent, so a procedure that ignores
// WM_GETMINMAXINFO leaves usable limits. The maximized size and place come from the first screen's
// work area.
MINMAXINFO QueryMinMax(HWND hwnd)
{
    MINMAXINFO limits{};
    const RECT work = qt::Screens().front().workArea;
    limits.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
    limits.ptMaxPosition = POINT{work.left, work.top};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    limits.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The handle is looked up again because the procedure may have destroyed the window while
    // answering.
    if (WindowPtr window = LookupWindow(hwnd)) {
        // Only windows the user can size keep to the track size; a popup
        // without a sizing frame (a tooltip) may be as small as it likes.
        const bool tracked = (window->style & WS_THICKFRAME) || !(window->style & WS_POPUP);
        // Only the minimum is handed to the native window here; the other limits go back to the
        // caller. Zero lifts the minimum for windows that are not tracked.
        if (window->native && !IsChildWindow(*window))
            window->native->SetMinimumSize(tracked ? limits.ptMinTrackSize.x : 0, tracked ? limits.ptMinTrackSize.y : 0);
    }
    return limits;
}

// All moves, resizes, z-order changes, showing and hiding in this file end here. The order is: ask
// the procedure, compute the rectangles, store them, update z-order and widgets, invalidate,
// notify, activate. The shared pointer keeps the object alive throughout, but a procedure may
// destroy the window during any Send, so the handle is looked up again after each one.
BOOL PositionWindow(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags, bool fromSystem)
{
    WindowPtr window = WindowOf(hwnd);
    if (!window || hwnd == DesktopWindow())
        return FALSE;
    if (flags & ~kKnownFlags)
        ReportUnsupported("SetWindowPos flags", flags & ~kKnownFlags);
    // Copies taken before any message; the comparisons, the painting strips and the client flags
    // below are all measured against them.
    const RECT oldWindow = window->windowRect;
    const RECT oldClient = window->clientRect;
    WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags & ~(kNoClientSize | kNoClientMove)};
    // The caller's ignored values are replaced with the current ones, so WM_WINDOWPOSCHANGING
    // shows a real rectangle even when only the size or only the place changes.
    if (pos.flags & SWP_NOMOVE) {
        pos.x = oldWindow.left;
        pos.y = oldWindow.top;
    }
    if (pos.flags & SWP_NOSIZE) {
        pos.cx = oldWindow.right - oldWindow.left;
        pos.cy = oldWindow.bottom - oldWindow.top;
    }
    // Showing a visible window or hiding a hidden one is dropped here. Otherwise the whole client
    // area would be invalidated again, or a successor activated, for no change.
    if ((pos.flags & SWP_SHOWWINDOW) && (window->style & WS_VISIBLE))
        pos.flags &= ~SWP_SHOWWINDOW;
    if ((pos.flags & SWP_HIDEWINDOW) && !(window->style & WS_VISIBLE))
        pos.flags &= ~SWP_HIDEWINDOW;
    if (!(pos.flags & SWP_NOSENDCHANGING)) {
        Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!LookupWindow(hwnd))
            return FALSE;
    }
    // The procedure may have edited the structure, so flags, place and size are read back from it.
    flags = pos.flags;
    RECT newWindow = oldWindow;
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&newWindow, pos.x - oldWindow.left, pos.y - oldWindow.top);
    if (!(flags & SWP_NOSIZE)) {
        // Negative sizes become 0, so the rectangle is never inverted.
        newWindow.right = newWindow.left + std::max(0, pos.cx);
        newWindow.bottom = newWindow.top + std::max(0, pos.cy);
    }
    const bool sized = (newWindow.right - newWindow.left) != (oldWindow.right - oldWindow.left) ||
                       (newWindow.bottom - newWindow.top) != (oldWindow.bottom - oldWindow.top);

    RECT newClient = oldClient;
    // A plain move keeps the old client rectangle, which is relative to the window's corner and so
    // stays right. SWP_FRAMECHANGED forces the calculation without a size change, for instance
    // after a border style was altered.
    if (sized || (flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = newWindow;
        params.rgrc[1] = oldWindow;
        params.rgrc[2] = oldClient;
        // The stored client rectangle is relative to the window, while the message wants all three
        // rectangles in the same coordinates as the window rectangle.
        OffsetRect(&params.rgrc[2], oldWindow.left, oldWindow.top);
        params.lppos = &pos;
        Send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!LookupWindow(hwnd))
            return FALSE;
        // The procedure has turned the first rectangle from the new window into the new client
        // area. It is made relative again: for a window at (50, 40), {51, 41, 249, 139} becomes
        // {1, 1, 199, 99}.
        RECT c = params.rgrc[0];
        OffsetRect(&c, -newWindow.left, -newWindow.top);
        c.right = std::max(c.right, c.left);
        c.bottom = std::max(c.bottom, c.top);
        newClient = c;
    }
    window->windowRect = newWindow;
    window->clientRect = newClient;
    const bool clientSized = (newClient.right - newClient.left) != (oldClient.right - oldClient.left) ||
                             (newClient.bottom - newClient.top) != (oldClient.bottom - oldClient.top);
    // Compared with the window's corner included, so moving the window counts as moving the client
    // area although clientRect itself is unchanged.
    const bool clientMoved = newWindow.left + newClient.left != oldWindow.left + oldClient.left ||
                             newWindow.top + newClient.top != oldWindow.top + oldClient.top;

    if (!(flags & SWP_NOZORDER))
        PlaceInZOrder(*window, after);

    const bool showing = (flags & SWP_SHOWWINDOW) != 0;
    const bool hiding = (flags & SWP_HIDEWINDOW) != 0;
    // The visible bit changes before the geometry is applied, so the surface sizing that follows
    // already finds the new visibility.
    if (showing)
        window->style |= WS_VISIBLE;
    if (hiding)
        window->style &= ~WS_VISIBLE;
    ApplyGeometry(*window);
    if ((showing || hiding) && window->native)
        window->native->SetVisible(showing);
    if (showing || hiding)
        ResizeSurfacesWithin(*window, showing);

    if (!(flags & SWP_NOREDRAW)) {
        const int oldWidth = oldClient.right - oldClient.left;
        const int oldHeight = oldClient.bottom - oldClient.top;
        const int width = newClient.right - newClient.left;
        const int height = newClient.bottom - newClient.top;
        const UINT classStyle = window->windowClass->style;
        // Chooses how much to repaint, from the strongest reason down: newly shown, old contents
        // discarded, client area resized. A pure move invalidates nothing, because the client's
        // pixels stay as they are.
        if (showing) {
            InvalidateClient(*window, nullptr, true);
        } else if ((flags & SWP_NOCOPYBITS) && (sized || (flags & SWP_FRAMECHANGED))) {
            // The client area's old contents are discarded, the children's
            // with it: all of it is drawn anew.
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        } else if (clientSized) {
            // CS_HREDRAW and CS_VREDRAW ask for a full repaint when their dimension changes.
            // Without them only the uncovered strips are invalidated: growing from 100 by 50 to
            // 120 by 60 gives {100, 0, 120, 60} and {0, 50, 120, 60}. Shrinking gives none.
            if (((classStyle & CS_HREDRAW) && width != oldWidth) || ((classStyle & CS_VREDRAW) && height != oldHeight)) {
                InvalidateClient(*window, nullptr, true);
            } else {
                if (width > oldWidth) {
                    const RECT strip{oldWidth, 0, width, height};
                    InvalidateClient(*window, &strip, true);
                }
                if (height > oldHeight) {
                    const RECT strip{0, oldHeight, width, height};
                    InvalidateClient(*window, &strip, true);
                }
            }
        }
    }

    // WM_WINDOWPOSCHANGED reports the rectangle really used, after clamping. The two client flags
    // tell its default processing whether the client area kept its size or its place.
    pos.x = newWindow.left;
    pos.y = newWindow.top;
    pos.cx = newWindow.right - newWindow.left;
    pos.cy = newWindow.bottom - newWindow.top;
    pos.flags = flags | (clientSized ? 0 : kNoClientSize) | (clientMoved ? 0 : kNoClientMove);
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // The change was carried out, so the answer is TRUE even if the procedure destroyed the window
    // in response.
    if (!LookupWindow(hwnd))
        return TRUE;

    // Activation comes last, once the window has its final place and visibility. Children are
    // never activated here, and neither is a window the window manager moved itself.
    if (!IsChildWindow(*window)) {
        if (hiding)
            ActivateSuccessor(hwnd);
        else if (!(flags & SWP_NOACTIVATE) && !fromSystem && (window->style & WS_VISIBLE))
            ActivateWindow(hwnd, false);
    }
    return TRUE;
}

// Takes the first visible top-level that contains the point and descends from there. A child is
// reached only through a parent that also contains the point, so parts sticking out of the parent
// are not hit.
HWND WindowAt(POINT screen)
{
    // A std::function rather than a plain lambda, because it calls itself by name.
    std::function<HWND(HWND)> deepest = [&](HWND hwnd) -> HWND {
        WindowPtr window = LookupWindow(hwnd);
        if (!window)
            return nullptr;
        for (HWND child : window->children) {
            WindowPtr item = LookupWindow(child);
            if (!item || !(item->style & WS_VISIBLE))
                continue;
            RECT rect{};
            // GetWindowRect turns the child's parent-relative rectangle into desktop coordinates,
            // to match the point.
            GetWindowRect(child, &rect);
            // Children are listed topmost first, so the first hit covers the rest; the search
            // commits to it and does not return to siblings below.
            if (PtInRect(&rect, screen))
                return deepest(child);
        }
        return hwnd;
    };
    for (HWND top : TopLevelWindows()) {
        WindowPtr window = LookupWindow(top);
        if (!window || window->messageOnly || !(window->style & WS_VISIBLE))
            continue;
        if (PtInRect(&window->windowRect, screen))
            return deepest(top);
    }
    return nullptr;
}

// One disabled ancestor is enough to answer false. The walk ends at the top-level, so its owner is
// not asked. A handle without a window answers true, unlike in IsVisibleChain.
bool IsEnabledChain(HWND hwnd)
{
    for (WindowPtr window = LookupWindow(hwnd); window; window = LookupWindow(window->parent)) {
        if (window->style & WS_DISABLED)
            return false;
        if (!IsChildWindow(*window))
            break;
    }
    return true;
}

bool IsVisibleChain(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    if (!window)
        return false;
    for (; window; window = LookupWindow(window->parent)) {
        if (!(window->style & WS_VISIBLE))
            return false;
        if (!IsChildWindow(*window))
            break;
    }
    return true;
}

void Window::OnGeometryChanged(const RECT& rect)
{
    // Stops the echo of the layer's own moves: PositionWindow stores the rectangle before pushing
    // it to the widget, so a report of that same rectangle ends here.
    if (EqualRect(&rect, &windowRect))
        return;
    QtHandlerScope scope;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // Unchanged parts are flagged, so a plain drag by the user does not run WM_NCCALCSIZE.
    if (rect.left == windowRect.left && rect.top == windowRect.top)
        flags |= SWP_NOMOVE;
    if (rect.right - rect.left == windowRect.right - windowRect.left &&
        rect.bottom - rect.top == windowRect.bottom - windowRect.top)
        flags |= SWP_NOSIZE;
    // An exception from a window procedure must not unwind through Qt's event code, so it is
    // reported and ends here.
    try {
        PositionWindow(handle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags,
                       true);
    } catch (...) {
        std::fprintf(stderr, "vantrel user: an exception left a window procedure while the window moved\n");
    }
}

void Window::OnStateChanged(int newState)
{
    // ShowWindow calls this directly after SetState, and Qt may report the same state as well;
    // whichever comes second does nothing, so WM_SIZE is not sent twice.
    if (newState == state)
        return;
    const int old = state;
    state = newState;
    style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (newState == 1)
        style |= WS_MINIMIZE;
    else if (newState == 2)
        style |= WS_MAXIMIZE;
    const int width = clientRect.right - clientRect.left;
    const int height = clientRect.bottom - clientRect.top;
    // WM_SIZE is sent here only on entering or leaving the minimized state. Between normal and
    // maximized it comes from the geometry change through PositionWindow.
    if (newState == 1)
        SendFromQt(handle, WM_SIZE, SIZE_MINIMIZED, 0);
    else if (old == 1)
        SendFromQt(handle, WM_SIZE, newState == 2 ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(width, height));
}

void Window::OnCloseRequest()
{
    // As the caption's close button does: a system command, from the queue.
    PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace platform::user

using namespace platform::user;

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    return PositionWindow(hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags, false);
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return PositionWindow(hWnd, nullptr, X, Y, nWidth, nHeight,
                          SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW), false);
}

// The answer is whether the window was visible before, not whether the call succeeded. Each step
// that sends messages may destroy the window, hence the repeated lookups.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || hWnd == DesktopWindow())
        return FALSE;
    const BOOL wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool topLevel = !IsChildWindow(*window);
    switch (nCmdShow) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        Send(hWnd, WM_SHOWWINDOW, FALSE, 0);
        PositionWindow(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE,
                       false);
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        if (!topLevel) {
            ReportUnsupported("ShowWindow of a child", static_cast<unsigned>(nCmdShow));
            return wasVisible;
        }
        // A hidden window is shown first, without activation, and then minimized.
        if (!wasVisible)
            ShowHidden(hWnd, false);
        if (WindowPtr w = LookupWindow(hWnd); w && w->native)
            w->native->SetState(1);
        // Records the state at once rather than waiting for Qt to report it, so IsIconic is right
        // when ShowWindow returns.
        if (WindowPtr w = LookupWindow(hWnd))
            w->OnStateChanged(1);
        return wasVisible;
    case SW_SHOWMAXIMIZED:
        if (!topLevel) {
            ReportUnsupported("ShowWindow of a child", static_cast<unsigned>(nCmdShow));
            return wasVisible;
        }
        if (!wasVisible)
            ShowHidden(hWnd, true);
        if (WindowPtr w = LookupWindow(hWnd); w && w->native) {
            // The style bit makes IsZoomed true at once; the state field is left to
            // OnStateChanged.
            w->style |= WS_MAXIMIZE;
            w->native->SetState(2);
        }
        if (WindowPtr w = LookupWindow(hWnd))
            ActivateWindow(hWnd, false);
        return wasVisible;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        if (!wasVisible)
            ShowHidden(hWnd, false);
        return wasVisible;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOW:
        break;
    // An unknown command is reported and then handled like SW_SHOWNORMAL.
    default:
        ReportUnsupported("ShowWindow command", static_cast<unsigned>(nCmdShow));
        break;
    }
    // SW_SHOW keeps a minimized or maximized window as it is; the other commands that get here
    // bring it back to normal first.
    if (nCmdShow != SW_SHOW && topLevel && window->state != 0) {
        window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (window->native)
            window->native->SetState(0);
        window->OnStateChanged(0);
    }
    if (!LookupWindow(hWnd))
        return wasVisible;
    if (!wasVisible)
        ShowHidden(hWnd, topLevel);
    else if (topLevel)
        ActivateWindow(hWnd, false);
    return wasVisible;
}

// True only if every ancestor up to the top-level is visible too, so a child with WS_VISIBLE
// inside a hidden parent answers false.
BOOL IsWindowVisible(HWND hWnd)
{
    return IsVisibleChain(hWnd);
}

BOOL IsIconic(HWND hWnd)
{
    WindowPtr window = LookupWindow(hWnd);
    return window && (window->style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND hWnd)
{
    WindowPtr window = LookupWindow(hWnd);
    return window && (window->style & WS_MAXIMIZE) != 0;
}

// Answers whether the window was disabled before the call. Messages go out only on a real change,
// so repeating a call has no effect.
BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return FALSE;
    const BOOL wasDisabled = (window->style & WS_DISABLED) != 0;
    if (bEnable && wasDisabled) {
        window->style &= ~WS_DISABLED;
        if (window->native)
            window->native->SetEnabled(true);
        Send(hWnd, WM_ENABLE, TRUE, 0);
    } else if (!bEnable && !wasDisabled) {
        // Sent while the window is still enabled, so it can end a capture or similar mode before
        // its input stops.
        Send(hWnd, WM_CANCELMODE, 0, 0);
        if (!LookupWindow(hWnd))
            return wasDisabled;
        window->style |= WS_DISABLED;
        if (window->native)
            window->native->SetEnabled(false);
        // The focus must not stay in a disabled window or inside one, so it is dropped before
        // WM_ENABLE is sent.
        const HWND focus = GetFocus();
        if (focus == hWnd || IsChild(hWnd, focus))
            SetFocus(nullptr);
        Send(hWnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

// Looks at the window's own bit only; IsEnabledChain also asks the parents.
BOOL IsWindowEnabled(HWND hWnd)
{
    WindowPtr window = LookupWindow(hWnd);
    return window && (window->style & WS_DISABLED) == 0;
}

// SWP_NOACTIVATE is not given, so a visible top-level is activated as well as raised.
BOOL BringWindowToTop(HWND hWnd)
{
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || lpRect == nullptr)
        return FALSE;
    if (hWnd == DesktopWindow()) {
        *lpRect = window->windowRect;
        return TRUE;
    }
    // Works on a copy, so the stored rectangle stays relative to the parent.
    RECT rect = window->windowRect;
    if (IsChildWindow(*window)) {
        if (WindowPtr parent = LookupWindow(window->parent)) {
            const POINT origin = ClientOrigin(*parent);
            OffsetRect(&rect, origin.x, origin.y);
        }
    }
    *lpRect = rect;
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || lpRect == nullptr)
        return FALSE;
    *lpRect = RECT{0, 0, window->clientRect.right - window->clientRect.left,
                   window->clientRect.bottom - window->clientRect.top};
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOrigin(*window);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOrigin(*window);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

// A null handle or the desktop stands for desktop coordinates, origin (0, 0). With client origins
// (100, 50) and (30, 20), each point moves by (70, 30). A null array still yields the offset.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    POINT from{0, 0};
    POINT to{0, 0};
    if (hWndFrom != nullptr && hWndFrom != DesktopWindow()) {
        WindowPtr window = WindowOf(hWndFrom);
        if (!window)
            return 0;
        from = ClientOrigin(*window);
    }
    if (hWndTo != nullptr && hWndTo != DesktopWindow()) {
        WindowPtr window = WindowOf(hWndTo);
        if (!window)
            return 0;
        to = ClientOrigin(*window);
    }
    const int dx = from.x - to.x;
    const int dy = from.y - to.y;
    for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // An offset of (0, 0) also returns 0, the failure value, so the last error is cleared to let
    // callers tell the two apart.
    SetLastError(ERROR_SUCCESS);
    return MAKELONG(dx, dy);
}

// The reverse of ComputeClientRect: grows a wanted client rectangle to the window rectangle. No
// caption or sizing frame is added, as they lie outside it. With a border of 1, {0, 0, 100, 50}
// becomes {-1, -1, 101, 51}; the menu height then comes off the top.
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (lpRect == nullptr)
        return FALSE;
    const bool child = (dwStyle & WS_CHILD) != 0;
    int border = 0;
    if ((dwStyle & WS_BORDER) && (child || (dwStyle & WS_CAPTION) != WS_CAPTION))
        border += 1;
    if (dwExStyle & WS_EX_CLIENTEDGE)
        border += 2;
    if (dwExStyle & WS_EX_STATICEDGE)
        border += 1;
    InflateRect(lpRect, border, border);
    if (bMenu && !child)
        lpRect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

HDWP BeginDeferWindowPos(int nNumWindows)
{
    if (nNumWindows < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Batches& batches = AllBatches();
    std::lock_guard<std::mutex> guard(batches.lock);
    const HDWP handle = reinterpret_cast<HDWP>(batches.next);
    batches.next += 4;
    auto batch = std::make_unique<Batch>();
    // The count only reserves room; a batch may take more windows than announced.
    batch->positions.reserve(static_cast<size_t>(nNumWindows));
    batches.open.emplace(handle, std::move(batch));
    return handle;
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    Batches& batches = AllBatches();
    std::lock_guard<std::mutex> guard(batches.lock);
    auto found = batches.open.find(hWinPosInfo);
    if (found == batches.open.end()) {
        SetLastError(ERROR_INVALID_DWP_HANDLE);
        return nullptr;
    }
    if (!IsWindow(hWnd)) {
        // A failed step abandons the batch; the caller does not end it.
        batches.open.erase(found);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::vector<WINDOWPOS>& positions = found->second->positions;
    for (WINDOWPOS& pos : positions) {
        if (pos.hwnd != hWnd)
            continue;
        // A window named twice takes the later values for what they change.
        if (!(uFlags & SWP_NOMOVE)) {
            pos.x = x;
            pos.y = y;
            pos.flags &= ~SWP_NOMOVE;
        }
        if (!(uFlags & SWP_NOSIZE)) {
            pos.cx = cx;
            pos.cy = cy;
            pos.flags &= ~SWP_NOSIZE;
        }
        if (!(uFlags & SWP_NOZORDER)) {
            pos.hwndInsertAfter = hWndInsertAfter;
            pos.flags &= ~SWP_NOZORDER;
        }
        // Show, hide and frame changes add up over the calls for one window.
        pos.flags |= uFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED);
        // SWP_NOREDRAW and SWP_NOACTIVATE survive only if every call for the window gave them: a
        // first call with SWP_NOREDRAW and a second without it leaves redrawing on.
        pos.flags &= (uFlags | ~(SWP_NOREDRAW | SWP_NOACTIVATE));
        return hWinPosInfo;
    }
    positions.push_back(WINDOWPOS{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags});
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo)
{
    std::unique_ptr<Batch> batch;
    {
        Batches& batches = AllBatches();
        std::lock_guard<std::mutex> guard(batches.lock);
        auto found = batches.open.find(hWinPosInfo);
        if (found == batches.open.end()) {
            SetLastError(ERROR_INVALID_DWP_HANDLE);
            return FALSE;
        }
        // The batch is taken out under the lock but applied after its release. PositionWindow runs
        // window procedures, which may open batches of their own, and the mutex cannot be locked
        // twice by one thread.
        batch = std::move(found->second);
        batches.open.erase(found);
    }
    // Applied in the order the windows were first added. A window destroyed in the meantime is
    // skipped, since PositionWindow finds no window for it, and the answer is still TRUE.
    for (const WINDOWPOS& pos : batch->positions)
        PositionWindow(pos.hwnd, pos.hwndInsertAfter, pos.x, pos.y, pos.cx, pos.cy, pos.flags, false);
    return TRUE;
}

// DefWindowProcW: the default processing of every message the layer knows.
// Input a system control's procedure passes on goes back to its widget first.
#include "platform/user/user_private.h"

#include "win32/kernel.h"

#include <algorithm>

namespace platform::user {

namespace {

// Supplies the behaviour of a message that a window procedure does not handle itself.
// DefWindowProcW looks the window up, offers keyboard and mouse input to HandBackInput and then
// switches on the message, with the longer cases in the helpers before it. Several cases produce
// further messages: a position change becomes WM_MOVE and WM_SIZE, a right button release becomes
// WM_CONTEXTMENU, and help, context menu and wheel messages climb to the parent. Such a message
// can run program code that destroys the window, so PositionChanged looks the handle up again
// between its two.
constexpr UINT kNoClientSize = 0x0800;
// Both constants are bits of WINDOWPOS::flags. PositionChanged leaves out WM_MOVE when this one is
// set and WM_SIZE when kNoClientSize is.
constexpr UINT kNoClientMove = 0x1000;

LRESULT SetText(Window& window, LPCWSTR text)
{
    // The text is kept for child windows too, which is where WM_GETTEXT reads it, but only a
    // top-level window has a native title to update.
    window.text = WideText(text);
    if (window.native && !IsChildWindow(window))
        window.native->SetTitle(window.text);
    return TRUE;
}

LRESULT GetText(const Window& window, WPARAM size, LPWSTR buffer)
{
    if (buffer == nullptr || size == 0)
        return 0;
    // size counts the terminator: "Hello" with size 4 is cut to "Hel" and 3 is returned. The zero
    // check above must stay first, because size - 1 would wrap around.
    const size_t copied = std::min(window.text.size(), static_cast<size_t>(size - 1));
    std::copy(window.text.begin(), window.text.begin() + static_cast<ptrdiff_t>(copied), buffer);
    buffer[copied] = 0;
    return static_cast<LRESULT>(copied);
}

LRESULT HitTest(const Window& window, LPARAM lParam)
{
    // These macros keep the sign. Screen positions left of or above the primary monitor are
    // negative, and a plain LOWORD would turn -5 into 65531.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT outer{};
    GetWindowRect(window.handle, &outer);
    if (!PtInRect(&outer, pt))
        return HTNOWHERE;
    POINT client = pt;
    ScreenToClient(window.handle, &client);
    const RECT area{0, 0, window.clientRect.right - window.clientRect.left,
                    window.clientRect.bottom - window.clientRect.top};
    if (PtInRect(&area, client))
        return HTCLIENT;
    // The menu bar lies above the client area, so client.y is negative there. clientRect.top is
    // the client area's offset inside the window: with 50, values from -50 to -1 count as menu.
    if (!IsChildWindow(window) && window.menu != nullptr && client.y < 0 &&
        pt.y >= outer.top && client.y >= -window.clientRect.top)
        return HTMENU;
    return HTBORDER;
}

LRESULT SetCursorDefault(const Window& window, WPARAM wParam, LPARAM lParam)
{
    // The parent is asked first and settles the matter with a nonzero answer. If it uses default
    // processing as well, the question goes on up the chain.
    if (IsChildWindow(window) && Send(window.parent, WM_SETCURSOR, wParam, lParam) != 0)
        return TRUE;
    // Hit codes can be negative, HTERROR being -2, so the word is turned back into a signed value.
    const short hit = static_cast<short>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        // The class cursor of the window under the pointer.
        WindowPtr under = LookupWindow(reinterpret_cast<HWND>(wParam));
        // wParam differs from this window when a child has passed the message up, and then the
        // child's class cursor is the one wanted.
        const HCURSOR cursor = under ? under->windowClass->cursor : window.windowClass->cursor;
        if (cursor != nullptr) {
            SetCursor(cursor);
            return TRUE;
        }
        return FALSE;
    }
    LPCWSTR shape = IDC_ARROW;
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        shape = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        shape = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        shape = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = IDC_SIZENESW;
        break;
    default:
        break;
    }
    // Sets the cursor but still answers FALSE, so a child that asked this window goes on to its
    // own default.
    SetCursor(LoadCursorW(nullptr, shape));
    return FALSE;
}

LRESULT EraseBackground(const Window& window, HDC hdc)
{
    // Without a class brush the answer 0 tells the sender that the background was not erased.
    HBRUSH brush = window.windowClass->background;
    if (brush == nullptr)
        return 0;
    RECT client{};
    GetClientRect(window.handle, &client);
    FillRect(hdc, &client, brush);
    return 1;
}

// The text background colour and the returned brush come from the same system colour, so text
// blends into the filled control. The brush belongs to the system and must not be deleted.
LRESULT ControlColor(UINT message, HDC hdc)
{
    const bool windowColored = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = windowColored ? COLOR_WINDOW : COLOR_3DFACE;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void ClampToTrackSize(const Window& window, WINDOWPOS& pos)
{
    if (IsChildWindow(window) || (pos.flags & SWP_NOSIZE) || (window.style & WS_MINIMIZE))
        return;
    // A popup without a sizing frame keeps the size it asks for.
    if (!(window.style & WS_THICKFRAME) && (window.style & WS_POPUP))
        return;
    const MINMAXINFO limits = QueryMinMax(window.handle);
    // std::clamp needs its upper bound to be no lower than its lower one, hence the inner max.
    // With a minimum of 200 and a maximum of 100 both bounds become 200, so the minimum wins.
    pos.cx = std::clamp<int>(pos.cx, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    pos.cy = std::clamp<int>(pos.cy, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
}

void PositionChanged(const Window& window, const WINDOWPOS& pos)
{
    const HWND hwnd = window.handle;
    if (!(pos.flags & kNoClientMove)) {
        POINT origin{window.windowRect.left + window.clientRect.left, window.windowRect.top + window.clientRect.top};
        Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    // WM_MOVE may have destroyed or resized the window, so the state for WM_SIZE is taken from a
    // new lookup.
    WindowPtr alive = LookupWindow(hwnd);
    if (!alive || (pos.flags & kNoClientSize))
        return;
    // Minimized is tested first because a window can carry both style bits at once.
    const WPARAM type = (alive->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (alive->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, type,
         MAKELPARAM(alive->clientRect.right - alive->clientRect.left, alive->clientRect.bottom - alive->clientRect.top));
}

void SystemCommand(Window& window, WPARAM command)
{
    const HWND hwnd = window.handle;
    // The low four bits of a system command are not part of its number: 0xF032 is SC_MAXIMIZE
    // (0xF030) with extra bits.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        if (!(window.windowClass->style & CS_NOCLOSE))
            Send(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_KEYMENU:
    case SC_MOUSEMENU:
        // Qt's menu bar takes its own keyboard and mouse.
        break;
    default:
        ReportUnsupported("WM_SYSCOMMAND command", command & 0xFFF0);
        break;
    }
}

// F1 asks for help on the window with the focus; WM_HELP then travels up to
// the parents and the owner until someone answers it.
void SendHelp(HWND hwnd)
{
    HELPINFO info{};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = GetDlgCtrlID(hwnd);
    info.hItemHandle = hwnd;
    info.dwContextId = 0;
    info.MousePos = LastPointer();
    // info lives on this stack frame, so the message has to be sent; a posted one would arrive
    // after it is gone.
    Send(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

} // namespace

} // namespace platform::user

using namespace platform::user;

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    WindowPtr window = LookupWindow(hWnd);
    if (!window)
        return 0;
    Window& w = *window;

    if ((Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) || IsMouseMessage(Msg)) {
        const bool handedBack = HandBackInput(hWnd, Msg, wParam, lParam);
        // A wheel message the widget took must end here, or the case below would scroll the parent
        // as well. Other input goes on to the switch even when it was handed back, so F1, Alt+F4
        // and the right button keep their default meaning.
        if (handedBack && (Msg == WM_MOUSEWHEEL || Msg == WM_MOUSEHWHEEL))
            return 0;
    }

    switch (Msg) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The name may be a number inside the pointer, which must not be read as text.
        if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName))
            SetText(w, create->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        RECT* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return 0;
        const int width = rect->right - rect->left;
        const int height = rect->bottom - rect->top;
        // The client area is computed for a window at 0,0 and then moved. For a rectangle from
        // (100, 50) to (500, 350) it is worked out for 400 by 300 and shifted by (100, 50).
        RECT client = ComputeClientRect(w, width, height);
        OffsetRect(&client, rect->left, rect->top);
        *rect = client;
        return 0;
    }
    case WM_NCHITTEST:
        return HitTest(w, lParam);
    case WM_NCACTIVATE:
        return TRUE;
    case WM_ACTIVATE:
        // The high word is nonzero for a minimized window, which does not take the focus.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            SetFocus(hWnd);
        return 0;
    case WM_MOUSEACTIVATE:
        if (IsChildWindow(w)) {
            // A nonzero answer from a parent decides whether the click activates; zero leaves it
            // to this window.
            const LRESULT answer = Send(w.parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (answer != 0)
                return answer;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR:
        return SetCursorDefault(w, wParam, lParam);
    case WM_SETTEXT:
        return SetText(w, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return GetText(w, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w.text.size());
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? w.bigIcon : w.smallIcon;
        const HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        if (w.native && !IsChildWindow(w)) {
            // The native window shows one icon, the big one if there is one. Setting the small
            // icon therefore changes nothing visible while a big one exists.
            const HICON shown = w.bigIcon != nullptr ? w.bigIcon : w.smallIcon;
            auto icon = gdi::FindIcon(shown);
            w.native->SetIcon(icon ? &icon->picture : nullptr);
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w.bigIcon : w.smallIcon);
    case WM_WINDOWPOSCHANGING:
        if (lParam != 0)
            ClampToTrackSize(w, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (lParam != 0)
            PositionChanged(w, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    // The empty pair marks the window as painted. Without it the update region would stay and
    // WM_PAINT would keep coming.
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(hWnd, &paint);
        EndPaint(hWnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColor(Msg, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_SYSCOMMAND:
        SystemCommand(w, wParam);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window.
        if ((HIWORD(lParam) & KF_ALTDOWN) && wParam == VK_F4) {
            // The key usually reaches a focused child, but it is the root that closes. The command
            // is posted, so this key message is finished before the close starts.
            const HWND root = RootOf(hWnd);
            WindowPtr top = LookupWindow(root);
            if (top && !(top->windowClass->style & CS_NOCLOSE))
                PostMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_KEYDOWN:
        // The 0x8000 bit means the key is down; F1 with Ctrl or Alt held is not a request for
        // help.
        if (wParam == VK_F1 && !(GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000))
            SendHelp(hWnd);
        return 0;
    case WM_HELP:
        if (IsChildWindow(w))
            return Send(w.parent, Msg, wParam, lParam);
        if (w.owner != nullptr)
            return Send(w.owner, Msg, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Mouse messages carry client coordinates while WM_CONTEXTMENU carries screen coordinates.
        // The message goes to this window first and climbs from there if it is not handled.
        ClientToScreen(hWnd, &pt);
        Send(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (IsChildWindow(w))
            return Send(w.parent, Msg, wParam, lParam);
        return 0;
    case WM_SETREDRAW:
        // Only records the flag; turning redraw back on does not repaint by itself.
        w.redraw = wParam != FALSE;
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_NOTIFYFORMAT:
        return lParam == 3 /* NF_QUERY */ ? 2 /* NFR_UNICODE */ : 0;
    default:
        // Numbers from WM_USER up are private to a class or program and have no default, so they
        // are not reported.
        if (Msg < WM_USER && !KnownDefaultMessage(Msg))
            ReportUnsupported("message with default processing", Msg);
        return 0;
    }
}

// The one dispatcher: every message a window object receives is decoded here
// into its typed handler. Nothing else in the framework switches on raw
// message numbers.
#include "qwin/QWindow.h"

#include "qwin/QGraphics.h"
#include "qwin/QPaintGraphics.h"

namespace quarn::qwin {

namespace {

// The casts to SHORT restore the sign: a low word of 0xFFF6 gives -10, where plain LOWORD would
// give 65526. Negative values occur on monitors left of or above the primary one and while the
// mouse is captured.
POINT PointOf(LPARAM lParam)
{
    return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)};
}

int SignedX(LPARAM lParam)
{
    return (SHORT)LOWORD(lParam);
}

int SignedY(LPARAM lParam)
{
    return (SHORT)HIWORD(lParam);
}

// A context that belongs to whoever sent the message: it is only lent to
// the handler and never deleted.
class BorrowedGraphics : public QGraphics {
public:
    explicit BorrowedGraphics(WPARAM wParam) : QGraphics((HDC)wParam) {}
    // Runs before the base destructor, which therefore finds no context to release.
    ~BorrowedGraphics() override { dc = nullptr; }
};

// A wrapper around some other window for the length of one call; it never
// destroys that window.
class BorrowedWindow : public QWindow {
public:
    explicit BorrowedWindow(LPARAM lParam) { handle = (HWND)lParam; }
    // The base destructor calls Destroy, which would close the other window if handle were still
    // set; clearing it first turns that call into a no-op.
    ~BorrowedWindow() override { handle = nullptr; }
};

}  // namespace

// Returns whether the message was handled. On true, ObjectWndProc answers with result; on false it
// passes the original, undecoded parameters to DefWindowProcW and result is dropped.
bool QWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // A handler without a result parameter that returns true therefore answers 0.
    result = 0;
    if (msg == WM_NOTIFY)
        return OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam), result);
    // This range also holds WM_APP and registered messages. They carry no result, so a handled one
    // answers 0.
    if (msg >= WM_USER)
        return OnUserMessage(msg, wParam, lParam);

    // Computed for every message, but meaningful just in the cases where lParam packs two
    // coordinates; elsewhere it may be half of a pointer and is not used.
    POINT pt = PointOf(lParam);
    const UINT keys = LOWORD(wParam);
    // For the extra-button messages the high word names the button; a value other than XBUTTON1
    // counts as the second one.
    const bool first = HIWORD(wParam) == XBUTTON1;

    switch (msg) {
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam), lParam);
    case WM_SYSCOMMAND:
        // Windows uses the low four bits internally, so they must be masked before comparing with
        // SC_ constants: 0xF012 becomes 0xF010, SC_MOVE.
        return OnSysCommand((UINT)(wParam & 0xFFF0), lParam);
    case WM_PARENTNOTIFY:
        return OnParentNotify(LOWORD(wParam), lParam);
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_SIZE:
        // Sizes are unsigned, so these words are not sign-extended, unlike the position in
        // WM_MOVE.
        return OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_GETMINMAXINFO:
        return OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_MOVE:
        return OnMove(SignedX(lParam), SignedY(lParam));
    // Destroy sends WM_DESTROY and WM_NCDESTROY before it returns, so those handlers run nested
    // inside this case.
    case WM_CLOSE:
        // A declined close still counts as handled, so the window stays.
        if (OnClose())
            Destroy();
        return true;
    case WM_QUERYENDSESSION:
        // Agrees to the end of the session without asking a handler.
        result = 1;
        return true;
    case WM_MOVING:
        // The rectangle belongs to the system, and changes a handler makes to it alter the drag.
        // WM_WINDOWPOSCHANGING works the same way with its structure.
        return OnMoving(reinterpret_cast<RECT*>(lParam));
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED:
        return OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_CREATE:
        // Either answer lets creation go on: true yields 0, and refusing would take -1, which
        // OnCreate has no means to return.
        return OnCreate();
    case WM_NCCREATE:
        // An override that returns true leaves 0 as the answer, and Windows then abandons the
        // creation; returning false keeps it going.
        return OnNcCreate();
    case WM_DESTROY:
        return OnDestroy();
    case WM_NCDESTROY:
        return OnNcDestroy();
    case WM_ERASEBKGND: {
        BorrowedGraphics g(wParam);
        return OnEraseBkgnd(g);
    }
    case WM_PAINT:
    // A display change goes through the same painting path as WM_PAINT.
    case WM_DISPLAYCHANGE: {
        // The paint ends when g goes out of scope, also on an exception.
        QPaintGraphics g(*this);
        return OnPaint(g);
    }

    case WM_LBUTTONDOWN:
        // The whole wParam holds the MK_ key flags, and pt is in client coordinates.
        return OnLButtonDown((UINT)wParam, pt);
    case WM_LBUTTONUP:
        return OnLButtonUp((UINT)wParam, pt);
    case WM_LBUTTONDBLCLK:
        return OnLButtonDblClk((UINT)wParam, pt);
    case WM_RBUTTONDOWN:
        return OnRButtonDown((UINT)wParam, pt);
    case WM_RBUTTONUP:
        return OnRButtonUp((UINT)wParam, pt);
    case WM_RBUTTONDBLCLK:
        return OnRButtonDblClk((UINT)wParam, pt);
    case WM_MBUTTONDOWN:
        return OnMButtonDown((UINT)wParam, pt);
    case WM_MBUTTONUP:
        return OnMButtonUp((UINT)wParam, pt);
    case WM_MBUTTONDBLCLK:
        return OnMButtonDblClk((UINT)wParam, pt);
    case WM_XBUTTONDOWN:
        // Here wParam is split: key flags in the low word, the button in the high word.
        return first ? OnXButton1Down(keys, pt) : OnXButton2Down(keys, pt);
    case WM_XBUTTONUP:
        return first ? OnXButton1Up(keys, pt) : OnXButton2Up(keys, pt);
    case WM_XBUTTONDBLCLK:
        return first ? OnXButton1DblClk(keys, pt) : OnXButton2DblClk(keys, pt);

    case WM_DROPFILES:
        return OnDropFiles((HDROP)wParam);
    case WM_CONTEXTMENU:
        // The point is in screen coordinates. A menu asked for by keyboard arrives as (-1, -1),
        // which the sign extension preserves.
        return OnContextMenu((HWND)wParam, pt);
    case WM_MOUSEWHEEL:
        // The rotation is signed: a high word of 0xFF88 is -120, one notch towards the user. The
        // point is in screen coordinates, as for the horizontal wheel.
        return OnMouseWheel(keys, (SHORT)HIWORD(wParam), pt);
    case WM_MOUSEHWHEEL:
        return OnMouseHWheel(keys, (SHORT)HIWORD(wParam), pt);
    case WM_MOUSEMOVE:
        return OnMouseMove((UINT)wParam, pt);
    case WM_MOUSEHOVER:
        // Hover and leave messages arrive after TrackMouseEvent has asked for them, and each
        // request is used up once it fires.
        return OnMouseHover((UINT)wParam, pt);
    case WM_MOUSELEAVE:
        return OnMouseLeave();

    case WM_ACTIVATEAPP:
        return OnActivateApp(wParam != 0, (DWORD)lParam);
    case WM_ACTIVATE:
        return OnActivate((HWND)lParam, LOWORD(wParam), HIWORD(wParam) != 0);
    case WM_MOUSEACTIVATE:
        // A handler that returns true should put one of the MA_ codes into result.
        return OnMouseActivate((HWND)wParam, LOWORD(lParam), HIWORD(lParam), result);
    case WM_NCACTIVATE:
        // On deactivation a handled answer of 0 prevents the change, so a handler that allows it
        // must set result.
        return OnNcActivate(wParam != 0, result);
    case WM_NCPAINT:
        return OnNcPaint((HRGN)wParam);
    case WM_NCCALCSIZE:
        // The pointer stays raw because its type depends on the flag: NCCALCSIZE_PARAMS when true,
        // a single RECT when false.
        return OnNcCalcSize(wParam != 0, lParam);
    case WM_NCHITTEST:
        // The result is an HT code, and an untouched 0 means HTNOWHERE.
        return OnNcHitTest(pt, result);
    case WM_NCMOUSEMOVE:
        // In the non-client mouse messages wParam is the hit-test code and pt is in screen
        // coordinates, although client messages use the same parameter name.
        return OnNcMouseMove((UINT)wParam, pt);
    case WM_NCMOUSEHOVER:
        return OnNcMouseHover((UINT)wParam, pt);
    case WM_NCMOUSELEAVE:
        return OnNcMouseLeave();

    case WM_NCLBUTTONDOWN:
        return OnNcLButtonDown((UINT)wParam, pt);
    case WM_NCLBUTTONUP:
        return OnNcLButtonUp((UINT)wParam, pt);
    case WM_NCLBUTTONDBLCLK:
        return OnNcLButtonDblClk((UINT)wParam, pt);
    case WM_NCRBUTTONDOWN:
        return OnNcRButtonDown((UINT)wParam, pt);
    case WM_NCRBUTTONUP:
        return OnNcRButtonUp((UINT)wParam, pt);
    case WM_NCRBUTTONDBLCLK:
        return OnNcRButtonDblClk((UINT)wParam, pt);
    case WM_NCMBUTTONDOWN:
        return OnNcMButtonDown((UINT)wParam, pt);
    case WM_NCMBUTTONUP:
        return OnNcMButtonUp((UINT)wParam, pt);
    case WM_NCMBUTTONDBLCLK:
        return OnNcMButtonDblClk((UINT)wParam, pt);
    case WM_NCXBUTTONDOWN:
        // The hit-test code shares wParam with the button, so it is cut to 16 bits; the cast
        // brings back negative codes such as HTTRANSPARENT, -1.
        return first ? OnNcXButton1Down((SHORT)keys, pt) : OnNcXButton2Down((SHORT)keys, pt);
    case WM_NCXBUTTONUP:
        return first ? OnNcXButton1Up((SHORT)keys, pt) : OnNcXButton2Up((SHORT)keys, pt);
    case WM_NCXBUTTONDBLCLK:
        return first ? OnNcXButton1DblClk((SHORT)keys, pt) : OnNcXButton2DblClk((SHORT)keys, pt);

    case WM_CAPTURECHANGED:
        return OnCaptureChanged();
    case WM_CHAR:
        // Just the repeat count is passed on: an lParam of 0x001E0003 gives 3, and the scan code
        // and state bits are dropped.
        return OnChar((UINT)wParam, LOWORD(lParam));
    case WM_SYSCHAR:
        return OnSysChar((UINT)wParam, LOWORD(lParam));
    case WM_KEYUP:
        return OnKeyUp((UINT)wParam, LOWORD(lParam));
    case WM_KEYDOWN:
        return OnKeyDown((UINT)wParam, LOWORD(lParam));
    case WM_HOTKEY:
        return OnHotKey((int)wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_VSCROLL:
        // The position has 16 bits and is meaningful for thumb requests; larger ranges need
        // GetScrollInfo.
        return OnVScroll(LOWORD(wParam), HIWORD(wParam));
    case WM_HSCROLL:
        return OnHScroll(LOWORD(wParam), HIWORD(wParam));
    case WM_GETDLGCODE:
        // With no result parameter, a handled request answers 0, which asks for no special keys.
        return OnGetDlgCode();
    case WM_SYSCOLORCHANGE:
        return OnSysColorChange();
    case WM_SETFOCUS:
        return OnSetFocus((HWND)wParam);
    case WM_KILLFOCUS:
        return OnKillFocus((HWND)wParam);
    case WM_SETCURSOR:
        return OnSetCursor(LOWORD(lParam), HIWORD(lParam));
    case WM_DRAWCLIPBOARD:
        return OnDrawClipboard();
    case WM_CHANGECBCHAIN:
        return OnChangeCbChain((HWND)wParam, (HWND)lParam);
    case WM_DEVICECHANGE:
        return OnDeviceChange(wParam, lParam);
    case WM_THEMECHANGED:
        return OnThemeChanged();

    case WM_CTLCOLOREDIT: {
        BorrowedGraphics g(wParam);
        // The answer is a background brush, returned through result. Windows does not delete it,
        // so its owner must keep it alive while the control uses it.
        return OnCtlColorEdit(g, result);
    }
    case WM_CTLCOLORDLG: {
        BorrowedGraphics g(wParam);
        return OnCtlColorDlg(g, result);
    }
    case WM_CTLCOLORLISTBOX: {
        BorrowedGraphics g(wParam);
        return OnCtlColorListBox(g, result);
    }
    case WM_CTLCOLORBTN: {
        BorrowedGraphics g(wParam);
        // The control's id is looked up from its handle so that one handler can tell several
        // controls apart.
        return OnCtlColorBtn(g, GetDlgCtrlID((HWND)lParam), result);
    }
    case WM_CTLCOLORSTATIC: {
        BorrowedGraphics g(wParam);
        return OnCtlColorStatic(g, GetDlgCtrlID((HWND)lParam), result);
    }

    case WM_TOUCH:
        // A handler that returns true takes over the input handle and must close it; otherwise
        // default processing does so. The gesture handle follows the same rule.
        return OnTouch((HTOUCHINPUT)lParam, LOWORD(wParam));
    case WM_TABLET_QUERYSYSTEMGESTURESTATUS:
        return OnTabletQuerySystemGestureStatus(SignedX(lParam), SignedY(lParam), result);
    case WM_GESTURENOTIFY:
        return OnGestureNotify(reinterpret_cast<GESTURENOTIFYSTRUCT*>(lParam));
    case WM_GESTURE:
        return OnGesture((HGESTUREINFO)lParam);
    case WM_DWMCOMPOSITIONCHANGED:
        return OnDwmCompositionChanged();
    case WM_NCPOINTERUP:
        return OnNcPointerUp(LOWORD(wParam), HIWORD(wParam), SignedX(lParam), SignedY(lParam));
    case WM_NCPOINTERDOWN:
        return OnNcPointerDown(LOWORD(wParam), HIWORD(wParam), SignedX(lParam), SignedY(lParam));
    case WM_NCPOINTERUPDATE:
        return OnNcPointerUpdate(LOWORD(wParam), HIWORD(wParam), SignedX(lParam), SignedY(lParam));
    case WM_POINTERACTIVATE: {
        BorrowedWindow activated(lParam);
        // The wrapper dies when the handler returns, so a handler may keep the window's handle but
        // not a reference to activated.
        return OnPointerActivate(LOWORD(wParam), HIWORD(wParam), activated, result);
    }
    case WM_POINTERCAPTURECHANGED: {
        BorrowedWindow other(lParam);
        return OnPointerCaptureChanged(LOWORD(wParam), other);
    }
    case WM_POINTERDEVICECHANGE:
        return OnPointerDeviceChange(wParam, lParam);
    case WM_POINTERDEVICEINRANGE:
        return OnPointerDeviceInRange(wParam, lParam);
    case WM_POINTERDEVICEOUTOFRANGE:
        return OnPointerDeviceOutOfRange(wParam, lParam);
    case WM_POINTERENTER:
        // The flags argument is all of wParam: the pointer id fills its low word, and the message
        // flags sit in the high word.
        return OnPointerEnter(LOWORD(wParam), SignedX(lParam), SignedY(lParam), (DWORD)wParam);
    case WM_POINTERLEAVE:
        return OnPointerLeave(LOWORD(wParam), SignedX(lParam), SignedY(lParam), (DWORD)wParam);
    case WM_POINTERDOWN:
        return OnPointerDown(LOWORD(wParam), SignedX(lParam), SignedY(lParam), (DWORD)wParam);
    case WM_POINTERUP:
        return OnPointerUp(LOWORD(wParam), SignedX(lParam), SignedY(lParam), (DWORD)wParam);
    case WM_POINTERUPDATE:
        return OnPointerUpdate(LOWORD(wParam), SignedX(lParam), SignedY(lParam), (DWORD)wParam);
    case WM_POINTERWHEEL:
        return OnPointerWheel(LOWORD(wParam), SignedX(lParam), SignedY(lParam), (SHORT)HIWORD(wParam));
    case WM_POINTERHWHEEL:
        return OnPointerHWheel(LOWORD(wParam), SignedX(lParam), SignedY(lParam), (SHORT)HIWORD(wParam));
    case WM_TOUCHHITTESTING:
        return OnTouchHitTesting(reinterpret_cast<TOUCH_HIT_TESTING_INPUT*>(lParam));
    case WM_DPICHANGED: {
        // The handler gets a copy, empty when no rectangle was sent; changes to it do not reach
        // the system.
        RECT suggested = {};
        if (lParam != 0)
            suggested = *reinterpret_cast<const RECT*>(lParam);
        // The high word is the vertical DPI and comes first: 0x00900090 gives 144 for both.
        return OnDpiChanged(HIWORD(wParam), LOWORD(wParam), suggested);
    }
    default:
        // Everything else below WM_USER (session end, system keys, text and
        // menu messages, ...) is left to default processing.
        return false;
    }
}

}  // namespace quarn::qwin

// What QWindow itself does with each message: almost always nothing, so
// that default processing runs. Classes override the handlers they need.
#include "qwin/QWindow.h"

namespace quarn::qwin {

// Classes that keep this name share one registered class. RegisterWindowClass reuses an existing
// name, so the first registration decides style, cursor and brush for all of them; a class that
// needs others must also override this.
const wchar_t* QWindow::ClassName()
{
    return L"QW";
}

bool QWindow::PreTranslateMessage(MSG* msg)
{
    return false;
}

// Called by Create before registration; returning false cancels the creation. An override can call
// this version first and then change single fields, but not the reverse, because everything in wc
// is cleared.
bool QWindow::PreRegisterClass(WNDCLASSW& wc)
{
    wc = {};
    // CS_DBLCLKS is what makes Windows send double-click messages; without it the OnLButtonDblClk
    // family stays silent in the client area. The two redraw flags repaint the whole client area
    // when its size changes.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = InitialWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index can stand in for a brush if 1 is added, which keeps index 0 distinct
    // from a null brush.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = ClassName();
    return true;
}

bool QWindow::PreCreateWindow(CREATESTRUCTW& cs)
{
    // Zero tells Create to choose the style itself; an override that sets bits here switches that
    // choice off.
    cs.style = 0;
    // Windows picks position and size just for overlapped windows. A child or popup made with
    // these values gets zeros, so it must be placed afterwards or by an override.
    cs.x = CW_USEDEFAULT;
    cs.y = CW_USEDEFAULT;
    cs.cx = CW_USEDEFAULT;
    cs.cy = CW_USEDEFAULT;
    cs.lpCreateParams = this;
    return true;
}

// Agrees to close, so WM_CLOSE destroys the window unless a class overrides this, for instance to
// ask about unsaved work.
bool QWindow::OnClose()
{
    return true;
}

// Counts as handled, so the message is answered with 0 and creation continues.
bool QWindow::OnCreate()
{
    return true;
}

bool QWindow::OnThemeChanged()
{
    // Marks the whole client area for repainting, background included, so that the new theme
    // shows. False is returned so that default processing still follows.
    InvalidateRect(handle, nullptr, TRUE);
    return false;
}

// Answers with no flags set, which leaves the system's pen and touch gestures as they are. An
// override turns single gestures off by setting flags in result.
bool QWindow::OnTabletQuerySystemGestureStatus(int x, int y, LRESULT& result)
{
    result = 0;
    return true;
}

bool QWindow::OnCommand(UINT id, UINT code, LPARAM lParam) { return false; }
// Default processing carries out moving, sizing, minimizing and closing from the system menu, so
// an override should return true just for commands it replaces.
bool QWindow::OnSysCommand(UINT command, LPARAM lParam) { return false; }
bool QWindow::OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return false; }
bool QWindow::OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) { return false; }
bool QWindow::OnParentNotify(UINT event, LPARAM lParam) { return false; }
bool QWindow::OnTimer(UINT_PTR id) { return false; }
bool QWindow::OnSize(UINT type, int cx, int cy) { return false; }
bool QWindow::OnGetMinMaxInfo(MINMAXINFO* info) { return false; }
bool QWindow::OnMove(int x, int y) { return false; }
bool QWindow::OnMoving(RECT* rect) { return false; }
bool QWindow::OnWindowPosChanging(WINDOWPOS* pos) { return false; }
// Default processing of this message is what sends WM_SIZE and WM_MOVE; an override that returns
// true no longer gets OnSize and OnMove from it.
bool QWindow::OnWindowPosChanged(WINDOWPOS* pos) { return false; }
bool QWindow::OnNcCreate() { return false; }
bool QWindow::OnDestroy() { return false; }
bool QWindow::OnNcDestroy() { return false; }
// False lets default processing fill the background with the class brush.
bool QWindow::OnEraseBkgnd(QGraphics& g) { return false; }
bool QWindow::OnPaint(QPaintGraphics& g) { return false; }
bool QWindow::OnLButtonDown(UINT keys, POINT& pt) { return false; }
bool QWindow::OnLButtonUp(UINT keys, POINT& pt) { return false; }
bool QWindow::OnLButtonDblClk(UINT keys, POINT& pt) { return false; }
bool QWindow::OnRButtonDown(UINT keys, POINT& pt) { return false; }
// Default processing turns this message into WM_CONTEXTMENU, so an override that returns true also
// keeps OnContextMenu from being called for that click.
bool QWindow::OnRButtonUp(UINT keys, POINT& pt) { return false; }
bool QWindow::OnRButtonDblClk(UINT keys, POINT& pt) { return false; }
bool QWindow::OnMButtonDown(UINT keys, POINT& pt) { return false; }
bool QWindow::OnMButtonUp(UINT keys, POINT& pt) { return false; }
bool QWindow::OnMButtonDblClk(UINT keys, POINT& pt) { return false; }
bool QWindow::OnDropFiles(HDROP drop) { return false; }
bool QWindow::OnContextMenu(HWND window, POINT& screenPt) { return false; }
// An unhandled wheel message is passed on to the parent, which lets a container scroll when the
// pointer is over a child.
bool QWindow::OnMouseWheel(UINT keys, int delta, POINT& screenPt) { return false; }
bool QWindow::OnMouseHWheel(UINT keys, int delta, POINT& screenPt) { return false; }
bool QWindow::OnMouseMove(UINT keys, POINT& pt) { return false; }
bool QWindow::OnMouseHover(UINT keys, POINT& pt) { return false; }
bool QWindow::OnMouseLeave() { return false; }
bool QWindow::OnActivateApp(bool active, DWORD threadId) { return false; }
bool QWindow::OnActivate(HWND other, UINT state, bool minimized) { return false; }
bool QWindow::OnMouseActivate(HWND top, UINT hitTest, UINT mouseMessage, LRESULT& result) { return false; }
bool QWindow::OnNcActivate(bool active, LRESULT& result) { return false; }
bool QWindow::OnNcPaint(HRGN region) { return false; }
// An override that returns true without changing the rectangle makes the client area cover the
// whole window, leaving no room for the frame.
bool QWindow::OnNcCalcSize(bool validRects, LPARAM lParam) { return false; }
bool QWindow::OnNcHitTest(POINT& screenPt, LRESULT& result) { return false; }
bool QWindow::OnNcMouseMove(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcMouseHover(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcMouseLeave() { return false; }
// Dragging by the caption, resizing by the border and the caption buttons all start in default
// processing of this message; returning true disables them for that click.
bool QWindow::OnNcLButtonDown(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcLButtonUp(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcLButtonDblClk(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcRButtonDown(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcRButtonUp(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcRButtonDblClk(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcMButtonDown(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcMButtonUp(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnNcMButtonDblClk(UINT hitTest, POINT& pt) { return false; }
bool QWindow::OnXButton1Down(UINT keys, POINT& pt) { return false; }
bool QWindow::OnXButton2Down(UINT keys, POINT& pt) { return false; }
// Left unhandled, the release of an extra button becomes WM_APPCOMMAND, used for back and forward
// navigation.
bool QWindow::OnXButton1Up(UINT keys, POINT& pt) { return false; }
bool QWindow::OnXButton2Up(UINT keys, POINT& pt) { return false; }
bool QWindow::OnXButton1DblClk(UINT keys, POINT& pt) { return false; }
bool QWindow::OnXButton2DblClk(UINT keys, POINT& pt) { return false; }
bool QWindow::OnNcXButton1Down(int hitTest, POINT& pt) { return false; }
bool QWindow::OnNcXButton2Down(int hitTest, POINT& pt) { return false; }
bool QWindow::OnNcXButton1Up(int hitTest, POINT& pt) { return false; }
bool QWindow::OnNcXButton2Up(int hitTest, POINT& pt) { return false; }
bool QWindow::OnNcXButton1DblClk(int hitTest, POINT& pt) { return false; }
bool QWindow::OnNcXButton2DblClk(int hitTest, POINT& pt) { return false; }
bool QWindow::OnCaptureChanged() { return false; }
bool QWindow::OnChar(UINT code, UINT repeat) { return false; }
// Default processing matches Alt combinations with menu mnemonics, so true should be returned just
// for characters that were used.
bool QWindow::OnSysChar(UINT code, UINT repeat) { return false; }
bool QWindow::OnKeyUp(UINT key, UINT repeat) { return false; }
// Returning true does not suppress OnChar, because character messages are posted by
// TranslateMessage before this one is dispatched.
bool QWindow::OnKeyDown(UINT key, UINT repeat) { return false; }
bool QWindow::OnHotKey(int id, UINT modifiers, UINT key) { return false; }
bool QWindow::OnVScroll(UINT request, UINT position) { return false; }
bool QWindow::OnHScroll(UINT request, UINT position) { return false; }
bool QWindow::OnGetDlgCode() { return false; }
bool QWindow::OnSysColorChange() { return false; }
bool QWindow::OnSetFocus(HWND lost) { return false; }
bool QWindow::OnKillFocus(HWND gaining) { return false; }
// Default processing sets the class cursor on each mouse move, so an override that sets its own
// cursor has to return true to keep it.
bool QWindow::OnSetCursor(UINT hitTest, UINT mouseMessage) { return false; }
bool QWindow::OnDrawClipboard() { return false; }
bool QWindow::OnChangeCbChain(HWND removed, HWND next) { return false; }
bool QWindow::OnDeviceChange(WPARAM event, LPARAM data) { return false; }
// In this group of colour handlers false yields the system's default colours; returning true makes
// sense just with a brush in result.
bool QWindow::OnCtlColorEdit(QGraphics& g, LRESULT& result) { return false; }
bool QWindow::OnCtlColorDlg(QGraphics& g, LRESULT& result) { return false; }
bool QWindow::OnCtlColorListBox(QGraphics& g, LRESULT& result) { return false; }
bool QWindow::OnCtlColorBtn(QGraphics& g, int controlId, LRESULT& result) { return false; }
bool QWindow::OnCtlColorStatic(QGraphics& g, int controlId, LRESULT& result) { return false; }
bool QWindow::OnTouch(HTOUCHINPUT input, UINT count) { return false; }
// Windows expects this message to reach default processing, so an override should still return
// false after reading it.
bool QWindow::OnGestureNotify(GESTURENOTIFYSTRUCT* notify) { return false; }
bool QWindow::OnGesture(HGESTUREINFO info) { return false; }
bool QWindow::OnDwmCompositionChanged() { return false; }
bool QWindow::OnNcPointerUp(UINT pointerId, UINT hitTest, int x, int y) { return false; }
bool QWindow::OnNcPointerDown(UINT pointerId, UINT hitTest, int x, int y) { return false; }
bool QWindow::OnNcPointerUpdate(UINT pointerId, UINT hitTest, int x, int y) { return false; }
bool QWindow::OnPointerActivate(UINT pointerId, UINT hitTest, QWindow& activated, LRESULT& result) { return false; }
bool QWindow::OnPointerCaptureChanged(UINT pointerId, QWindow& other) { return false; }
bool QWindow::OnPointerDeviceChange(WPARAM wParam, LPARAM lParam) { return false; }
bool QWindow::OnPointerDeviceInRange(WPARAM wParam, LPARAM lParam) { return false; }
bool QWindow::OnPointerDeviceOutOfRange(WPARAM wParam, LPARAM lParam) { return false; }
bool QWindow::OnPointerEnter(UINT pointerId, int x, int y, DWORD flags) { return false; }
bool QWindow::OnPointerLeave(UINT pointerId, int x, int y, DWORD flags) { return false; }
// Unhandled pointer input is turned into touch, gesture or mouse messages by default processing. A
// class that returns true here should not count on the mouse handlers for the same contact.
bool QWindow::OnPointerDown(UINT pointerId, int x, int y, DWORD flags) { return false; }
bool QWindow::OnPointerUp(UINT pointerId, int x, int y, DWORD flags) { return false; }
bool QWindow::OnPointerUpdate(UINT pointerId, int x, int y, DWORD flags) { return false; }
bool QWindow::OnPointerWheel(UINT pointerId, int x, int y, int delta) { return false; }
bool QWindow::OnPointerHWheel(UINT pointerId, int x, int y, int delta) { return false; }
bool QWindow::OnTouchHitTesting(TOUCH_HIT_TESTING_INPUT* input) { return false; }
// The suggested rectangle is not applied here; a class that wants to follow the new DPI has to
// move and size its window itself.
bool QWindow::OnDpiChanged(UINT dpiY, UINT dpiX, RECT& suggested) { return false; }

}  // namespace quarn::qwin

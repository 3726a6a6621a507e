// The window base: one object bound to one native window. Messages reach the
// object through ObjectWndProc and are decoded once, in OnMessage, into the
// typed handlers below; a class changes behaviour only by overriding them.
#pragma once

#include <win32.h>

#include "core/QString.h"

namespace quarn::qwin {

using quarn::core::QString;

class QGraphics;
class QPaintGraphics;

class QWindow {
public:
    QWindow() = default;
    QWindow(const QWindow&) = delete;
    QWindow& operator=(const QWindow&) = delete;

    // Handlers answer whether they handled the message; those with an
    // LRESULT& may set the message's result, which is 0 on entry.
    virtual ~QWindow();
    virtual bool Create(QWindow* parent, int id, DWORD style);
    virtual bool PreTranslateMessage(MSG* msg);
    virtual const wchar_t* ClassName();
    virtual bool PreRegisterClass(WNDCLASSW& wc);
    virtual bool PreCreateWindow(CREATESTRUCTW& cs);
    virtual bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool OnCommand(UINT id, UINT code, LPARAM lParam);
    virtual bool OnSysCommand(UINT command, LPARAM lParam);
    virtual bool OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result);
    virtual bool OnParentNotify(UINT event, LPARAM lParam);
    virtual bool OnTimer(UINT_PTR id);
    virtual bool OnSize(UINT type, int cx, int cy);
    virtual bool OnGetMinMaxInfo(MINMAXINFO* info);
    virtual bool OnMove(int x, int y);
    // Whether the window may close; true lets the dispatcher destroy it.
    virtual bool OnClose();
    virtual bool OnMoving(RECT* rect);
    virtual bool OnWindowPosChanging(WINDOWPOS* pos);
    virtual bool OnWindowPosChanged(WINDOWPOS* pos);
    virtual bool OnCreate();
    virtual bool OnNcCreate();
    virtual bool OnDestroy();
    virtual bool OnNcDestroy();
    virtual bool OnEraseBkgnd(QGraphics& g);
    virtual bool OnPaint(QPaintGraphics& g);
    virtual bool OnLButtonDown(UINT keys, POINT& pt);
    virtual bool OnLButtonUp(UINT keys, POINT& pt);
    virtual bool OnLButtonDblClk(UINT keys, POINT& pt);
    virtual bool OnRButtonDown(UINT keys, POINT& pt);
    virtual bool OnRButtonUp(UINT keys, POINT& pt);
    virtual bool OnRButtonDblClk(UINT keys, POINT& pt);
    virtual bool OnMButtonDown(UINT keys, POINT& pt);
    virtual bool OnMButtonUp(UINT keys, POINT& pt);
    virtual bool OnMButtonDblClk(UINT keys, POINT& pt);
    virtual bool OnDropFiles(HDROP drop);
    virtual bool OnContextMenu(HWND window, POINT& screenPt);
    virtual bool OnMouseWheel(UINT keys, int delta, POINT& screenPt);
    virtual bool OnMouseHWheel(UINT keys, int delta, POINT& screenPt);
    virtual bool OnMouseMove(UINT keys, POINT& pt);
    virtual bool OnMouseHover(UINT keys, POINT& pt);
    virtual bool OnMouseLeave();
    virtual bool OnActivateApp(bool active, DWORD threadId);
    virtual bool OnActivate(HWND other, UINT state, bool minimized);
    virtual bool OnMouseActivate(HWND top, UINT hitTest, UINT mouseMessage, LRESULT& result);
    virtual bool OnNcActivate(bool active, LRESULT& result);
    virtual bool OnNcPaint(HRGN region);
    virtual bool OnNcCalcSize(bool validRects, LPARAM lParam);
    virtual bool OnNcHitTest(POINT& screenPt, LRESULT& result);
    virtual bool OnNcMouseMove(UINT hitTest, POINT& pt);
    virtual bool OnNcMouseHover(UINT hitTest, POINT& pt);
    virtual bool OnNcMouseLeave();
    virtual bool OnNcLButtonDown(UINT hitTest, POINT& pt);
    virtual bool OnNcLButtonUp(UINT hitTest, POINT& pt);
    virtual bool OnNcLButtonDblClk(UINT hitTest, POINT& pt);
    virtual bool OnNcRButtonDown(UINT hitTest, POINT& pt);
    virtual bool OnNcRButtonUp(UINT hitTest, POINT& pt);
    virtual bool OnNcRButtonDblClk(UINT hitTest, POINT& pt);
    virtual bool OnNcMButtonDown(UINT hitTest, POINT& pt);
    virtual bool OnNcMButtonUp(UINT hitTest, POINT& pt);
    virtual bool OnNcMButtonDblClk(UINT hitTest, POINT& pt);
    virtual bool OnXButton1Down(UINT keys, POINT& pt);
    virtual bool OnXButton2Down(UINT keys, POINT& pt);
    virtual bool OnXButton1Up(UINT keys, POINT& pt);
    virtual bool OnXButton2Up(UINT keys, POINT& pt);
    virtual bool OnXButton1DblClk(UINT keys, POINT& pt);
    virtual bool OnXButton2DblClk(UINT keys, POINT& pt);
    virtual bool OnNcXButton1Down(int hitTest, POINT& pt);
    virtual bool OnNcXButton2Down(int hitTest, POINT& pt);
    virtual bool OnNcXButton1Up(int hitTest, POINT& pt);
    virtual bool OnNcXButton2Up(int hitTest, POINT& pt);
    virtual bool OnNcXButton1DblClk(int hitTest, POINT& pt);
    virtual bool OnNcXButton2DblClk(int hitTest, POINT& pt);
    virtual bool OnCaptureChanged();
    virtual bool OnChar(UINT code, UINT repeat);
    virtual bool OnSysChar(UINT code, UINT repeat);
    virtual bool OnKeyUp(UINT key, UINT repeat);
    virtual bool OnKeyDown(UINT key, UINT repeat);
    virtual bool OnHotKey(int id, UINT modifiers, UINT key);
    virtual bool OnVScroll(UINT request, UINT position);
    virtual bool OnHScroll(UINT request, UINT position);
    virtual bool OnGetDlgCode();
    virtual bool OnSysColorChange();
    virtual bool OnSetFocus(HWND lost);
    virtual bool OnKillFocus(HWND gaining);
    virtual bool OnSetCursor(UINT hitTest, UINT mouseMessage);
    virtual bool OnDrawClipboard();
    virtual bool OnChangeCbChain(HWND removed, HWND next);
    virtual bool OnDeviceChange(WPARAM event, LPARAM data);
    virtual bool OnThemeChanged();
    virtual bool OnCtlColorEdit(QGraphics& g, LRESULT& result);
    virtual bool OnCtlColorDlg(QGraphics& g, LRESULT& result);
    virtual bool OnCtlColorListBox(QGraphics& g, LRESULT& result);
    virtual bool OnCtlColorBtn(QGraphics& g, int controlId, LRESULT& result);
    virtual bool OnCtlColorStatic(QGraphics& g, int controlId, LRESULT& result);
    virtual bool OnTouch(HTOUCHINPUT input, UINT count);
    virtual bool OnTabletQuerySystemGestureStatus(int x, int y, LRESULT& result);
    virtual bool OnGestureNotify(GESTURENOTIFYSTRUCT* notify);
    virtual bool OnGesture(HGESTUREINFO info);
    virtual bool OnDwmCompositionChanged();
    virtual bool OnNcPointerUp(UINT pointerId, UINT hitTest, int x, int y);
    virtual bool OnNcPointerDown(UINT pointerId, UINT hitTest, int x, int y);
    virtual bool OnNcPointerUpdate(UINT pointerId, UINT hitTest, int x, int y);
    virtual bool OnPointerActivate(UINT pointerId, UINT hitTest, QWindow& activated, LRESULT& result);
    virtual bool OnPointerCaptureChanged(UINT pointerId, QWindow& other);
    virtual bool OnPointerDeviceChange(WPARAM wParam, LPARAM lParam);
    virtual bool OnPointerDeviceInRange(WPARAM wParam, LPARAM lParam);
    virtual bool OnPointerDeviceOutOfRange(WPARAM wParam, LPARAM lParam);
    virtual bool OnPointerEnter(UINT pointerId, int x, int y, DWORD flags);
    virtual bool OnPointerLeave(UINT pointerId, int x, int y, DWORD flags);
    virtual bool OnPointerDown(UINT pointerId, int x, int y, DWORD flags);
    virtual bool OnPointerUp(UINT pointerId, int x, int y, DWORD flags);
    virtual bool OnPointerUpdate(UINT pointerId, int x, int y, DWORD flags);
    virtual bool OnPointerWheel(UINT pointerId, int x, int y, int delta);
    virtual bool OnPointerHWheel(UINT pointerId, int x, int y, int delta);
    virtual bool OnTouchHitTesting(TOUCH_HIT_TESTING_INPUT* input);
    virtual bool OnDpiChanged(UINT dpiY, UINT dpiX, RECT& suggested);
    // Sends WM_CLOSE to the window; true when it answered non-zero.
    virtual bool Close();
    virtual bool GetText(QString& text);
    virtual bool SetText(const wchar_t* text);
    virtual int GetTextLength();

    bool Destroy();
    void CenterWindow(QWindow* reference);
    void ScreenToClientRect(RECT& rect);
    void SetFont(HFONT font, bool redraw);
    int ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type);

    // For controls of a platform class or of an own class made here; a
    // class that cannot be registered raises QError "CWX".
    bool CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                       QWindow* parent, UINT id, HINSTANCE instance, void* param);
    bool CreateControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                       const RECT& rect, QWindow* parent, UINT id, HINSTANCE instance, void* param);

    // Registers the class unless a class of that name exists, in which case
    // its description is copied into wc. Failures are shown ("REG").
    static bool RegisterWindowClass(WNDCLASSW& wc);
    // The procedure every own class starts with; it links the window to the
    // object given as creation parameter and hands over to ObjectWndProc.
    static LRESULT CALLBACK InitialWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ObjectWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The native window; null until created and after Destroy.
    HWND handle = nullptr;
};

// Shows an error the way the framework does: a box owned by the active
// window, caption "Error".
void ShowErrorBox(const wchar_t* text);

}  // namespace quarn::qwin

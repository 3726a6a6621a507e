// What the window manager's files share: window classes, the window
// objects and their tree, the GUI thread's queue, input state, painting and
// the helpers each area offers the others. Plain C++: Qt is reached only
// through platform/qt.
#pragma once

#include "platform/gdi/gdi_private.h"
#include "platform/kernel/report_unsupported.h"
#include "platform/qt/native_window.h"
#include "platform/user/system_class.h"

#include "win32/user.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform::user {

using platform::ReportUnsupported;

namespace qt = platform::qt;
namespace gdi = platform::gdi;

// ---- classes ----
struct WindowClass {
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;       // a named menu resource
    LPCWSTR menuId = nullptr;    // or a numbered one
    std::vector<BYTE> extra;
    bool system = false;         // registered by the platform: any instance finds it
    WidgetFactory factory = nullptr; // system controls that are Qt widgets
    int windows = 0;             // windows of the class that exist
};

// Finds a class by name or atom (case-insensitive names).
WindowClass* FindClass(LPCWSTR name);

// ---- windows ----
struct Window : qt::WindowEvents {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
    HWND parent = nullptr;          // children only
    HWND owner = nullptr;           // top-levels only
    std::vector<HWND> children;     // z-order, topmost first
    HINSTANCE instance = nullptr;
    UINT_PTR id = 0;                // children: the control id
    HMENU menu = nullptr;           // top-levels: the menu bar
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    bool messageOnly = false;

    // A child's in its parent's client coordinates, a top-level's on the desktop.
    RECT windowRect{};
    // Relative to the window rectangle's corner.
    RECT clientRect{};

    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;

    // Painting (own classes): the surface the client shows, what is invalid.
    std::shared_ptr<gdi::Surface> surface;
    RECT update{};
    bool eraseNeeded = false;
    bool redraw = true;
    unsigned paints = 0; // BeginPaint calls so far

    bool created = false;    // WM_CREATE succeeded
    bool destroying = false; // WM_DESTROY has been sent
    int state = 0;           // 0 normal, 1 minimized, 2 maximized

    std::unique_ptr<qt::NativeWindow> native;

    // Qt's events (input.cpp, focus.cpp, winpos.cpp, menu.cpp).
    void OnMouse(const qt::MouseInput& input) override;
    void OnKey(const qt::KeyInput& input) override;
    void OnPointerLeft() override;
    void OnFocusIn() override;
    void OnFocusOut() override;
    void OnActivated(bool active, bool toOtherProgram) override;
    void OnCloseRequest() override;
    void OnGeometryChanged(const RECT& window) override;
    void OnStateChanged(int newState) override;
    void OnMenuCommand(unsigned id) override;
    qt::MenuItems OnMenuOpening(void* submenu) override;
    void OnFilesDropped(const std::vector<std::wstring>& paths, POINT screen) override;
};

using WindowPtr = std::shared_ptr<Window>;

// The window of a handle (any thread), or null with ERROR_INVALID_WINDOW_HANDLE.
WindowPtr WindowOf(HWND hwnd);
// Without touching the last error.
WindowPtr LookupWindow(HWND hwnd);
bool IsChildWindow(const Window& window);
// The top-level window that holds the window (itself for a top-level).
HWND RootOf(HWND hwnd);
// Every window, top-levels in creation order with their children after each.
std::vector<HWND> AllWindows();
std::vector<HWND> TopLevelWindows();
// Moves a top-level in the z-order: HWND_TOP (and the topmost values),
// HWND_BOTTOM, or just below another top-level.
void ReorderTopLevel(HWND hwnd, HWND after);
HWND DesktopWindow();
bool OnGuiThread();

// Calls the window's procedure (no locks held; exceptions are the caller's).
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The same from a Qt event handler: a window procedure's exception stops here.
LRESULT SendFromQt(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Marks a Qt event handler that runs window procedures: widgets of destroyed
// windows are never freed under one.
struct QtHandlerScope {
    QtHandlerScope();
    ~QtHandlerScope();
};

// ---- geometry (winpos.cpp) ----
// The client rectangle the non-client model gives a window rectangle size.
RECT ComputeClientRect(const Window& window, int width, int height);
// The client area's corner on the desktop.
POINT ClientOrigin(const Window& window);
// Pushes the layer's rectangles to the widgets.
void ApplyGeometry(Window& window);
// WM_GETMINMAXINFO with the defaults filled in.
MINMAXINFO QueryMinMax(HWND hwnd);
// The internal form of SetWindowPos; fromSystem: the window manager moved it.
BOOL PositionWindow(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags, bool fromSystem);
// The deepest visible, enabled window at a desktop point, among this
// program's windows (children before their parents, top-levels by z-order).
HWND WindowAt(POINT screen);
bool IsEnabledChain(HWND hwnd);
bool IsVisibleChain(HWND hwnd);

// ---- activation and focus (focus.cpp) ----
void ActivateWindow(HWND hwnd, bool fromQt);
// Picks another window to activate after the active one went away.
void ActivateSuccessor(HWND leaving);
// Another program took the activation from this top-level.
void DeactivateApplication(HWND leaving);
void ForgetFocusAndCapture(HWND hwnd);

// ---- painting (painting.cpp) ----
void InvalidateClient(Window& window, const RECT* area, bool erase);
void ResizeSurface(Window& window);
// The same for every window inside it, after it was shown or hidden; the
// ones shown are then painted whole.
void ResizeSurfacesWithin(Window& window, bool shown);
// The first window (matching the filter) that needs WM_PAINT.
HWND WindowNeedingPaint(HWND filter);
COLORREF ClassBackground(const Window& window);

// ---- the queue (queue.cpp) ----
struct InputExtra {
    std::shared_ptr<qt::InputOrigin> origin;
    std::wstring text;          // what a key types
    std::vector<BYTE> keyState; // the keyboard and buttons after the event
};

// Queues an input message of the GUI thread; mouse moves coalesce.
void PostInput(const MSG& message, std::shared_ptr<InputExtra> extra);
// Whether the filter admits a message for hwnd.
bool FilterMatches(HWND filter, UINT first, UINT last, HWND hwnd, UINT message);
// Handles messages other threads sent to this thread's windows.
void ProcessSentMessages();
// The extra record of a retrieved input message.
std::shared_ptr<InputExtra> ExtraOf(const MSG& message);
// The message DispatchMessageW is delivering right now (innermost), if any.
const MSG* CurrentMessage();
// Wakes the GUI thread's wait (any thread).
void WakeQueue();
// Records the calling thread as the queue's thread, so other threads can
// post to it by its id from the start.
void RecordQueueThread();
// Registers every system class of the table in system_classes.cpp.
void RegisterSystemClasses();
// Waits for the next message, Qt event or wake-up, without retrieving any.
void WaitForEvents();
// Kills the window's timers and drops its queued messages.
void ForgetWindowMessages(HWND hwnd);
// Due timers (timer.cpp): fills the message when one matches.
bool TakeTimer(HWND filter, UINT first, UINT last, bool remove, MSG& message);
// Whether SetTimer was given this procedure for the timer.
bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void KillWindowTimers(HWND hwnd);

// ---- input (input.cpp, keyboard.cpp) ----
// The key state the last retrieved input message carried.
void ApplyKeyState(const std::vector<BYTE>& state);
// Records an event in the key state of now; answers a copy for its message.
std::vector<BYTE> NoteKey(const qt::KeyInput& input);
std::vector<BYTE> NoteMouse(unsigned keys);
unsigned MouseKeysNow();
// Sends WM_SETCURSOR and WM_MOUSEACTIVATE for a mouse message as it is
// retrieved; false when the click is to be eaten.
bool PrepareMouseMessage(const MSG& message);
POINT LastPointer();
void SetPointer(POINT screen);
// The window the pointer was last over (as mouse messages were retrieved).
HWND PointerWindow();
void CheckMouseTracking(HWND target, POINT screen);
void CancelMouseTracking(HWND hwnd);
void ApplyCursor();

// ---- default processing helpers ----
// Hands a system control's held-back input event back to its widget when the
// message being default-processed is the one DispatchMessageW delivers.
bool HandBackInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- menus (menu.cpp) ----
qt::MenuItems MenuItemsOf(HMENU menu);
void RefreshMenuBar(Window& window);
void DestroyWindowMenu(HMENU menu);

// ---- the supported subset (supported.cpp; ReportUnsupported is shared) ----
// DefWindowProcW's messages and SetWindowPos's flags the layer knows.
bool KnownDefaultMessage(UINT message);

// ---- text ----
std::wstring WideText(LPCWSTR text);

} // namespace platform::user

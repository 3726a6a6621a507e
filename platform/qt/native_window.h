// The widgets behind one window, and the events they report. The window
// manager (platform/user) owns all Win32 semantics; this only moves widgets,
// shows pixels and turns Qt's events into plain records. Plain C++: Qt types
// appear only as the opaque QWidget pointer of a system control.
#pragma once

#include "platform/qt/raster.h"

#include "win32/gdi.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform::qt {

// The original Qt event of a system control's input, kept so that default
// processing can hand it back to the control's widget.
struct InputOrigin;

// Delivers the original event to the widget it was meant for, as if it had
// never been held back. Does nothing when the widget is gone.
void HandBack(const std::shared_ptr<InputOrigin>& origin);

// The same original event, meant for another widget instead (a key Qt gave
// to one window while the focus, for Windows, is in another).
std::shared_ptr<InputOrigin> Redirect(const std::shared_ptr<InputOrigin>& origin, QWidget* widget);

struct MouseInput {
    enum Kind { Move, Press, Release, DoubleClick, Wheel };
    Kind kind = Move;
    int button = 0;   // 1 left, 2 right, 3 middle, 4 first extra, 5 second extra
    POINT local{};    // relative to the receiving window's client area
    POINT screen{};   // desktop coordinates
    unsigned keys = 0; // MK_ flags during the event
    int wheelDelta = 0; // in 1/120 of a notch, positive away from the user
    bool horizontal = false;
    std::shared_ptr<InputOrigin> origin; // system controls only
};

struct KeyInput {
    bool down = true;
    bool autoRepeat = false;
    unsigned virtualKey = 0; // VK_ code; 0 when the key has none
    unsigned scanCode = 0;
    bool extended = false;
    bool alt = false;
    bool control = false;
    bool shift = false;
    std::wstring text; // the characters the key types (UTF-16 units)
    std::shared_ptr<InputOrigin> origin; // the original event, to hand on
};

struct MenuItem {
    std::wstring text; // with '&' mnemonics and a tab before shortcut text
    unsigned id = 0;
    unsigned flags = 0;      // MF_ flags
    void* submenu = nullptr; // the tag of a popup, null for a command
};
using MenuItems = std::vector<MenuItem>;

enum class CursorShape {
    Arrow, IBeam, Wait, Cross, UpArrow, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No, Hand, AppStarting, Help, Blank
};

// Implemented by the window manager, one per window.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void OnMouse(const MouseInput& input) = 0;
    virtual void OnKey(const KeyInput& input) = 0;
    // The pointer left the widgets of this window.
    virtual void OnPointerLeft() = 0;
    // Qt's keyboard focus entered or left this window's widgets.
    virtual void OnFocusIn() = 0;
    virtual void OnFocusOut() = 0;
    // A top-level became the active window, or stopped being it;
    // toOtherProgram: no window of this program is active any more.
    virtual void OnActivated(bool active, bool toOtherProgram) = 0;
    // The user asked the window manager to close a top-level.
    virtual void OnCloseRequest() = 0;
    // A top-level was moved or resized by the window manager or the user.
    virtual void OnGeometryChanged(const RECT& window) = 0;
    // 0 normal, 1 minimized, 2 maximized, changed by the window manager.
    virtual void OnStateChanged(int state) = 0;
    // A menu-bar command was chosen.
    virtual void OnMenuCommand(unsigned id) = 0;
    // A menu-bar popup opens: answer its items now.
    virtual MenuItems OnMenuOpening(void* submenu) = 0;
    virtual void OnFilesDropped(const std::vector<std::wstring>& paths, POINT screen) = 0;
};

struct NativeWindowOptions {
    bool topLevel = false;
    class NativeWindow* parent = nullptr; // a child's parent; a top-level's owner
    bool frameless = false; // a top-level without the window manager's frame
    bool tool = false;
    bool topmost = false;
    QWidget* systemWidget = nullptr; // a system control's widget; null for own classes
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    static std::unique_ptr<NativeWindow> Create(WindowEvents* events, const NativeWindowOptions& options);

    // The window rectangle (a top-level's in desktop coordinates, a child's in
    // its parent's client coordinates) and the client rectangle inside it.
    virtual void SetGeometry(const RECT& window, const RECT& client) = 0;
    // The non-client border drawn around the client: 0 none, 1 a thin line,
    // 2 a sunken edge.
    virtual void SetBorder(int kind) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void SetIcon(const Picture* icon) = 0;
    virtual void SetMinimumSize(int width, int height) = 0;
    virtual void SetState(int state) = 0; // 0 normal, 1 minimized, 2 maximized
    virtual void SetParent(NativeWindow* parent) = 0;
    // Z-order among siblings: above every other, or just below the given one.
    virtual void Raise() = 0;
    virtual void Lower() = 0;
    virtual void StackUnder(NativeWindow* sibling) = 0;
    virtual void Focus() = 0;
    // Lets the widgets of this window's top-level draw their focus marks, as
    // after a key moved the focus (a mouse click hides them again).
    virtual void ShowFocusMarks() = 0;
    virtual void Activate() = 0;
    // Own classes: the pixels the client area shows (kept by pointer).
    virtual void ShowPixels(PixelView pixels) = 0;
    // Repaints the client area (or a part, in client coordinates) from them.
    virtual void Update(const RECT* area) = 0;
    // A top-level's menu bar (null: none) and the height it takes.
    virtual void SetMenuBar(const MenuItems* items) = 0;
    virtual int MenuBarHeight(int width) const = 0;
    virtual void SetCursorShape(CursorShape shape) = 0;
    virtual void SetAcceptDrops(bool accept) = 0;
    // A top-level's rectangle as the window manager has it.
    virtual RECT ScreenRect() const = 0;
    // The widget a system control draws in, or an own class's client widget.
    virtual QWidget* Widget() const = 0;
};

// The window whose widgets hold the given widget (walking up), or null.
NativeWindow* WindowOfWidget(QWidget* widget);

} // namespace platform::qt

// For the platform libraries that add system window classes (comctl,
// scintilla, the dialog class, the browser): registering a class whose
// windows are Qt widgets, reaching those widgets, and running a modal loop.
// Platform-private.
#pragma once

#include "win32/user.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform::user {

// Makes the widget of a new window of a system class, before WM_NCCREATE;
// the layer parents, places, shows and hides it. Its key, mouse and wheel
// input is held back and queued as messages first; when the class's
// procedure passes such a message to DefWindowProcW, the original event
// reaches the widget. Messages the procedure sends to its parent are
// ordinary SendMessageW calls.
using WidgetFactory = QWidget* (*)(HWND hwnd, const CREATESTRUCTW& create);

// Registers a system class: GetClassInfoW finds it with any instance. A null
// factory makes an own-drawn class (a surface, WM_PAINT) like any other.
bool RegisterSystemClass(const WNDCLASSW& windowClass, WidgetFactory factory);

// Creates the Qt application on the calling thread (the GUI thread) and
// registers every system class from the table in system_classes.cpp: what
// the entry point does before wWinMain, and what window tests do before
// their first window. Later calls do nothing. It lives in the library
// vantrel_platform_start, above the libraries that provide the classes.
void StartWindowSystem(int& argc, char** argv);
// Lets threads still waiting in SendMessageW go (they get 0).
void StopWindowSystem();

// The widget of a window: a system control's own widget, or an own class's
// client widget. Null for a stale handle.
QWidget* WindowWidget(HWND hwnd);
// The bytes of pixels the window holds for its client area (0 for a window
// nobody can see, which keeps none); for tests and measurements.
size_t SurfaceBytes(HWND hwnd);
// The window whose widgets hold the widget (walking up its parents).
HWND WindowFromWidget(QWidget* widget);

// Runs this thread's messages (sent ones from other threads included) until
// done() answers true after a message or a Qt event. A WM_QUIT ends the loop
// early and is posted again; the answer is then false.
bool RunModalLoop(const std::function<bool()>& done);
// The same, offering each message to preTranslate first; a message it
// answers true for is neither translated nor dispatched (IsDialogMessageW).
bool RunModalLoop(const std::function<bool()>& done, const std::function<bool(MSG&)>& preTranslate);

// Files dropped on a window with WS_EX_ACCEPTFILES reach this handler (the
// shell library turns them into WM_DROPFILES); points are on the desktop.
void SetDropFilesHandler(std::function<void(HWND, const std::vector<std::wstring>&, POINT)> handler);

} // namespace platform::user

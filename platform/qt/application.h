// The Qt application behind the window layer: its creation, one round of
// event processing, waking the GUI thread from others, the screens and the
// pointer. Plain C++: no Qt type appears here.
#pragma once

#include "win32/gdi.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::qt {

// Creates the one QApplication (once; later calls do nothing) on the calling
// thread, which becomes the GUI thread. argc and argv must outlive it.
void CreateApplication(int& argc, char** argv);
bool HasApplication();
bool IsGuiThread();

// The program's name for the desktop, from any thread; top-level windows
// take it up as they appear. Empty until set.
void SetAppIdentity(const std::wstring& identity);
std::wstring AppIdentity();

// One round of Qt event processing on the GUI thread. With wait, blocks until
// something arrives (an event, a timer, WakeGuiThread) first.
void ProcessEvents(bool wait);
// Frees the widgets whose windows were destroyed (they wait for this, as a
// window may be destroyed from inside one of its own widget's handlers).
void FreeClosedWidgets();
// From any thread: makes a waiting ProcessEvents return.
void WakeGuiThread();
// From any thread: runs the function on the GUI thread the next time Qt
// processes events there, in any event loop (nested ones included).
void RunOnGuiThread(std::function<void()> function);

struct Screen {
    RECT bounds;   // in the desktop's coordinates
    RECT workArea; // bounds minus panels and docks
    bool primary;
};
// The screens, the primary one first. Never empty: without a screen one
// 1024 x 768 screen at 0, 0 stands in.
std::vector<Screen> Screens();

// The pointer's position in desktop coordinates.
POINT CursorPos();
void SetCursorPos(POINT position);

// A picture of one of the style's standard icons: 0 the application, 1
// error, 2 question, 3 warning, 4 information; false without Qt.
struct Picture;
bool StandardIcon(int which, int size, Picture& picture);

// The platform's menu font, as a face name and a pixel height (the em size).
struct FontDescription {
    std::wstring family;
    int pixelSize;
    int weight; // 100 .. 900
    bool italic;
};
FontDescription MenuFont();
FontDescription MessageFont();
// Whether the font database knows this family (exactly, case-insensitive).
bool HasFontFamily(const std::wstring& family);

} // namespace platform::qt

// Support for tests of windows: the window system started once (on Qt's
// offscreen platform in tests registered with WINDOW), message pumping, real
// Qt input delivered to a window, and a window class that records every
// message its windows receive.
#pragma once

#include <win32.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace vantrel::test {

// Creates the Qt application and registers the system classes, once.
void StartWindows();

// A fixture whose suite starts the window system.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartWindows(); }
};

// Retrieves and dispatches every message waiting (after one round of Qt's
// events), without blocking.
void PumpMessages();
// Pumps until done() answers true or about limitMs pass; answers done().
bool PumpUntil(const std::function<bool()>& done, unsigned limitMs = 5000);

// Takes the quit message waiting in the queue, if any (a main window's
// destruction posts one), dropping the messages before it.
bool TakeQuit(int& code);

// Input as the window system's Qt events, aimed at a window's widget.
// Modifiers: MK_SHIFT, MK_CONTROL and kAlt.
constexpr UINT kAlt = 0x1000;
void KeyDown(HWND window, UINT virtualKey, UINT modifiers = 0);
void KeyUp(HWND window, UINT virtualKey, UINT modifiers = 0);
void KeyStroke(HWND window, UINT virtualKey, UINT modifiers = 0);
// Types each character as a key press and release with that text ("\r" is
// Enter, "\t" Tab, "\b" Backspace), through the platform's queue, pumping after each.
void TypeText(HWND window, const char* text);
// Points in the window's client coordinates; button 1 left, 2 right, 3 middle.
void MouseMove(HWND window, int x, int y);
void MouseDown(HWND window, int x, int y, int button = 1, UINT modifiers = 0);
void MouseUp(HWND window, int x, int y, int button = 1, UINT modifiers = 0);
// Press, release, the second press that makes the double click, release.
void DoubleClick(HWND window, int x, int y, int button = 1);

// Asks a top-level window to close as the window manager's close box does.
void PressCloseBox(HWND window);

struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LPVOID createParam; // WM_NCCREATE and WM_CREATE: the creation parameter
};

// A window class ("VantrelRecorder") whose windows record each message in
// one shared log and then answer with the handler's answer, or with
// DefWindowProcW's when the handler answers nothing.
class Recorder {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    static const wchar_t* ClassName();
    static HWND Create(HWND parent = nullptr, DWORD style = WS_OVERLAPPEDWINDOW, RECT rect = RECT{100, 100, 500, 400},
                       LPVOID param = nullptr, DWORD exStyle = 0, UINT_PTR id = 0);
    static std::vector<Recorded>& Log();
    static void Clear();
    static void SetHandler(Handler handler);
    // The messages one window received, in order; only those listed when a
    // list is given.
    static std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only = {});
};

// Destroys the windows a test made, whatever its outcome.
class WindowGuard {
public:
    explicit WindowGuard(HWND hwnd = nullptr) : hwnd(hwnd) {}
    ~WindowGuard()
    {
        if (hwnd != nullptr && IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    WindowGuard(const WindowGuard&) = delete;
    WindowGuard& operator=(const WindowGuard&) = delete;
    HWND hwnd;
};

} // namespace vantrel::test

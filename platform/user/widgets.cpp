// What the system-class libraries reach of a window: its widget, the window
// of a widget, and dropped files.
#include "platform/user/user_private.h"

namespace platform::user {

namespace {

std::function<void(HWND, const std::vector<std::wstring>&, POINT)>& DropHandler()
{
    // Allocated once and never freed, so the handler stays usable while static objects are
    // destroyed at exit.
    static auto* handler = new std::function<void(HWND, const std::vector<std::wstring>&, POINT)>;
    return *handler;
}

} // namespace

QWidget* WindowWidget(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    return window && window->native ? window->native->Widget() : nullptr;
}

HWND WindowFromWidget(QWidget* widget)
{
    qt::NativeWindow* native = qt::WindowOfWidget(widget);
    if (native == nullptr)
        return nullptr;
    // The native window carries no handle that is used here, so the search compares native
    // pointers across the tree. Message-only windows aren't in AllWindows, but they have no native
    // window to match either.
    for (HWND hwnd : AllWindows()) {
        WindowPtr window = LookupWindow(hwnd);
        if (window && window->native.get() == native)
            return hwnd;
    }
    return nullptr;
}

void SetDropFilesHandler(std::function<void(HWND, const std::vector<std::wstring>&, POINT)> handler)
{
    DropHandler() = std::move(handler);
}

void Window::OnFilesDropped(const std::vector<std::wstring>& paths, POINT screen)
{
    QtHandlerScope scope;
    // An empty std::function tests false. Calling one would throw, so a drop before
    // SetDropFilesHandler has run simply ends here.
    if (!(exStyle & WS_EX_ACCEPTFILES) || !DropHandler())
        return;
    try {
        DropHandler()(handle, paths, screen);
    } catch (...) {
        std::fprintf(stderr, "vantrel user: an exception left the handler of dropped files\n");
    }
}

} // namespace platform::user

// Windows: the handle table, creation (WM_NCCREATE with the creation
// parameter before anything else the window procedure sees, then
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE), destruction (WM_DESTROY to the
// window and then its children, WM_NCDESTROY to the children first), and the
// window tree.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform::user {

namespace {

// The lock guards the table itself, not the fields of the windows in it. byHandle shares ownership
// of each Window, while topLevels holds bare handles that must be looked up again before use.
struct Windows {
    std::mutex lock;
    std::unordered_map<HWND, WindowPtr> byHandle;
    std::vector<HWND> topLevels; // z-order, topmost first
    // Handles count up and are never reused, so a stale one finds nothing.
    uintptr_t next = 0x10010;
};

Windows& Table()
{
    // Never freed, so a lookup made during static destruction still finds a live table and mutex.
    static Windows* windows = new Windows;
    return *windows;
}

HWND NewHandle()
{
    Windows& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // A handle is just a number, not an address: the first is 0x10010, the next 0x10020. Only the
    // table can turn one into a Window.
    const uintptr_t handle = table.next;
    table.next += 0x10;
    return reinterpret_cast<HWND>(handle);
}

void Insert(const WindowPtr& window)
{
    Windows& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.byHandle.emplace(window->handle, window);
    // A new top-level window starts at the top of the z-order. Children and message-only windows
    // are found by handle but never enter this list.
    if (window->parent == nullptr && !window->messageOnly)
        table.topLevels.insert(table.topLevels.begin(), window->handle);
}

void Remove(HWND hwnd)
{
    // Declared before the guard so that it is destroyed after it. If this was the last reference,
    // the Window's destructor runs with the mutex released and may look up handles without
    // deadlocking.
    WindowPtr removed;
    Windows& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.byHandle.find(hwnd);
    if (found != table.byHandle.end()) {
        removed = std::move(found->second);
        table.byHandle.erase(found);
    }
    std::erase(table.topLevels, hwnd);
}

LRESULT CALLBACK DesktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The border the non-client model draws for a style.
int BorderKind(DWORD style, DWORD exStyle, bool child)
{
    if (exStyle & WS_EX_CLIENTEDGE)
        return 2;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask must be compared. A
    // top-level window with WS_BORDER alone gets the thin border; one with the full caption
    // doesn't, although its WS_BORDER bit is set too. A child gets it in both cases.
    if ((style & WS_BORDER) && (child || (style & WS_CAPTION) != WS_CAPTION))
        return 1;
    if (exStyle & WS_EX_STATICEDGE)
        return 1;
    return 0;
}

void SendParentNotify(const Window& child, UINT event)
{
    if (!IsChildWindow(child) || (child.exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    // The low word is the event and the high word the child's id, so an id beyond 16 bits is cut.
    // These parameters name the original child at every level; only the receiver changes.
    const WPARAM wParam = MAKEWPARAM(event, child.id);
    const LPARAM lParam = reinterpret_cast<LPARAM>(child.handle);
    HWND current = child.handle;
    // Up the chain of parents, while each one is a child that wants to tell.
    for (;;) {
        // Looked up afresh on every round, because the handler that just ran may have destroyed
        // the window the climb has reached.
        WindowPtr window = LookupWindow(current);
        if (!window || !IsChildWindow(*window) || (window->exStyle & WS_EX_NOPARENTNOTIFY))
            break;
        current = window->parent;
        Send(current, WM_PARENTNOTIFY, wParam, lParam);
    }
}

void DefaultPlacement(bool child, DWORD style, int& x, int& y, int& width, int& height)
{
    // In both branches x decides for y and width decides for height: with x at CW_USEDEFAULT the
    // given y is ignored. Children and popups get zeros instead of a computed place.
    if (child || (style & WS_POPUP)) {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
        return;
    }
    const RECT work = qt::Screens().front().workArea;
    if (x == CW_USEDEFAULT) {
        // Cascade new top-levels from the work area's corner.
        static int cascade = 0;
        // Offsets run 0, 26, 52 up to 182, and the ninth window starts at 0 again, so the cascade
        // can't wander off the work area.
        const int step = 26 * (cascade++ % 8);
        x = work.left + step;
        y = work.top + step;
    }
    if (width == CW_USEDEFAULT) {
        // Three quarters of the work area: 1920 by 1040 gives 1440 by 780.
        width = (work.right - work.left) * 3 / 4;
        height = (work.bottom - work.top) * 3 / 4;
    }
}

// Frees a window that has had WM_DESTROY (or never got as far): WM_NCDESTROY
// to its children first, then to itself, then everything it held.
void Free(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    if (!window)
        return;
    // A copy, because each child's own Free erases it from window->children while this loop runs.
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        Free(child);
    Send(hwnd, WM_NCDESTROY, 0, 0);
    // The cleanup follows WM_NCDESTROY so that timers, posted messages or focus which that handler
    // still brings about are dropped as well.
    KillWindowTimers(hwnd);
    ForgetWindowMessages(hwnd);
    ForgetFocusAndCapture(hwnd);
    CancelMouseTracking(hwnd);
    // The menu belongs to the window and goes with it. A child never has one, as its menu argument
    // is its id.
    if (window->menu != nullptr && !IsChildWindow(*window)) {
        DestroyWindowMenu(window->menu);
        window->menu = nullptr;
    }
    window->native.reset();
    if (window->parent != nullptr) {
        if (WindowPtr parent = LookupWindow(window->parent))
            std::erase(parent->children, hwnd);
    }
    // Balances the increment in BuildWindow.
    window->windowClass->windows--;
    // Last, so the handle resolves through all of the steps above. The local pointer keeps the
    // object alive until this function returns.
    Remove(hwnd);
}

// WM_DESTROY to the window, then to each child (and theirs).
void SendDestroy(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    if (!window)
        return;
    // Set before the message, so a handler that calls DestroyWindow on the same window gets TRUE
    // at once instead of starting a second destruction.
    window->destroying = true;
    Send(hwnd, WM_DESTROY, 0, 0);
    // Read after WM_DESTROY, so children the handler has already destroyed are left out, and
    // copied, since the children's handlers can change the list too.
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        SendDestroy(child);
}

} // namespace

bool OnGuiThread()
{
    return qt::IsGuiThread();
}

// The result keeps the Window object alive even after its handle has been removed. A pointer held
// across a message therefore doesn't prove that the window still exists; callers look the handle
// up again to learn that.
WindowPtr LookupWindow(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    Windows& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.byHandle.find(hwnd);
    return found == table.byHandle.end() ? nullptr : found->second;
}

// The variant for API entry points: it sets the last error for a bad handle, where LookupWindow
// fails silently.
WindowPtr WindowOf(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    if (!window)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

// Both the style and a parent are required. Code that asks this may follow window.parent without a
// null check.
bool IsChildWindow(const Window& window)
{
    return (window.style & WS_CHILD) != 0 && window.parent != nullptr;
}

// Climbs parents, not owners, so an owned dialog is its own root. An unknown handle gives null,
// and a parent that can't be found ends the climb at the last window reached.
HWND RootOf(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    while (window && IsChildWindow(*window)) {
        WindowPtr parent = LookupWindow(window->parent);
        if (!parent)
            break;
        window = parent;
    }
    return window ? window->handle : nullptr;
}

// Returns a copy, so callers can loop over it while their handlers create, destroy or reorder
// windows. Some handles in it may be stale by the time they are reached.
std::vector<HWND> TopLevelWindows()
{
    Windows& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.topLevels;
}

void ReorderTopLevel(HWND hwnd, HWND after)
{
    Windows& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    std::vector<HWND>& list = table.topLevels;
    // Children, message-only windows and stale handles aren't in the list, and must not be added
    // to it by a reorder.
    if (std::find(list.begin(), list.end(), hwnd) == list.end())
        return;
    // Erased before the search for the insertion point, since erasing shifts the positions. With
    // A, B, C, moving C after A gives A, C, B.
    std::erase(list, hwnd);
    if (after == HWND_BOTTOM) {
        list.push_back(hwnd);
        return;
    }
    auto at = std::find(list.begin(), list.end(), after);
    // HWND_TOP is null and never in the list, so it ends up here and puts the window in front. So
    // does any other value that isn't a listed window.
    if (at == list.end())
        list.insert(list.begin(), hwnd);
    else
        list.insert(at + 1, hwnd);
}

std::vector<HWND> AllWindows()
{
    std::vector<HWND> result;
    std::function<void(HWND)> add = [&](HWND hwnd) {
        WindowPtr window = LookupWindow(hwnd);
        if (!window)
            return;
        result.push_back(hwnd);
        for (HWND child : window->children)
            add(child);
    };
    // Top-level windows are taken from the bottom of the z-order upwards, and a window comes
    // before its children. The children of one parent keep their own order, topmost first.
    std::vector<HWND> tops = TopLevelWindows();
    std::reverse(tops.begin(), tops.end());
    for (HWND top : tops)
        add(top);
    return result;
}

HWND DesktopWindow()
{
    // The desktop window is made once, on the first call. It goes into byHandle but not into
    // topLevels, so lookups find it while enumerations of top-level windows don't.
    static HWND desktop = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DesktopProc;
        wc.lpszClassName = L"#32769";
        RegisterSystemClass(wc, nullptr);
        auto window = std::make_shared<Window>();
        window->handle = NewHandle();
        window->windowClass = FindClass(L"#32769");
        window->windowClass->windows++;
        window->proc = DesktopProc;
        window->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        window->messageOnly = true;
        window->created = true;
        Windows& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        table.byHandle.emplace(window->handle, window);
        return window->handle;
    }();
    // The desktop follows the screens.
    if (WindowPtr window = LookupWindow(desktop)) {
        // Refreshed on every call, so a change of screen size shows up the next time someone asks
        // for the desktop.
        const RECT bounds = qt::Screens().front().bounds;
        window->windowRect = bounds;
        window->clientRect = RECT{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    }
    return desktop;
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // This reference keeps the Window alive while its procedure runs, even if the procedure
    // destroys it. A window that is gone answers 0, which a caller can't tell from a real 0;
    // SendWhileAlive exists for that.
    WindowPtr window = LookupWindow(hwnd);
    if (!window || window->proc == nullptr)
        return 0;
    WNDPROC proc = window->proc;
    return proc(hwnd, message, wParam, lParam);
}

std::wstring WideText(LPCWSTR text)
{
    // A small integer passed in place of a pointer is a resource id or atom, and reading it as
    // text would crash.
    if (text == nullptr || IS_INTRESOURCE(text))
        return std::wstring();
    return std::wstring(text);
}

namespace {

// The window object of a new window, before its native widget and its
// messages: class, parent or owner, styles, menu and placement. The placed
// position and size go into create. Null (with the last error) when the
// class or the parent is wrong.
WindowPtr BuildWindow(CREATESTRUCTW& create, WindowPtr& parent)
{
    WindowClass* windowClass = FindClass(create.lpszClass);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const DWORD style = static_cast<DWORD>(create.style);
    const bool child = (style & WS_CHILD) != 0;
    const bool messageOnly = create.hwndParent == HWND_MESSAGE;
    // HWND_MESSAGE and the desktop both leave parent empty. A WS_CHILD window given either of them
    // is therefore refused just below, like one with no parent at all.
    if (create.hwndParent != nullptr && !messageOnly && create.hwndParent != DesktopWindow()) {
        parent = WindowOf(create.hwndParent);
        if (!parent)
            return nullptr;
    }
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }

    auto window = std::make_shared<Window>();
    window->handle = NewHandle();
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    // WS_VISIBLE is held back so that handlers see a hidden window during creation.
    // SendCreationMessages reads the bit from create.style and shows the window at the end.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = create.dwExStyle;
    window->instance = create.hInstance;
    window->extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    window->messageOnly = messageOnly;
    // An overlapped window, neither child nor popup, gets a caption even if none was asked for.
    // WS_CAPTION contains WS_DLGFRAME, so it also passes the next test and gains WS_EX_WINDOWEDGE.
    if (!child && !(style & WS_POPUP))
        window->style |= WS_CLIPSIBLINGS | WS_CAPTION;
    if ((window->style & (WS_DLGFRAME | WS_THICKFRAME)) || (create.dwExStyle & WS_EX_DLGMODALFRAME))
        window->exStyle |= WS_EX_WINDOWEDGE;
    if (child) {
        window->parent = parent->handle;
        // For a child the menu argument carries the control id.
        window->id = reinterpret_cast<UINT_PTR>(create.hMenu);
    } else {
        // An owner is raised to its top-level window: a dialog created with a button as its parent
        // is owned by the window the button sits in.
        window->owner = parent ? RootOf(parent->handle) : nullptr;
        window->menu = create.hMenu;
        // The class menu is only a fallback for a window created without one. A numeric menu id
        // takes precedence over a name.
        if (create.hMenu == nullptr && !messageOnly) {
            HINSTANCE module = create.hInstance != nullptr ? create.hInstance : windowClass->instance;
            if (windowClass->menuId != nullptr)
                window->menu = LoadMenuW(module, windowClass->menuId);
            else if (!windowClass->menuName.empty())
                window->menu = LoadMenuW(module, windowClass->menuName.c_str());
        }
    }
    // Resolved in create itself, so the window procedure receives real numbers and not
    // CW_USEDEFAULT in its creation messages.
    DefaultPlacement(child, style, create.x, create.y, create.cx, create.cy);
    create.cx = std::max(0, create.cx);
    create.cy = std::max(0, create.cy);
    window->windowRect = RECT{create.x, create.y, create.x + create.cx, create.y + create.cy};
    // Until WM_NCCALCSIZE has been answered, the client area counts as the whole window.
    window->clientRect = RECT{0, 0, create.cx, create.cy};
    // Counted only after the last point of failure, so a refused creation leaves the class's count
    // unchanged.
    windowClass->windows++;
    return window;
}

// The widgets behind the window: a system class's own widget or a surface
// for an own class, with the border, drops, and for a top-level window its
// title, menu bar and icon.
void CreateNativeWindow(Window& window, Window* parent, const CREATESTRUCTW& create)
{
    const bool child = (window.style & WS_CHILD) != 0;
    const DWORD style = static_cast<DWORD>(create.style);
    qt::NativeWindowOptions options;
    options.topLevel = !child;
    // BuildWindow has refused a child without a parent, so parent can be used here unchecked. An
    // owned window uses its owner's native window as the native parent instead.
    if (child) {
        options.parent = parent->native.get();
    } else if (window.owner != nullptr) {
        WindowPtr owner = LookupWindow(window.owner);
        options.parent = owner ? owner->native.get() : nullptr;
    }
    // Only a popup without the full caption loses its frame. A popup that has just WS_BORDER is
    // frameless here and gets its line from BorderKind.
    options.frameless = !child && (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
    options.tool = (create.dwExStyle & WS_EX_TOOLWINDOW) != 0;
    options.topmost = (create.dwExStyle & WS_EX_TOPMOST) != 0;
    if (window.windowClass->factory != nullptr)
        options.systemWidget = window.windowClass->factory(window.handle, create);
    window.native = qt::NativeWindow::Create(&window, options);
    // A system widget paints itself; other windows need a surface to draw on.
    if (options.systemWidget == nullptr)
        window.surface = std::make_shared<gdi::Surface>();
    window.native->SetBorder(BorderKind(window.style, window.exStyle, child));
    window.native->SetAcceptDrops((create.dwExStyle & WS_EX_ACCEPTFILES) != 0);
    // A control made disabled (a template's WS_DISABLED) must look it, as
    // one disabled later with EnableWindow does.
    if (child && (window.style & WS_DISABLED))
        window.native->SetEnabled(false);
    if (!child) {
        window.native->SetTitle(WideText(create.lpszName));
        if (window.menu != nullptr)
            RefreshMenuBar(window);
        if (window.windowClass->icon != nullptr) {
            if (auto icon = gdi::FindIcon(window.windowClass->icon))
                window.native->SetIcon(&icon->picture);
        }
    }
}

// Sends one creation message; false when the window procedure destroyed the
// window meanwhile, which ends the creation.
bool SendWhileAlive(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer = nullptr)
{
    // The callers hold a reference to a Window throughout, so that object remains valid after
    // false is returned. Only its handle is dead, and the creation must stop without touching it
    // further.
    const LRESULT result = Send(hwnd, message, wParam, lParam);
    if (answer != nullptr)
        *answer = result;
    return LookupWindow(hwnd) != nullptr;
}

// A sized top-level window of its own honours the minimum and maximum track
// sizes (WM_GETMINMAXINFO). False when the window was destroyed meanwhile.
bool ApplyTrackSizes(Window& window, CREATESTRUCTW& create)
{
    const DWORD style = static_cast<DWORD>(create.style);
    // Message-only windows leave here, which is why native can be used below without a check.
    if ((style & WS_CHILD) || window.messageOnly)
        return true;
    const MINMAXINFO limits = QueryMinMax(window.handle);
    if (!LookupWindow(window.handle))
        return false;
    if ((style & WS_THICKFRAME) || !(style & WS_POPUP)) {
        const POINT least = limits.ptMinTrackSize;
        const POINT most = limits.ptMaxTrackSize;
        // std::clamp needs its lower bound not to exceed the upper one, and the limits come from a
        // handler. With a minimum of 120 and a maximum of 100 the range becomes 120 to 120, so the
        // minimum wins.
        create.cx = std::clamp<int>(create.cx, least.x, std::max(least.x, most.x));
        create.cy = std::clamp<int>(create.cy, least.y, std::max(least.y, most.y));
        window.windowRect.right = window.windowRect.left + create.cx;
        window.windowRect.bottom = window.windowRect.top + create.cy;
        window.native->SetMinimumSize(least.x, least.y);
    }
    return true;
}

// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, the parent's
// notification and the first show, in Windows' order. False when a handler
// refused the creation or destroyed the window on the way.
bool SendCreationMessages(Window& window, CREATESTRUCTW& create)
{
    const HWND hwnd = window.handle;
    const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    LRESULT answer = 0;
    if (!SendWhileAlive(hwnd, WM_NCCREATE, 0, createParam, &answer))
        return false;
    // A zero answer refuses the window before it counts as created, so it gets WM_NCDESTROY from
    // Free but no WM_DESTROY. The flag keeps that last handler from starting DestroyWindow.
    if (answer == 0) {
        window.destroying = true;
        Free(hwnd);
        return false;
    }

    RECT client = window.windowRect;
    if (!SendWhileAlive(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client)))
        return false;
    // The handler shrinks a rectangle in the window's own coordinates space; clientRect is stored
    // relative to the window's corner. A window at 100,50 to 500,350 answered with 108,80 to
    // 492,342 gives 8,30 to 392,292.
    window.clientRect = RECT{client.left - window.windowRect.left, client.top - window.windowRect.top,
                             client.right - window.windowRect.left, client.bottom - window.windowRect.top};
    ApplyGeometry(window);

    if (!SendWhileAlive(hwnd, WM_CREATE, 0, createParam, &answer))
        return false;
    // Unlike a refused WM_NCCREATE, this goes through DestroyWindow, so a window that has seen
    // WM_CREATE also gets WM_DESTROY and can release what it set up.
    if (answer == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    window.created = true;

    const RECT cr = window.clientRect;
    if (!SendWhileAlive(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cr.right - cr.left, cr.bottom - cr.top)))
        return false;
    // WM_MOVE reports the corner of the client area, not of the window: 108,80 in the example
    // above.
    const POINT origin{window.windowRect.left + cr.left, window.windowRect.top + cr.top};
    if (!SendWhileAlive(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y)))
        return false;

    SendParentNotify(window, WM_CREATE);
    // The notified parents run their own handlers and may have destroyed the new window.
    if (!LookupWindow(hwnd))
        return false;

    const DWORD style = static_cast<DWORD>(create.style);
    if (style & WS_VISIBLE) {
        int show = SW_SHOW;
        // WS_MAXIMIZE wins if both state bits are set.
        if (style & WS_MAXIMIZE)
            show = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            show = SW_SHOWMINIMIZED;
        ShowWindow(hwnd, show);
    }
    return LookupWindow(hwnd) != nullptr;
}

} // namespace

} // namespace platform::user

using namespace platform::user;

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    if (!OnGuiThread()) {
        // Windows live on the thread that runs the Qt application.
        ReportUnsupported("CreateWindowExW off the GUI thread", 0);
        SetLastError(qt::HasApplication() ? ERROR_WINDOW_OF_OTHER_THREAD : ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // The structure lists its fields almost in reverse of the arguments, with height before width
    // and Y before X.
    CREATESTRUCTW create{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X,
                         static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
    WindowPtr parent;
    WindowPtr window = BuildWindow(create, parent);
    if (!window)
        return nullptr;
    const HWND hwnd = window->handle;
    // Must come before any message, because Send finds the procedure through the handle table.
    Insert(window);
    if (parent)
        parent->children.insert(parent->children.begin(), hwnd);
    if (!window->messageOnly)
        CreateNativeWindow(*window, parent.get(), create);

    // Whichever step failed, the window has already been destroyed and freed, so there is nothing
    // left to undo here.
    if (!ApplyTrackSizes(*window, create) || !SendCreationMessages(*window, create))
        return nullptr;
    return hwnd;
}

BOOL DestroyWindow(HWND hWnd)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || hWnd == DesktopWindow())
        return FALSE;
    if (!OnGuiThread()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A call from within this window's own WM_DESTROY or WM_NCDESTROY ends here; the outer call
    // finishes the work.
    if (window->destroying)
        return TRUE;

    SendParentNotify(*window, WM_DESTROY);
    // Every step up to SendDestroy can run handlers that destroy this window themselves. Hence the
    // same test after each: if the handle is gone or its destruction has begun, the job is done
    // and must not be repeated.
    if (!LookupWindow(hWnd) || window->destroying)
        return TRUE;

    // Owned windows go first.
    for (HWND top : TopLevelWindows()) {
        WindowPtr owned = LookupWindow(top);
        if (owned && owned->owner == hWnd)
            DestroyWindow(top);
    }
    if (!LookupWindow(hWnd) || window->destroying)
        return TRUE;

    if (window->style & WS_VISIBLE) {
        PositionWindow(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE, false);
        if (!LookupWindow(hWnd) || window->destroying)
            return TRUE;
    }
    // Done while the window still exists, so activation can pass on before WM_DESTROY.
    if (!IsChildWindow(*window))
        ActivateSuccessor(hWnd);
    // Free does this again, to catch focus or capture taken during the WM_DESTROY handlers.
    ForgetFocusAndCapture(hWnd);
    if (!LookupWindow(hWnd) || window->destroying)
        return TRUE;

    // The whole tree hears WM_DESTROY before any of it is freed, so a parent's handler can still
    // read its controls.
    SendDestroy(hWnd);
    Free(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return LookupWindow(hWnd) != nullptr;
}

// True at any depth, but a window is not its own child, and owned windows don't count.
BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    WindowPtr window = LookupWindow(hWnd);
    while (window && IsChildWindow(*window)) {
        if (window->parent == hWndParent)
            return TRUE;
        window = LookupWindow(window->parent);
    }
    return FALSE;
}

HWND GetParent(HWND hWnd)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return nullptr;
    if (IsChildWindow(*window))
        return window->parent;
    // The owner is reported for popups only; an overlapped window with an owner answers null.
    if (window->style & WS_POPUP)
        return window->owner;
    return nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    WindowPtr window = WindowOf(hWndChild);
    if (!window || hWndChild == DesktopWindow())
        return nullptr;
    if (hWndNewParent == DesktopWindow())
        hWndNewParent = nullptr;
    WindowPtr newParent;
    if (hWndNewParent != nullptr) {
        newParent = WindowOf(hWndNewParent);
        // A window can't move under itself or one of its descendants. That would close a loop of
        // parents, and climbs such as RootOf would never end.
        if (!newParent || hWndNewParent == hWndChild || IsChild(hWndChild, hWndNewParent))
            return nullptr;
    }
    // Taken before the links change. The desktop stands for having no parent, so success is never
    // reported as null.
    const HWND old = IsChildWindow(*window) ? window->parent : DesktopWindow();
    if (window->parent != nullptr) {
        if (WindowPtr former = LookupWindow(window->parent))
            std::erase(former->children, hWndChild);
    } else {
        Windows& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        std::erase(table.topLevels, hWndChild);
    }
    window->parent = hWndNewParent;
    if (newParent) {
        newParent->children.insert(newParent->children.begin(), hWndChild);
        // The style follows the parent, because IsChildWindow needs both to agree.
        window->style |= WS_CHILD;
        window->style &= ~WS_POPUP;
    } else {
        window->style &= ~WS_CHILD;
        Windows& table = Table();
        // The guard ends with this block. The calls after it may look up windows, and the mutex
        // can't be locked twice by one thread.
        std::lock_guard<std::mutex> guard(table.lock);
        table.topLevels.insert(table.topLevels.begin(), hWndChild);
    }
    if (window->native)
        window->native->SetParent(newParent ? newParent->native.get() : nullptr);
    ApplyGeometry(*window);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags)
{
    WindowPtr window = WindowOf(hwnd);
    if (!window || hwnd == DesktopWindow())
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        // An owner is never returned here, unlike in GetParent.
        return IsChildWindow(*window) ? window->parent : DesktopWindow();
    case GA_ROOT:
        return RootOf(hwnd);
    case GA_ROOTOWNER: {
        HWND root = RootOf(hwnd);
        // From the root on, only owners are followed: a message box owned by a dialog owned by the
        // main window gives the main window.
        for (WindowPtr w = LookupWindow(root); w && w->owner != nullptr; w = LookupWindow(w->owner))
            root = w->owner;
        return root;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return nullptr;
    if (uCmd == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    if (uCmd == GW_OWNER)
        return IsChildWindow(*window) ? nullptr : window->owner;
    if (uCmd == GW_ENABLEDPOPUP)
        return nullptr;
    std::vector<HWND> siblings;
    if (IsChildWindow(*window)) {
        if (WindowPtr parent = LookupWindow(window->parent))
            siblings = parent->children;
    } else {
        siblings = TopLevelWindows();
    }
    // Not found for the desktop or a message-only window, which aren't in the top-level list. They
    // have no next or previous window, but first and last still answer from that list.
    auto at = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT:
        return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
    case GW_HWNDPREV:
        return (at == siblings.end() || at == siblings.begin()) ? nullptr : *(at - 1);
    default:
        ReportUnsupported("GetWindow command", uCmd);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd)
{
    // Top-level windows aren't kept as children of the desktop window, so its own child list can't
    // answer this.
    if (hWnd == nullptr || hWnd == DesktopWindow()) {
        std::vector<HWND> tops = TopLevelWindows();
        return tops.empty() ? nullptr : tops.front();
    }
    return GetWindow(hWnd, GW_CHILD);
}

HWND GetDesktopWindow()
{
    return DesktopWindow();
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    WindowPtr window = WindowOf(hDlg);
    if (!window)
        return nullptr;
    for (HWND child : window->children) {
        WindowPtr item = LookupWindow(child);
        // Only direct children are searched, topmost first, so with duplicate ids the one in front
        // wins. The cast makes an id of -1, stored as a full-width unsigned value, match again.
        if (item && static_cast<int>(item->id) == nIDDlgItem)
            return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WindowPtr window = WindowOf(hWnd);
    // A top-level window has no id and answers 0, the same as a child whose id is 0.
    if (!window || !IsChildWindow(*window))
        return 0;
    return static_cast<int>(window->id);
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (lpEnumFunc == nullptr)
        return FALSE;
    // The handles are gathered before the first callback, so callbacks may create or destroy
    // windows freely. New ones aren't visited, and destroyed ones are skipped by the lookup in the
    // last loop.
    std::vector<HWND> all;
    if (hWndParent == nullptr || hWndParent == DesktopWindow()) {
        // Just the top-level windows, without their descendants.
        all = TopLevelWindows();
    } else {
        std::function<void(HWND)> add = [&](HWND hwnd) {
            WindowPtr window = LookupWindow(hwnd);
            if (!window)
                return;
            for (HWND child : window->children) {
                // Each child is followed by its own descendants: with A holding A1, and B beside
                // it, the order is A, A1, B.
                all.push_back(child);
                add(child);
            }
        };
        add(hWndParent);
    }
    for (HWND hwnd : all) {
        if (LookupWindow(hwnd) && !lpEnumFunc(hwnd, lParam))
            return FALSE;
    }
    return TRUE;
}

HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName)
{
    WindowClass* wanted = lpClassName != nullptr ? FindClass(lpClassName) : nullptr;
    // A class name that isn't registered can't match, and must not be mistaken for a null name,
    // which accepts every class.
    if (lpClassName != nullptr && wanted == nullptr)
        return nullptr;
    for (HWND top : TopLevelWindows()) {
        WindowPtr window = LookupWindow(top);
        if (!window || (wanted != nullptr && window->windowClass != wanted))
            continue;
        // The title must match exactly, including case. The first match from the top of the
        // z-order is returned.
        if (lpWindowName != nullptr && window->text != lpWindowName)
            continue;
        return top;
    }
    return nullptr;
}

HWND WindowFromPoint(POINT Point)
{
    return WindowAt(Point);
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point)
{
    WindowPtr window = WindowOf(hWndParent);
    if (!window)
        return nullptr;
    const RECT& c = window->clientRect;
    // The point is relative to the parent's client area, whose right and bottom edges lie outside:
    // in a width of 200, x may be 0 to 199.
    if (Point.x < 0 || Point.y < 0 || Point.x >= c.right - c.left || Point.y >= c.bottom - c.top)
        return nullptr;
    // Topmost first, so the front one of two overlapping children wins. Visibility isn't tested,
    // so a hidden child can be the answer; if no child contains the point, the parent itself is.
    for (HWND child : window->children) {
        WindowPtr item = LookupWindow(child);
        if (item && Point.x >= item->windowRect.left && Point.x < item->windowRect.right &&
            Point.y >= item->windowRect.top && Point.y < item->windowRect.bottom)
            return child;
    }
    return hWndParent;
}

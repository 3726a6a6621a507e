// Painting: each own-class window draws into a surface of its client size.
// Invalid areas accumulate (as one bounding rectangle) until GetMessageW
// finds no other message and hands out WM_PAINT, as Windows does; BeginPaint
// erases with WM_ERASEBKGND and clips to the invalid area; EndPaint and
// ReleaseDC show what was drawn. Contexts from GetDC draw on the same
// surface, so drawing outside WM_PAINT shows too.
#include "platform/user/user_private.h"

#include "win32/kernel.h"

#include <algorithm>

namespace platform::user {

namespace {

// Inverted rectangles count as empty too: {10, 0, 10, 5} has no width and {10, 0, 4, 5} a negative
// one, and both answer true.
bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Moves the stored client rectangle to the origin, since drawing and invalid areas use client
// coordinates: {10, 30, 210, 130} becomes {0, 0, 200, 100}.
RECT ClientArea(const Window& window)
{
    return RECT{0, 0, window.clientRect.right - window.clientRect.left, window.clientRect.bottom - window.clientRect.top};
}

// Takes a handle, not a Window, because the window may have been destroyed while its context was
// in use; then nothing is shown.
void ShowDrawn(HWND hwnd, const RECT& dirty)
{
    if (Empty(dirty))
        return;
    WindowPtr window = LookupWindow(hwnd);
    if (window && window->native)
        window->native->Update(&dirty);
}

// Contexts for windows without a surface (system controls, message-only
// windows) and for the screen draw where nobody sees.
std::shared_ptr<gdi::Surface> Scratch()
{
    // The holder is allocated once and never deleted, so contexts that share this surface stay
    // valid even during static destruction.
    static auto* scratch = new std::shared_ptr<gdi::Surface>([] {
        auto surface = std::make_shared<gdi::Surface>();
        surface->Resize(1, 1, RGB(255, 255, 255));
        return surface;
    }());
    return *scratch;
}

// One rectangle cannot have a piece cut out of it, so the invalid area goes only when area covers
// it entirely. With update {0, 0, 100, 100}, validating {0, 0, 100, 50} changes nothing, while
// {-5, -5, 200, 200} clears both the area and the pending erase.
void Validate(Window& window, const RECT* area)
{
    if (area == nullptr) {
        window.update = RECT{0, 0, 0, 0};
        window.eraseNeeded = false;
        return;
    }
    RECT covered{};
    IntersectRect(&covered, area, &window.update);
    if (EqualRect(&covered, &window.update)) {
        window.update = RECT{0, 0, 0, 0};
        window.eraseNeeded = false;
    }
}

// Paints a window before its children by sending WM_PAINT straight to the procedure, past the
// queue. A window that is skipped here still has its children visited.
void UpdateTree(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    if (!window)
        return;
    if (window->surface && !Empty(window->update) && window->redraw && IsVisibleChain(hwnd))
        Send(hwnd, WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window, in which case its children are not visited.
    if (!LookupWindow(hwnd))
        return;
    // A copy, because paint handlers may create or destroy children and so change the list during
    // the loop. A child destroyed meanwhile fails the lookup in its own call.
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        UpdateTree(child);
}

} // namespace

// White is the answer when the window has no class or the class has no background brush.
COLORREF ClassBackground(const Window& window)
{
    COLORREF color = RGB(255, 255, 255);
    if (window.windowClass != nullptr && window.windowClass->background != nullptr)
        gdi::SolidColorOf(window.windowClass->background, color);
    return color;
}

void ResizeSurface(Window& window)
{
    if (!window.surface)
        return;
    // A window nobody can see holds no pixels (a hidden tab would keep
    // megabytes): they go when it or a window it is in hides, and come back,
    // all to be painted, when it shows.
    if (!IsVisibleChain(window.handle)) {
        // The pixels are already gone; returning here avoids dropping and invalidating again on
        // each further call.
        if (window.surface->width == 0 && window.surface->height == 0)
            return;
        window.surface->Resize(0, 0, ClassBackground(window));
        // Every Resize of a window's surface is followed by ShowPixels, so that the native side
        // does not keep a view of the former pixels.
        if (window.native)
            window.native->ShowPixels(window.surface->View());
        // The area stays pending while the window is hidden, because WindowNeedingPaint passes
        // over it until it is visible again.
        InvalidateClient(window, nullptr, true);
        return;
    }
    const RECT client = ClientArea(window);
    window.surface->Resize(client.right, client.bottom, ClassBackground(window));
    if (window.native)
        window.native->ShowPixels(window.surface->View());
}

// Drawing on a window that holds no pixels (hidden, so dropped) makes them
// again: what is drawn can still be read back.
void GiveSurfacePixels(Window& window)
{
    const RECT client = ClientArea(window);
    // Unlike ResizeSurface this does not ask whether the window is visible. A surface of the right
    // size is left alone, so what was drawn there survives.
    if (!window.surface || (window.surface->width == client.right && window.surface->height == client.bottom))
        return;
    window.surface->Resize(client.right, client.bottom, ClassBackground(window));
    if (window.native)
        window.native->ShowPixels(window.surface->View());
}

size_t SurfaceBytes(HWND hwnd)
{
    WindowPtr window = LookupWindow(hwnd);
    if (!window || !window->surface)
        return 0;
    // Capacity rather than size: memory the vector still holds after shrinking is counted as well.
    return window->surface->pixels.capacity() * sizeof(uint32_t);
}

// Walks down the whole tree of child windows, since hiding or showing a parent changes whether
// everything below it can be seen.
void ResizeSurfacesWithin(Window& window, bool shown)
{
    for (HWND child : window.children) {
        WindowPtr item = LookupWindow(child);
        if (!item || !IsChildWindow(*item))
            continue;
        ResizeSurface(*item);
        // On showing, a visible child is invalidated even if its surface already had the right
        // size and ResizeSurface kept it.
        if (shown && item->surface && IsVisibleChain(child))
            InvalidateClient(*item, nullptr, true);
        ResizeSurfacesWithin(*item, shown);
    }
}

void InvalidateClient(Window& window, const RECT* area, bool erase)
{
    // Without a surface there is no update area to keep; the request goes directly to the native
    // widget, if there is one.
    if (!window.surface) {
        if (window.native)
            window.native->Update(area);
        return;
    }
    const RECT client = ClientArea(window);
    RECT part = client;
    // An area wholly outside the client changes nothing, not even the erase flag.
    if (area != nullptr && !IntersectRect(&part, area, &client))
        return;
    if (Empty(part))
        return;
    // The union can cover more than was asked for: {0, 0, 10, 10} and {90, 90, 100, 100} give {0,
    // 0, 100, 100}.
    if (Empty(window.update))
        window.update = part;
    else
        UnionRect(&window.update, &window.update, &part);
    // Once asked for, an erase stays due even if later calls pass false; painting, validating or
    // GetUpdateRect resets it.
    window.eraseNeeded = window.eraseNeeded || erase;
}

// Only looks and clears nothing, so the same window is found again until BeginPaint or a
// validation empties its update area.
HWND WindowNeedingPaint(HWND filter)
{
    for (HWND hwnd : AllWindows()) {
        WindowPtr window = LookupWindow(hwnd);
        if (!window || !window->surface || Empty(window->update) || !window->redraw)
            continue;
        // The 0, 0 range lets every message through, so only the window filter counts here; Take
        // checks the WM_PAINT range itself.
        if (!IsVisibleChain(hwnd) || !FilterMatches(filter, 0, 0, hwnd, WM_PAINT))
            continue;
        return hwnd;
    }
    return nullptr;
}

} // namespace platform::user

using namespace platform::user;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || lpPaint == nullptr)
        return nullptr;
    // DispatchMessageW compares this count before and after the procedure runs, and validates the
    // window if no paint was begun.
    window->paints++;
    RECT paint{};
    const RECT client = ClientArea(*window);
    // The client may have shrunk since the area was invalidated, so it is clipped again to the
    // present size.
    if (!IntersectRect(&paint, &window->update, &client))
        paint = RECT{0, 0, 0, 0};
    const bool erase = window->eraseNeeded;
    // Cleared before WM_ERASEBKGND goes out, so anything the handler invalidates is kept for a
    // later WM_PAINT.
    window->update = RECT{0, 0, 0, 0};
    window->eraseNeeded = false;
    GiveSurfacePixels(*window);
    HDC hdc = gdi::CreateSurfaceDC(window->surface ? window->surface : Scratch(), hWnd, &paint);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = paint;
    // A zero answer means the handler did not erase, and fErase then tells the caller to do it.
    if (erase)
        lpPaint->fErase = Send(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (lpPaint == nullptr)
        return FALSE;
    ShowDrawn(hWnd, gdi::ReleaseSurfaceDC(lpPaint->hdc));
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    // Screen contexts carry no window, so WindowFromDC gives null for them.
    if (hWnd == nullptr || hWnd == DesktopWindow())
        return gdi::CreateSurfaceDC(Scratch(), nullptr, nullptr);
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return nullptr;
    if (!window->surface)
        return gdi::CreateSurfaceDC(Scratch(), hWnd, nullptr);
    GiveSurfacePixels(*window);
    const RECT client = ClientArea(*window);
    // Clipped to the whole client, not to the invalid area as in BeginPaint, and the update area
    // is left as it is.
    return gdi::CreateSurfaceDC(window->surface, hWnd, &client);
}

HDC GetWindowDC(HWND hWnd)
{
    // The non-client area is Qt's to draw; this context covers the client.
    ReportUnsupported("GetWindowDC (gives the client area)", 0);
    return GetDC(hWnd);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    const HWND owner = gdi::SurfaceDCWindow(hDC);
    // A context that belongs to another window is refused and stays unreleased.
    if (owner != hWnd && !(hWnd == nullptr && owner == nullptr))
        return 0;
    ShowDrawn(owner, gdi::ReleaseSurfaceDC(hDC));
    return 1;
}

HWND WindowFromDC(HDC hDC)
{
    return gdi::SurfaceDCWindow(hDC);
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    if (hWnd == nullptr) {
        for (HWND hwnd : AllWindows()) {
            if (WindowPtr window = LookupWindow(hwnd))
                InvalidateClient(*window, nullptr, bErase != FALSE);
        }
        return TRUE;
    }
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return FALSE;
    InvalidateClient(*window, lpRect, bErase != FALSE);
    return TRUE;
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    RECT box{};
    // The region is reduced to its bounding box, so an L-shaped one also invalidates its empty
    // corner. A null region means the whole client.
    if (hRgn != nullptr && GetRgnBox(hRgn, &box) == ERROR)
        return FALSE;
    return InvalidateRect(hWnd, hRgn != nullptr ? &box : nullptr, bErase);
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect)
{
    if (hWnd == nullptr) {
        for (HWND hwnd : AllWindows()) {
            if (WindowPtr window = LookupWindow(hwnd))
                Validate(*window, nullptr);
        }
        return TRUE;
    }
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return FALSE;
    Validate(*window, lpRect);
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return FALSE;
    // Copied first, because the erase handler below may change the window's area; the result
    // describes the state on entry.
    const RECT update = window->update;
    if (lpRect != nullptr)
        *lpRect = update;
    if (bErase && window->eraseNeeded && !Empty(update) && window->surface) {
        // Reset before sending, so the next BeginPaint does not erase a second time. The update
        // area itself stays invalid.
        window->eraseNeeded = false;
        GiveSurfacePixels(*window);
        HDC hdc = gdi::CreateSurfaceDC(window->surface, hWnd, &update);
        Send(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        ShowDrawn(hWnd, gdi::ReleaseSurfaceDC(hdc));
    }
    return !Empty(update);
}

BOOL UpdateWindow(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return FALSE;
    UpdateTree(hWnd);
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    std::vector<HWND> targets;
    if (hWnd == nullptr || hWnd == DesktopWindow()) {
        targets = AllWindows();
    } else {
        if (!IsWindow(hWnd))
            return FALSE;
        targets.push_back(hWnd);
        if (flags & RDW_ALLCHILDREN) {
            // A std::function so that the lambda can call itself; it lists each parent ahead of
            // its descendants.
            std::function<void(HWND)> add = [&](HWND parent) {
                if (WindowPtr window = LookupWindow(parent)) {
                    for (HWND child : window->children) {
                        targets.push_back(child);
                        add(child);
                    }
                }
            };
            add(hWnd);
        }
    }
    RECT box{};
    const RECT* area = lprcUpdate;
    // A usable region takes precedence over the rectangle, again as its bounding box.
    if (hrgnUpdate != nullptr && GetRgnBox(hrgnUpdate, &box) != ERROR)
        area = &box;
    for (HWND hwnd : targets) {
        WindowPtr window = LookupWindow(hwnd);
        if (!window)
            continue;
        // The area is in the first window's client coordinates.
        const RECT* own = hwnd == hWnd ? area : nullptr;
        if (flags & RDW_INVALIDATE)
            InvalidateClient(*window, own, (flags & RDW_ERASE) != 0);
        if (flags & RDW_VALIDATE)
            Validate(*window, own);
    }
    // RDW_ERASENOW alone also sends the full WM_PAINT. Painting waits until all targets are
    // marked, and a window reached twice is painted again only if it is still invalid.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        for (HWND hwnd : targets)
            UpdateTree(hwnd);
    }
    return TRUE;
}

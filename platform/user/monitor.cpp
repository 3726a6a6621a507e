// Monitors: one per Qt screen, the primary one first; handles are their
// positions in that list, plus one.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

#include <climits>

namespace platform::user {

namespace {

// Adding one keeps handle zero free to mean no monitor: screen 0 becomes handle 1, and
// GetMonitorInfoW subtracts the one again.
HMONITOR HandleOf(size_t index)
{
    return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(index + 1));
}

// Squared distance in pixels, enough for comparing and zero inside the rectangle. The right and
// bottom edges lie outside it, hence the added one: with right at 1920, x = 1920 is 1 away and x =
// 1919 is 0.
long long Distance(const RECT& rect, POINT pt)
{
    const long long dx = pt.x < rect.left ? rect.left - pt.x : pt.x >= rect.right ? pt.x - rect.right + 1 : 0;
    const long long dy = pt.y < rect.top ? rect.top - pt.y : pt.y >= rect.bottom ? pt.y - rect.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

HMONITOR Fallback(POINT near, DWORD flags)
{
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return HandleOf(0);
    // MONITOR_DEFAULTTONULL ends here, and so does any unknown flag.
    if (flags != MONITOR_DEFAULTTONEAREST)
        return nullptr;
    const std::vector<qt::Screen> screens = qt::Screens();
    size_t best = 0;
    long long bestDistance = LLONG_MAX;
    for (size_t i = 0; i < screens.size(); ++i) {
        const long long d = Distance(screens[i].bounds, near);
        // A tie keeps the earlier screen, so the primary one wins over the others.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return HandleOf(best);
}

} // namespace

} // namespace platform::user

using namespace platform::user;

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags)
{
    const std::vector<qt::Screen> screens = qt::Screens();
    for (size_t i = 0; i < screens.size(); ++i) {
        if (PtInRect(&screens[i].bounds, pt))
            return HandleOf(i);
    }
    return Fallback(pt, dwFlags);
}

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags)
{
    if (lprc == nullptr)
        return nullptr;
    const std::vector<qt::Screen> screens = qt::Screens();
    long long bestArea = 0;
    HMONITOR best = nullptr;
    for (size_t i = 0; i < screens.size(); ++i) {
        RECT overlap{};
        if (IntersectRect(&overlap, lprc, &screens[i].bounds)) {
            // Widened before multiplying, so the product is computed in 64 bits.
            const long long area =
                static_cast<long long>(overlap.right - overlap.left) * (overlap.bottom - overlap.top);
            if (area > bestArea) {
                bestArea = area;
                best = HandleOf(i);
            }
        }
    }
    if (best != nullptr)
        return best;
    // Reached when no screen shares a pixel with the rectangle, as with an empty one; its centre
    // then stands for it.
    return Fallback(POINT{(lprc->left + lprc->right) / 2, (lprc->top + lprc->bottom) / 2}, dwFlags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags)
{
    RECT rect{};
    if (hwnd == nullptr || !GetWindowRect(hwnd, &rect))
        return dwFlags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
    // An empty rectangle intersects nothing, so a window without size is looked up as the single
    // pixel at its top left corner.
    if (IsRectEmpty(&rect)) {
        rect.right = rect.left + 1;
        rect.bottom = rect.top + 1;
    }
    return MonitorFromRect(&rect, dwFlags);
}

BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO lpmi)
{
    if (lpmi == nullptr || lpmi->cbSize < sizeof(MONITORINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<qt::Screen> screens = qt::Screens();
    const uintptr_t index = reinterpret_cast<uintptr_t>(hMonitor);
    // Handles count from one, so with two screens 1 and 2 are valid. The list is fetched anew
    // here, so a handle kept from before a screen went away can fail.
    if (index == 0 || index > screens.size()) {
        SetLastError(ERROR_INVALID_MONITOR_HANDLE);
        return FALSE;
    }
    const qt::Screen& screen = screens[index - 1];
    lpmi->rcMonitor = screen.bounds;
    lpmi->rcWork = screen.workArea;
    lpmi->dwFlags = screen.primary ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

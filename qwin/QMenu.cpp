/*
 * Shows a popup menu, waits for the choice and returns it; the menu is destroyed with the object.
 */
#include "qwin/QMenu.h"

#include <algorithm>

namespace quarn::qwin {

QMenu::~QMenu()
{
    if (menu != nullptr && DestroyMenu(menu))
        menu = nullptr;
}

int QMenu::TrackPopup(int x, int y, HWND owner)
{
    const POINT at{x, y};
    // Off every monitor only x is clamped: with a work area from 0 to 1920, x 2000 becomes 1920.
    if (MonitorFromPoint(at, MONITOR_DEFAULTTONULL) == nullptr) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info))
            x = std::clamp<int>(x, info.rcWork.left, std::max(info.rcWork.left, info.rcWork.right));
    }
    return TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
}

}  // namespace quarn::qwin

// Owns a popup menu for one showing: the users build it with
// CreatePopupMenu and AppendMenuW, store it here and track it.
#pragma once

#include <win32.h>

namespace quarn::qwin {

class QMenu {
public:
    QMenu() = default;
    QMenu(const QMenu&) = delete;
    QMenu& operator=(const QMenu&) = delete;
    virtual ~QMenu();

    // Shows the menu at the desktop point, owned by the window, and answers
    // the command chosen (0 when dismissed); no WM_COMMAND is sent. A point
    // on no monitor has its x brought into the nearest monitor's work area.
    int TrackPopup(int x, int y, HWND owner);

    HMENU menu = nullptr;
};

}  // namespace quarn::qwin

// One tab of the tab container: its titles, its place in the strip and the
// page it shows, which it owns.
#pragma once

#include <win32.h>

#include "core/QString.h"

namespace quarn::qwin {

class QPanel;

class QTab {
public:
    QTab() = default;
    QTab(const QTab&) = delete;
    QTab& operator=(const QTab&) = delete;
    // Deletes the page unless it was taken out first.
    virtual ~QTab();

    // The page's child-window id; -1 makes the whole container the tab's
    // tooltip tool.
    int id = 0;
    quarn::core::QString title;
    // The tooltip's text.
    quarn::core::QString longTitle;
    QPanel* page = nullptr;
    // In the container's client coordinates.
    RECT rect = {};
};

}  // namespace quarn::qwin

// Where the main window's panes go for a client area: the toolbar across
// the top, the explorer on the left, the document tabs in the middle, the
// Output panel below them and the status bar along the bottom, with 3- and
// 5-pixel gaps between them.
#pragma once

#include <win32.h>

namespace vantrel {

struct PaneLayout {
    RECT toolbar;
    RECT tabs;
    RECT explorer;
    RECT output;
    RECT statusBar;
};

// Lower limits of the two splitters while they are dragged.
constexpr int kMinExplorerWidth = 5;
constexpr int kMinOutputTop = 41;

// explorerWidth and outputTop are the settings' values; unset ones (0 or
// less) take their defaults and values past the window are cut, both
// written back.
PaneLayout ComputeLayout(int width, int height, int& explorerWidth, int& outputTop, bool explorerVisible,
                         bool outputVisible);

// The splitters' positions for a drag to x or y, within their limits.
int DraggedExplorerWidth(int x, int clientWidth);
int DraggedOutputTop(int y, int clientHeight);

}  // namespace vantrel

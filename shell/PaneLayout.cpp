#include "shell/PaneLayout.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr int kDefaultExplorerWidth = 120;
// The default Output panel height, counted from the bottom.
constexpr int kDefaultOutputSpace = 147;
constexpr int kToolbarHeight = 36;
constexpr int kPanesTop = 39;
constexpr int kGap = 3;
constexpr int kSplitter = 5;
constexpr int kStatusBarHeight = 22;
// The panes end this far above the bottom (the status bar and a gap).
constexpr int kPanesBottomSpace = 25;
// Keep the Output panel's caption in sight.
constexpr int kMaxOutputTopSpace = 27;

}  // namespace

PaneLayout ComputeLayout(int w, int h, int& explorerWidth, int& outputTop, bool explorerVisible, bool outputVisible)
{
    if (explorerWidth <= 0)
        explorerWidth = kDefaultExplorerWidth;
    if (outputTop <= 0)
        outputTop = h - kDefaultOutputSpace;
    if (explorerWidth > w - kSplitter)
        explorerWidth = w - kSplitter;
    if (outputTop > h - kMaxOutputTopSpace)
        outputTop = h - kMaxOutputTopSpace;

    const int left = explorerVisible ? explorerWidth + kSplitter : kGap;
    const int bottom = outputVisible ? outputTop : h - kPanesBottomSpace;
    PaneLayout layout;
    layout.toolbar = RECT{0, 0, w, kToolbarHeight};
    layout.tabs = RECT{left, kPanesTop, w - kGap, bottom};
    layout.explorer = RECT{kGap, kPanesTop, explorerWidth, h - kPanesBottomSpace};
    layout.output = RECT{left, bottom + kSplitter, w - kGap, h - kPanesBottomSpace};
    layout.statusBar = RECT{0, h - kStatusBarHeight, w, h};
    return layout;
}

int DraggedExplorerWidth(int x, int clientWidth)
{
    return std::min(std::max(x, kMinExplorerWidth), clientWidth - kSplitter);
}

int DraggedOutputTop(int y, int clientHeight)
{
    return std::min(std::max(y, kMinOutputTop), clientHeight - kMaxOutputTopSpace);
}

}  // namespace vantrel

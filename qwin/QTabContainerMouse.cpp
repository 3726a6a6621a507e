// The mouse on the strip: selecting, close boxes that close on release over
// the box that was pressed, double-click closing (a double click on a close
// box closes one tab), hover, and dragging a tab to a new place.
#include "qwin/QTabContainer.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace quarn::qwin {

namespace {

// Moves of this many pixels or fewer do not drag.
constexpr int kDragThreshold = 2;
// The part of a tab at each end, in tenths, where a pointer that has left
// the tab behind no longer pulls it.
constexpr double kDragEdge = 0.1;

}  // namespace

bool QTabContainer::OnLButtonDown(UINT keys, POINT& pt)
{
    closedByClick = false;
    if ((flags & kKeepLastTab) && GetCount() < 2)
        return true;
    int index;
    bool onCloseBox;
    if (!HitTest(pt, index, onCloseBox))
        return true;
    if (onCloseBox) {
        closePressedIndex = index;
        closePressed = true;
        SetCapture(handle);
        return true;
    }
    SelectTab(index);
    if (flags & kDraggable) {
        dragging = true;
        dragIndex = index;
        dragStart = pt;
        SetCapture(handle);
    }
    return true;
}

bool QTabContainer::OnLButtonUp(UINT keys, POINT& pt)
{
    int closing = -1;
    if (closePressed) {
        int index;
        bool onCloseBox;
        if (HitTest(pt, index, onCloseBox) && onCloseBox && index == closePressedIndex)
            closing = index;
        closePressed = false;
        closePressedIndex = -1;
    }
    if (flags & kDraggable) {
        dragging = false;
        dragStart = POINT{};
        dragIndex = -1;
    }
    // The mouse is given back before the page is asked, so that a question
    // it puts to the user gets the mouse.
    ReleaseCapture();
    if (closing >= 0) {
        closedByClick = true;
        CloseTab(closing);
    }
    Layout();
    return true;
}

bool QTabContainer::OnLButtonDblClk(UINT keys, POINT& pt)
{
    // The first click of this double click closed a tab with its close box:
    // what lies under the pointer now is the next tab, which slid there.
    if (std::exchange(closedByClick, false))
        return true;
    int index;
    bool onCloseBox;
    if (!HitTest(pt, index, onCloseBox))
        return true;
    // On a close box the second click is a click like the first.
    if (onCloseBox)
        return OnLButtonDown(keys, pt);
    CloseTab(index);
    return true;
}

bool QTabContainer::OnMouseMove(UINT keys, POINT& pt)
{
    if (closePressed)
        return true;
    if ((flags & kDraggable) && dragging) {
        Drag(pt);
        return true;
    }
    int index;
    bool onCloseBox;
    if (HitTest(pt, index, onCloseBox))
        Redraw(index, onCloseBox);
    return QControl::OnMouseMove(keys, pt);
}

void QTabContainer::Drag(POINT pt)
{
    if (dragIndex < 0 || dragIndex >= GetCount())
        return;
    int dx = pt.x - dragStart.x;
    if (std::abs(dx) <= kDragThreshold)
        return;
    dragStart = pt;
    RECT& rect = tabs[dragIndex]->rect;
    const int edge = static_cast<int>(std::floor((rect.right - rect.left) * kDragEdge));
    if (dx < 0) {
        if (rect.left + dx < margin)
            dx = margin - rect.left;
        if (dx == 0 || pt.x >= rect.right - edge)
            return;
    } else {
        RECT client;
        GetClientRect(handle, &client);
        const int limit = client.right - client.left - margin;
        if (rect.right + dx > limit)
            dx = limit - rect.right;
        if (dx == 0 || pt.x <= rect.left + edge)
            return;
    }
    OffsetRect(&rect, dx, 0);
    if (!SwapDragged(dx))
        Redraw(-1, false);
}

// The dragged tab changes places with its neighbour once it covers more than
// half of it; the neighbour takes the dragged tab's old place at once, the
// dragged tab keeps following the pointer.
bool QTabContainer::SwapDragged(int dx)
{
    const int i = dragIndex;
    const RECT& rect = tabs[i]->rect;
    const int half = (rect.right - rect.left) / 2;
    int neighbour;
    if (dx < 0 && i >= 1 && rect.left < tabs[i - 1]->rect.right - half)
        neighbour = i - 1;
    else if (dx > 0 && i < GetCount() - 1 && rect.right > tabs[i + 1]->rect.left + half)
        neighbour = i + 1;
    else
        return false;
    tabs[neighbour]->rect = TabRect(i);
    void** slots = reinterpret_cast<void**>(tabs.data);
    std::swap(slots[i], slots[neighbour]);
    dragIndex = neighbour;
    selected = neighbour;
    Redraw(-1, false);
    return true;
}

}  // namespace quarn::qwin

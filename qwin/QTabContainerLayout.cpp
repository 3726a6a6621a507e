// Where the tabs, their close boxes and the page go, what a point hits, and
// the tooltip's tools, one per tab.
#include "qwin/QPanel.h"
#include "qwin/QTabContainer.h"

namespace quarn::qwin {

namespace {

constexpr int kMaxTabWidth = 160;
// The close box's distance below the tab's top.
constexpr int kCloseBoxTop = 4;

}  // namespace

int QTabContainer::TabWidth(const RECT& client)
{
    int width = (client.right - client.left - 2 * margin) / GetCount();
    if ((flags & kWidthLimit) && width > kMaxTabWidth)
        width = kMaxTabWidth;
    return width;
}

RECT QTabContainer::TabRect(int index)
{
    RECT client;
    GetClientRect(handle, &client);
    if (IsRectEmpty(&client) || GetCount() == 0)
        return client;
    const int width = TabWidth(client);
    // Neighbours overlap by one pixel.
    const int left = margin + index * (width - 1);
    RECT rect = {left, margin, left + width, stripHeight};
    if (index == selected) {
        rect.left -= selectedExtra;
        rect.right += selectedExtra;
    }
    return rect;
}

RECT QTabContainer::CloseBoxRect(const RECT& tab)
{
    RECT box;
    box.left = static_cast<int>(tab.right - closeOffset * scale);
    box.top = static_cast<int>(tab.top + kCloseBoxTop * scale);
    box.right = static_cast<int>(box.left + closeSize * scale);
    box.bottom = static_cast<int>(box.top + closeSize * scale);
    return box;
}

void QTabContainer::Layout()
{
    if (GetCount() == 0) {
        InvalidateRect(handle, nullptr, TRUE);
        return;
    }
    RECT client;
    GetClientRect(handle, &client);
    if (IsRectEmpty(&client))
        return;
    stripHeight = static_cast<int>(25 * scale);
    MakeFont();
    const RECT page = {client.left + 1, stripHeight, client.right - 1, client.bottom - 1};
    for (int i = 0; i < GetCount(); ++i) {
        QTab* tab = tabs[i];
        tab->rect = TabRect(i);
        if (i == selected)
            tab->rect.top -= selectedExtra;
    }
    RegisterTools();
    for (int i = 0; i < GetCount(); ++i) {
        SetWindowPos(tabs[i]->page->handle, nullptr, page.left, page.top, page.right - page.left,
                     page.bottom - page.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(handle, nullptr, TRUE);
}

void QTabContainer::RegisterTools()
{
    // Drop what the last layout registered, so that exactly one tool per
    // tab remains even when tabs share an id.
    const LRESULT count = SendMessageW(tooltip.handle, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TTTOOLINFOW info = {};
        info.cbSize = sizeof(TTTOOLINFOW);
        if (!SendMessageW(tooltip.handle, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info)))
            break;
        SendMessageW(tooltip.handle, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    // Tabs often share an id (every editor is added with 0), and the tooltip
    // keeps one tool per window and id, so a tool is named by its place in
    // the strip. A tab of id -1 makes the whole window its tool instead.
    for (int i = 0; i < GetCount(); ++i) {
        QTab* tab = tabs[i];
        const UINT tool = tab->id == -1 ? 0 : static_cast<UINT>(i + 1);
        tooltip.AddTool(handle, tab->longTitle, &tab->rect, tool);
    }
}

bool QTabContainer::HitTest(POINT pt, int& index, bool& onCloseBox)
{
    // In strip order, so the left tab wins where two overlap.
    for (int i = 0; i < GetCount(); ++i) {
        const RECT& rect = tabs[i]->rect;
        if (!PtInRect(&rect, pt))
            continue;
        index = i;
        if (flags & kCloseBoxes) {
            const RECT box = CloseBoxRect(rect);
            onCloseBox = PtInRect(&box, pt) != FALSE;
        } else {
            onCloseBox = false;
        }
        return true;
    }
    index = -1;
    onCloseBox = false;
    return false;
}

}  // namespace quarn::qwin

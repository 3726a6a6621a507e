// Drawing the strip: off-screen in one pass, copied to the window at the end,
// so it never flickers. Every pen and brush lives for one pass.
#include "qwin/QClientGraphics.h"
#include "qwin/QMemoryGraphics.h"
#include "qwin/QObjectGuard.h"
#include "qwin/QPaintGraphics.h"
#include "qwin/QSelectGuard.h"
#include "qwin/QTabContainer.h"
#include "qwin/QTheme.h"

namespace quarn::qwin {

namespace {

constexpr COLORREF kCloseBoxGrey = RGB(202, 202, 202);
constexpr COLORREF kCloseBoxRed = RGB(219, 68, 55);
constexpr int kCorner = 4;
// Room kept between a tab's edge and its title.
constexpr int kTextInset = 2;

}  // namespace

bool QTabContainer::OnEraseBkgnd(QGraphics& g)
{
    // With tabs the paint covers every pixel.
    if (GetCount() > 0)
        return true;
    RECT client;
    GetClientRect(handle, &client);
    g.FillSolid(client, GetCurrentTheme().TabStripBackground());
    return true;
}

bool QTabContainer::OnPaint(QPaintGraphics& g)
{
    Draw(g, -1, false);
    return true;
}

void QTabContainer::Redraw(int hotIndex, bool closeBoxHot)
{
    QClientGraphics g(this);
    Draw(g, hotIndex, closeBoxHot);
}

// The close box as an X, then the title beside it.
void QTabContainer::DrawTab(QGraphics& g, const QTab& tab, bool closeBoxRed)
{
    RECT text = tab.rect;
    InflateRect(&text, -kTextInset, -kTextInset);
    if (flags & kCloseBoxes) {
        const RECT box = CloseBoxRect(tab.rect);
        QObjectGuard pen(CreatePen(PS_SOLID, 2, closeBoxRed ? kCloseBoxRed : kCloseBoxGrey));
        QSelectGuard select(g.dc, pen.object);
        g.MoveTo(box.left + 2, box.top + 2);
        g.LineTo(box.right - 2, box.bottom - 2);
        g.MoveTo(box.right - 2, box.top + 2);
        g.LineTo(box.left + 2, box.bottom - 2);
        text.right -= closeOffset;
    }
    g.DrawText(tab.title, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void QTabContainer::Draw(QGraphics& target, int hotIndex, bool closeBoxHot)
{
    if (GetCount() == 0)
        return;
    QTheme& theme = GetCurrentTheme();
    RECT client;
    GetClientRect(handle, &client);
    QMemoryGraphics g(target, client);
    QSelectGuard selectFont(g.dc, font);
    SetTextColor(g.dc, theme.TabText());
    SetBkMode(g.dc, TRANSPARENT);
    g.FillSolid(client, theme.TabStripBackground());

    QObjectGuard normalPen(CreatePen(PS_SOLID, 1, theme.TabBorder()));
    QObjectGuard normalBrush(CreateSolidBrush(theme.TabStripBackground()));
    QObjectGuard hotPen(CreatePen(PS_SOLID, 1, theme.HotTabBorder()));
    QObjectGuard hotBrush(CreateSolidBrush(theme.HotTabFill()));
    QObjectGuard selectedPen(CreatePen(PS_SOLID, 1, theme.SelectedTabBorder()));
    QObjectGuard selectedBrush(CreateSolidBrush(theme.SelectedTabFill()));
    QSelectGuard selectPen(g.dc, normalPen.object);
    QSelectGuard selectBrush(g.dc, normalBrush.object);

    for (int i = 0; i < GetCount(); ++i) {
        if (i == selected)
            continue;
        const bool hot = i == hotIndex;
        SelectObject(g.dc, hot ? hotPen.object : normalPen.object);
        SelectObject(g.dc, hot ? hotBrush.object : normalBrush.object);
        const QTab& tab = *tabs[i];
        g.RoundRect(tab.rect, kCorner, kCorner);
        DrawTab(g, tab, hot && closeBoxHot);
    }

    // The selected tab last, over its neighbours.
    const QTab& current = *tabs[selected];
    SelectObject(g.dc, selectedPen.object);
    SelectObject(g.dc, selectedBrush.object);
    g.RoundRect(current.rect, kCorner, kCorner);
    DrawTab(g, current, closeBoxHot && hotIndex == selected);

    // The band under the strip joins the selected tab to the page; the frame
    // around the page stays open where the selected tab meets it.
    const int band = stripHeight - margin;
    g.FillSolid(RECT{client.left, band, client.right, stripHeight}, theme.SelectedTabFill());
    g.MoveTo(0, band);
    g.LineTo(current.rect.left + 1, band);
    g.MoveTo(current.rect.right - 1, band);
    g.LineTo(client.right - 1, band);
    g.LineTo(client.right - 1, client.bottom - 1);
    g.LineTo(client.left, client.bottom - 1);
    g.LineTo(client.left, band);
}

}  // namespace quarn::qwin

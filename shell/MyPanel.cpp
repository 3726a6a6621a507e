/*
 * Paints a panel's frame and caption and keeps the two flags its look depends on. OnPaint draws
 * everything through DrawCaption into a memory surface, with the caption colours chosen by the
 * focused flag. OnMouseActivate sets that flag and OnKillFocus clears it through ShowUnfocused.
 * OnMouseMove paints the lit close button straight to the window, while the other changes
 * invalidate the panel and leave the drawing to the next OnPaint.
 */
#include "shell/MyPanel.h"

#include "qwin/QClientGraphics.h"
#include "qwin/QMemoryGraphics.h"
#include "qwin/QObjectGuard.h"
#include "qwin/QPaintGraphics.h"
#include "qwin/QSelectGuard.h"
#include "shell/MyApp.h"
#include "shell/SelectTheme.h"

namespace vantrel {

using quarn::qwin::QClientGraphics;
using quarn::qwin::QMemoryGraphics;
using quarn::qwin::QObjectGuard;
using quarn::qwin::QPaintGraphics;
using quarn::qwin::QSelectGuard;

namespace {

constexpr COLORREF kCrossColor = RGB(202, 202, 202);
constexpr COLORREF kHotCrossColor = RGB(252, 252, 252);

void FillDot(HDC dc, int x, int y, HBRUSH brush)
{
    RECT dot = {x, y, x + 1, y + 1};
    FillRect(dc, &dot, brush);
}

}  // namespace

// LineTo leaves out its end point, so the strokes aim one pixel past the cross. In a 200-pixel
// panel the button spans x 184 to 196 and y 5 to 17, the shrunk cross 186 to 194 and 7 to 15, and
// the last pixels drawn are (193, 14) and (186, 14).
void DrawCloseCross(HDC dc, const RECT& button, COLORREF color)
{
    RECT cross = button;
    InflateRect(&cross, -2, -2);
    // The guards are destroyed in reverse order, so the selection guard goes before the pen's; GDI
    // does not delete a pen that is still selected.
    QObjectGuard pen(CreatePen(PS_SOLID, 1, color));
    QSelectGuard selected(dc, pen.object);
    MoveToEx(dc, cross.left, cross.top, nullptr);
    LineTo(dc, cross.right, cross.bottom);
    MoveToEx(dc, cross.right - 1, cross.top, nullptr);
    LineTo(dc, cross.left - 1, cross.bottom);
}

bool MyPanel::OnPaint(QPaintGraphics& g)
{
    RECT client = {};
    GetClientRect(handle, &client);
    RECT area = {};
    g.GetPaintRect(area);
    QMemoryGraphics memory(g, area);
    DrawCaption(memory.dc, client.right);
    return true;
}

void MyPanel::DrawCaption(HDC dc, int width)
{
    const MyTheme& theme = AppTheme();
    RECT client = {};
    GetClientRect(handle, &client);
    {
        QObjectGuard pen(CreatePen(PS_SOLID, 1, theme.TabBorder()));
        QObjectGuard brush(CreateSolidBrush(theme.TabStripBackground()));
        QSelectGuard selectedPen(dc, pen.object);
        QSelectGuard selectedBrush(dc, brush.object);
        // Fills the body as well as outlining the panel, so it has to come before the caption.
        Rectangle(dc, client.left, client.top, client.right, client.bottom);
    }

    RECT caption = CaptionRect(width);
    if (focused) {
        QObjectGuard brush(CreateSolidBrush(theme.ActiveCaptionBackground()));
        FillRect(dc, &caption, (HBRUSH)brush.object);
        SetTextColor(dc, theme.ActiveCaptionText());
    } else {
        SetTextColor(dc, theme.InactiveCaptionText());
    }

    QSelectGuard font(dc, (HFONT)MyApp::Instance().uiFont);
    SetBkMode(dc, TRANSPARENT);
    RECT text = TitleRect(width);
    DrawTextW(dc, title, title.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // DrawGrip measures the title in the font selected above, so it must run while that guard
    // lives.
    DrawGrip(dc, width);
    DrawCloseCross(dc, CloseButtonRect(width), kCrossColor);
}

// Staggered dots, three high, from the end of the title to the close
// button; none when the title leaves no room for them.
void MyPanel::DrawGrip(HDC dc, int width)
{
    SIZE extent = {};
    GetTextExtentPoint32W(dc, title, title.GetLength(), &extent);
    const int w = extent.cx;
    const int x0 = TitleRect(width).left;
    const int end = TitleRect(width).right;
    if (!(end - w - x0 > 8 && x0 + w + 4 < end))
        return;

    const MyTheme& theme = AppTheme();
    QObjectGuard brush(CreateSolidBrush(focused ? theme.ActiveCaptionGrip() : theme.InactiveCaptionGrip()));
    auto* grip = (HBRUSH)brush.object;
    // With width 200 and a title 40 wide, x0 is 2, end is 182 and the first column is at 46.
    // Columns step by 4 up to 178, whose middle dot at 180 is dropped because x + 1 reaches end.
    int x = x0 + w + 7;
    do {
        FillDot(dc, x - 3, 8, grip);
        if (x + 1 < end)
            FillDot(dc, x - 1, 10, grip);
        FillDot(dc, x - 3, 12, grip);
        x += 4;
    } while (x - 3 < end);
}

bool MyPanel::InCloseButton(POINT pt) const
{
    RECT client = {};
    GetClientRect(handle, &client);
    RECT button = CloseButtonRect(client.right);
    return PtInRect(&button, pt) != FALSE;
}

bool MyPanel::OnMouseMove(UINT keys, POINT& pt)
{
    const bool inside = InCloseButton(pt);
    // closeHot limits the drawing to the moment of entry, so further moves inside the button paint
    // nothing.
    if (inside && !closeHot) {
        closeHot = true;
        RECT client = {};
        GetClientRect(handle, &client);
        RECT button = CloseButtonRect(client.right);
        QClientGraphics g(this);
        QObjectGuard brush(CreateSolidBrush(AppTheme().ActiveCaptionGrip()));
        FillRect(g.dc, &button, (HBRUSH)brush.object);
        DrawCloseCross(g.dc, button, kHotCrossColor);
    } else if (!inside && closeHot) {
        closeHot = false;
        InvalidateRect(handle, nullptr, TRUE);
    }
    return true;
}

// The click itself turns on the active look; MA_ACTIVATE also lets the mouse message through.
bool MyPanel::OnMouseActivate(HWND top, UINT hitTest, UINT mouseMessage, LRESULT& result)
{
    result = MA_ACTIVATE;
    focused = true;
    InvalidateRect(handle, nullptr, TRUE);
    return true;
}

bool MyPanel::OnKillFocus(HWND gaining)
{
    ShowUnfocused();
    return false;
}

void MyPanel::ShowUnfocused()
{
    focused = false;
    closeHot = false;
    InvalidateRect(handle, nullptr, TRUE);
}

}  // namespace vantrel

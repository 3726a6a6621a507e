// Pixels, lines and shapes with Windows' geometry: a rectangle covers left to
// right - 1 and top to bottom - 1, LineTo leaves out its end point, and
// one-pixel pens draw without antialiasing.
#include "platform/gdi/gdi_private.h"

#include <algorithm>
#include <cstdlib>

using namespace platform::gdi;
namespace qt = platform::qt;

namespace {

// Turns logical coordinates into device coordinates by adding the viewport origin, then draws
// straight into the context's surface inside its clip box. The public calls look up the context,
// convert their points and hand over to a few device-level helpers or to the Qt rasteriser. Pen
// and brush are read from the context at each call, so selecting them must come first. Code that
// writes pixels itself or through the rasteriser marks the touched area afterwards, which is how
// the window manager learns what changed.
POINT ToDevice(const DC& dc, int x, int y)
{
    return POINT{x + dc.state.viewport.x, y + dc.state.viewport.y};
}

RECT ToDevice(const DC& dc, int left, int top, int right, int bottom)
{
    const POINT vp = dc.state.viewport;
    RECT r{left + vp.x, top + vp.y, right + vp.x, bottom + vp.y};
    // Corners may come in any order: left 10 and right 4 become 4 and 10. Helpers that take the
    // result can rely on left <= right and top <= bottom.
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    return r;
}

// On and off lengths of the cosmetic pen styles.
const std::vector<int>& DashPattern(UINT style)
{
    // Entries alternate between drawn and gap, starting with drawn. The counts are even, so the
    // alternation holds when a pattern wraps round. An empty pattern means a solid line.
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH:
        return dash;
    case PS_DOT:
        return dot;
    case PS_DASHDOT:
        return dashDot;
    case PS_DASHDOTDOT:
        return dashDotDot;
    default:
        return solid;
    }
}

// A line from one device point towards another, the end point left out.
void DeviceLine(DC& dc, const Pen& pen, POINT from, POINT to)
{
    if (pen.log.lopnStyle == PS_NULL)
        return;
    const COLORREF color = PenColor(dc, pen);
    // Wide lines go to the rasteriser, which gets no dash pattern. Widths 0 and 1 take the pixel
    // loop below.
    if (pen.log.lopnWidth.x > 1) {
        const RECT clip = ClipBox(dc);
        qt::DrawWideLine(dc.surface->View(), clip, from, to, pen.log.lopnWidth.x, color);
        // Half the width plus one pixel of slack on each side. A width of 5 gives 3, so a line
        // from x = 10 to 20 marks 7 up to but not including 24, cut to the clip box.
        const int half = pen.log.lopnWidth.x / 2 + 1;
        MarkDirty(dc, RECT{std::max(clip.left, std::min(from.x, to.x) - half),
                           std::max(clip.top, std::min(from.y, to.y) - half),
                           std::min(clip.right, std::max(from.x, to.x) + half + 1),
                           std::min(clip.bottom, std::max(from.y, to.y) + half + 1)});
        return;
    }
    const std::vector<int>& pattern = DashPattern(pen.log.lopnStyle);
    size_t segment = 0;
    // Pixels left in the current segment. Each call starts the pattern afresh, so every side of a
    // rectangle or piece of a polyline begins with a dash.
    int left = pattern.empty() ? 0 : pattern[0];
    int x = from.x;
    int y = from.y;
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    // Integer line stepping: dy is kept negative and error tells which axis has fallen behind.
    // From (0,0) to (3,1) error starts at 2, and the loop paints (0,0), (1,0) and (2,1), then
    // stops on (3,1) without painting it.
    int error = dx + dy;
    while (x != to.x || y != to.y) {
        const bool on = pattern.empty() || segment % 2 == 0;
        if (on)
            SetDevicePixel(dc, x, y, color);
        else if (dc.state.bkMode == OPAQUE)
            SetDevicePixel(dc, x, y, dc.state.bkColor);
        if (!pattern.empty() && --left == 0) {
            segment = (segment + 1) % pattern.size();
            left = pattern[segment];
        }
        // Taken once, before either step changes error, so both tests judge the same position and
        // a diagonal step can move x and y together.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// The outline of a device rectangle with the pen, and its inside with the
// brush; a null pen fills one pixel less to the right and below.
void DeviceRectangle(DC& dc, RECT box)
{
    std::shared_ptr<Pen> pen = CurrentPen(dc);
    COLORREF fill = 0;
    const bool hasFill = BrushColor(dc, static_cast<HBRUSH>(dc.state.brush), fill);
    if (pen->log.lopnStyle == PS_NULL) {
        if (hasFill)
            FillDeviceRect(dc, RECT{box.left, box.top, box.right - 1, box.bottom - 1}, fill);
        return;
    }
    const int width = std::max<LONG>(1, pen->log.lopnWidth.x);
    // The fill stays inside the outline: a 10 by 10 box with a pen of width 3 is filled from 3 up
    // to 7, and the frame covers the rest.
    if (hasFill)
        FillDeviceRect(dc, RECT{box.left + width, box.top + width, box.right - width, box.bottom - width}, fill);
    if (width > 1) {
        // Wide pens draw inside the frame.
        const COLORREF color = PenColor(dc, *pen);
        FillDeviceRect(dc, RECT{box.left, box.top, box.right, box.top + width}, color);
        FillDeviceRect(dc, RECT{box.left, box.bottom - width, box.right, box.bottom}, color);
        FillDeviceRect(dc, RECT{box.left, box.top, box.left + width, box.bottom}, color);
        FillDeviceRect(dc, RECT{box.right - width, box.top, box.right, box.bottom}, color);
        return;
    }
    if (box.right - box.left < 1 || box.bottom - box.top < 1)
        return;
    const POINT corners[] = {{box.left, box.top},
                             {box.right - 1, box.top},
                             {box.right - 1, box.bottom - 1},
                             {box.left, box.bottom - 1}};
    // A box of one pixel has four equal corners, and a line whose start equals its end paints
    // nothing. Thin boxes are therefore filled with the pen colour.
    if (box.right - box.left == 1 || box.bottom - box.top == 1) {
        FillDeviceRect(dc, box, PenColor(dc, *pen));
        return;
    }
    // Each side leaves out its end, which the next side paints as its start. A 4 by 3 box takes 3
    // + 2 + 3 + 2 = 10 pixels, each painted once.
    for (int i = 0; i < 4; ++i)
        DeviceLine(dc, *pen, corners[i], corners[(i + 1) % 4]);
}

qt::ShapeStyle StyleOf(const DC& dc)
{
    qt::ShapeStyle style{};
    std::shared_ptr<Pen> pen = CurrentPen(dc);
    style.outline = pen->log.lopnStyle != PS_NULL;
    style.penColor = PenColor(dc, *pen);
    style.penWidth = std::max<LONG>(1, pen->log.lopnWidth.x);
    // BrushColor writes the colour and answers whether there is one, so both fields are set here.
    // With a null brush the shape stays hollow.
    style.fill = BrushColor(dc, static_cast<HBRUSH>(dc.state.brush), style.brushColor);
    return style;
}

void InvertDeviceRect(DC& dc, RECT area, bool dotted)
{
    const RECT clip = ClipBox(dc);
    auto invert = [&](int x, int y) {
        if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
            return;
        uint32_t& pixel = dc.surface->pixels[static_cast<size_t>(y) * static_cast<size_t>(dc.surface->width) +
                                              static_cast<size_t>(x)];
        // Flips the colour and keeps the top byte: 0xFF102030 becomes 0xFFEFDFCF. A second pass
        // restores the old pixel, so callers can erase by drawing again.
        pixel ^= 0x00FFFFFF;
    };
    if (!dotted) {
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                invert(x, y);
    } else {
        for (LONG x = area.left; x < area.right; x += 2) {
            invert(x, area.top);
            invert(x, area.bottom - 1);
        }
        // Starts two below the top because the rows above have already inverted the corners, and a
        // second inversion would undo them. A 5 by 5 area gets x = 0, 2, 4 in its top and bottom
        // rows and y = 2 at both sides.
        for (LONG y = area.top + 2; y < area.bottom - 1; y += 2) {
            invert(area.left, y);
            invert(area.right - 1, y);
        }
    }
    MarkDirty(dc, area);
}

} // namespace

COLORREF GetPixel(HDC hdc, int x, int y)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = ToDevice(*dc, x, y);
    const RECT box = ClipBox(*dc);
    // Points outside the clip box have no readable colour. The test also guards the index below,
    // which relies on the box lying within the surface.
    if (p.x < box.left || p.x >= box.right || p.y < box.top || p.y >= box.bottom)
        return CLR_INVALID;
    return ToColor(dc->surface->pixels[static_cast<size_t>(p.y) * static_cast<size_t>(dc->surface->width) +
                                       static_cast<size_t>(p.x)]);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = ToDevice(*dc, x, y);
    SetDevicePixel(*dc, p.x, p.y, color);
    // With the top byte cleared the answer cannot equal CLR_INVALID, so SetPixelV fails only when
    // the context is not found.
    return color & 0x00FFFFFF;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color)
{
    return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (lppt != nullptr)
        *lppt = dc->state.position;
    // The position is kept in logical coordinates and converted when LineTo uses it, so a viewport
    // change in between moves the start of the line too.
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const POINT from = ToDevice(*dc, dc->state.position.x, dc->state.position.y);
    DeviceLine(*dc, *CurrentPen(*dc), from, ToDevice(*dc, x, y));
    // The position moves to the end point even though that pixel is left unpainted; the next
    // LineTo starts by painting it.
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || apt == nullptr || cpt < 2)
        return FALSE;
    std::shared_ptr<Pen> pen = CurrentPen(*dc);
    // Each piece paints its start and leaves its end to the next one, so the last point stays
    // unpainted. The context's current position is neither used nor moved.
    for (int i = 1; i < cpt; ++i)
        DeviceLine(*dc, *pen, ToDevice(*dc, apt[i - 1].x, apt[i - 1].y), ToDevice(*dc, apt[i].x, apt[i].y));
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    DeviceRectangle(*dc, ToDevice(*dc, left, top, right, bottom));
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const RECT box = ToDevice(*dc, left, top, right, bottom);
    // Without a corner ellipse this is a plain rectangle, drawn by the same code as Rectangle.
    if (width <= 0 || height <= 0) {
        DeviceRectangle(*dc, box);
        return TRUE;
    }
    const RECT clip = ClipBox(*dc);
    qt::DrawRoundRect(dc->surface->View(), clip, box, width, height, StyleOf(*dc));
    MarkDirty(*dc, box);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const RECT box = ToDevice(*dc, left, top, right, bottom);
    qt::DrawEllipse(dc->surface->View(), ClipBox(*dc), box, StyleOf(*dc));
    MarkDirty(*dc, box);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || apt == nullptr || cpt < 2)
        return FALSE;
    std::vector<POINT> points(static_cast<size_t>(cpt));
    RECT bounds{apt[0].x, apt[0].y, apt[0].x, apt[0].y};
    for (int i = 0; i < cpt; ++i) {
        points[static_cast<size_t>(i)] = ToDevice(*dc, apt[i].x, apt[i].y);
        bounds.left = std::min(bounds.left, points[static_cast<size_t>(i)].x);
        bounds.top = std::min(bounds.top, points[static_cast<size_t>(i)].y);
        // Right and bottom are exclusive, so a point at x = 9 needs a right edge of 10.
        bounds.right = std::max(bounds.right, points[static_cast<size_t>(i)].x + 1);
        bounds.bottom = std::max(bounds.bottom, points[static_cast<size_t>(i)].y + 1);
    }
    qt::DrawPolygon(dc->surface->View(), ClipBox(*dc), points.data(), cpt, StyleOf(*dc));
    MarkDirty(*dc, bounds);
    return TRUE;
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    std::shared_ptr<DC> dc = FindDC(hDC);
    if (!dc || lprc == nullptr)
        return 0;
    COLORREF color = 0;
    // A brush without a colour paints nothing, and the call answers 0.
    if (!BrushColor(*dc, hbr, color))
        return 0;
    const POINT vp = dc->state.viewport;
    // The edges are only shifted here, not put in order as Rectangle does with its corners.
    FillDeviceRect(*dc, RECT{lprc->left + vp.x, lprc->top + vp.y, lprc->right + vp.x, lprc->bottom + vp.y},
                   color);
    return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    std::shared_ptr<DC> dc = FindDC(hDC);
    if (!dc || lprc == nullptr)
        return 0;
    COLORREF color = 0;
    if (!BrushColor(*dc, hbr, color))
        return 0;
    const POINT vp = dc->state.viewport;
    const RECT r{lprc->left + vp.x, lprc->top + vp.y, lprc->right + vp.x, lprc->bottom + vp.y};
    // An empty or reversed rectangle has no border to draw but still counts as success.
    if (r.right <= r.left || r.bottom <= r.top)
        return 1;
    // Four strips, each one pixel thick and inside the rectangle. They overlap at the corners,
    // which does not show with a single colour.
    FillDeviceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    FillDeviceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    FillDeviceRect(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    FillDeviceRect(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
    return 1;
}

BOOL InvertRect(HDC hDC, const RECT* lprc)
{
    std::shared_ptr<DC> dc = FindDC(hDC);
    if (!dc || lprc == nullptr)
        return FALSE;
    InvertDeviceRect(*dc, ToDevice(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom), false);
    return TRUE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc)
{
    std::shared_ptr<DC> dc = FindDC(hDC);
    if (!dc || lprc == nullptr)
        return FALSE;
    // Drawing the same rectangle again inverts the same dots, which removes the focus mark.
    InvertDeviceRect(*dc, ToDevice(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom), true);
    return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || qrc == nullptr)
        return FALSE;
    // Top-left and bottom-right colours of the outer and inner lines.
    struct Line {
        UINT bit;
        int topLeft;
        int bottomRight;
    };
    const Line outer[] = {{BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                          {BDR_SUNKENOUTER, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}};
    const Line inner[] = {{BDR_RAISEDINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                          {BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT}};
    RECT r = *qrc;
    // Draws one ring with the first entry whose bit is set, so raised wins if sunken is set too.
    // Then it shrinks r on the drawn sides, so the next ring lies inside this one.
    auto draw = [&](const Line* lines) {
        bool drawn = false;
        for (int i = 0; i < 2; ++i) {
            if ((edge & lines[i].bit) == 0)
                continue;
            const COLORREF tl = SystemColor(lines[i].topLeft);
            const COLORREF br = SystemColor(lines[i].bottomRight);
            const RECT d = ToDevice(*dc, r.left, r.top, r.right, r.bottom);
            if (grfFlags & BF_TOP)
                FillDeviceRect(*dc, RECT{d.left, d.top, d.right, d.top + 1}, tl);
            if (grfFlags & BF_LEFT)
                FillDeviceRect(*dc, RECT{d.left, d.top, d.left + 1, d.bottom}, tl);
            // Bottom and right come after top and left, so the shared corners at top right and
            // bottom left take the bottom-right colour.
            if (grfFlags & BF_BOTTOM)
                FillDeviceRect(*dc, RECT{d.left, d.bottom - 1, d.right, d.bottom}, br);
            if (grfFlags & BF_RIGHT)
                FillDeviceRect(*dc, RECT{d.right - 1, d.top, d.right, d.bottom}, br);
            drawn = true;
            break;
        }
        // Without a matching bit r stays as it is, so an edge with inner bits alone is drawn at
        // the rectangle's border.
        if (!drawn)
            return;
        if (grfFlags & BF_LEFT)
            ++r.left;
        if (grfFlags & BF_TOP)
            ++r.top;
        if (grfFlags & BF_RIGHT)
            --r.right;
        if (grfFlags & BF_BOTTOM)
            --r.bottom;
    };
    // The outer ring must come first, since it moves r inwards for the inner one. With both rings
    // and all four sides, a rectangle of 0,0,10,10 ends as 2,2,8,8.
    draw(outer);
    draw(inner);
    // BF_ADJUST hands back what is left inside the edge, still in logical coordinates, as r never
    // had the viewport added.
    if (grfFlags & BF_ADJUST)
        *qrc = r;
    return TRUE;
}

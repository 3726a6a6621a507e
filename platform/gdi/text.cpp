// Text output and measuring with the selected font.
#include "platform/gdi/gdi_private.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// Disjoint inputs are not turned into an empty rectangle: 0..10 against 20..30 gives left 20 and
// right 10. A result whose right is not beyond its left, or bottom not beyond its top, means
// nothing overlaps, so compare edges with <=.
RECT Intersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

} // namespace

// Takes device coordinates: the viewport origin must already be added, and top is the top of the
// character cell, not the baseline. The clip narrows the context's own clip box and cannot widen
// it.
void DrawDeviceText(DC& dc, int x, int top, const WCHAR* text, int count, const RECT& clip)
{
    std::shared_ptr<qt::Font> font = CurrentFont(dc);
    if (!font || count <= 0)
        return;
    const RECT box = Intersect(clip, ClipBox(dc));
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    const int width = font->TextWidth(text, count);
    const RECT cell{x, top, x + width, top + font->Metrics().height};
    // The background goes down before the glyphs, because filling afterwards would cover them.
    if (dc.state.bkMode == OPAQUE)
        FillDeviceRect(dc, Intersect(cell, box), dc.state.bkColor);
    font->DrawText(dc.surface->View(), box, x, top, text, count, dc.state.textColor);
    // The dirty area is two pixels wider on each side than the measured cell, so ink leaning past
    // the advance width is included: x 10 with width 30 marks 8 to 42.
    MarkDirty(dc, Intersect(RECT{cell.left - 2, cell.top, cell.right + 2, cell.bottom}, box));
}

} // namespace platform::gdi

using namespace platform::gdi;
namespace qt = platform::qt;

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                 const INT* lpDx)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (options & ~(ETO_OPAQUE | ETO_CLIPPED | ETO_IGNORELANGUAGE))
        platform::gdi::ReportUnsupported("ExtTextOutW options", options & ~(ETO_OPAQUE | ETO_CLIPPED));
    const POINT vp = dc->state.viewport;
    RECT area{};
    if (lprect != nullptr)
        area = RECT{lprect->left + vp.x, lprect->top + vp.y, lprect->right + vp.x, lprect->bottom + vp.y};
    // This comes before the test for empty text, so a call with no characters still fills the
    // rectangle. It uses the background colour whatever the background mode is.
    if ((options & ETO_OPAQUE) && lprect != nullptr)
        FillDeviceRect(*dc, area, dc->state.bkColor);
    if (c == 0 || lpString == nullptr)
        return TRUE;

    std::shared_ptr<qt::Font> font = CurrentFont(*dc);
    if (!font)
        return TRUE;
    const int count = static_cast<int>(c);
    int width = 0;
    if (lpDx != nullptr) {
        for (int i = 0; i < count; ++i)
            width += lpDx[i];
    } else {
        width = font->TextWidth(lpString, count);
    }
    const UINT align = dc->state.textAlign;
    POINT origin{x, y};
    if (align & TA_UPDATECP)
        origin = dc->state.position;
    int left = origin.x + vp.x;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so the whole value is compared first; a plain
    // bit test would take right alignment for centring. A width of 51 moves left by 25.
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    int top = origin.y + vp.y;
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8) and must be tested before it.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= font->Metrics().ascent;
    else if (align & TA_BOTTOM)
        top -= font->Metrics().height;

    // Stands for no clip at all; DrawDeviceText still cuts it to the clip box.
    RECT clip{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
    if ((options & ETO_CLIPPED) && lprect != nullptr)
        clip = area;
    if (lpDx == nullptr) {
        DrawDeviceText(*dc, left, top, lpString, count, clip);
    } else {
        // Each character is placed by the caller's advances rather than the font's: left 20 with
        // advances 8, 10, 9 draws at 20, 28 and 38, and width is 27.
        int at = left;
        for (int i = 0; i < count; ++i) {
            DrawDeviceText(*dc, at, top, lpString + i, 1, clip);
            at += lpDx[i];
        }
    }
    if (align & TA_UPDATECP) {
        // The position is kept in logical units, so the viewport is not added. Centred text leaves
        // it where it was.
        if ((align & TA_CENTER) != TA_CENTER)
            dc->state.position.x += (align & TA_RIGHT) ? -width : width;
    }
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c)
{
    // Tested before the cast, which would turn -1 into a huge unsigned count.
    if (c < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    // Null text is accepted only together with a count of zero.
    if (!dc || psizl == nullptr || c < 0 || (lpString == nullptr && c > 0))
        return FALSE;
    std::shared_ptr<qt::Font> font = CurrentFont(*dc);
    if (!font)
        return FALSE;
    psizl->cx = font->TextWidth(lpString, c);
    psizl->cy = font->Metrics().height;
    return TRUE;
}

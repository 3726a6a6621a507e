// Pens and brushes.
#include "platform/gdi/gdi_private.h"

using namespace platform::gdi;

// Checks the requested style, width and colour, stores them in a new pen or brush and returns its
// table handle, reporting styles that are not supported.
HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    const UINT style = static_cast<UINT>(iStyle) & PS_STYLE_MASK;
    if (style > PS_INSIDEFRAME) {
        ReportUnsupported("pen style", static_cast<unsigned>(iStyle));
        return nullptr;
    }
    // Extra flags such as end caps are reported but do not stop the call; the pen is made with the
    // base style alone.
    if ((static_cast<UINT>(iStyle) & ~PS_STYLE_MASK) != 0)
        ReportUnsupported("pen style flags", static_cast<unsigned>(iStyle) & ~PS_STYLE_MASK);
    auto pen = std::make_shared<Pen>();
    // A negative width becomes 0, which the line code draws one pixel wide.
    pen->log = LOGPEN{style, POINT{cWidth < 0 ? 0 : cWidth, 0}, color};
    return static_cast<HPEN>(AddObject(pen));
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
    if (plpen == nullptr)
        return nullptr;
    return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    // Clearing the top byte leaves plain red, green and blue.
    brush->log = LOGBRUSH{BS_SOLID, color & 0x00FFFFFF, 0};
    return static_cast<HBRUSH>(AddObject(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    if (plbrush == nullptr)
        return nullptr;
    if (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL)
        ReportUnsupported("brush style", plbrush->lbStyle);
    auto brush = std::make_shared<Brush>();
    // The description is kept as given, even for a style just reported, so GetObjectW returns what
    // the caller passed in.
    brush->log = *plbrush;
    return static_cast<HBRUSH>(AddObject(brush));
}

// The subset this GDI supports, by what the program uses:
//   contexts: memory contexts (32-bit colour) and window contexts on a
//     window's surface; SaveDC/RestoreDC; the viewport origin (no window
//     origin, no mapping modes); rectangular clipping only.
//   objects: solid and null brushes, DC_BRUSH and DC_PEN; cosmetic pens
//     (solid, dash, dot, dash-dot, dash-dot-dot, null) and wide solid pens;
//     logical fonts of any face (substituted), weight, italic, underline,
//     strike-out; 32-bit bitmaps; rectangular regions; icons and cursors.
//   drawing: SetPixel/GetPixel, MoveToEx/LineTo/Polyline, Rectangle,
//     RoundRect, Ellipse, Polygon, FillRect, FrameRect, InvertRect,
//     DrawFocusRect, DrawEdge, DrawIconEx; BitBlt and PatBlt with the raster
//     operations listed in bitmap.cpp.
//   text: ExtTextOutW (ETO_OPAQUE, ETO_CLIPPED, per-character advances, the
//     TA_ alignments), TextOutW, GetTextExtentPoint32W, GetTextMetricsW,
//     GetTextFaceW, DrawTextW with the formats listed in draw_text.cpp
//     (DT_MODIFYSTRING is not supported).
// Anything else is reported once on standard error in debug builds.
#include "platform/gdi/gdi_private.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace platform::gdi {

} // namespace platform::gdi

/*
 * Pairs an off-screen bitmap with a target context that must outlive it, since the destructor
 * copies back.
 */
#include "qwin/QMemoryGraphics.h"

namespace quarn::qwin {

QMemoryGraphics::QMemoryGraphics(QGraphics& t, const RECT& a) : target(&t), area(a)
{
    dc = CreateCompatibleDC(target->dc);
    bitmap = CreateCompatibleBitmap(target->dc, area.right - area.left, area.bottom - area.top);
    previousBitmap = SelectObject(dc, bitmap);
    // Maps target coordinates into the bitmap: with area.left 100, x 130 lands in column 30.
    SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
}

QMemoryGraphics::~QMemoryGraphics()
{
    BitBlt(target->dc, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
           area.top, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a context.
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    // The base destructor deletes the memory context.
}

}  // namespace quarn::qwin

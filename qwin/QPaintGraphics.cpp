/*
 * Brackets one WM_PAINT between BeginPaint and EndPaint.
 */
#include "qwin/QPaintGraphics.h"

#include "qwin/QWindow.h"

namespace quarn::qwin {

QPaintGraphics::QPaintGraphics(QWindow& w) : window(w.handle)
{
    dc = BeginPaint(window, &paint);
}

QPaintGraphics::~QPaintGraphics()
{
    EndPaint(window, &paint);
    // EndPaint has released the context, so the base destructor must not delete it.
    dc = nullptr;
}

void QPaintGraphics::GetPaintRect(RECT& rect) const
{
    rect = paint.rcPaint;
}

}  // namespace quarn::qwin

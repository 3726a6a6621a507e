/*
 * Thin wrappers over GDI calls that all draw through one dc, with whatever pen, brush and font are
 * selected into it.
 */
#include "qwin/QGraphics.h"

namespace quarn::qwin {

QGraphics::~QGraphics()
{
    // A derived destructor that gives its context back another way has to null dc first.
    if (dc != nullptr)
        DeleteDC(dc);
}

void QGraphics::FillSolid(const RECT& rect, COLORREF color)
{
    COLORREF previous = SetBkColor(dc, color);
    // With no text, ETO_OPAQUE just fills the rectangle with the background colour, so no brush is
    // needed.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

int QGraphics::DrawText(const quarn::core::QString& text, RECT& rect, UINT format)
{
    return DrawTextW(dc, text, text.GetLength(), &rect, format);
}

void QGraphics::RoundRect(const RECT& rect, int width, int height)
{
    ::RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, width, height);
}

void QGraphics::Rectangle(const RECT& rect)
{
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void QGraphics::MoveTo(int x, int y)
{
    MoveToEx(dc, x, y, nullptr);
}

void QGraphics::LineTo(int x, int y)
{
    ::LineTo(dc, x, y);
}

}  // namespace quarn::qwin

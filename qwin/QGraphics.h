// A device context with the few drawing operations the program needs. A plain
// QGraphics owns its context and deletes it; the refinements get theirs from
// a paint, a window or memory and give it back their own way.
#pragma once

#include <win32.h>

#include "core/QString.h"

namespace quarn::qwin {

class QGraphics {
public:
    explicit QGraphics(HDC context = nullptr) : dc(context) {}
    QGraphics(const QGraphics&) = delete;
    QGraphics& operator=(const QGraphics&) = delete;
    virtual ~QGraphics();

    // The only way the program fills an area with a plain colour; the
    // context's background colour is left as it was.
    void FillSolid(const RECT& rect, COLORREF color);
    int DrawText(const quarn::core::QString& text, RECT& rect, UINT format);
    void RoundRect(const RECT& rect, int width, int height);
    void Rectangle(const RECT& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    HDC dc;
};

}  // namespace quarn::qwin

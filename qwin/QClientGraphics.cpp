#include "qwin/QClientGraphics.h"

#include "qwin/QWindow.h"

namespace quarn::qwin {

QClientGraphics::QClientGraphics(QWindow* w) : window(w != nullptr ? w->handle : nullptr)
{
    // No window, no context: GetDC of null would hand out the whole screen.
    if (window != nullptr)
        dc = GetDC(window);
}

QClientGraphics::~QClientGraphics()
{
    if (window != nullptr)
        ReleaseDC(window, dc);
    dc = nullptr;
}

}  // namespace quarn::qwin

#include "qwin/QDeferPos.h"

namespace quarn::qwin {

void QDeferPos::Begin(int count)
{
    batch = BeginDeferWindowPos(count);
}

void QDeferPos::Move(QWindow& window, const RECT& rect, bool repaint)
{
    Move(window.handle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void QDeferPos::Move(HWND window, int x, int y, int cx, int cy, bool repaint)
{
    if (batch == nullptr)
        return;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (!repaint)
        flags |= SWP_NOREDRAW;
    batch = DeferWindowPos(batch, window, nullptr, x, y, cx, cy, flags);
}

void QDeferPos::End()
{
    if (batch != nullptr)
        EndDeferWindowPos(batch);
    batch = nullptr;
}

}  // namespace quarn::qwin

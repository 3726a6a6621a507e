// A batch of window moves carried out together. Once a step fails, the
// rest of the batch does nothing.
#pragma once

#include "qwin/QWindow.h"

namespace quarn::qwin {

class QDeferPos {
public:
    void Begin(int count);
    void Move(QWindow& window, const RECT& rect, bool repaint);
    void Move(HWND window, int x, int y, int cx, int cy, bool repaint);
    void End();

    HDWP batch = nullptr;
};

}  // namespace quarn::qwin

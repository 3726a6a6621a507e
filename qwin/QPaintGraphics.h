// The context of one WM_PAINT: begun when made, ended when destroyed.
#pragma once

#include "qwin/QGraphics.h"

namespace quarn::qwin {

class QWindow;

class QPaintGraphics : public QGraphics {
public:
    explicit QPaintGraphics(QWindow& window);
    ~QPaintGraphics() override;

    void GetPaintRect(RECT& rect) const;

    PAINTSTRUCT paint = {};
    HWND window;
};

}  // namespace quarn::qwin

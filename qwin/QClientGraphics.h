// A context on a window at any time, for drawing outside WM_PAINT (hover
// states). Made from no window it stays empty and draws nothing.
#pragma once

#include "qwin/QGraphics.h"

namespace quarn::qwin {

class QWindow;

class QClientGraphics : public QGraphics {
public:
    explicit QClientGraphics(QWindow* window);
    ~QClientGraphics() override;

    HWND window;
};

}  // namespace quarn::qwin

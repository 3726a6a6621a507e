// Off-screen drawing for one area of a target context. Drawing uses the
// target's coordinates; destroying the object copies the whole area to the
// target in one BitBlt, which is what puts the picture on the screen.
#pragma once

#include "qwin/QGraphics.h"

namespace quarn::qwin {

class QMemoryGraphics : public QGraphics {
public:
    QMemoryGraphics(QGraphics& target, const RECT& area);
    ~QMemoryGraphics() override;

    QGraphics* target;
    RECT area;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
};

}  // namespace quarn::qwin

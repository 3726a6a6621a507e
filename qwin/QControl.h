// The base of child controls: a visible child window that repaints itself
// when the mouse leaves it. Classes that draw a hover state call OnMouseMove
// and OnMouseLeave of this class from their own overrides.
#pragma once

#include "qwin/QTrackMouseEvent.h"
#include "qwin/QWindow.h"

namespace quarn::qwin {

class QControl : public QWindow, public QTrackMouseEvent {
public:
    const wchar_t* ClassName() override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    bool OnMouseMove(UINT keys, POINT& pt) override;
    bool OnMouseLeave() override;
};

}  // namespace quarn::qwin

// The mouse gestures that make several carets: Ctrl+click adds a caret,
// Alt+drag selects a rectangle. The component on this platform reads Ctrl
// as its rectangle key and has no click that adds a caret, so the editor
// makes both gestures itself, with the component's selection messages.
#pragma once

#include "editor/QScintilla.h"

namespace editor {

class CaretMouse {
public:
    explicit CaretMouse(QScintilla& control) : control(control) {}

    // A mouse message on its way to the component; true when the gesture
    // took it.
    bool OnMouse(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The text position under a point, or -1 over a margin.
    Sci_Position PositionAt(LPARAM lParam);

    QScintilla& control;
    bool selectingRectangle = false;
};

}  // namespace editor

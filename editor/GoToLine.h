// Go to line: the text the user typed ("120", "120:7", "120,7") read as a
// line and an optional column, and the caret put there in the middle of the
// view.
#pragma once

#include "editor/QScintilla.h"

namespace editor {

struct LinePlace {
    // Both count from 1; column 0 when none was given.
    long line = 0;
    long column = 0;
};

// False for anything but a positive line, optionally followed by ':' or ','
// and a positive column; blanks around the numbers are allowed.
bool ParseLinePlace(const wchar_t* text, LinePlace& place);

// Puts the caret on the line (unfolding it when folded), at the column
// (tabs count to the next tab stop; past the line's end: the line's end),
// scrolled to the middle of the view. False, and nothing moves, for a line
// the text does not have.
bool GoToLinePlace(QScintilla& control, const LinePlace& place);

}  // namespace editor

// Commands on the lines a selection touches (the caret line when nothing
// is selected): line comments and indentation by one level. Each is one
// undo step.
#pragma once

#include "editor/QScintilla.h"

namespace editor {

// Puts "// " in front of every non-blank line, at the lines' smallest
// indentation, so the comment marks stay in one column.
void CommentLines(QScintilla& control);
// Takes "// " (or "//") away where a line's text starts with it.
void UncommentLines(QScintilla& control);
// Uncomments when every non-blank line is a comment, else comments.
void ToggleLineComments(QScintilla& control);

// Moves every non-blank line to the next level (a tab, or the file's
// width of spaces), or back to the previous one.
void IndentLines(QScintilla& control);
void OutdentLines(QScintilla& control);

}  // namespace editor

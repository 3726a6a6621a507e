// How a file indents its lines, tabs or a number of spaces a level: found
// when the file is loaded, so the editor's new lines and Tab key follow the
// file's own habit instead of mixing two kinds in one file.
#pragma once

#include "editor/QScintilla.h"

#include <string>
#include <string_view>

namespace editor {

struct Indentation {
    bool useTabs = true;
    // Columns a level; 0 with tabs: the tab width.
    int width = 0;
};

// The indentation most lines of the text use: spaces when more lines start
// with spaces than with a tab, the width being the step most often seen
// from a line to the next one deeper. Tabs when no line says otherwise.
Indentation DetectIndentation(std::string_view text);

// Detects the indentation from the start of the control's document and
// sets the control to it.
void FollowIndentationOfDocument(QScintilla& control);

// The text of one level in the control: a tab, or spaces.
std::string IndentLevel(QScintilla& control);

}  // namespace editor

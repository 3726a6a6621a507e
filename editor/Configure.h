// The C/C++ set-up of a code editor's control: the lexer and its two keyword
// lists, the current theme's colours, the font, the margins, folding, the
// caret line, indentation guides and the brace styles.
#pragma once

#include "editor/QScintilla.h"

namespace vantrel {
class MyTheme;
}

namespace editor {

// The palette an editor made now takes: the current theme when it is one of
// the IDE's, else the light one.
const vantrel::MyTheme& EditorTheme();

// Sends the whole set-up once; the colours are those of EditorTheme() now,
// so a later theme change leaves this control as it is.
void Configure(QScintilla& control);

// Gives a configured control the colours of EditorTheme() now, after a theme
// change; everything else stays as it is.
void Recolour(QScintilla& control);

// The lexer's keyword lists: list 0 (style 5) and list 1 (style 16).
extern const char* const kKeywords;
extern const char* const kTypeKeywords;

}  // namespace editor

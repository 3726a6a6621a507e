// Format Document: the whole text of an editor re-indented and re-spaced in
// the house style by Artistic Style, on the user-interface thread.
#pragma once

#include "core/QString.h"
#include "editor/QScintilla.h"

namespace editor {

class MyCodeEditor;

// The options text of the house style.
extern const char* const kHouseStyle;

// Formats the control's text. The caret goes to the start of the line it
// was on. False, with the reason in error, when the text was left as it
// was because the library could not take it or reported an error.
bool FormatText(QScintilla& control, quarn::core::QString& error);

// The command: nothing without an editor or with an empty document; an
// error is shown to the user in a message box owned by the editor.
void FormatDocument(MyCodeEditor* editor);

}  // namespace editor

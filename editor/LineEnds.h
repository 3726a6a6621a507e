// The line end an editor inserts: each file keeps the one it was loaded
// with, so editing never mixes two kinds in one file; new files take the
// platform's.
#pragma once

#include "editor/QScintilla.h"

namespace editor {

// SC_EOL_CRLF, SC_EOL_CR or SC_EOL_LF for the platform's line end.
int NativeEolMode();

// The mode of the document's first line end; the platform's when the
// document has none.
int EolModeOfDocument(QScintilla& control);

}  // namespace editor

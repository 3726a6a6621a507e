// The words word completion offers.
#pragma once

#include "editor/QScintilla.h"

#include <string>
#include <vector>

namespace editor {

// The words before the caret walks back over (to the line start or a word
// separator) are the prefix; it counts when it has two characters or more
// and not only digits. The answer: each longer word of the document that
// starts with the prefix (case ignored) at a word start, once, in the user's
// sort order, from within a window of the document around the caret, at
// most a few hundred of them (the first found, from the window's start). Empty
// when the prefix does not count; prefixLength is set when it does.
std::vector<std::string> CompletionWords(QScintilla& control, size_t& prefixLength);

}  // namespace editor

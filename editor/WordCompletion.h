// The words word completion offers.
#pragma once

#include "editor/QScintilla.h"
#include "editor/WordIndex.h"

#include <string>
#include <vector>

namespace editor {

// Counts every word of the control's document afresh.
void IndexDocument(QScintilla& control, WordIndex& index);
// Follows a change from SCN_MODIFIED (SC_MOD_INSERTTEXT after an insertion,
// SC_MOD_BEFOREDELETE before a deletion): only the words touching the
// changed text are counted again.
void UpdateWordIndex(QScintilla& control, WordIndex& index, const SCNotification& change);

// The characters before the caret walks back over (to the line start or a
// word separator) are the prefix; it counts when it has two characters or
// more and not only digits. The answer: each longer word of the document
// that starts with the prefix (case ignored), once, in the user's sort
// order; the word being typed only when it occurs elsewhere too. Empty when
// the prefix does not count; prefixLength is set when it does.
std::vector<std::string> CompletionWords(QScintilla& control, const WordIndex& index, size_t& prefixLength);

}  // namespace editor

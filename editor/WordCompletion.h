// The words word completion offers.
#pragma once

#include "editor/QScintilla.h"

#include "tools/words/WordIndex.h"

#include <string>
#include <vector>

namespace editor {

// A longer list is slow to show and no help to anyone: the user narrows
// it by typing on.
constexpr size_t kMaxOffers = 500;

// The characters before the caret walks back over (to the line start or a
// word separator) are the prefix; it counts when it has two characters or
// more and not only digits. The answer: the longer words of the index that
// start with the prefix (case ignored), each once, the word being typed only
// when it occurs elsewhere too; when more than kMaxOffers do, the shortest
// of them (the most frequent of a length). In the user's sort order. Empty
// when the prefix does not count; prefixLength is set when it does; cut
// tells whether words were left out.
std::vector<std::string> CompletionWords(QScintilla& control, const tools::WordIndex& index, size_t& prefixLength,
                                         bool* cut = nullptr);

// The words of the text around the caret, to complete from while those of
// the whole document are being counted.
void CountWordsNearCaret(QScintilla& control, tools::WordIndex& index);

}  // namespace editor

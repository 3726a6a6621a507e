// Marks every occurrence of the selected text (case ignored, parts of words
// too) with indicator 1, at most kMaxMarks of them. The search runs in
// slices: Update does the first one at once, Continue the rest while the
// user is idle, so a huge document never holds typing up.
#pragma once

#include "editor/QScintilla.h"

#include <string>

namespace editor {

class SelectionHighlighter {
public:
    explicit SelectionHighlighter(QScintilla& control) : control(control) {}

    // From SCN_UPDATEUI with its update flags (0: unknown, redo). Answers
    // whether slices are left for Continue.
    bool Update(int updated);
    // Searches the next slice; answers whether more is left.
    bool Continue();

    static constexpr int kIndicator = 1;
    static constexpr int kMaxMarks = 1999;
    // Bytes searched per slice.
    static constexpr Sci_Position kSliceBytes = 4 << 20;

private:
    void Restart();

    QScintilla& control;
    std::string text;
    Sci_Position selectionStart = -1;
    Sci_Position selectionEnd = -1;
    // Where the search goes on, and how many are marked.
    Sci_Position next = 0;
    int marks = 0;
    bool searching = false;
    bool anyMarked = false;
};

}  // namespace editor

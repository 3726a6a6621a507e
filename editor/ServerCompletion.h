// The language server's completion list in the component's list: its items
// in the server's order, each shown with its parameters ("push_back(const
// int &x)"), and on choosing one, its name put in (with parentheses for a
// function) in place of the word typed so far.
#pragma once

#include "editor/QScintilla.h"
#include "tools/lsp/LspTypes.h"

#include <vector>

namespace editor {

class ServerCompletion {
public:
    explicit ServerCompletion(QScintilla& control) : control(control) {}

    // Shows the items for the word from start to the caret; false when
    // there are none, or the caret has left that word's line or gone
    // before its start.
    bool Show(std::vector<tools::lsp::CompletionItem> items, Sci_Position start);
    // The list's choice (SCN_AUTOCSELECTION): true when it was this list's,
    // the insertion then done here.
    bool OnSelection(const char* label);
    // The list closed.
    void Forget() { showing = false; }
    bool Showing() const { return showing; }

private:
    QScintilla& control;
    std::vector<tools::lsp::CompletionItem> items;
    Sci_Position start = 0;
    bool showing = false;
};

}  // namespace editor

// What the language server finds wrong while the user types, drawn in the
// text: a squiggle per diagnostic in its own indicator (13 error, 14
// warning, 15 note), a margin symbol on its line (markers 13 to 15), and
// its message shown when the mouse rests on it. They look unlike a build's
// diagnostics (dotted and thinner) so the two never mix.
#pragma once

#include "editor/QScintilla.h"
#include "tools/lsp/LspTypes.h"

#include <string>
#include <vector>

namespace editor {

constexpr int kLiveErrorIndicator = 13;
constexpr int kLiveWarningIndicator = 14;
constexpr int kLiveNoteIndicator = 15;
constexpr int kLiveErrorMarker = 13;
constexpr int kLiveWarningMarker = 14;
constexpr int kLiveNoteMarker = 15;

class LiveDiagnostics {
public:
    explicit LiveDiagnostics(QScintilla& control) : control(control) {}

    // Replaces the ones shown with these.
    void Show(const std::vector<tools::lsp::Diagnostic>& diagnostics);
    // The message of the diagnostic under the position; null for none.
    const std::string* MessageAt(Sci_Position position) const;
    size_t Count() const { return messages.size(); }

    // The document position of a server position, kept inside its line.
    static Sci_Position PositionOf(QScintilla& control, const tools::lsp::Position& at);

private:
    void DefineStyles();

    QScintilla& control;
    std::vector<std::string> messages;
    bool defined = false;
};

}  // namespace editor

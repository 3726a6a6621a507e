// The last build's diagnostics in one editor: a margin symbol on each
// reported line (the worst severity of the line), a squiggle under the
// reported token, and the messages as a call tip while the pointer rests on
// a squiggle or a symbol. Markers and indicators move with edits, so a mark
// stays on its statement when lines are added or removed above it.
#pragma once

#include "editor/QScintilla.h"
#include "tools/DiagnosticParser.h"

#include <string>
#include <vector>

namespace vantrel {
class MyTheme;
}

namespace editor {

struct DiagnosticMark {
    // Unique among the marks of all editors.
    int id = 0;
    tools::DiagnosticSeverity severity = tools::DiagnosticSeverity::Error;
    // 1-based, where the tool reported it.
    int line = 0;
    // 1-based in bytes; 0 when the tool gave none (then the squiggle goes
    // under the symbol the message names, if the line holds it).
    int column = 0;
    std::string message;
};

// The markers' pictures, the squiggles' colours and the call tip's in the
// theme's colours; the pointer's rest time.
void DefineDiagnosticMarks(QScintilla& control, const vantrel::MyTheme& theme);

// The name a linker message is about: "g" in "undefined symbol: ns::g(int)".
std::string LinkerSymbolName(const std::string& message);

class DiagnosticMarks {
public:
    explicit DiagnosticMarks(QScintilla& control) : control(control) {}

    // Shows exactly these marks: new ones at their reported place, the ones
    // shown already where edits have moved them; the others go.
    void Show(const std::vector<DiagnosticMark>& marks);
    // Where the mark's token stands now; -1 when the mark is not shown.
    Sci_Position PositionOf(int id) const;
    // The mark's 1-based line now; 0 when it is not shown.
    int LineOf(int id) const;
    // After the whole text was loaded again: every mark at its reported
    // place again.
    void PlaceAgain();
    // The marks shown, each with the line it stands on now.
    std::vector<DiagnosticMark> MarksNow() const;

    void OnDwellStart(const SCNotification& notification);
    void OnDwellEnd();

    // The most marks one editor shows.
    static constexpr size_t kMostMarks = 1000;

private:

    struct Placed {
        DiagnosticMark mark;
        // -1 when its line is not in the text.
        int handle;
        // The symbol shown for it: its line's worst.
        int marker;
    };
    void Place(Placed& placed);
    void Unplace(const Placed& placed);
    // The squiggle's run of the mark on its line now.
    bool FindSquiggle(const Placed& placed, Sci_Position& start, Sci_Position& end) const;
    void TokenRange(const DiagnosticMark& mark, Sci_Position& start, Sci_Position& end);
    // The worst severity of the marks shown on the line.
    tools::DiagnosticSeverity WorstOnLine(int line, tools::DiagnosticSeverity severity) const;
    void ShowTip(Sci_Position at, const std::vector<const Placed*>& marks);

    QScintilla& control;
    std::vector<Placed> placed;
    bool tipShown = false;
};

}  // namespace editor

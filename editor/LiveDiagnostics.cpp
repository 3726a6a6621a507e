/*
 * Draws the language server's diagnostics into the control and finds the message behind a text
 * position again. Show replaces the whole previous set: it clears the live indicators, markers and
 * messages, then gives each diagnostic a text range, an indicator fill and, where the build left
 * no symbol, a margin marker. Text and message are linked by the indicator's value, which holds
 * the message's number counted from 1. MessageAt reads that value back, so the fills and the
 * messages must change together.
 */
#include "editor/LiveDiagnostics.h"

#include "editor/SymbolMargin.h"

namespace editor {

namespace {

int IndicatorOf(tools::lsp::Severity severity)
{
    switch (severity) {
    case tools::lsp::Severity::Error: return kLiveErrorIndicator;
    case tools::lsp::Severity::Warning: return kLiveWarningIndicator;
    default: return kLiveNoteIndicator;
    }
}

}  // namespace

// Line and column count from 0. A line past the last gives the document's end, and a column past
// the line's text gives the end of that text, before the line end characters.
Sci_Position LiveDiagnostics::PositionOf(QScintilla& control, const tools::lsp::Position& at)
{
    const LRESULT lines = control.Send(SCI_GETLINECOUNT);
    if (at.line >= lines)
        return control.Send(SCI_GETLENGTH);
    const Sci_Position start = control.Send(SCI_POSITIONFROMLINE, (WPARAM)at.line);
    const Sci_Position end = control.Send(SCI_GETLINEENDPOSITION, (WPARAM)at.line);
    return start + at.column < end ? start + at.column : end;
}

void LiveDiagnostics::DefineStyles()
{
    // Pixmap squiggles and dots: finer than the build's squiggles.
    static const struct {
        int indicator;
        int style;
        COLORREF colour;
        int marker;
    } styles[] = {
        {kLiveErrorIndicator, INDIC_SQUIGGLEPIXMAP, RGB(255, 48, 96), kLiveErrorMarker},
        {kLiveWarningIndicator, INDIC_SQUIGGLEPIXMAP, RGB(230, 150, 0), kLiveWarningMarker},
        {kLiveNoteIndicator, INDIC_DOTS, RGB(64, 150, 255), kLiveNoteMarker},
    };
    for (const auto& style : styles) {
        control.Send(SCI_INDICSETSTYLE, (WPARAM)style.indicator, style.style);
        control.Send(SCI_INDICSETFORE, (WPARAM)style.indicator, (LPARAM)style.colour);
        control.Send(SCI_INDICSETUNDER, (WPARAM)style.indicator, 0);
        // A small square: a round dot is a breakpoint.
        control.Send(SCI_MARKERDEFINE, (WPARAM)style.marker, SC_MARK_SMALLRECT);
        control.Send(SCI_MARKERSETFORE, (WPARAM)style.marker, (LPARAM)style.colour);
        control.Send(SCI_MARKERSETBACK, (WPARAM)style.marker, (LPARAM)style.colour);
    }
    // Their symbols go in the symbol margin; a marker that is in no
    // margin would colour its whole line instead.
    const LRESULT mask = control.Send(SCI_GETMARGINMASKN, kSymbolMargin);
    // The present mask is kept, so markers already shown in this margin stay there.
    control.Send(SCI_SETMARGINMASKN, kSymbolMargin, mask | (1 << kLiveErrorMarker) | (1 << kLiveWarningMarker) |
                                                        (1 << kLiveNoteMarker));
    defined = true;
}

void LiveDiagnostics::Show(const std::vector<tools::lsp::Diagnostic>& diagnostics)
{
    if (!defined)
        DefineStyles();
    const LRESULT length = control.Send(SCI_GETLENGTH);
    for (int indicator = kLiveErrorIndicator; indicator <= kLiveNoteIndicator; ++indicator) {
        control.Send(SCI_SETINDICATORCURRENT, (WPARAM)indicator);
        control.Send(SCI_INDICATORCLEARRANGE, 0, length);
    }
    for (int marker = kLiveErrorMarker; marker <= kLiveNoteMarker; ++marker)
        control.Send(SCI_MARKERDELETEALL, (WPARAM)marker);
    messages.clear();
    for (const tools::lsp::Diagnostic& diagnostic : diagnostics) {
        Sci_Position start = PositionOf(control, diagnostic.range.start);
        Sci_Position end = PositionOf(control, diagnostic.range.end);
        if (end <= start) {
            // A point: the word there, else the character, else (at the
            // line's end) the character before.
            end = control.Send(SCI_WORDENDPOSITION, (WPARAM)start, 1);
            const int ch = start < length ? (int)control.Send(SCI_GETCHARAT, (WPARAM)start) : 0;
            if (end <= start && ch != 0 && ch != '\r' && ch != '\n') {
                end = start + 1;
            } else if (end <= start) {
                const LRESULT line = control.Send(SCI_LINEFROMPOSITION, (WPARAM)start);
                if (start > control.Send(SCI_POSITIONFROMLINE, (WPARAM)line)) {
                    // For a point at position 40, the end of its line, this marks 39 to 40.
                    end = start;
                    --start;
                }
            }
        }
        // An empty line has no character to mark. Its diagnostic is passed over before its message
        // is stored, so the numbers stay in step.
        if (end <= start)
            continue;
        messages.push_back(diagnostic.message);
        const int indicator = IndicatorOf(diagnostic.severity);
        control.Send(SCI_SETINDICATORCURRENT, (WPARAM)indicator);
        // The size after the push is this message's number: the first gets 1, since 0 means no
        // indicator. Where two ranges of one indicator overlap, the later fill overwrites the
        // earlier number.
        control.Send(SCI_SETINDICATORVALUE, (WPARAM)messages.size());
        control.Send(SCI_INDICATORFILLRANGE, (WPARAM)start, end - start);
        // A line the last build marked keeps the build's symbol, which
        // would be hidden under this one.
        const LRESULT line = control.Send(SCI_LINEFROMPOSITION, (WPARAM)start);
        const LRESULT buildMarks = (1 << kErrorMarker) | (1 << kWarningMarker) | (1 << kNoteMarker);
        // The marker is found by its distance from the error indicator, so the live indicators and
        // markers must be numbered in the same order.
        if ((control.Send(SCI_MARKERGET, (WPARAM)line) & buildMarks) == 0)
            control.Send(SCI_MARKERADD, (WPARAM)line, indicator - kLiveErrorIndicator + kLiveErrorMarker);
    }
    // The value applies to later fills of other indicators too; back at 1, it does not carry the
    // last message's number into them.
    control.Send(SCI_SETINDICATORVALUE, 1);
}

// Where different indicators overlap, the lowest numbered one wins, starting with errors. The
// pointer leads into messages and holds only until the next Show clears them.
const std::string* LiveDiagnostics::MessageAt(Sci_Position position) const
{
    for (int indicator = kLiveErrorIndicator; indicator <= kLiveNoteIndicator; ++indicator) {
        const LRESULT value = control.Send(SCI_INDICATORVALUEAT, (WPARAM)indicator, position);
        if (value > 0 && static_cast<size_t>(value) <= messages.size())
            return &messages[static_cast<size_t>(value) - 1];
    }
    return nullptr;
}

}  // namespace editor

/*
 * Finds the text of a one-line selection in the document and paints an indicator over the hits.
 * Update decides whether the selection or the text has changed, Restart wipes the old marks and
 * sets up the search, and Continue works through one slice per call. Position, mark count and the
 * searching flag carry over between calls, so Restart has to come before Continue.
 */
#include "editor/SelectionHighlighter.h"

namespace editor {

namespace {

constexpr COLORREF kMarkColour = RGB(0, 255, 0);
constexpr int kMarkAlpha = 100;

}  // namespace

bool SelectionHighlighter::Update(int updated)
{
    // Scrolling moves nothing; only new text or a new selection needs a
    // new search.
    if (updated != 0 && (updated & (SC_UPDATE_CONTENT | SC_UPDATE_SELECTION)) == 0)
        return searching;
    const Sci_Position s = control.Send(SCI_GETSELECTIONSTART);
    const Sci_Position e = control.Send(SCI_GETSELECTIONEND);
    // An unchanged selection keeps its marks and any search under way; new content or 0 starts
    // afresh.
    if ((updated & SC_UPDATE_CONTENT) == 0 && updated != 0 && s == selectionStart && e == selectionEnd)
        return searching;
    selectionStart = s;
    selectionEnd = e;
    Restart();
    return searching && Continue();
}

void SelectionHighlighter::Restart()
{
    // Cleared first, so the early returns below leave nothing for Continue to do.
    searching = false;
    control.Send(SCI_SETINDICATORCURRENT, kIndicator);
    if (anyMarked)
        control.Send(SCI_INDICATORCLEARRANGE, 0, control.Send(SCI_GETLENGTH));
    anyMarked = false;
    const Sci_Position s = selectionStart;
    const Sci_Position e = selectionEnd;
    if (s == e || control.Send(SCI_LINEFROMPOSITION, (WPARAM)s) != control.Send(SCI_LINEFROMPOSITION, (WPARAM)e))
        return;
    // One byte more for the terminating zero the component writes.
    text.assign((size_t)(e - s) + 1, '\0');
    control.Send(SCI_GETSELTEXT, 0, (LPARAM)text.data());
    text.resize(text.find('\0') != std::string::npos ? text.find('\0') : (size_t)(e - s));
    // A selection holding a zero byte cannot be searched for as a text.
    if (text.empty())
        return;
    control.Send(SCI_INDICSETALPHA, kIndicator, kMarkAlpha);
    control.Send(SCI_INDICSETFORE, kIndicator, (LPARAM)kMarkColour);
    control.Send(SCI_INDICSETSTYLE, kIndicator, INDIC_ROUNDBOX);
    next = 0;
    marks = 0;
    searching = true;
}

bool SelectionHighlighter::Continue()
{
    if (!searching)
        return false;
    const Sci_Position length = control.Send(SCI_GETLENGTH);
    // A slice always holds an occurrence whole, so each one makes progress.
    const Sci_Position wanted = (Sci_Position)text.size() * 2;
    const Sci_Position slice = wanted > kSliceBytes ? wanted : kSliceBytes;
    const Sci_Position limit = length - next > slice ? next + slice : length;
    // The current indicator is a setting of the component that other code may change between
    // slices.
    control.Send(SCI_SETINDICATORCURRENT, kIndicator);
    const Sci_Position width = selectionEnd - selectionStart;
    while (marks < kMaxMarks) {
        Sci_TextToFind find{};
        find.chrg.cpMin = (Sci_PositionCR)next;
        find.chrg.cpMax = (Sci_PositionCR)limit;
        find.lpstrText = text.c_str();
        const Sci_Position found = control.Send(SCI_FINDTEXT, 0, (LPARAM)&find);
        if (found < 0) {
            if (limit >= length) {
                searching = false;
                return false;
            }
            // An occurrence may start in the slice and end beyond it.
            const Sci_Position resume = limit - (Sci_Position)text.size() + 1;
            // With limit 4194304 and a 5-byte text the next slice starts at 4194300, since a hit
            // at 4194299 would still have fitted; next never moves back over a marked hit.
            next = resume > next ? resume : next;
            return true;
        }
        control.Send(SCI_INDICATORFILLRANGE, (WPARAM)found, width);
        anyMarked = true;
        ++marks;
        // Going on behind the hit leaves overlaps out: "aa" in "aaaa" is marked at 0 and 2.
        next = find.chrgText.cpMax > found ? find.chrgText.cpMax : found + 1;
        if (next >= length)
            break;
    }
    searching = false;
    return false;
}

}  // namespace editor

/*
 * Puts build messages into a Scintilla control as margin symbols and squiggles, and follows them
 * through edits by asking the control where they are now. Show compares the wanted ids with the
 * placed list, takes away what is gone and hands new marks to Place, which stores a marker handle
 * and fills an indicator run whose value is the mark's id. The lookups and the hover tips go back
 * from handle and id to the current line and text range. DefineDiagnosticMarks sets the looks
 * these symbols and squiggles are drawn with.
 */
#include "editor/DiagnosticMarks.h"

#include "editor/DiagnosticIcons.h"
#include "editor/SymbolMargin.h"
#include "shell/MyTheme.h"

#include <algorithm>
#include <unordered_set>

namespace editor {

namespace {

using tools::DiagnosticSeverity;

// How long the pointer rests before a mark's messages show.
constexpr int kRestMs = 400;
// Bit n stands for indicator or marker n, the form in which SCI_INDICATORALLONFOR and
// SCI_MARKERGET answer.
constexpr LPARAM kDiagnosticIndicatorBits = (1 << kErrorIndicator) | (1 << kWarningIndicator) | (1 << kNoteIndicator);
constexpr LPARAM kDiagnosticMarkerBits = (1 << kErrorMarker) | (1 << kWarningMarker) | (1 << kNoteMarker);

struct SeverityLook {
    DiagnosticSeverity severity;
    int marker;
    int indicator;
    // A pointer to the theme's getter, so the colour is read from the theme passed in at each call
    // of DefineDiagnosticMarks.
    COLORREF (vantrel::MyTheme::*colour)() const;
    const char* word;
};

const SeverityLook kLooks[] = {
    {DiagnosticSeverity::Error, kErrorMarker, kErrorIndicator, &vantrel::MyTheme::ErrorMark, "error"},
    {DiagnosticSeverity::Warning, kWarningMarker, kWarningIndicator, &vantrel::MyTheme::WarningMark, "warning"},
    {DiagnosticSeverity::Note, kNoteMarker, kNoteIndicator, &vantrel::MyTheme::NoteMark, "note"},
};

const SeverityLook& LookOf(DiagnosticSeverity severity)
{
    for (const SeverityLook& look : kLooks) {
        if (look.severity == severity)
            return look;
    }
    return kLooks[0];
}

// Lower is worse.
int Rank(DiagnosticSeverity severity)
{
    return severity == DiagnosticSeverity::Error ? 0 : severity == DiagnosticSeverity::Warning ? 1 : 2;
}

bool IsNameChar(char c)
{
    // Bytes from 0x80 up count as name characters, so a UTF-8 letter does not end a name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           (unsigned char)c >= 0x80;
}

}  // namespace

void DefineDiagnosticMarks(QScintilla& control, const vantrel::MyTheme& theme)
{
    // The size has to be set before the images are defined, since SCI_MARKERDEFINERGBAIMAGE reads
    // width * height * 4 bytes from the buffer.
    control.Send(SCI_RGBAIMAGESETWIDTH, kDiagnosticIconSize);
    control.Send(SCI_RGBAIMAGESETHEIGHT, kDiagnosticIconSize);
    for (const SeverityLook& look : kLooks) {
        const COLORREF colour = (theme.*look.colour)();
        const std::vector<unsigned char> icon = DrawDiagnosticIcon(look.severity, colour);
        control.Send(SCI_MARKERDEFINERGBAIMAGE, (WPARAM)look.marker, (LPARAM)icon.data());
        control.Send(SCI_INDICSETSTYLE, (WPARAM)look.indicator, INDIC_SQUIGGLE);
        control.Send(SCI_INDICSETFORE, (WPARAM)look.indicator, (LPARAM)colour);
        control.Send(SCI_INDICSETUNDER, (WPARAM)look.indicator, 1);
    }
    control.Send(SCI_CALLTIPSETBACK, (WPARAM)theme.MarkTipBackground());
    control.Send(SCI_CALLTIPSETFORE, (WPARAM)theme.MarkTipText());
    control.Send(SCI_SETMOUSEDWELLTIME, kRestMs);
}

// Takes the text between ` and ', or else what follows "symbol: ", and narrows it step by step:
// "undefined symbol: ns::g(int)" becomes "ns::g(int)", "ns::g", then "g". A message with neither
// form gives an empty name. If the closing quote is missing, the rest of the message is taken.
std::string LinkerSymbolName(const std::string& message)
{
    std::string name;
    const size_t quote = message.find('`');
    const size_t symbol = message.find("symbol: ");
    if (quote != std::string::npos)
        name = message.substr(quote + 1, message.find('\'', quote) - quote - 1);
    else if (symbol != std::string::npos)
        name = message.substr(symbol + 8);
    // "ns::Type<int>::f(int) const": the last plain name before the list,
    // template arguments left out.
    name = name.substr(0, name.find('('));
    // Template arguments go before the last "::" is looked for; otherwise "f<a::b>" would give "b"
    // instead of "f".
    std::string plain;
    int depth = 0;
    for (char c : name) {
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            plain += c;
    }
    name = plain;
    const size_t scope = name.rfind("::");
    if (scope != std::string::npos)
        name = name.substr(scope + 2);
    size_t end = 0;
    while (end < name.size() && IsNameChar(name[end]))
        ++end;
    return name.substr(0, end);
}

void DiagnosticMarks::Show(const std::vector<DiagnosticMark>& marks)
{
    std::unordered_set<int> wanted;
    for (const DiagnosticMark& mark : marks)
        wanted.insert(mark.id);
    std::unordered_set<int> shown;
    size_t kept = 0;
    // Packs the kept marks to the front in place. The write index never passes the read index, so
    // no entry is overwritten before it was looked at.
    for (Placed& p : placed) {
        if (wanted.count(p.mark.id) == 0) {
            Unplace(p);
            continue;
        }
        shown.insert(p.mark.id);
        placed[kept++] = p;
    }
    placed.resize(kept);
    if (placed.empty()) {
        // Nothing of the old marks may stay behind.
        for (const SeverityLook& look : kLooks) {
            control.Send(SCI_MARKERDELETEALL, (WPARAM)look.marker);
            control.Send(SCI_SETINDICATORCURRENT, (WPARAM)look.indicator);
            control.Send(SCI_INDICATORCLEARRANGE, 0, control.Send(SCI_GETLENGTH));
        }
    }
    for (const DiagnosticMark& mark : marks) {
        if (shown.count(mark.id) != 0)
            continue;
        // Finding a mark's line walks the whole text, so a flood of
        // warnings would make every look at the marks cost seconds; past
        // these the Output panel still lists them all.
        if (placed.size() >= kMostMarks)
            break;
        // The handle starts at -1, so WorstOnLine and the loop in Place pass over the new entry
        // until it has a marker. Place adds nothing to the vector, so the reference to its last
        // element stays valid.
        placed.push_back({mark, -1, 0});
        Place(placed.back());
        shown.insert(mark.id);
    }
}

void DiagnosticMarks::PlaceAgain()
{
    std::vector<DiagnosticMark> marks;
    for (const Placed& p : placed)
        marks.push_back(p.mark);
    // The marks are copied first, then the list is emptied without Unplace, as the handles may
    // mean nothing after a reload. Show with no marks then finds the list empty and wipes the
    // symbols and squiggles from the whole text, and the second call places each mark at its
    // reported line.
    placed.clear();
    Show({});
    Show(marks);
}

std::vector<DiagnosticMark> DiagnosticMarks::MarksNow() const
{
    std::vector<DiagnosticMark> marks;
    for (const Placed& p : placed) {
        DiagnosticMark mark = p.mark;
        // The control answers -1 for a handle whose marker is gone; with 1 added that is 0, and
        // the mark keeps its reported line.
        const int line = p.handle >= 0 ? (int)control.Send(SCI_MARKERLINEFROMHANDLE, (WPARAM)p.handle) + 1 : 0;
        if (line > 0)
            mark.line = line;
        marks.push_back(mark);
    }
    return marks;
}

// Starts from the given severity and replaces it only by a worse one. The line is 0-based here,
// unlike DiagnosticMark::line.
DiagnosticSeverity DiagnosticMarks::WorstOnLine(int line, DiagnosticSeverity severity) const
{
    for (const Placed& p : placed) {
        if (p.handle >= 0 && Rank(p.mark.severity) < Rank(severity) &&
            control.Send(SCI_MARKERLINEFROMHANDLE, (WPARAM)p.handle) == line)
            severity = p.mark.severity;
    }
    return severity;
}

void DiagnosticMarks::Place(Placed& p)
{
    const LRESULT lines = control.Send(SCI_GETLINECOUNT);
    // A mark outside the text stays in the list with handle -1: it counts as placed but has no
    // symbol or squiggle.
    if (p.mark.line <= 0 || p.mark.line > lines)
        return;
    const int line = p.mark.line - 1;
    // One symbol a line, the worst: a note's picture would hide the
    // error's under it. Most lines hold one mark: the others are looked
    // through only when the line has one already.
    const bool shared = (control.Send(SCI_MARKERGET, (WPARAM)line) & kDiagnosticMarkerBits) != 0;
    const int marker = LookOf(shared ? WorstOnLine(line, p.mark.severity) : p.mark.severity).marker;
    // Lesser symbols already on the line are exchanged for the worse one. The comparison needs the
    // worse severity to have the lower marker number.
    for (Placed& other : placed) {
        if (shared && other.handle >= 0 && other.marker > marker &&
            control.Send(SCI_MARKERLINEFROMHANDLE, (WPARAM)other.handle) == line) {
            control.Send(SCI_MARKERDELETEHANDLE, (WPARAM)other.handle);
            // Deleting a marker ends its handle, so the new one must be stored or the mark would
            // lose track of its line.
            other.handle = (int)control.Send(SCI_MARKERADD, (WPARAM)line, marker);
            other.marker = marker;
        }
    }
    p.handle = (int)control.Send(SCI_MARKERADD, (WPARAM)line, marker);
    p.marker = marker;

    Sci_Position start = 0;
    Sci_Position end = 0;
    TokenRange(p.mark, start, end);
    if (end <= start)
        return;
    control.Send(SCI_SETINDICATORCURRENT, (WPARAM)LookOf(p.mark.severity).indicator);
    // The fill uses the indicator and value set just before it. The id as value is what
    // FindSquiggle and OnDwellStart look for; it must not be 0, the value of text without a
    // squiggle.
    control.Send(SCI_SETINDICATORVALUE, (WPARAM)p.mark.id);
    control.Send(SCI_INDICATORFILLRANGE, (WPARAM)start, end - start);
}

void DiagnosticMarks::TokenRange(const DiagnosticMark& mark, Sci_Position& start, Sci_Position& end)
{
    const int line = mark.line - 1;
    const Sci_Position lineStart = control.Send(SCI_POSITIONFROMLINE, (WPARAM)line);
    const Sci_Position lineEnd = control.Send(SCI_GETLINEENDPOSITION, (WPARAM)line);
    // An empty line leaves an empty range, for which Place draws no squiggle.
    start = end = lineStart;
    if (lineEnd <= lineStart)
        return;
    if (mark.column > 0) {
        // Column 5 on a line that starts at position 100 gives 104; a column beyond the line is
        // held at its end.
        start = std::min(lineStart + mark.column - 1, lineEnd);
        if (start == lineEnd) {
            // Past the last character ("expected ';'"): the one before it.
            start = control.Send(SCI_POSITIONBEFORE, (WPARAM)lineEnd);
            end = lineEnd;
            return;
        }
        // On punctuation the word ends where it starts, so the range then takes that one
        // character, whole even if it has several bytes.
        end = control.Send(SCI_WORDENDPOSITION, (WPARAM)start, 1);
        if (end <= start)
            end = control.Send(SCI_POSITIONAFTER, (WPARAM)start);
        return;
    }
    // One byte more for the terminating zero that SCI_GETTEXTRANGE writes; the resize below drops
    // it again.
    std::string text((size_t)(lineEnd - lineStart) + 1, '\0');
    Sci_TextRange range{{(Sci_PositionCR)lineStart, (Sci_PositionCR)lineEnd}, text.data()};
    control.Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
    text.resize((size_t)(lineEnd - lineStart));
    const std::string name = LinkerSymbolName(mark.message);
    // Only a whole word counts: for "g" in "log(g)" the match at 2 follows an "o" and is passed
    // over, the one at 4 is taken. An empty name skips the search, since it would match at 0.
    for (size_t at = name.empty() ? std::string::npos : text.find(name); at != std::string::npos;
         at = text.find(name, at + 1)) {
        const bool wordStart = at == 0 || !IsNameChar(text[at - 1]);
        const bool wordEnd = at + name.size() == text.size() || !IsNameChar(text[at + name.size()]);
        if (wordStart && wordEnd) {
            start = lineStart + (Sci_Position)at;
            end = start + (Sci_Position)name.size();
            return;
        }
    }
    // With neither a column nor the name found, the line is underlined from its first character
    // that is not blank.
    const size_t first = text.find_first_not_of(" \t");
    start = lineStart + (first == std::string::npos ? 0 : (Sci_Position)first);
    end = lineEnd;
}

// Walks the indicator's runs on the line where the mark's marker stands now, until one holds the
// mark's id. Returns false when the marker is gone or the squiggled text was deleted.
bool DiagnosticMarks::FindSquiggle(const Placed& p, Sci_Position& start, Sci_Position& end) const
{
    if (p.handle < 0)
        return false;
    const LRESULT line = control.Send(SCI_MARKERLINEFROMHANDLE, (WPARAM)p.handle);
    if (line < 0)
        return false;
    const int indicator = LookOf(p.mark.severity).indicator;
    const Sci_Position lineEnd = control.Send(SCI_GETLINEENDPOSITION, (WPARAM)line);
    for (Sci_Position at = control.Send(SCI_POSITIONFROMLINE, (WPARAM)line); at < lineEnd;) {
        const Sci_Position runEnd = control.Send(SCI_INDICATOREND, (WPARAM)indicator, at);
        if (control.Send(SCI_INDICATORVALUEAT, (WPARAM)indicator, at) == p.mark.id) {
            start = control.Send(SCI_INDICATORSTART, (WPARAM)indicator, at);
            end = runEnd;
            return true;
        }
        // Moves on by at least one position, so the loop ends even if the control reports no run
        // end beyond this one.
        at = runEnd > at ? runEnd : at + 1;
    }
    return false;
}

void DiagnosticMarks::Unplace(const Placed& p)
{
    Sci_Position start = 0;
    Sci_Position end = 0;
    // The squiggle goes first, because FindSquiggle needs the marker's handle to know the line.
    if (FindSquiggle(p, start, end)) {
        control.Send(SCI_SETINDICATORCURRENT, (WPARAM)LookOf(p.mark.severity).indicator);
        control.Send(SCI_INDICATORCLEARRANGE, (WPARAM)start, end - start);
    }
    if (p.handle >= 0)
        control.Send(SCI_MARKERDELETEHANDLE, (WPARAM)p.handle);
}

Sci_Position DiagnosticMarks::PositionOf(int id) const
{
    for (const Placed& p : placed) {
        if (p.mark.id != id)
            continue;
        Sci_Position start = 0;
        Sci_Position end = 0;
        if (FindSquiggle(p, start, end))
            return start;
        // Without a squiggle, as when its text was deleted, the start of the marker's line stands
        // in for the token.
        const LRESULT line = p.handle >= 0 ? control.Send(SCI_MARKERLINEFROMHANDLE, (WPARAM)p.handle) : -1;
        return line >= 0 ? control.Send(SCI_POSITIONFROMLINE, (WPARAM)line) : -1;
    }
    return -1;
}

int DiagnosticMarks::LineOf(int id) const
{
    for (const Placed& p : placed) {
        if (p.mark.id == id && p.handle >= 0)
            return (int)control.Send(SCI_MARKERLINEFROMHANDLE, (WPARAM)p.handle) + 1;
    }
    return 0;
}

// Over a squiggle: the marks under the pointer. Over the symbol margin: all
// the marks of that line.
void DiagnosticMarks::OnDwellStart(const SCNotification& notification)
{
    if (placed.empty())
        return;
    std::vector<const Placed*> hovered;
    const Sci_Position at = notification.position;
    if (at >= 0 && (control.Send(SCI_INDICATORALLONFOR, (WPARAM)at) & kDiagnosticIndicatorBits) != 0) {
        for (const Placed& p : placed) {
            // Each severity has an indicator of its own, so overlapping squiggles of different
            // severities can all be found at one position.
            if (control.Send(SCI_INDICATORVALUEAT, (WPARAM)LookOf(p.mark.severity).indicator, at) == p.mark.id)
                hovered.push_back(&p);
        }
        ShowTip(at, hovered);
        return;
    }
    const LRESULT left = control.Send(SCI_GETMARGINWIDTHN, 0);
    // This takes the symbol margin to stand right after margin 0: widths of 40 and 16 make it 40
    // <= x < 56.
    const LRESULT right = left + control.Send(SCI_GETMARGINWIDTHN, kSymbolMargin);
    if (notification.x < left || notification.x >= right)
        return;
    // The control gives the nearest text position even for a point in the margin, and that yields
    // the line.
    const Sci_Position near = control.Send(SCI_POSITIONFROMPOINT, (WPARAM)notification.x, notification.y);
    const LRESULT line = control.Send(SCI_LINEFROMPOSITION, (WPARAM)near);
    for (const Placed& p : placed) {
        if (p.handle >= 0 && control.Send(SCI_MARKERLINEFROMHANDLE, (WPARAM)p.handle) == line)
            hovered.push_back(&p);
    }
    ShowTip(control.Send(SCI_POSITIONFROMLINE, (WPARAM)line), hovered);
}

// The pointers lead into the placed list, so they hold only while that list is not changed. With
// no marks no tip is shown, and the flag stays as it was.
void DiagnosticMarks::ShowTip(Sci_Position at, const std::vector<const Placed*>& marks)
{
    std::string text;
    std::vector<std::string> lines;
    for (const Placed* p : marks) {
        std::string line = std::string(LookOf(p->mark.severity).word) + ": " + p->mark.message;
        // The same message from two compiles of one header shows once.
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            continue;
        if (!text.empty())
            text += '\n';
        text += line;
        lines.push_back(line);
    }
    if (text.empty())
        return;
    control.Send(SCI_CALLTIPSHOW, (WPARAM)at, (LPARAM)text.c_str());
    tipShown = true;
}

void DiagnosticMarks::OnDwellEnd()
{
    // Without this test, the end of every rest would cancel whatever call tip the control shows,
    // even when ShowTip had put up none.
    if (!tipShown)
        return;
    tipShown = false;
    control.Send(SCI_CALLTIPCANCEL);
}

}  // namespace editor

/*
 * Keeps breakpoints and the debugger's stopped line as markers in the control, and reads the
 * expression under a text position. No separate list of breakpoints is held here: the markers are
 * the state, so reading, replacing and toggling all work on them directly. Line numbers passed in
 * and out count from 1, while the component counts from 0. DefineDebugMarkers gives the markers
 * their looks and can run again with another theme.
 */
#include "editor/DebugMarkers.h"

#include "shell/MyTheme.h"

#include <string>

namespace editor {

using quarn::core::QString;

namespace {

// One bit per marker number, the form in which the component reports and searches a line's
// markers.
constexpr int kBreakpointMask = (1 << kBreakpointMarker) | (1 << kConditionalBreakpointMarker);
// A red that reads on white, blue and black backgrounds alike.
constexpr COLORREF kBreakpointRed = RGB(220, 40, 40);
constexpr COLORREF kConditionalOrange = RGB(230, 140, 20);
constexpr COLORREF kArrowYellow = RGB(250, 200, 30);

} // namespace

void DefineDebugMarkers(QScintilla& control, const vantrel::MyTheme& theme)
{
    control.Send(SCI_MARKERDEFINE, kBreakpointMarker, SC_MARK_CIRCLE);
    control.Send(SCI_MARKERSETFORE, kBreakpointMarker, (LPARAM)kBreakpointRed);
    control.Send(SCI_MARKERSETBACK, kBreakpointMarker, (LPARAM)kBreakpointRed);
    control.Send(SCI_MARKERDEFINE, kConditionalBreakpointMarker, SC_MARK_CIRCLE);
    control.Send(SCI_MARKERSETFORE, kConditionalBreakpointMarker, (LPARAM)kBreakpointRed);
    control.Send(SCI_MARKERSETBACK, kConditionalBreakpointMarker, (LPARAM)kConditionalOrange);
    control.Send(SCI_MARKERDEFINE, kCurrentLineMarker, SC_MARK_SHORTARROW);
    control.Send(SCI_MARKERSETFORE, kCurrentLineMarker, (LPARAM)RGB(60, 60, 60));
    control.Send(SCI_MARKERSETBACK, kCurrentLineMarker, (LPARAM)kArrowYellow);
    control.Send(SCI_MARKERDEFINE, kCurrentLineBackMarker, SC_MARK_BACKGROUND);
    // Of these colours only this one follows the theme, since it lies behind the line's text.
    control.Send(SCI_MARKERSETBACK, kCurrentLineBackMarker, (LPARAM)theme.DebugLineBackground());
}

std::vector<BreakpointLine> BreakpointLines(QScintilla& control)
{
    std::vector<BreakpointLine> lines;
    LRESULT line = control.Send(SCI_MARKERNEXT, 0, kBreakpointMask);
    while (line >= 0) {
        const LRESULT markers = control.Send(SCI_MARKERGET, (WPARAM)line);
        lines.push_back({static_cast<int>(line) + 1, (markers & (1 << kConditionalBreakpointMarker)) != 0});
        // Searching from the next line on keeps the loop from finding the same line again; a
        // negative result ends it.
        line = control.Send(SCI_MARKERNEXT, (WPARAM)line + 1, kBreakpointMask);
    }
    return lines;
}

void SetBreakpointLines(QScintilla& control, const std::vector<BreakpointLine>& lines)
{
    control.Send(SCI_MARKERDELETEALL, kBreakpointMarker);
    control.Send(SCI_MARKERDELETEALL, kConditionalBreakpointMarker);
    const LRESULT count = control.Send(SCI_GETLINECOUNT);
    for (const BreakpointLine& entry : lines) {
        // Entries outside the text are dropped: with 20 lines, 0 and 21 set nothing.
        if (entry.line >= 1 && entry.line <= count)
            control.Send(SCI_MARKERADD, (WPARAM)(entry.line - 1),
                         entry.conditional ? kConditionalBreakpointMarker : kBreakpointMarker);
    }
}

void ToggleBreakpoint(QScintilla& control, int line)
{
    if (line < 1)
        return;
    const WPARAM index = (WPARAM)(line - 1);
    // Either kind counts as set, so toggling a conditional breakpoint removes it, and toggling
    // again adds a plain one.
    if ((control.Send(SCI_MARKERGET, index) & kBreakpointMask) != 0) {
        control.Send(SCI_MARKERDELETE, index, kBreakpointMarker);
        control.Send(SCI_MARKERDELETE, index, kConditionalBreakpointMarker);
    } else {
        control.Send(SCI_MARKERADD, index, kBreakpointMarker);
    }
}

// For "a->b.c" with the position in "c", the start moves back to "b" and then to "a", giving the
// whole text; in "b" it gives "a->b", as the end stays at the pointed word's end.
quarn::core::QString ExpressionAt(QScintilla& control, Sci_Position position)
{
    if (position < 0)
        return QString();
    Sci_Position start = (Sci_Position)control.Send(SCI_WORDSTARTPOSITION, (WPARAM)position, 1);
    const Sci_Position end = (Sci_Position)control.Send(SCI_WORDENDPOSITION, (WPARAM)position, 1);
    if (end <= start)
        return QString();
    auto at = [&](Sci_Position p) { return (char)control.Send(SCI_GETCHARAT, (WPARAM)p); };
    // Walk back over "a." and "a->" so a member shows with its object.
    for (;;) {
        Sci_Position before = start;
        if (before >= 1 && at(before - 1) == '.')
            before -= 1;
        else if (before >= 2 && at(before - 1) == '>' && at(before - 2) == '-')
            before -= 2;
        else
            break;
        const Sci_Position object = (Sci_Position)control.Send(SCI_WORDSTARTPOSITION, (WPARAM)before, 1);
        // No word touches the operator, as in "f().x": the walk stops and only "x" is returned.
        if (object >= before)
            break;
        start = object;
    }
    std::string bytes;
    for (Sci_Position p = start; p < end && bytes.size() < 256; ++p)
        bytes += at(p);
    const char first = bytes.empty() ? 0 : bytes[0];
    // Numbers are refused here: the walk turns the "5" of "1.5" into "1.5", which starts with a
    // digit.
    if (!(first == '_' || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')))
        return QString();
    return QString(bytes.c_str(), (int)bytes.size(), CP_UTF8);
}

// Moves the stopped-line markers to the given line; a line below 1 just removes them and brings
// the caret line's colour back.
void ShowCurrentLine(QScintilla& control, int line)
{
    control.Send(SCI_MARKERDELETEALL, kCurrentLineMarker);
    control.Send(SCI_MARKERDELETEALL, kCurrentLineBackMarker);
    // The caret's line colour would hide the stopped line's.
    control.Send(SCI_SETCARETLINEVISIBLE, line < 1 ? 1 : 0);
    if (line < 1)
        return;
    control.Send(SCI_MARKERADD, (WPARAM)(line - 1), kCurrentLineMarker);
    control.Send(SCI_MARKERADD, (WPARAM)(line - 1), kCurrentLineBackMarker);
    // The line may be inside a closed fold, so it is made visible before the caret goes there.
    control.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, (WPARAM)(line - 1));
    control.Send(SCI_GOTOLINE, (WPARAM)(line - 1));
}

} // namespace editor

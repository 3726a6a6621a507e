// What the debugger shows in a code editor: breakpoints as red dots in the
// symbol margin (Scintilla markers, so they move with the text) and the
// line where the program stopped, with an arrow and a line colour.
#pragma once

#include "editor/QScintilla.h"
#include "editor/SymbolMargin.h"

#include <vector>

namespace vantrel {
class MyTheme;
}

namespace editor {

constexpr int kBreakpointMarker = 16;
constexpr int kConditionalBreakpointMarker = 17;
constexpr int kCurrentLineMarker = 18;
constexpr int kCurrentLineBackMarker = 19;
// The markers the symbol margin shows.
constexpr int kDebugMarginMask =
    (1 << kBreakpointMarker) | (1 << kConditionalBreakpointMarker) | (1 << kCurrentLineMarker);

// WM_NOTIFY's wParam with which an editor tells its parent that the user
// set or cleared a breakpoint (lParam: the editor).
constexpr WPARAM kBreakpointsChanged = 14;
// WM_NOTIFY's wParam with which an editor asks its parent for the value of
// the word the mouse rests on (lParam: the editor; its hoverWord and
// hoverPosition say which).
constexpr WPARAM kHoverWanted = 16;
// How long the mouse rests before a value is asked for, in milliseconds.
constexpr int kHoverDelay = 500;

void DefineDebugMarkers(QScintilla& control, const vantrel::MyTheme& theme);

struct BreakpointLine {
    // 1-based, where the marker stands now.
    int line = 0;
    bool conditional = false;
};

std::vector<BreakpointLine> BreakpointLines(QScintilla& control);
// Replaces every breakpoint marker; lines beyond the text are dropped.
void SetBreakpointLines(QScintilla& control, const std::vector<BreakpointLine>& lines);
// Sets or clears the breakpoint of the 1-based line.
void ToggleBreakpoint(QScintilla& control, int line);
// Marks the 1-based line as the stopped one and brings it into view; 0
// clears the mark.
void ShowCurrentLine(QScintilla& control, int line);
// The identifier at the position, with the members before it that are
// reached by "." or "->" ("point.x", "node->next"); empty where none is.
quarn::core::QString ExpressionAt(QScintilla& control, Sci_Position position);

} // namespace editor

/*
 * Edits the lines of the control's selection: line comments go in or out, and indentation moves by
 * a level. The commands turn the selection into a range of line numbers and walk it from top to
 * bottom, leaving blank lines alone. No edit here adds or removes a line end, so the range stays
 * right while the text changes; positions do shift and are asked for anew at each line.
 */
#include "editor/LineCommands.h"

#include <algorithm>
#include <string>

namespace editor {

namespace {

const char kCommentMark[] = "//";
const char kCommentSpace = ' ';

struct LineRange {
    Sci_Position first;
    Sci_Position last;
};

// A selection that ends at the start of a line leaves that line out: it
// reads as "up to the line above".
LineRange SelectedLines(QScintilla& control)
{
    const Sci_Position start = control.Send(SCI_GETSELECTIONSTART);
    const Sci_Position end = control.Send(SCI_GETSELECTIONEND);
    const Sci_Position first = control.Send(SCI_LINEFROMPOSITION, (WPARAM)start);
    Sci_Position last = control.Send(SCI_LINEFROMPOSITION, (WPARAM)end);
    if (last > first && control.Send(SCI_POSITIONFROMLINE, (WPARAM)last) == end)
        --last;
    return {first, last};
}

// Where the line's text starts; the line's end when it holds only blanks.
Sci_Position TextStart(QScintilla& control, Sci_Position line)
{
    return control.Send(SCI_GETLINEINDENTPOSITION, (WPARAM)line);
}

bool IsBlank(QScintilla& control, Sci_Position line)
{
    return TextStart(control, line) == control.Send(SCI_GETLINEENDPOSITION, (WPARAM)line);
}

// The length of the comment mark the line's text starts with, with the
// blank after it; 0 when the text is no line comment.
Sci_Position CommentMarkAt(QScintilla& control, Sci_Position line)
{
    const Sci_Position at = TextStart(control, line);
    for (Sci_Position i = 0; kCommentMark[i] != '\0'; ++i) {
        if (control.Send(SCI_GETCHARAT, (WPARAM)(at + i)) != kCommentMark[i])
            return 0;
    }
    // The size counts the closing zero, so this is 2. With a blank after the mark the result is 3;
    // further blanks belong to the text and stay.
    const Sci_Position length = (Sci_Position)sizeof kCommentMark - 1;
    return control.Send(SCI_GETCHARAT, (WPARAM)(at + length)) == kCommentSpace ? length + 1 : length;
}

bool AllCommented(QScintilla& control, LineRange lines)
{
    bool any = false;
    for (Sci_Position line = lines.first; line <= lines.last; ++line) {
        if (IsBlank(control, line))
            continue;
        if (CommentMarkAt(control, line) == 0)
            return false;
        any = true;
    }
    // False when all lines are blank: toggling then goes to CommentLines, which finds no column
    // and changes nothing.
    return any;
}

LRESULT LevelWidth(QScintilla& control)
{
    const LRESULT width = control.Send(SCI_GETINDENT);
    return width > 0 ? width : control.Send(SCI_GETTABWIDTH);
}

// Gives every non-blank line of the selection the indentation the
// function makes of its present one.
template <typename NewIndent>
void Reindent(QScintilla& control, NewIndent newIndent)
{
    const LineRange lines = SelectedLines(control);
    const LRESULT width = LevelWidth(control);
    // The functions passed in divide by the width.
    if (width <= 0)
        return;
    control.Send(SCI_BEGINUNDOACTION);
    for (Sci_Position line = lines.first; line <= lines.last; ++line) {
        if (!IsBlank(control, line)) {
            const LRESULT indent = control.Send(SCI_GETLINEINDENTATION, (WPARAM)line);
            control.Send(SCI_SETLINEINDENTATION, (WPARAM)line, newIndent(indent, width));
        }
    }
    control.Send(SCI_ENDUNDOACTION);
}

}  // namespace

void CommentLines(QScintilla& control)
{
    const LineRange lines = SelectedLines(control);
    LRESULT column = -1;
    for (Sci_Position line = lines.first; line <= lines.last; ++line) {
        if (!IsBlank(control, line)) {
            const LRESULT indent = control.Send(SCI_GETLINEINDENTATION, (WPARAM)line);
            column = column < 0 ? indent : std::min(column, indent);
        }
    }
    if (column < 0)
        return;
    const std::string mark = std::string(kCommentMark) + kCommentSpace;
    control.Send(SCI_BEGINUNDOACTION);
    for (Sci_Position line = lines.first; line <= lines.last; ++line) {
        if (!IsBlank(control, line)) {
            // Lines indented by 4 and 8 spaces both get the mark at column 4, and the deeper one
            // keeps its other 4 spaces behind it. Only indentation stands left of the mark, so
            // UncommentLines finds it as the line's first text.
            const Sci_Position at = control.Send(SCI_FINDCOLUMN, (WPARAM)line, column);
            control.Send(SCI_INSERTTEXT, (WPARAM)at, (LPARAM)mark.c_str());
        }
    }
    control.Send(SCI_ENDUNDOACTION);
}

void UncommentLines(QScintilla& control)
{
    const LineRange lines = SelectedLines(control);
    control.Send(SCI_BEGINUNDOACTION);
    for (Sci_Position line = lines.first; line <= lines.last; ++line) {
        const Sci_Position length = CommentMarkAt(control, line);
        if (length > 0)
            control.Send(SCI_DELETERANGE, (WPARAM)TextStart(control, line), length);
    }
    control.Send(SCI_ENDUNDOACTION);
}

void ToggleLineComments(QScintilla& control)
{
    if (AllCommented(control, SelectedLines(control)))
        UncommentLines(control);
    else
        CommentLines(control);
}

void IndentLines(QScintilla& control)
{
    // Rounds down to a level, then adds one: with width 4, indents 4 and 5 both become 8.
    Reindent(control, [](LRESULT indent, LRESULT width) { return (indent / width + 1) * width; });
}

void OutdentLines(QScintilla& control)
{
    // Taking 1 off first makes an exact level drop a whole one: with width 4, both 8 and 5 become
    // 4.
    Reindent(control, [](LRESULT indent, LRESULT width) { return indent > 0 ? (indent - 1) / width * width : 0; });
}

}  // namespace editor

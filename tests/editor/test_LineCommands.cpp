// Comments and indentation of the selected lines, on a real editor page of
// a C file.
#include "editor/LineCommands.h"

#include "tests/editor/editor_page.h"

#include <string>

namespace {

using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;

// Runs the line commands on the text of a real control and compares the whole text afterwards.
// Start turns a marked string into text, caret and anchor, empties the undo history and chooses
// tabs or spaces; the command then works on that selection. A single undo must bring the starting
// text back, which proves that the command grouped its edits. The second test takes the same path,
// but presses Tab in the control instead of calling a command.
class LineCommandsTest : public vantrel::test::EditorPageTest {
protected:
    // "^" marks the selection's anchor and "|" the caret; without "^" the
    // selection is empty.
    void Start(std::string text, int spaces)
    {
        // Every text needs a "|": without one find gives npos, and erase throws on it. It is taken
        // out first, so the position found for "^" is already right for a text without the caret
        // mark.
        const size_t caretMark = text.find('|');
        text.erase(caretMark, 1);
        const size_t anchorMark = text.find('^');
        size_t caret = caretMark;
        size_t anchor = caretMark;
        if (anchorMark != std::string::npos) {
            text.erase(anchorMark, 1);
            anchor = anchorMark;
            // Taking out a "^" that stands before the caret moves the caret back by one: "^a|"
            // gives anchor 0 and caret 1. An anchor behind the caret leaves it alone.
            if (anchorMark < caretMark)
                --caret;
        }
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text.c_str());
        // Setting the text can itself be undone. With the history emptied, an undo in the tests
        // reaches back to this text and no further.
        page.scintilla.Send(SCI_EMPTYUNDOBUFFER);
        page.scintilla.Send(SCI_SETUSETABS, spaces == 0 ? 1 : 0);
        // An indent of 0 makes Scintilla use the tab width as the step, which suits the rows that
        // indent with tabs.
        page.scintilla.Send(SCI_SETINDENT, (WPARAM)spaces);
        page.scintilla.Send(SCI_SETSEL, (WPARAM)anchor, (LPARAM)caret);
    }
};

TEST_F(LineCommandsTest, TheSelectedLinesChangeInOneUndoStep)
{
    using Command = void (*)(editor::QScintilla&);
    struct Row {
        const char* name;
        Command command;
        const char* before;
        const char* after;
        int spaces = 0;
    };
    // At the smallest indentation, lines with one, two and one tabs all get "// " after the first
    // tab, and the middle line keeps its second tab behind it. A toggle uncomments only if each
    // line with text is a comment; otherwise "// a;" becomes "// // a;", which one uncomment takes
    // back. Indenting goes to the next multiple of the step: with 4, three spaces become 4, not 7,
    // and outdenting takes 6 to 4.
    static const Row rows[] = {
        {"comment the caret line", editor::CommentLines, "int a;\r\nint |b;\r\n", "int a;\r\n// int b;\r\n"},
        {"comment selected lines", editor::CommentLines, "^int a;\r\nint |b;\r\nint c;\r\n",
         "// int a;\r\n// int b;\r\nint c;\r\n"},
        {"a selection ending at a line start leaves that line", editor::CommentLines, "^a;\r\nb;\r\n|c;\r\n",
         "// a;\r\n// b;\r\nc;\r\n"},
        {"comments at the smallest indentation", editor::CommentLines, "^\tif (x) {\r\n\t\ty();\r\n\t}|",
         "\t// if (x) {\r\n\t// \ty();\r\n\t// }"},
        {"blank lines stay blank", editor::CommentLines, "^a;\r\n\r\n  \r\nb;|", "// a;\r\n\r\n  \r\n// b;"},
        {"the last line without a line end", editor::CommentLines, "a;\r\nb;|", "a;\r\n// b;"},
        {"a document of one line", editor::CommentLines, "|x", "// x"},
        {"only blank lines", editor::CommentLines, "^\r\n  |", "\r\n  "},
        {"LF line ends", editor::CommentLines, "^a;\nb;|", "// a;\n// b;"},
        {"uncomment with and without the blank", editor::UncommentLines, "^// a;\r\n//b;\r\n\t// c;|",
         "a;\r\nb;\r\n\tc;"},
        {"uncomment leaves other lines", editor::UncommentLines, "^a; // x\r\n// b;|", "a; // x\r\nb;"},
        {"uncomment the last line without a line end", editor::UncommentLines, "a;\r\n//|", "a;\r\n"},
        {"toggle comments a mixed selection", editor::ToggleLineComments, "^// a;\r\nb;|",
         "// // a;\r\n// b;"},
        {"toggle uncomments comments", editor::ToggleLineComments, "^// a;\r\n\r\n  // b;|", "a;\r\n\r\n  b;"},
        {"toggle on the caret line", editor::ToggleLineComments, "a|;", "// a;"},
        {"indent with a tab", editor::IndentLines, "^a;\r\n\tb;|", "\ta;\r\n\t\tb;"},
        {"indent leaves blank lines", editor::IndentLines, "^a;\r\n\r\nb;|", "\ta;\r\n\r\n\tb;"},
        {"indent with the file's spaces", editor::IndentLines, "^a;\r\n  b;|", "  a;\r\n    b;", 2},
        {"indent goes to the next level", editor::IndentLines, "   a;|", "    a;", 4},
        {"indent the last line without a line end", editor::IndentLines, "a;\r\nb|", "a;\r\n\tb"},
        {"outdent a tab", editor::OutdentLines, "^\ta;\r\n\t\tb;|", "a;\r\n\tb;"},
        {"outdent at the margin stays", editor::OutdentLines, "^a;\r\n\tb;|", "a;\r\nb;"},
        {"outdent goes to the level before", editor::OutdentLines, "      a;|", "    a;", 4},
        {"outdent spaces", editor::OutdentLines, "^    a;\r\n  b;|", "  a;\r\nb;", 2},
    };
    for (const Row& row : rows) {
        Start(row.before, row.spaces);
        // Read back from the control, because row.before still holds the marks.
        const std::string before = Text();
        row.command(page.scintilla);
        EXPECT_EQ(Text(), row.after) << row.name;
        // A row that changes nothing, such as "only blank lines", leaves no step to undo.
        if (before != row.after) {
            page.scintilla.Send(SCI_UNDO);
            EXPECT_EQ(Text(), before) << row.name << ": one undo step";
        }
    }
}

// The component's own Tab and Shift+Tab shift the lines of a selection over
// several lines, as one undo step.
TEST_F(LineCommandsTest, TabAndShiftTabShiftSelectedLines)
{
    struct Row {
        const char* name;
        UINT modifiers;
        const char* before;
        const char* after;
        int spaces = 0;
    };
    static const Row rows[] = {
        {"Tab", 0, "^a;\r\nb;|", "\ta;\r\n\tb;"},
        {"Shift+Tab", MK_SHIFT, "^\ta;\r\n\t\tb;|", "a;\r\n\tb;"},
        {"Tab with spaces", 0, "^a;\r\n  b;|", "  a;\r\n    b;", 2},
        {"Shift+Tab with spaces", MK_SHIFT, "^  a;\r\n    b;|", "a;\r\n  b;", 2},
    };
    for (const Row& row : rows) {
        Start(row.before, row.spaces);
        const std::string before = Text();
        KeyStroke(page.scintilla.handle, VK_TAB, row.modifiers);
        // Handles what the key stroke may have left in the queue before the text is read.
        PumpMessages();
        EXPECT_EQ(Text(), row.after) << row.name;
        // No check for a change is needed here, as all four rows alter the text.
        page.scintilla.Send(SCI_UNDO);
        EXPECT_EQ(Text(), before) << row.name << ": one undo step";
    }
}

}  // namespace

// Go to line: what the typed text is read as, and where the caret lands on
// a real editing control (columns across tabs, past a line's end, a folded
// line, lines the text lacks), with the line scrolled to the middle.
#include "editor/GoToLine.h"
#include "editor/MyCodeEditor.h"

#include "tests/support/window_test.h"

#include <string>

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::Recorder;
using vantrel::test::WindowTest;

// Covers the two steps behind a jump to a line: ParseLinePlace turns typed text into a line and a
// column, and GoToLinePlace puts a control's caret there. The first is tested on plain strings,
// without a window. For the second, the fixture builds a host window and an editor page, and the
// tests set up and read back the control through Scintilla messages. Typed lines and columns count
// from 1 and Scintilla's from 0, so the tables hold both; column 0 means that no column was given.
TEST(GoToLineText, IsReadAsLineAndOptionalColumn)
{
    struct Row {
        const wchar_t* text;
        bool read;
        long line;
        long column;
    };
    // A separator promises a column, so "12:" is refused, and so is "12:0" because columns start
    // at 1. The 23 digits of the last row do not fit even a 64-bit long; such a number is refused,
    // not wrapped or cut to a limit.
    static const Row rows[] = {
        {L"120", true, 120, 0},
        {L"120:7", true, 120, 7},
        {L"120,7", true, 120, 7},
        {L"  12 : 3 ", true, 12, 3},
        {L"1", true, 1, 0},
        {L"", false, 0, 0},
        {L"   ", false, 0, 0},
        {L"0", false, 0, 0},
        {L"-3", false, 0, 0},
        {L"12:", false, 0, 0},
        {L"12:0", false, 0, 0},
        {L":7", false, 0, 0},
        {L"12:7:1", false, 0, 0},
        {L"12a", false, 0, 0},
        {L"abc", false, 0, 0},
        {L"1 2", false, 0, 0},
        {L"99999999999999999999999", false, 0, 0},
    };
    for (const Row& row : rows) {
        const std::string name(row.text, row.text + wcslen(row.text));
        // The -1 values are ones no row expects, so a refused text that still wrote its line would
        // show.
        editor::LinePlace place{-1, -1};
        EXPECT_EQ(editor::ParseLinePlace(row.text, place), row.read) << "\"" << name << "\"";
        if (row.read) {
            EXPECT_EQ(place.line, row.line) << "\"" << name << "\"";
            EXPECT_EQ(place.column, row.column) << "\"" << name << "\"";
        } else {
            EXPECT_EQ(place.line, -1) << "\"" << name << "\": a refused text leaves the place as it was";
        }
    }
    editor::LinePlace place;
    EXPECT_FALSE(editor::ParseLinePlace(nullptr, place));
}

class GoToLineTest : public WindowTest {
protected:
    void SetUp() override
    {
        host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400});
        ASSERT_TRUE(page.Create(&host, 5, 0));
        MoveWindow(page.handle, 0, 0, 580, 380, TRUE);
        // Lets pending size and paint messages run, so the control has its final height before a
        // test asks how many lines fit.
        PumpMessages();
    }
    void TearDown() override
    {
        // The page goes first, because destroying the host would take its child windows with it.
        page.Destroy();
        DestroyWindow(host.handle);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return page.scintilla.Send(message, wParam, lParam);
    }

    quarn::qwin::QWindow host;
    // Only the name is given and no file is loaded. The fold test sets no lexer itself, so it
    // relies on the page having one after Create.
    editor::MyCodeEditor page{L"goto.cpp"};
};

TEST_F(GoToLineTest, PutsTheCaretAtTheLineAndColumnInTheMiddleOfTheView)
{
    // Line 200 (index 199) starts with a tab: column 5 is one past it.
    std::string text;
    for (int i = 1; i <= 400; ++i)
        text += (i == 200 ? "\tab = " : "line ") + std::to_string(i) + "\n";
    Send(SCI_SETTEXT, 0, (LPARAM)text.c_str());
    // With a width of 4 the tab covers columns 1 to 4: column 5 is byte 1, and column 3 falls back
    // to the tab's start, byte 0.
    Send(SCI_SETTABWIDTH, 4);
    struct Row {
        const char* name;
        long line;
        long column;
        long wantLine;     // index
        long wantOffset;   // bytes from the line's start
    };
    static const Row rows[] = {
        {"line only", 120, 0, 119, 0},
        {"column 1", 120, 1, 119, 0},
        {"column 3", 120, 3, 119, 2},
        {"a column after a tab", 200, 5, 199, 1},
        {"a column inside a tab", 200, 3, 199, 0},
        {"a column past the end", 120, 500, 119, 8},
        {"first line", 1, 0, 0, 0},
        {"the empty last line", 401, 0, 400, 0},
    };
    const LRESULT visible = Send(SCI_LINESONSCREEN);
    ASSERT_GT(visible, 4);
    for (const Row& row : rows) {
        // Back to the top before each row, so no row passes on the scroll position of the one
        // before.
        Send(SCI_GOTOPOS, 0);
        ASSERT_TRUE(editor::GoToLinePlace(page.scintilla, {row.line, row.column})) << row.name;
        const LRESULT caret = Send(SCI_GETCURRENTPOS);
        const LRESULT line = Send(SCI_LINEFROMPOSITION, (WPARAM)caret);
        EXPECT_EQ(line, row.wantLine) << row.name;
        EXPECT_EQ(caret - Send(SCI_POSITIONFROMLINE, (WPARAM)line), row.wantOffset) << row.name;
        EXPECT_EQ(Send(SCI_GETSELECTIONSTART), Send(SCI_GETSELECTIONEND)) << row.name << ": nothing selected";
        // Centred, unless the line is too near the top to be.
        const LRESULT first = Send(SCI_GETFIRSTVISIBLELINE);
        if (row.wantLine >= visible) {
            EXPECT_LE(std::abs((long)(row.wantLine - first) - (long)visible / 2), 1) << row.name << ": first " << first;
        } else {
            EXPECT_EQ(first, 0) << row.name;
        }
    }
}

TEST_F(GoToLineTest, ALineTheTextLacksMovesNothing)
{
    Send(SCI_SETTEXT, 0, (LPARAM) "one\ntwo\nthree");
    Send(SCI_GOTOPOS, 5);
    // The text has three lines, so 4 is the first one lacking. Such numbers are refused, not moved
    // to the nearest line.
    for (long line : {0L, 4L, 1000L, -2L}) {
        EXPECT_FALSE(editor::GoToLinePlace(page.scintilla, {line, 0})) << line;
        EXPECT_EQ(Send(SCI_GETCURRENTPOS), 5) << line;
    }
}

TEST_F(GoToLineTest, AFoldedLineIsUnfoldedToShowTheCaret)
{
    Send(SCI_SETTEXT, 0, (LPARAM) "int f()\n{\n    int a = 1;\n    return a;\n}\n");
    // Fold levels come from the lexer's pass over the text; without it line index 1, the "{",
    // would have nothing to fold.
    Send(SCI_COLOURISE, 0, -1);
    Send(SCI_TOGGLEFOLD, 1);
    ASSERT_EQ(Send(SCI_GETLINEVISIBLE, 3), 0) << "the body is folded";
    ASSERT_TRUE(editor::GoToLinePlace(page.scintilla, {4, 5}));
    EXPECT_EQ(Send(SCI_GETLINEVISIBLE, 3), 1);
    EXPECT_EQ(Send(SCI_GETCURRENTPOS), Send(SCI_POSITIONFROMLINE, 3) + 4);
}

}  // namespace

// One editor's marks of the last build: the name a linker message is about,
// marks going and staying when the list changes, one symbol a line (the
// worst), and marks placed again after the text was loaded anew.
#include "editor/DiagnosticMarks.h"
#include "editor/SymbolMargin.h"

#include "tests/editor/editor_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using editor::DiagnosticMark;
using editor::LinkerSymbolName;
using tools::DiagnosticSeverity;

namespace {

TEST(LinkerSymbolName, TheLastPlainNameBeforeTheParameters)
{
    static const struct {
        const char* message;
        const char* name;
    } kRows[] = {
        {"undefined symbol: g()", "g"},
        {"undefined symbol: ns::Type<int>::method(int) const", "method"},
        {"duplicate symbol: dup()", "dup"},
        {"undefined symbol: counter", "counter"},
        {"undefined reference to `g()'", "g"},
        {"multiple definition of `a::b()'; /tmp/b.o:/tmp/b.cpp:2: first defined here", "b"},
        {"undefined symbol: operator new(unsigned long)", "operator"},
        {"something else", ""},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(LinkerSymbolName(row.message), row.name) << row.message;
}

class DiagnosticMarksTest : public vantrel::test::EditorPageTest {
protected:
    void SetUp() override
    {
        EditorPageTest::SetUp();
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM) "int a = b;\nint c = d;\nint e = f;\n");
    }

    LPARAM Markers(int line) { return page.scintilla.Send(SCI_MARKERGET, (WPARAM)(line - 1)) & 0x1C00; }
    bool Squiggled(int indicator, Sci_Position at)
    {
        return page.scintilla.Send(SCI_INDICATORVALUEAT, (WPARAM)indicator, at) != 0;
    }

    editor::DiagnosticMarks& marks = page.diagnosticMarks;
};

constexpr LPARAM kError = 1 << editor::kErrorMarker;
constexpr LPARAM kWarning = 1 << editor::kWarningMarker;
constexpr LPARAM kNote = 1 << editor::kNoteMarker;

TEST_F(DiagnosticMarksTest, MarksGoAndStayAsTheListChanges)
{
    const DiagnosticMark error{1, DiagnosticSeverity::Error, 1, 9, "e"};
    const DiagnosticMark warning{2, DiagnosticSeverity::Warning, 2, 9, "w"};
    const DiagnosticMark note{3, DiagnosticSeverity::Note, 3, 9, "n"};
    marks.Show({error, warning, note});
    EXPECT_EQ(Markers(1), kError);
    EXPECT_EQ(Markers(2), kWarning);
    EXPECT_EQ(Markers(3), kNote);
    EXPECT_TRUE(Squiggled(editor::kWarningIndicator, 19));

    // A line added above moves them; the one dropped goes with its squiggle.
    page.scintilla.Send(SCI_INSERTTEXT, 0, (LPARAM) "\n");
    marks.Show({error, note});
    EXPECT_EQ(Markers(2), kError);
    EXPECT_EQ(Markers(3), 0);
    EXPECT_FALSE(Squiggled(editor::kWarningIndicator, 20));
    EXPECT_EQ(Markers(4), kNote);
    EXPECT_TRUE(Squiggled(editor::kNoteIndicator, 31));
    EXPECT_EQ(marks.LineOf(3), 4);
    EXPECT_EQ(marks.PositionOf(3), 31);
    EXPECT_EQ(marks.LineOf(2), 0);
    EXPECT_EQ(marks.PositionOf(2), -1);
    const std::vector<DiagnosticMark> now = marks.MarksNow();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].line, 2);
    EXPECT_EQ(now[1].line, 4);

    // Loaded anew: back at the reported places.
    marks.PlaceAgain();
    EXPECT_EQ(Markers(1), kError);
    EXPECT_EQ(Markers(3), kNote);
    EXPECT_EQ(Markers(4), 0);

    marks.Show({});
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(Markers(line), 0) << "line " << line;
    EXPECT_EQ(page.scintilla.Send(SCI_INDICATORALLONFOR, 19) & 0x1C00, 0);
}

// A note that comes to an error's line takes its symbol, and so does a
// note already there when an error comes; each keeps its own squiggle.
TEST_F(DiagnosticMarksTest, ALineShowsItsWorstSymbol)
{
    const DiagnosticMark note{1, DiagnosticSeverity::Note, 1, 5, "n"};
    const DiagnosticMark error{2, DiagnosticSeverity::Error, 1, 9, "e"};
    const DiagnosticMark laterNote{3, DiagnosticSeverity::Note, 1, 1, "n2"};
    marks.Show({note});
    EXPECT_EQ(Markers(1), kNote);
    marks.Show({note, error, laterNote});
    EXPECT_EQ(Markers(1), kError);
    EXPECT_TRUE(Squiggled(editor::kNoteIndicator, 4));
    EXPECT_TRUE(Squiggled(editor::kErrorIndicator, 8));
    // Both notes still follow the line.
    page.scintilla.Send(SCI_INSERTTEXT, 0, (LPARAM) "\n");
    EXPECT_EQ(marks.LineOf(1), 2);
    EXPECT_EQ(marks.LineOf(3), 2);
}

// Places beyond the text mark nothing.
TEST_F(DiagnosticMarksTest, APlaceOutsideTheTextIsLeftOut)
{
    marks.Show({{1, DiagnosticSeverity::Error, 40, 1, "far"}, {2, DiagnosticSeverity::Error, 2, 400, "wide"}});
    EXPECT_EQ(marks.LineOf(1), 0);
    EXPECT_EQ(Markers(2), kError);
    // A column past the line's end squiggles its last character.
    EXPECT_TRUE(Squiggled(editor::kErrorIndicator, 20));
    EXPECT_FALSE(Squiggled(editor::kErrorIndicator, 19));
}

}  // namespace

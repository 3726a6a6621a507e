// What the debugger shows in an editor, on a real QScintilla: the
// expression under the mouse for the value tip, and the stopped line's
// mark, which hides the caret's line colour while it stands.
#include "editor/DebugMarkers.h"

#include "editor_page.h"

#include <gtest/gtest.h>

namespace {

class DebugMarkersTest : public vantrel::test::EditorPageTest {};

TEST_F(DebugMarkersTest, TheExpressionUnderTheMouseTakesItsObjects)
{
    const std::string text = "  total += point.x * node->next->value; // 12 x\n";
    page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text.c_str());
    static const struct {
        const char* at;  // the text the mouse rests on the first letter of
        const wchar_t* expression;
    } rows[] = {
        {"total", L"total"},       {"point", L"point"},    {"x *", L"point.x"},
        {"next", L"node->next"},   {"value", L"node->next->value"},
        {"+=", L""},               {"12", L""},            {" x\n", L""},
    };
    for (const auto& row : rows) {
        const size_t found = text.find(row.at);
        ASSERT_NE(found, std::string::npos) << row.at;
        EXPECT_EQ(std::wstring(editor::ExpressionAt(page.scintilla, (Sci_Position)found)), row.expression)
            << "at \"" << row.at << "\"";
    }
    EXPECT_EQ(std::wstring(editor::ExpressionAt(page.scintilla, -1)), L"");
}

TEST_F(DebugMarkersTest, TheStoppedLineHidesTheCaretLineUntilCleared)
{
    page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM) "a\nb\nc\n");
    editor::ShowCurrentLine(page.scintilla, 2);
    EXPECT_EQ(page.scintilla.Send(SCI_MARKERGET, 1), (1 << editor::kCurrentLineMarker) | (1 << editor::kCurrentLineBackMarker));
    EXPECT_EQ(page.scintilla.Send(SCI_GETCARETLINEVISIBLE), 0);
    editor::ShowCurrentLine(page.scintilla, 3);
    EXPECT_EQ(page.scintilla.Send(SCI_MARKERGET, 1), 0);
    editor::ShowCurrentLine(page.scintilla, 0);
    EXPECT_EQ(page.scintilla.Send(SCI_MARKERGET, 2), 0);
    EXPECT_EQ(page.scintilla.Send(SCI_GETCARETLINEVISIBLE), 1);
}

}  // namespace

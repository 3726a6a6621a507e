// A jump to the end of a big file: the text there is shown, and once the
// idle time has styled the rest, its colours are the lexer's, as if it had
// been styled from the start.
#include "tests/editor/editor_page.h"

#include <string>

namespace {

using vantrel::test::EditorPageTest;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;

constexpr UINT kGetStyleAt = 2010;
constexpr int kLineCommentStyle = 2;
constexpr int kKeywordStyle = 5;
constexpr int kStringStyle = 6;

using BigFileStylingTest = EditorPageTest;

TEST_F(BigFileStylingTest, AJumpToTheEndGetsTheLexersColoursOnIdleTime)
{
    std::string text;
    // A block comment opened far above the end and closed just before it:
    // only styling from the start gets the last lines right.
    text += "/* opened here\n";
    while (text.size() < (8u << 20))
        text += "int value_of_something = \"in a comment\"; // still in it\n";
    text += "*/\n";
    text += "// the last comment\n";
    text += "int last() { return \"text\"[0]; }\n";
    page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text.c_str());
    page.scintilla.Send(SCI_DOCUMENTEND);
    PumpMessages();
    EXPECT_GE(page.scintilla.Send(SCI_GETFIRSTVISIBLELINE) + page.scintilla.Send(SCI_LINESONSCREEN),
              page.scintilla.Send(SCI_GETLINECOUNT))
        << "the view is at the end";

    const LRESULT length = page.scintilla.Send(SCI_GETLENGTH);
    ASSERT_TRUE(PumpUntil([&] { return page.scintilla.Send(SCI_GETENDSTYLED) >= length; }, 60000))
        << "styling stopped at " << page.scintilla.Send(SCI_GETENDSTYLED) << " of " << length;
    const auto styleOf = [&](const char* what) {
        const size_t at = text.rfind(what);
        return (int)page.scintilla.Send(kGetStyleAt, (WPARAM)at);
    };
    EXPECT_EQ(styleOf("// the last comment"), kLineCommentStyle);
    EXPECT_EQ(styleOf("return"), kKeywordStyle);
    EXPECT_EQ(styleOf("\"text\""), kStringStyle);
    EXPECT_NE(styleOf("int value_of_something"), kKeywordStyle) << "the lines in the block comment are comment";
}

}  // namespace

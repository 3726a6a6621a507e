// Format Document through the real Artistic Style library: the house style,
// where the caret ends up, and texts the library cannot take left as they
// were, with the user told why.
#include "editor/FormatDocument.h"
#include "editor/MyCodeEditor.h"

#include "platform/user/test_hooks.h"
#include "tests/support/window_test.h"

#include <string>
#include <vector>

namespace {

using vantrel::test::Recorder;
using vantrel::test::WindowTest;

// Runs the formatter against a real editing control in a page on a host window. The message box
// hook stores each call in boxes, so a test can check that the user was told something or that
// nothing was said.
class FormatDocumentTest : public WindowTest {
protected:
    void SetUp() override
    {
        host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400});
        ASSERT_TRUE(page.Create(&host, 5, 0));
        boxes.clear();
        // Returning IDOK at once keeps a test from waiting for a click. The lambda holds this, so
        // TearDown has to remove the hook before the fixture goes away.
        platform::user::PlatformSetMessageBoxHook([this](const platform::user::MessageBoxCall& call) {
            boxes.push_back(call);
            return IDOK;
        });
    }
    void TearDown() override
    {
        platform::user::PlatformSetMessageBoxHook(nullptr);
        page.Destroy();
        DestroyWindow(host.handle);
    }

    void SetText(const std::string& text)
    {
        // Setting text is itself an undoable change. Emptying the undo buffer and then setting the
        // save point makes the new text the starting state, so an undo step found later comes from
        // the formatter.
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text.c_str());
        page.scintilla.Send(SCI_EMPTYUNDOBUFFER);
        page.scintilla.Send(SCI_SETSAVEPOINT);
    }

    std::string Text()
    {
        // The length comes from the control and not from a search for the terminator, so text
        // after a zero byte is returned too. The extra byte is room for the zero that SCI_GETTEXT
        // appends, and resize drops it again.
        const LRESULT length = page.scintilla.Send(SCI_GETLENGTH);
        std::string text((size_t)length + 1, '\0');
        page.scintilla.Send(SCI_GETTEXT, text.size(), (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    }

    LRESULT CaretLine() { return page.scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)page.scintilla.Send(SCI_GETCURRENTPOS)); }

    quarn::qwin::QWindow host;
    editor::MyCodeEditor page{L"format.cpp"};
    std::vector<platform::user::MessageBoxCall> boxes;
};

TEST_F(FormatDocumentTest, TextTakesTheHouseStyle)
{
    struct Row {
        const char* name;
        const char* before;
        const char* after;
    };
    static const Row rows[] = {
        {"braces, blocks, operators and parentheses",
         "int f(int*p){\r\nif(p){return *p+1;}\r\nswitch(*p){\r\ncase 1: return 2;\r\n}\r\nreturn 0;\r\n}\r\n",
         "int f( int * p )\r\n{\r\n\tif( p )\r\n\t{\r\n\t\treturn *p + 1;\r\n\t}\r\n\r\n\tswitch( *p )\r\n\t{\r\n"
         "\tcase 1:\r\n\t\treturn 2;\r\n\t}\r\n\r\n\treturn 0;\r\n}\r\n"},
        {"references in the middle", "void g(int&a){a=1;}\r\n", "void g( int & a )\r\n{\r\n\ta = 1;\r\n}\r\n"},
        {"already in the house style", "int x;\r\n", "int x;\r\n"},
    };
    for (const Row& row : rows) {
        SetText(row.before);
        editor::FormatDocument(&page);
        EXPECT_EQ(Text(), row.after) << row.name;
        // SetText left nothing to undo, so this holds even for "int x;", whose text comes out
        // unchanged.
        EXPECT_NE(page.scintilla.Send(SCI_CANUNDO), 0) << row.name << ": the text was set again";
        EXPECT_TRUE(page.modified) << row.name;
        page.modified = false;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FormatDocumentTest, AnEmptyDocumentIsLeftAlone)
{
    SetText("");
    editor::FormatDocument(&page);
    EXPECT_EQ(page.scintilla.Send(SCI_GETLENGTH), 0);
    EXPECT_EQ(page.scintilla.Send(SCI_CANUNDO), 0);
    EXPECT_FALSE(page.modified);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FormatDocumentTest, WithoutAnEditorNothingHappens)
{
    editor::FormatDocument(nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FormatDocumentTest, TheCaretGoesToTheStartOfItsLine)
{
    SetText("int a;\r\nint b=1;\r\nint c;\r\n");
    page.scintilla.Send(SCI_GOTOPOS, 13);
    ASSERT_EQ(CaretLine(), 1);
    editor::FormatDocument(&page);
    EXPECT_EQ(page.scintilla.Send(SCI_GETCURRENTPOS), 8) << "the start of line 1";
}

// LF CR ends count as two lines in the control and one for the library, so
// 50 lines format to 30.
TEST_F(FormatDocumentTest, ACaretBeyondTheFormattedTextEndsOnTheLastLine)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "a" + std::to_string(i) + ";\n\r";
    for (int i = 0; i < 10; ++i)
        text += "b" + std::to_string(i) + (i < 9 ? ";\n" : ";");
    SetText(text);
    page.scintilla.Send(SCI_GOTOLINE, 40);
    ASSERT_EQ(CaretLine(), 40);
    editor::FormatDocument(&page);
    const LRESULT lines = page.scintilla.Send(SCI_GETLINECOUNT);
    EXPECT_EQ(lines, 30);
    EXPECT_EQ(CaretLine(), lines - 1);
}

TEST_F(FormatDocumentTest, ATextTheLibraryCannotTakeIsLeftAsItWas)
{
    // The library reads up to the first zero byte; what follows would go.
    const std::string text("int a;\r\n\0int b;\r\nint   c;\r\n", 27);
    // SCI_SETTEXT stops at a zero byte, so the control is emptied and the 27 bytes are added with
    // an explicit length.
    page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM) "");
    page.scintilla.Send(SCI_ADDTEXT, text.size(), (LPARAM)text.data());
    page.scintilla.Send(SCI_GOTOPOS, 12);
    quarn::core::QString error;
    // FormatText reports the reason through error and shows no box itself. FormatDocument, called
    // below on the same text, is what brings up the message.
    EXPECT_FALSE(editor::FormatText(page.scintilla, error));
    EXPECT_TRUE(Text() == text);
    EXPECT_GT(error.GetLength(), 0);
    EXPECT_EQ(CaretLine(), 1);

    editor::FormatDocument(&page);
    EXPECT_TRUE(Text() == text);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Message");
    EXPECT_EQ(boxes[0].owner, host.handle) << "owned by the editor's window";
    EXPECT_NE(boxes[0].text.find(L"zero byte"), std::wstring::npos);
}

}  // namespace

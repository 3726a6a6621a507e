// Several carets on a real editor page, made with the mouse as a user does.
#include "tests/editor/editor_page.h"

#include <string>

namespace {

using vantrel::test::kAlt;
using vantrel::test::KeyDown;
using vantrel::test::KeyUp;
using vantrel::test::MouseDown;
using vantrel::test::MouseMove;
using vantrel::test::MouseUp;
using vantrel::test::PumpMessages;
using vantrel::test::TypeText;

class SeveralCaretsTest : public vantrel::test::EditorPageTest {
protected:
    void Start(const char* text, Sci_Position caret)
    {
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text);
        page.scintilla.Send(SCI_GOTOPOS, (WPARAM)caret);
        PumpMessages();
    }

    // A point inside the line, just right of the character boundary.
    POINT PointOf(Sci_Position position)
    {
        const LRESULT x = page.scintilla.Send(SCI_POINTXFROMPOSITION, 0, position);
        const LRESULT y = page.scintilla.Send(SCI_POINTYFROMPOSITION, 0, position);
        return POINT{(LONG)x + 1, (LONG)y + 4};
    }
};

TEST_F(SeveralCaretsTest, CtrlClickAddsACaretAndTypingGoesToEach)
{
    Start("int a;\r\nint b;\r\nint c;", 3);
    for (Sci_Position position : {11, 19}) {
        const POINT at = PointOf(position);
        MouseDown(page.scintilla.handle, at.x, at.y, 1, MK_CONTROL);
        MouseUp(page.scintilla.handle, at.x, at.y, 1, MK_CONTROL);
        PumpMessages();
    }
    EXPECT_EQ(page.scintilla.Send(SCI_GETSELECTIONS), 3);
    TypeText(top, "x");
    EXPECT_EQ(Text(), "intx a;\r\nintx b;\r\nintx c;");
    TypeText(top, "\b");
    EXPECT_EQ(Text(), "int a;\r\nint b;\r\nint c;");
    // Each caret gets what was typed; no partner goes in at one of them.
    TypeText(top, "(");
    EXPECT_EQ(Text(), "int( a;\r\nint( b;\r\nint( c;");
}

TEST_F(SeveralCaretsTest, AltDragSelectsARectangleThatTypingReplaces)
{
    Start("abc1\r\nabc2\r\nabc3", 0);
    const POINT from = PointOf(0);
    const POINT to = PointOf(15);  // the third line, after "abc"
    // Alt is held as on a keyboard, before the button goes down.
    KeyDown(page.scintilla.handle, VK_MENU, kAlt);
    MouseDown(page.scintilla.handle, from.x, from.y, 1, kAlt);
    MouseMove(page.scintilla.handle, (from.x + to.x) / 2, (from.y + to.y) / 2);
    MouseMove(page.scintilla.handle, to.x, to.y);
    MouseUp(page.scintilla.handle, to.x, to.y, 1, kAlt);
    KeyUp(page.scintilla.handle, VK_MENU);
    PumpMessages();
    EXPECT_EQ(page.scintilla.Send(SCI_GETSELECTIONMODE), SC_SEL_RECTANGLE);
    TypeText(top, "Z");
    EXPECT_EQ(Text(), "Z1\r\nZ2\r\nZ3");
}

}  // namespace

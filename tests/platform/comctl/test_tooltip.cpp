// "tooltips_class32": tools as the tab strip and the toolbar register them,
// the delays, colours and margins they set, and the tip shown when the
// pointer rests on a tool (real pointer moves through Qt).
#include "tests/platform/comctl/control_test.h"

#include "platform/user/system_class.h"

#include <QLabel>

#include <string>

namespace {

using vantrel::test::ControlTest;
using vantrel::test::MouseMove;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;

// Creates one tooltip window per test, owned by the test's parent window, with helpers that go
// through the TTM_ messages and one that reads the Qt label.
class TooltipTest : public ControlTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the tip is created with parent.hwnd as its owner.
        ControlTest::SetUp();
        tip = CreateWindowExW(WS_EX_TOPMOST, L"tooltips_class32", nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_USEVISUALSTYLE, 0, 0, 0, 0, parent.hwnd,
                              nullptr, nullptr, nullptr);
        ASSERT_NE(tip, nullptr);
    }
    void TearDown() override
    {
        // The tip goes before the base class tears down the rest, and the check allows for a
        // window that is already destroyed.
        if (IsWindow(tip))
            DestroyWindow(tip);
        ControlTest::TearDown();
    }

    // Returns the control's answer, nonzero when the tool was accepted. The size is a parameter so
    // that a test can pass a record that is too small.
    LRESULT AddTool(HWND owner, UINT_PTR id, RECT rect, const wchar_t* text, UINT flags = TTF_SUBCLASS,
                    UINT size = sizeof(TOOLINFOW))
    {
        // lpszText wants a writable buffer. It dies when this method returns, so the text ToolText
        // reads later must be the control's own copy.
        std::wstring copy = text;
        TOOLINFOW info{};
        info.cbSize = size;
        info.uFlags = flags;
        info.hwnd = owner;
        info.uId = id;
        info.rect = rect;
        info.lpszText = copy.data();
        return SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }

    std::wstring ToolText(HWND owner, UINT_PTR id)
    {
        WCHAR buffer[80] = {};
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.hwnd = owner;
        info.uId = id;
        info.lpszText = buffer;
        if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)))
            return L"<none>";
        return buffer;
    }

    // The text on the label itself, whether or not the tip is visible; tests that need both ask
    // IsWindowVisible as well.
    QString Shown() const
    {
        auto* label = dynamic_cast<QLabel*>(platform::user::WindowWidget(tip));
        return label != nullptr ? label->text() : QString();
    }

    HWND tip = nullptr;
};

TEST_F(TooltipTest, ToolsAreAddedReplacedAndDeleted)
{
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_TRUE(AddTool(parent.hwnd, 1, RECT{0, 0, 32, 32}, L"Prev"));
    EXPECT_TRUE(AddTool(parent.hwnd, 2, RECT{32, 0, 64, 32}, L"Next"));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    // Same window and id, but a different rectangle and text: the entry is overwritten, so the
    // count stays at 2.
    EXPECT_TRUE(AddTool(parent.hwnd, 1, RECT{0, 0, 40, 32}, L"main.cpp"));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2) << "the same window and id replace the tool";
    EXPECT_EQ(ToolText(parent.hwnd, 1), L"main.cpp");
    EXPECT_EQ(ToolText(parent.hwnd, 2), L"Next");
    EXPECT_EQ(ToolText(parent.hwnd, 3), L"<none>");
    EXPECT_FALSE(AddTool(parent.hwnd, 4, RECT{}, L"short", TTF_SUBCLASS, 8)) << "a record too small is refused";
    // Deleting needs just the window and id that identify the tool; rectangle and text stay zero.
    TOOLINFOW gone{};
    gone.cbSize = sizeof(gone);
    gone.hwnd = parent.hwnd;
    gone.uId = 1;
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&gone));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(ToolText(parent.hwnd, 1), L"<none>");
}

TEST_F(TooltipTest, DelaysColoursAndMarginsAreKept)
{
    struct Row {
        const char* name;
        WPARAM which;
        int set;
        int initial;
        int pop;
        int reshow;
    };
    // The rows build on each other, so their order matters. Automatic 120 sets all three delays:
    // initial 120, pop 120 * 10 = 1200, reshow 120 / 5 = 24. Each later row changes one delay and
    // must leave the other two as the row before had them.
    static const Row rows[] = {
        {"automatic", TTDT_AUTOMATIC, 120, 120, 1200, 24},
        {"initial only", TTDT_INITIAL, 300, 300, 1200, 24},
        {"pop only", TTDT_AUTOPOP, 4000, 300, 4000, 24},
        {"reshow only", TTDT_RESHOW, 50, 300, 4000, 50},
    };
    for (const Row& row : rows) {
        SendMessageW(tip, TTM_SETDELAYTIME, row.which, MAKELPARAM(row.set, 0));
        EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), row.initial) << row.name;
        EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), row.pop) << row.name;
        EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), row.reshow) << row.name;
    }
    SendMessageW(tip, TTM_SETTIPBKCOLOR, RGB(45, 45, 48), 0);
    SendMessageW(tip, TTM_SETTIPTEXTCOLOR, RGB(241, 241, 241), 0);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPBKCOLOR, 0, 0)), RGB(45, 45, 48));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPTEXTCOLOR, 0, 0)), RGB(241, 241, 241));
    QWidget* label = platform::user::WindowWidget(tip);
    // Reading the colours back proves they are stored; the palette proves the label is drawn with
    // them.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(45, 45, 48));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(241, 241, 241));
    RECT margin{4, 2, 4, 2};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    RECT back{};
    SendMessageW(tip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_TRUE(EqualRect(&margin, &back));
    EXPECT_EQ(label->contentsMargins(), QMargins(4, 2, 4, 2));
    // The answer is the previous maximum, and -1 means there was none.
    EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300), -1);
    EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 300);
}

TEST_F(TooltipTest, RestingOnAToolShowsItsTextAndMovingOffHidesIt)
{
    // A short automatic delay lets the tip appear quickly instead of after the system's default
    // wait.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(10, 0));
    AddTool(parent.hwnd, 1, RECT{0, 0, 100, 40}, L"Save");
    AddTool(parent.hwnd, 2, RECT{100, 0, 200, 40}, L"Save All");
    EXPECT_FALSE(IsWindowVisible(tip));
    // x = 20 lies in the first tool, 0 to 100; the later x = 150 lies in the second, 100 to 200;
    // and (300, 300) is outside both.
    MouseMove(parent.hwnd, 20, 20);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }));
    EXPECT_EQ(Shown(), QStringLiteral("Save"));
    RECT shown{};
    GetWindowRect(tip, &shown);
    QWidget* label = platform::user::WindowWidget(tip);
    EXPECT_EQ(shown.bottom - shown.top, label->sizeHint().height()) << "a tip is as small as its text";
    EXPECT_EQ(label->window()->height(), label->sizeHint().height()) << "no track size holds a tip's window";
    MouseMove(parent.hwnd, 150, 20);
    // Both conditions are needed: the old tip may still be visible with the old text, or the text
    // may change before the tip shows again.
    ASSERT_TRUE(PumpUntil([&] { return Shown() == QStringLiteral("Save All") && IsWindowVisible(tip); }));
    MouseMove(parent.hwnd, 300, 300);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) == FALSE; })) << "off every tool the tip goes";
    // Showing a tip must not take the keyboard focus.
    EXPECT_EQ(GetFocus() == tip, false);
}

TEST_F(TooltipTest, WindowToolCoversTheWholeWindow)
{
    HWND child = CreateWindowExW(0, vantrel::test::Recorder::ClassName(), L"child", WS_CHILD | WS_VISIBLE, 300, 200,
                                 120, 60, parent.hwnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(10, 0));
    std::wstring text = L"whole window";
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    // With TTF_IDISHWND the id is itself a window handle and the whole window is the tool, which
    // is why the rectangle is left empty.
    info.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    info.hwnd = parent.hwnd;
    info.uId = reinterpret_cast<UINT_PTR>(child);
    info.lpszText = text.data();
    EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    // Close to the far corner of the 120 by 60 child, so a tool covering just a part of the window
    // would probably be missed.
    MouseMove(child, 110, 50);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }));
    EXPECT_EQ(Shown(), QStringLiteral("whole window"));
    SendMessageW(tip, TTM_POP, 0, 0);
    // Checked without pumping: TTM_POP hides the tip before it returns.
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(TooltipTest, InactiveTipShowsNothing)
{
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(10, 0));
    AddTool(parent.hwnd, 1, RECT{0, 0, 100, 40}, L"Save");
    // Deactivating keeps the tool registered but stops it from showing.
    SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
    MouseMove(parent.hwnd, 20, 20);
    // The delay is 10, so waiting up to 200 gives a tip that wrongly appears ample time to do so.
    EXPECT_FALSE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 200));
}

} // namespace

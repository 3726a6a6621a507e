// QToolTip's AddTool: a tool of an area known by its id, or with id 0 the
// owner window itself on the owner's parent.
#include "qwin/QToolTip.h"

#include "tests/support/window_test.h"

#include <string>

namespace {

using quarn::qwin::QToolTip;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Checks AddTool against a bare tooltip control that SetUp makes by hand and places in the
// QToolTip's handle, with a top window and a child to own the tools. Each test adds a tool and
// asks the control for it through Find, by the window and id it should be registered under, so a
// tool under another key is simply not found.
class QToolTipTest : public WindowTest {
protected:
    void SetUp() override
    {
        top.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400});
        owner.hwnd = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 40}, nullptr, 0, 7);
        // The top window owns the tooltip, so destroying that window takes the tooltip with it.
        tip.handle = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                     top.hwnd, nullptr, nullptr, nullptr);
        ASSERT_NE(tip.handle, nullptr);
    }

    bool Find(HWND window, UINT_PTR id, TOOLINFOW& info, std::wstring& text)
    {
        // Static because info still points to it after the return. The next call overwrites it, so
        // the text is also copied out.
        static WCHAR buffer[80];
        // Emptied first, so a failed search does not return the text of the one before.
        buffer[0] = 0;
        info = TOOLINFOW{};
        info.cbSize = sizeof(info);
        info.hwnd = window;
        info.uId = id;
        info.lpszText = buffer;
        const bool found = SendMessageW(tip.handle, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
        text = buffer;
        return found;
    }

    WindowGuard top;
    WindowGuard owner;
    QToolTip tip;
};

TEST_F(QToolTipTest, IdZeroMakesTheOwnerWindowTheTool)
{
    EXPECT_TRUE(tip.AddTool(owner.hwnd, L"main.cpp", nullptr, 0));
    TOOLINFOW info{};
    std::wstring text;
    ASSERT_TRUE(Find(top.hwnd, reinterpret_cast<UINT_PTR>(owner.hwnd), info, text));
    EXPECT_EQ(info.uFlags, static_cast<UINT>(TTF_SUBCLASS | TTF_IDISHWND));
    EXPECT_EQ(info.hwnd, top.hwnd) << "the tool's window is the owner's parent";
    EXPECT_EQ(text, L"main.cpp");
    RECT empty{};
    // The tool is a whole window, so no area is stored with it.
    EXPECT_TRUE(EqualRect(&info.rect, &empty));
    EXPECT_EQ(info.hinst, GetModuleHandleW(nullptr));
}

TEST_F(QToolTipTest, NonZeroIdIsAnAreaOfTheOwner)
{
    const RECT area{32, 0, 64, 32};
    EXPECT_TRUE(tip.AddTool(owner.hwnd, L"Next", &area, 2));
    TOOLINFOW info{};
    std::wstring text;
    ASSERT_TRUE(Find(owner.hwnd, 2, info, text));
    EXPECT_EQ(info.uFlags, static_cast<UINT>(TTF_SUBCLASS));
    EXPECT_TRUE(EqualRect(&info.rect, &area));
    EXPECT_EQ(text, L"Next");
    EXPECT_TRUE(tip.AddTool(owner.hwnd, quarn::qwin::QString(), nullptr, 3)) << "an empty text is accepted";
    // The tool with text and the one without are both registered.
    EXPECT_EQ(SendMessageW(tip.handle, TTM_GETTOOLCOUNT, 0, 0), 2);
}

} // namespace

// The tooltip wrapper: a tool with an id is an area of its owner, id 0 makes
// the owner window itself the tool, and the control keeps its own copy of
// the text.
#include "qwin/QToolTip.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <string>

using quarn::qwin::QToolTip;
using quarn::qwin::QWindow;

namespace {

class Parent : public QWindow {
public:
    const wchar_t* ClassName() override { return L"QToolTipTestParent"; }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        QWindow::PreCreateWindow(cs);
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.x = 0;
        cs.y = 0;
        cs.cx = 300;
        cs.cy = 200;
        return true;
    }
};

class Owner : public QWindow {
public:
    const wchar_t* ClassName() override { return L"QToolTipTestOwner"; }
};

class QToolTipTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        parent.Create(nullptr, 0, 0);
        owner.Create(&parent, 3, 0);
        ASSERT_NE(owner.handle, nullptr);
        ASSERT_TRUE(tip.CreateControl(TOOLTIPS_CLASSW, nullptr, WS_POPUP, RECT{}, &owner, 0,
                                      GetModuleHandleW(nullptr), nullptr));
    }

    // The one tool the tooltip holds, with its text.
    TTTOOLINFOW OnlyTool(std::wstring& text)
    {
        EXPECT_EQ(SendMessageW(tip.handle, TTM_GETTOOLCOUNT, 0, 0), 1);
        wchar_t buffer[128] = {};
        TTTOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.lpszText = buffer;
        EXPECT_TRUE(SendMessageW(tip.handle, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info)));
        text = buffer;
        return info;
    }

    Parent parent;
    Owner owner;
    QToolTip tip;
};

}  // namespace

TEST_F(QToolTipTest, AToolWithAnIdIsAnAreaOfItsOwner)
{
    const RECT area = {10, 20, 110, 45};
    EXPECT_TRUE(tip.AddTool(owner.handle, L"Build the project", &area, 7));
    std::wstring text;
    const TTTOOLINFOW info = OnlyTool(text);
    EXPECT_EQ(info.uFlags & (TTF_SUBCLASS | TTF_IDISHWND), static_cast<UINT>(TTF_SUBCLASS));
    EXPECT_EQ(info.hwnd, owner.handle);
    EXPECT_EQ(info.uId, 7u);
    EXPECT_EQ(info.rect.left, 10);
    EXPECT_EQ(info.rect.bottom, 45);
    EXPECT_EQ(text, L"Build the project");
}

TEST_F(QToolTipTest, IdZeroMakesTheOwnerWindowTheToolOfItsParent)
{
    EXPECT_TRUE(tip.AddTool(owner.handle, L"the whole window", nullptr, 0));
    std::wstring text;
    const TTTOOLINFOW info = OnlyTool(text);
    EXPECT_EQ(info.uFlags & (TTF_SUBCLASS | TTF_IDISHWND), static_cast<UINT>(TTF_SUBCLASS | TTF_IDISHWND));
    EXPECT_EQ(info.hwnd, parent.handle);
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(owner.handle));
    EXPECT_TRUE(IsRectEmpty(&info.rect));
    EXPECT_EQ(text, L"the whole window");
}

TEST_F(QToolTipTest, TheTooltipKeepsItsOwnText)
{
    {
        quarn::core::QString text(L"first");
        tip.AddTool(owner.handle, text, nullptr, 1);
        text = L"changed";
    }
    std::wstring text;
    OnlyTool(text);
    EXPECT_EQ(text, L"first");
}

TEST_F(QToolTipTest, ANullTextIsEmpty)
{
    EXPECT_TRUE(tip.AddTool(owner.handle, quarn::core::QString(), nullptr, 2));
    std::wstring text = L"unchanged";
    OnlyTool(text);
    EXPECT_EQ(text, L"");
}

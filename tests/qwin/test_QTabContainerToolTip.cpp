// The tab strip's tooltip: its set-up, exactly one tool per tab after every
// layout (also when tabs share an id, and after a close rebuilds the
// tooltip), the tools' places and texts, and the long title under the mouse.
#include "qwin/QTheme.h"

#include "tests/qwin/tab_container_fixture.h"

#include <string>

using quarn::qwin::QTabContainer;
using namespace vantrel::test;

namespace {

// Reads the tooltip control back through its own messages and compares what it holds with the
// container's tabs. Tools copies the registered tools into plain values, and ExpectOneToolPerTab
// matches them to container->tabs by rectangle and long title, not by id, because tabs may share
// one. Each test starts with Make, acts on the container and then looks again. The tooltip's
// handle is read afresh from the container for each look, since closing a tab replaces the window.
struct Tool {
    UINT flags;
    HWND hwnd;
    UINT_PTR id;
    RECT rect;
    std::wstring text;
};

class ToolTipTest : public TabContainerTest {
protected:
    std::vector<Tool> Tools()
    {
        std::vector<Tool> tools;
        HWND tip = container->tooltip.handle;
        const LRESULT count = SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // The message carries no length for this buffer, so the titles used in these tests
            // have to stay well below 256 characters.
            wchar_t text[256] = {};
            TTTOOLINFOW info = {};
            info.cbSize = sizeof(info);
            info.lpszText = text;
            // A tool that cannot be read ends the list early, so the size check in
            // ExpectOneToolPerTab fails instead of comparing a half-filled entry.
            if (!SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
                break;
            tools.push_back(Tool{info.uFlags, info.hwnd, info.uId, info.rect, text});
        }
        return tools;
    }

    // One tool per tab, each on its tab's rectangle with its long title.
    void ExpectOneToolPerTab(const char* when)
    {
        const std::vector<Tool> tools = Tools();
        // ASSERT_EQ leaves only this helper, not the test that called it. The equal count matters
        // as much as the search below: it catches stale tools that a layout failed to remove.
        ASSERT_EQ(tools.size(), static_cast<size_t>(container->GetCount())) << when;
        for (int i = 0; i < container->GetCount(); ++i) {
            const quarn::qwin::QTab& tab = *container->tabs[i];
            bool found = false;
            for (const Tool& tool : tools) {
                // One tool must match in both respects; the right title on an old rectangle does
                // not count.
                found = found || (tool.rect == tab.rect && tool.text == static_cast<const wchar_t*>(tab.longTitle));
            }
            EXPECT_TRUE(found) << when << ": tab " << i << " at " << Describe(tab.rect);
        }
    }
};

}  // namespace

TEST_F(ToolTipTest, TheTooltipIsMadeWithTheThemesColours)
{
    Make(0, 1);
    HWND tip = container->tooltip.handle;
    ASSERT_NE(tip, nullptr);
    WCHAR name[32] = {};
    GetClassNameW(tip, name, 32);
    EXPECT_STREQ(name, L"tooltips_class32");
    const LONG_PTR style = GetWindowLongPtrW(tip, GWL_STYLE);
    // Only the three masked bits are compared, so further style bits do not matter.
    EXPECT_EQ(style & (WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX), WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_NE(GetWindowLongPtrW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    const quarn::qwin::QTheme& theme = quarn::qwin::GetCurrentTheme();
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPBKCOLOR, 0, 0)), theme.TooltipBackground());
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPTEXTCOLOR, 0, 0)), theme.TooltipText());
    RECT margins = {};
    SendMessageW(tip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    // The outer parentheses keep the commas of the braces from being read as separators of macro
    // arguments.
    EXPECT_EQ(margins, (RECT{4, 2, 4, 2}));
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 120);
}

namespace {

// Two colours that differ from each other, so swapping background and text would be noticed.
class Contrast : public quarn::qwin::QTheme {
public:
    COLORREF TooltipBackground() const override { return RGB(30, 30, 30); }
    COLORREF TooltipText() const override { return RGB(240, 240, 0); }
};

}  // namespace

TEST_F(ToolTipTest, AClosedTabRebuildsTheTooltipInTheThemeOfTheMoment)
{
    Make(0, 2);
    // The current theme is kept by address, so the object must live for as long as it is set.
    static Contrast contrast;
    // Set only after Make, when the first tooltip already exists: the new colours can then come
    // only from the rebuild in CloseTab.
    quarn::qwin::SetCurrentTheme(&contrast);
    container->CloseTab(0);
    HWND tip = container->tooltip.handle;
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPBKCOLOR, 0, 0)), RGB(30, 30, 30));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPTEXTCOLOR, 0, 0)), RGB(240, 240, 0));
    quarn::qwin::SetCurrentTheme(nullptr);
}

TEST_F(ToolTipTest, EveryLayoutLeavesExactlyOneToolPerTab)
{
    Make(QTabContainer::kWidthLimit | QTabContainer::kCloseBoxes, 3);
    ExpectOneToolPerTab("after adding three");
    for (const Tool& tool : Tools()) {
        EXPECT_EQ(tool.hwnd, container->handle);
        EXPECT_NE(tool.flags & TTF_SUBCLASS, 0u);
        EXPECT_EQ(tool.flags & TTF_IDISHWND, 0u);
        // Three tabs give tool ids 1 to 3. Zero would not do for an area, as AddTool takes it to
        // mean the whole window.
        EXPECT_GE(tool.id, 1u);
        EXPECT_LE(tool.id, 3u);
    }
    container->SelectTab(0);
    ExpectOneToolPerTab("after a selection");
    MoveWindow(container->handle, 0, 0, 300, 200, TRUE);
    ExpectOneToolPerTab("after a resize");
    // Nothing has changed since the resize, so a layout that added tools without dropping the old
    // ones would show six here.
    container->Layout();
    ExpectOneToolPerTab("after another layout");
    HWND before = container->tooltip.handle;
    container->CloseTab(1);
    ExpectOneToolPerTab("after a close");
    EXPECT_FALSE(IsWindow(before)) << "a close makes the tooltip anew";
}

TEST_F(ToolTipTest, TabsSharingAnIdStillHaveOneToolEach)
{
    Make(0, 0);
    // Were the tools keyed by the tab's id, these four would fall together into one.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(container->AddTab(new TestPage(L"a.cpp", L"/src/a.cpp"), quarn::core::QString(), 0));
    ExpectOneToolPerTab("four tabs of id 0");
    container->SelectTab(1);
    ExpectOneToolPerTab("four tabs of id 0, relaid");
}

TEST_F(ToolTipTest, ATabOfIdMinusOneMakesTheWholeContainerTheTool)
{
    Make(0, 0);
    ASSERT_TRUE(container->AddTab(new TestPage, L"Start Page", -1));
    const std::vector<Tool> tools = Tools();
    ASSERT_EQ(tools.size(), 1u);
    // With this flag the tool's id is a window handle: the container itself is the tool,
    // registered on its parent, the host.
    EXPECT_NE(tools[0].flags & TTF_IDISHWND, 0u);
    EXPECT_EQ(tools[0].hwnd, host.handle);
    EXPECT_EQ(tools[0].id, reinterpret_cast<UINT_PTR>(container->handle));
    EXPECT_EQ(tools[0].text, L"Start Page");
}

TEST_F(ToolTipTest, TheHoveredTabsLongTitleShowsAlsoWhenTabsShareAnId)
{
    // As the document tabs add their editors: all with id 0.
    Make(QTabContainer::kWidthLimit, 0);
    ASSERT_TRUE(container->AddTab(new TestPage(L"main.cpp", L"/work/project/main.cpp"), quarn::core::QString(), 0));
    ASSERT_TRUE(container->AddTab(new TestPage(L"util.cpp", L"/work/project/util.cpp"), quarn::core::QString(), 0));
    struct Hover {
        int x;
        int tab;
        const wchar_t* text;
    };
    // With y at 12 in the strip, x = 60 falls on the first tab and x = 240 on the second.
    static const Hover hovers[] = {{60, 0, L"/work/project/main.cpp"}, {240, 1, L"/work/project/util.cpp"}};
    for (const Hover& h : hovers) {
        // Takes down the tip of the previous round, so that the second hover has to bring up its
        // own.
        SendMessageW(container->tooltip.handle, TTM_POP, 0, 0);
        MouseMove(container->handle, h.x, 12);
        TTTOOLINFOW info = {};
        info.cbSize = sizeof(info);
        // The tip comes only after its delay, so messages are pumped until the current tool lies
        // on the hovered tab. The rectangle decides, because both tabs have id 0.
        const bool shown = PumpUntil([&] {
            return SendMessageW(container->tooltip.handle, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)) !=
                       0 &&
                   info.rect == container->tabs[h.tab]->rect;
        });
        ASSERT_TRUE(shown) << "tab " << h.tab;
        wchar_t text[256] = {};
        info.lpszText = text;
        // The text is looked up by the window and id that the poll left in info, so two tools
        // under one id would give the wrong title for one of the tabs.
        SendMessageW(container->tooltip.handle, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(text, h.text) << "tab " << h.tab;
    }
}

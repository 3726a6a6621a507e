// The tab container's geometry and hit test, adding, selecting and closing
// tabs with the selection that follows, refusals, focus, and what its
// destruction takes along.
#include "qwin/QTheme.h"

#include "tests/qwin/tab_container_fixture.h"

using quarn::qwin::QTabContainer;
using namespace vantrel::test;

namespace {

// Each test builds a fresh tab container through the fixture's Make, acts on it and compares
// rectangles, page ids, the selection, the focus or the page log. Pages are numbered from 100 in
// the order they are added, and adding selects, so a new container starts with its last tab
// selected. The log holds one line for each thing that happens to a page; tests clear it just
// before the step they examine, which makes the order of the lines part of the check. The tables
// hold the expected numbers for layout, hit test and closing.
struct GeometryCase {
    const char* name;
    int flags;
    int width;
    int count;
    int select;
    std::vector<RECT> rects;
};

// The numbers follow one rule: the width less 3 pixels on each side, divided by the count, and cut
// to 160 with the width limit. Neighbours share a pixel, so lefts step by one less than the width:
// 3, 162, 321. The selected tab grows by one pixel left, right and up. Without the limit, 794 / 3
// gives 264 and steps of 263, so tab 1 is 266 to 530 and, selected, 265 to 531.
const GeometryCase geometryCases[] = {
    {"800 wide, 3 tabs, width limit, last selected", QTabContainer::kWidthLimit, 800, 3, 2,
     {{3, 3, 163, 25}, {162, 3, 322, 25}, {320, 2, 482, 25}}},
    {"800 wide, 3 tabs, width limit, first selected", QTabContainer::kWidthLimit, 800, 3, 0,
     {{2, 2, 164, 25}, {162, 3, 322, 25}, {321, 3, 481, 25}}},
    {"800 wide, 3 tabs, no limit", 0, 800, 3, 1, {{3, 3, 267, 25}, {265, 2, 531, 25}, {529, 3, 793, 25}}},
    {"one tab in 100 pixels", 0, 100, 1, 0, {{2, 2, 98, 25}}},
};

// What HitTest must answer for one point. A miss is expected to give index -1 and no close box.
struct HitCase {
    const char* name;
    POINT pt;
    bool hit;
    int index;
    bool onCloseBox;
};

// Three tabs, width limit and close boxes, the last selected: tab 0 is
// (3, 3, 163, 25) with its close box at (145, 7, 157, 19).
const HitCase hitCases[] = {
    {"tab 0 body", {50, 12}, true, 0, false},
    {"tab 0 close box", {150, 12}, true, 0, true},
    {"close box left edge", {145, 7}, true, 0, true},
    {"left of the close box", {144, 12}, true, 0, false},
    {"close box right edge is outside", {157, 12}, true, 0, false},
    {"the shared pixel goes to the left tab", {162, 10}, true, 0, false},
    {"tab 1", {163, 10}, true, 1, false},
    {"the selected tab's raised top", {400, 2}, true, 2, false},
    {"above a normal tab", {50, 2}, false, -1, false},
    {"the strip's bottom row is outside", {50, 25}, false, -1, false},
    {"right of every tab", {600, 10}, false, -1, false},
    {"the page area", {300, 200}, false, -1, false},
};

// The first three numbers set up the strip and pick the tab to close; the last two fields are the
// index and the page ids expected afterwards.
struct CloseCase {
    const char* name;
    int count;
    int select;
    int close;
    int selectedAfter;
    std::vector<int> idsAfter;
};

// Closing the selected tab or one to its left lowers the index by one, but not below 0; closing to
// its right leaves it. With 3 selected and 1 closed the index becomes 2, which is still page 103.
// The last row shows that the index is 0 for an empty strip too.
const CloseCase closeCases[] = {
    {"the selected first tab: the new first", 3, 0, 0, 0, {101, 102}},
    {"the selected third of five: the second", 5, 2, 2, 1, {100, 101, 103, 104}},
    {"right of the selected one: unchanged", 5, 1, 3, 1, {100, 101, 102, 104}},
    {"left of the selected one: the same page", 5, 3, 1, 2, {100, 102, 103, 104}},
    {"the selected last one: its left neighbour", 4, 3, 3, 2, {100, 101, 102}},
    {"the only tab", 1, 0, 0, 0, {}},
};

}  // namespace

TEST_F(TabContainerTest, TabRectanglesFollowTheWidthAndTheSelection)
{
    for (const GeometryCase& c : geometryCases) {
        Make(c.flags, c.count, c.width);
        // Make has left the last tab selected, so for rows that select the last one this changes
        // nothing.
        container->SelectTab(c.select);
        // Stops here on a wrong count, because the loop below indexes the tabs and the expected
        // rectangles.
        ASSERT_EQ(container->GetCount(), c.count) << c.name;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(container->tabs[i]->rect, c.rects[i])
                << c.name << ", tab " << i << ": " << Describe(container->tabs[i]->rect);
            // While dragging, the top is always the margin.
            RECT expected = c.rects[i];
            // Only the top differs. A selected tab keeps its extra pixel left and right: (320, 2,
            // 482, 25) becomes (320, 3, 482, 25).
            expected.top = 3;
            EXPECT_EQ(container->TabRect(i), expected) << c.name << ", TabRect " << i;
        }
    }
}

TEST_F(TabContainerTest, FortyTabsIn400PixelsAreNineWide)
{
    Make(QTabContainer::kWidthLimit, 40, 400);
    for (int i = 0; i < 40; ++i) {
        const RECT& r = container->tabs[i]->rect;
        // 394 usable pixels for 40 tabs give 9 each, and the shared pixel makes the step 8. Tab 39
        // starts at 315 and, being selected, is drawn from 314 to 325.
        const int left = 3 + 8 * i;
        const RECT expected = i == 39 ? RECT{left - 1, 2, left + 10, 25} : RECT{left, 3, left + 9, 25};
        EXPECT_EQ(r, expected) << "tab " << i << ": " << Describe(r);
    }
}

TEST_F(TabContainerTest, ThePageFillsTheAreaBelowTheStrip)
{
    Make(0, 2, 800, 300);
    for (int i = 0; i < 2; ++i) {
        RECT r;
        GetWindowRect(container->GetPage(i)->handle, &r);
        // The page's rectangle comes in screen coordinates and has to be relative to the container
        // before it can be compared.
        container->ScreenToClientRect(r);
        // One pixel stays free at the left, right and bottom for the frame, and the strip takes
        // the top 25.
        EXPECT_EQ(r, (RECT{1, 25, 799, 299})) << "page " << i << ": " << Describe(r);
        EXPECT_EQ(GetParent(container->GetPage(i)->handle), container->handle);
        // The id given to the tab is also the control id of the page's window.
        EXPECT_EQ(GetDlgCtrlID(container->GetPage(i)->handle), 100 + i);
    }
    // A new size moves every page.
    MoveWindow(container->handle, 0, 0, 500, 200, TRUE);
    RECT r;
    // Page 0 is the hidden one here, as page 1 was added last, so this shows that pages out of
    // sight are resized as well.
    GetWindowRect(container->GetPage(0)->handle, &r);
    container->ScreenToClientRect(r);
    EXPECT_EQ(r, (RECT{1, 25, 499, 199})) << Describe(r);
}

TEST_F(TabContainerTest, HitTestFindsTheFirstTabAndItsCloseBox)
{
    Make(QTabContainer::kWidthLimit | QTabContainer::kCloseBoxes, 3);
    for (const HitCase& c : hitCases) {
        // Both outputs start with a wrong value, 99 and the opposite of the expected flag, so
        // HitTest has to write them even when it misses.
        int index = 99;
        bool onCloseBox = !c.onCloseBox;
        EXPECT_EQ(container->HitTest(c.pt, index, onCloseBox), c.hit) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(onCloseBox, c.onCloseBox) << c.name;
    }
    // Without close boxes there is no close box to hit.
    Make(QTabContainer::kWidthLimit, 3);
    int index = -1;
    bool onCloseBox = true;
    // The same point was on tab 0's close box above; without the flag it counts as the tab's body.
    EXPECT_TRUE(container->HitTest(POINT{150, 12}, index, onCloseBox));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(onCloseBox);
}

TEST_F(TabContainerTest, IsAQTabChildWithTheFlagsInItsStyle)
{
    Make(QTabContainer::kWidthLimit | QTabContainer::kCloseBoxes | QTabContainer::kDraggable, 0);
    WCHAR name[16] = {};
    GetClassNameW(container->handle, name, 16);
    EXPECT_STREQ(name, L"QTAB");
    const LONG_PTR style = GetWindowLongPtrW(container->handle, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    // The low 16 bits of a window style are left to the window's class, which is why the
    // container's flags can travel there next to the WS_ bits.
    EXPECT_EQ(style & 0xFFFF, 13);
    EXPECT_EQ(container->flags, 13);
    EXPECT_EQ(container->logFont.lfHeight, 16);
    EXPECT_EQ(container->logFont.lfWeight, 400);
    EXPECT_EQ(std::u16string(container->logFont.lfFaceName), u"Segoe UI");
    EXPECT_NE(container->font, nullptr);

    // The class brush is the strip's background of the time of registration.
    auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(container->handle, GCLP_HBRBACKGROUND));
    LOGBRUSH info = {};
    // The result is the number of bytes filled in. If it failed, the colour compared below would
    // be the zero from the initialiser.
    ASSERT_EQ(GetObjectW(brush, sizeof(info), &info), static_cast<int>(sizeof(info)));
    // A class keeps its brush while it is registered, so this holds only as long as the current
    // theme has the background it had at that time.
    EXPECT_EQ(info.lbColor, quarn::qwin::GetCurrentTheme().TabStripBackground());
}

TEST_F(TabContainerTest, AnEmptyTitleTakesThePagesTextAndTitle)
{
    Make(0, 0);
    // Allocated with new because the container deletes the pages it has taken in.
    auto* page = new TestPage(L"main.cpp", L"/src/main.cpp");
    ASSERT_TRUE(container->AddTab(page, quarn::core::QString(), 7));
    EXPECT_STREQ(container->tabs[0]->title, L"main.cpp");
    EXPECT_STREQ(container->tabs[0]->longTitle, L"/src/main.cpp");
    EXPECT_EQ(container->tabs[0]->page, page);
    EXPECT_EQ(container->tabs[0]->id, 7);

    auto* named = new TestPage(L"ignored", L"ignored too");
    ASSERT_TRUE(container->AddTab(named, L"Start Page", 8));
    EXPECT_STREQ(container->tabs[1]->title, L"Start Page");
    EXPECT_STREQ(container->tabs[1]->longTitle, L"Start Page");
}

namespace {

// A page whose window cannot be made.
class Uncreatable : public TestPage {
public:
    // Refusing here stops the creation, which gives AddTab a page that ends up without a window.
    bool PreCreateWindow(CREATESTRUCTW&) override { return false; }
};

}  // namespace

TEST_F(TabContainerTest, APageThatCannotBeCreatedIsNotAddedAndStaysTheCallers)
{
    Make(0, 1);
    // On the stack on purpose: a container that kept this page would later delete an object that
    // was not allocated with new.
    Uncreatable page;
    EXPECT_FALSE(container->AddTab(&page, L"never", 9));
    EXPECT_EQ(container->GetCount(), 1);
    EXPECT_EQ(container->GetSelectedIndex(), 0);
    // The page already there must not have been hidden for a newcomer that failed.
    EXPECT_TRUE(IsWindowVisible(container->GetPage(0)->handle));
}

TEST_F(TabContainerTest, AddingShowsAndFocusesTheNewPageAndHidesTheOld)
{
    Make(0, 1);
    PageLog().clear();
    TestPage* second = Add(101);
    EXPECT_EQ(container->GetSelectedIndex(), 1);
    EXPECT_EQ(container->GetSelectedPage(), second);
    EXPECT_EQ(GetFocus(), second->handle);
    EXPECT_TRUE(IsWindowVisible(second->handle));
    EXPECT_FALSE(IsWindowVisible(Page(0)->handle));
    // The old page is hidden only after the new one is shown and focused. Selecting an existing
    // tab has another order, with the focus last, as the next test expects.
    const std::vector<std::string> expected = {"101 shown", "101 focus", "100 hidden"};
    EXPECT_EQ(PageLog(), expected);
}

TEST_F(TabContainerTest, SelectingShowsTheNewPageHidesTheOldAndFocuses)
{
    Make(0, 3);
    PageLog().clear();
    container->SelectTab(0);
    const std::vector<std::string> expected = {"100 shown", "102 hidden", "100 focus"};
    EXPECT_EQ(PageLog(), expected);
    EXPECT_EQ(container->GetSelectedIndex(), 0);
    EXPECT_EQ(GetFocus(), Page(0)->handle);

    // The selected tab again, or one that does not exist: nothing.
    PageLog().clear();
    container->SelectTab(0);
    // With three tabs the valid indexes are 0 to 2, so these two calls try the nearest value on
    // either side.
    container->SelectTab(3);
    container->SelectTab(-1);
    EXPECT_TRUE(PageLog().empty());
    EXPECT_EQ(container->GetSelectedIndex(), 0);
}

TEST_F(TabContainerTest, ClosingMovesTheSelectionAsTheRuleSays)
{
    for (const CloseCase& c : closeCases) {
        Make(0, c.count);
        container->SelectTab(c.select);
        TestPage* closing = Page(c.close);
        // Copied now, since CloseTab deletes the page and the pointer must not be used afterwards.
        const int closingId = closing->number;
        PageLog().clear();
        container->CloseTab(c.close);

        EXPECT_EQ(Ids(), c.idsAfter) << c.name;
        EXPECT_EQ(container->GetSelectedIndex(), c.selectedAfter) << c.name;
        // Guards front and back below, and asks for two separate lines, the question and the
        // deletion.
        ASSERT_GE(PageLog().size(), 2u) << c.name;
        EXPECT_EQ(PageLog().front(), std::to_string(closingId) + " asked") << c.name;
        // The deletion has to be the last event: whatever is shown, hidden or focused on the way
        // comes before it.
        EXPECT_EQ(PageLog().back(), std::to_string(closingId) + " deleted") << c.name;
        for (int i = 0; i < container->GetCount(); ++i) {
            EXPECT_EQ(IsWindowVisible(Page(i)->handle) != FALSE, i == c.selectedAfter) << c.name << ", page " << i;
        }
        if (container->GetCount() > 0) {
            EXPECT_EQ(GetFocus(), container->GetSelectedPage()->handle) << c.name;
        } else {
            // An index of 0 does not tell an empty strip from a selected first tab; the null page
            // does.
            EXPECT_EQ(container->GetSelectedPage(), nullptr) << c.name;
        }
    }
}

TEST_F(TabContainerTest, APageThatRefusesStaysOpenAndSelected)
{
    Make(0, 3);
    container->SelectTab(1);
    Page(1)->mayClose = false;
    container->CloseTab(1);
    EXPECT_EQ(Page(1)->questions, 1);
    EXPECT_EQ(Ids(), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(container->GetSelectedIndex(), 1);
    EXPECT_TRUE(IsWindowVisible(Page(1)->handle));
}

TEST_F(TabContainerTest, KeepingTheLastTabRefusesToCloseIt)
{
    Make(QTabContainer::kKeepLastTab, 2);
    container->CloseTab(0);
    EXPECT_EQ(Ids(), (std::vector<int>{101}));
    // After the first close, page 101 has moved to index 0, so the same call now aims at the last
    // tab.
    container->CloseTab(0);
    EXPECT_EQ(Ids(), (std::vector<int>{101}));
    EXPECT_EQ(Page(0)->questions, 0) << "the page is not even asked";
}

TEST_F(TabContainerTest, IndexesOutsideTheStripChangeNothing)
{
    Make(0, 0);
    container->CloseTab(0);  // the Close command with no tab open
    EXPECT_EQ(container->GetPage(0), nullptr);
    EXPECT_EQ(container->GetSelectedPage(), nullptr);
    Make(0, 3);
    container->CloseTab(-1);
    container->CloseTab(3);
    EXPECT_EQ(Ids(), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(container->GetPage(3), nullptr);
}

TEST_F(TabContainerTest, FocusGoesToTheSelectedPageAndStaysWithoutTabs)
{
    Make(0, 0);
    // With no page to pass the focus to, the handler answers false and the container's own window
    // keeps it, as the next two lines show.
    EXPECT_FALSE(container->OnSetFocus(nullptr));
    SetFocus(container->handle);
    EXPECT_EQ(GetFocus(), container->handle);

    Make(0, 3);
    container->SelectTab(1);
    // SelectTab has already focused page 1. The focus must go elsewhere first, or the last check
    // would pass without the container doing anything.
    SetFocus(host.handle);
    SetFocus(container->handle);
    EXPECT_EQ(GetFocus(), Page(1)->handle);
}

TEST_F(TabContainerTest, DestroyingTheContainerDeletesEveryPage)
{
    Make(0, 3);
    // The window handles are collected beforehand because the pages and the container are gone
    // after reset.
    std::vector<HWND> windows;
    for (int i = 0; i < 3; ++i)
        windows.push_back(Page(i)->handle);
    HWND tooltip = container->tooltip.handle;
    HWND own = container->handle;
    PageLog().clear();
    container.reset();
    // Deletion runs in tab order, and there is no "asked" line: a page cannot refuse when the
    // container itself goes.
    const std::vector<std::string> expected = {"100 deleted", "101 deleted", "102 deleted"};
    EXPECT_EQ(PageLog(), expected);
    for (HWND w : windows)
        EXPECT_FALSE(IsWindow(w));
    // A container without a tooltip window is accepted, and then there is nothing to check.
    if (tooltip != nullptr) {
        EXPECT_FALSE(IsWindow(tooltip));
    }
    EXPECT_FALSE(IsWindow(own));
}

// The mouse on the tab strip, as real input: close boxes close only on a
// release over the box that was pressed, a double click closes after asking
// the page, and dragging keeps to its threshold, its margins and its swaps.
#include "tests/qwin/tab_container_fixture.h"

#include <algorithm>

using quarn::qwin::QTabContainer;
using namespace vantrel::test;

namespace {

// Mouse presses, moves and releases are fed to the container through the fixture's helpers, and
// PumpMessages has to run after them before any state is read. A press leads to one of two tracked
// states: a pressed close box with its index, or, if tabs can be dragged, a drag with its index
// and start point. Both hold the mouse capture until the release, which puts the fields back to
// their idle values. Tests end each press with a release before the next container is built. With
// the width limit and 800 pixels, the tab positions are the same in all of them.
constexpr int kCloseAndLimit = QTabContainer::kWidthLimit | QTabContainer::kCloseBoxes;
constexpr int kDragAndLimit = QTabContainer::kWidthLimit | QTabContainer::kDraggable;

// One release after a press on tab 0's close box, and the page ids left afterwards. All three ids
// remain unless the release is on that same box.
struct ReleaseCase {
    const char* name;
    POINT release;
    std::vector<int> idsAfter;
};

// Pressed on the close box of tab 0, (145, 7, 157, 19).
const ReleaseCase releaseCases[] = {
    {"on the same close box", {150, 12}, {101, 102}},
    {"on the close box of tab 1", {309, 12}, {100, 101, 102}},
    {"on tab 0 away from its box", {50, 12}, {100, 101, 102}},
    {"in the page area", {400, 200}, {100, 101, 102}},
};

// The steps of one drag build on each other: the 3-pixel threshold counts from the position where
// the tab last moved. Pressed at 242, the mouse at 245 shifts the tab from 161 to 164; 246 and 243
// are within 2 pixels of 245 and change nothing; 242 is 3 away and brings it back to 161.
struct Move {
    int x;
    int left;  // the dragged tab's left edge after the move
};

// A press followed by moves within the same drag. The margins cut the result: from 83 to 70 the
// first tab would land at -11 and stops at 3, and the last tab's right edge stops at 797, 3 short
// of the window's 800.
struct DragCase {
    const char* name;
    POINT press;
    std::vector<Move> moves;
};

// Three tabs of 160 pixels; the pressed tab becomes the selected one,
// (161, 2, 323, 25) for tab 1 and (2, 2, 164, 25) for tab 0.
const DragCase dragCases[] = {
    {"2 pixels stay, 3 move", {242, 12}, {{244, 161}, {245, 164}, {246, 164}, {243, 164}, {242, 161}}},
    {"the left margin holds the first tab at 3", {83, 12}, {{70, 3}, {50, 3}, {10, 3}}},
    {"the right margin holds the last tab", {400, 12}, {{790, 797 - 162}, {799, 797 - 162}}},
};

// Where the selected tab at an index lies once laid out.
RECT SelectedRect(int index)
{
    // Tabs are 160 wide and share a pixel, so they step by 159. Index 1 gives 162, and the
    // selected look widens it to 161 and 323.
    const int left = 3 + 159 * index;
    return RECT{left - 1, 2, left + 161, 25};
}

}  // namespace

TEST_F(TabContainerTest, ACloseBoxClosesOnlyOnReleaseOverTheSameBox)
{
    for (const ReleaseCase& c : releaseCases) {
        Make(kCloseAndLimit, 3);
        MouseDown(container->handle, 150, 12);
        PumpMessages();
        EXPECT_TRUE(container->closePressed) << c.name;
        EXPECT_EQ(container->closePressedIndex, 0) << c.name;
        // The capture is what brings a release outside the strip, such as the one at (400, 200),
        // back to the container.
        EXPECT_EQ(GetCapture(), container->handle) << c.name;
        EXPECT_EQ(container->GetSelectedIndex(), 2) << c.name << ": pressing a close box selects nothing";

        MouseUp(container->handle, c.release.x, c.release.y);
        PumpMessages();
        EXPECT_EQ(Ids(), c.idsAfter) << c.name;
        EXPECT_FALSE(container->closePressed) << c.name;
        EXPECT_EQ(container->closePressedIndex, -1) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

TEST_F(TabContainerTest, APressOnATabSelectsItAndCapturesOnlyToDrag)
{
    Make(kCloseAndLimit, 3);
    MouseDown(container->handle, 50, 12);
    PumpMessages();
    EXPECT_EQ(container->GetSelectedIndex(), 0);
    EXPECT_EQ(GetFocus(), Page(0)->handle);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(container->dragging);
    // Ends the press before the container is replaced, so that the second half starts with no
    // button down.
    MouseUp(container->handle, 50, 12);
    PumpMessages();

    Make(kDragAndLimit, 3);
    MouseDown(container->handle, 50, 12);
    PumpMessages();
    EXPECT_TRUE(container->dragging);
    EXPECT_EQ(container->dragIndex, 0);
    EXPECT_EQ(container->dragStart.x, 50);
    // Only a container with draggable tabs needs the capture here, to follow the mouse beyond the
    // strip.
    EXPECT_EQ(GetCapture(), container->handle);
    MouseUp(container->handle, 50, 12);
    PumpMessages();
    EXPECT_FALSE(container->dragging);
    EXPECT_EQ(container->dragIndex, -1);
    EXPECT_EQ(container->dragStart.x, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TabContainerTest, KeepingTheLastTabIgnoresClicksOnIt)
{
    Make(kCloseAndLimit | QTabContainer::kKeepLastTab, 1);
    MouseDown(container->handle, 150, 12);
    PumpMessages();
    EXPECT_FALSE(container->closePressed);
    EXPECT_EQ(GetCapture(), nullptr);
    // The press alone does not prove much, so a release on the spot and a double click must leave
    // the only tab standing too.
    MouseUp(container->handle, 150, 12);
    DoubleClick(container->handle, 150, 12);
    PumpMessages();
    EXPECT_EQ(Ids(), (std::vector<int>{100}));
}

TEST_F(TabContainerTest, ADoubleClickClosesTheTabAfterAskingItsPage)
{
    Make(QTabContainer::kWidthLimit, 3);
    // Tab 1 covers x 162 to 322, so the double click at 240 lands on this page.
    Page(1)->mayClose = false;
    PageLog().clear();
    DoubleClick(container->handle, 240, 12);
    PumpMessages();
    // Exactly one question, although a double click consists of several messages.
    EXPECT_EQ(std::count(PageLog().begin(), PageLog().end(), "101 asked"), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(container->GetSelectedIndex(), 1) << "the first click selected it";

    DoubleClick(container->handle, 80, 12);
    PumpMessages();
    EXPECT_EQ(Ids(), (std::vector<int>{101, 102}));
    EXPECT_EQ(PageLog().back(), "100 deleted");
}

// The first click of the double click closes the tab; the next tab, which
// slid under the pointer, stays.
TEST_F(TabContainerTest, ADoubleClickOnACloseBoxClosesOneTab)
{
    static const struct {
        const char* name;
        POINT at;
        std::vector<int> idsAfter;
    } rows[] = {
        {"close box of the first tab", {150, 12}, {101, 102}},
        {"close box of the middle tab", {309, 12}, {100, 102}},
    };
    for (const auto& row : rows) {
        Make(kCloseAndLimit, 3);
        PageLog().clear();
        DoubleClick(container->handle, row.at.x, row.at.y);
        PumpMessages();
        EXPECT_EQ(Ids(), row.idsAfter) << row.name;
        EXPECT_FALSE(container->closePressed) << row.name;
        EXPECT_EQ(GetCapture(), nullptr) << row.name;

        // A later click on the box that slid there closes that tab.
        MouseDown(container->handle, row.at.x, row.at.y);
        MouseUp(container->handle, row.at.x, row.at.y);
        PumpMessages();
        EXPECT_EQ(Ids().size(), 1u) << row.name;
    }
}

TEST_F(TabContainerTest, DraggingKeepsToItsThresholdAndMargins)
{
    for (const DragCase& c : dragCases) {
        Make(kDragAndLimit, 3);
        MouseDown(container->handle, c.press.x, c.press.y);
        PumpMessages();
        const int dragged = container->dragIndex;
        // A press that started no drag leaves -1, which must not be used as an index below.
        ASSERT_GE(dragged, 0) << c.name;
        // A copy, not a reference: the tab's own rectangle changes with each move and is compared
        // with this one.
        const RECT pressed = container->tabs[dragged]->rect;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            MouseMove(container->handle, c.moves[i].x, c.press.y);
            PumpMessages();
            const RECT& r = container->tabs[dragged]->rect;
            EXPECT_EQ(r.left, c.moves[i].left) << c.name << ", move " << i << " to " << c.moves[i].x;
            EXPECT_EQ(r.right - r.left, pressed.right - pressed.left) << c.name << ", move " << i;
            EXPECT_EQ(r.top, pressed.top) << c.name << ", move " << i;
        }
        EXPECT_EQ(Ids(), (std::vector<int>{100, 101, 102})) << c.name << ": no swap";
        MouseUp(container->handle, c.moves.back().x, c.press.y);
        PumpMessages();
        EXPECT_EQ(container->tabs[dragged]->rect, pressed) << c.name << ": the release lays out again";
    }
}

TEST_F(TabContainerTest, ADraggedTabChangesPlacesOnceItCoversHalfItsNeighbour)
{
    // From 83 to 170 the first tab moves 87 pixels to 89 to 251 and covers 89 of its neighbour's
    // 160, which is more than half. At 160 it reaches only 241, covers 79 and stays. The last tab
    // goes from 320 to 220 and covers 102 pixels of tab 1, which ends at 322.
    struct SwapCase {
        const char* name;
        POINT press;
        int to;
        std::vector<int> idsAfter;
        int selectedAfter;
    };
    static const SwapCase cases[] = {
        {"the first tab to the right", {83, 12}, 170, {101, 100, 102}, 1},
        {"not yet: less than half across", {83, 12}, 160, {100, 101, 102}, 0},
        {"the last tab to the left", {400, 12}, 300, {100, 102, 101}, 1},
    };
    for (const SwapCase& c : cases) {
        Make(kDragAndLimit, 3);
        MouseDown(container->handle, c.press.x, c.press.y);
        PumpMessages();
        // Remembered by id because the swap changes the tab's index.
        const int pressedId = container->tabs[container->dragIndex]->id;
        MouseMove(container->handle, c.to, c.press.y);
        PumpMessages();
        EXPECT_EQ(Ids(), c.idsAfter) << c.name;
        // The drag index has to follow the tab to its new place, or further moves would drag the
        // neighbour.
        EXPECT_EQ(container->dragIndex, c.selectedAfter) << c.name;
        EXPECT_EQ(container->GetSelectedIndex(), c.selectedAfter) << c.name;
        MouseUp(container->handle, c.to, c.press.y);
        PumpMessages();
        // Checked a second time because the release lays the strip out again and must keep the new
        // order.
        EXPECT_EQ(Ids(), c.idsAfter) << c.name;
        EXPECT_EQ(container->tabs[c.selectedAfter]->id, pressedId) << c.name << ": the dragged tab stays selected";
        EXPECT_EQ(container->tabs[c.selectedAfter]->rect, SelectedRect(c.selectedAfter))
            << c.name;
        EXPECT_TRUE(IsWindowVisible(container->GetSelectedPage()->handle)) << c.name;
    }
}

// "SysTreeView32" under real mouse input on an X server: what a click, a
// double click and a right click tell the parent, as the explorer relies on
// (the right click hit-tests the cursor's position from inside NM_RCLICK).
#include "tests/platform/comctl/control_test.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using vantrel::test::ControlTest;
using vantrel::test::MouseDoubleClick;
using vantrel::test::MouseDown;
using vantrel::test::MouseUp;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;

// Drives a real tree control with injected mouse input and checks which notifications the parent
// hears and what state the tree ends in. The set-up builds two root items and one child, waits for
// the window to show, then empties the record in heard. A test takes a point on an item's label,
// presses and releases there, pumps messages until the awaited effect appears, then reads the
// codes back through NotifyCodes. Tests that need the parent to answer or look at a notification
// set onNotify or inspect before the click.
class TreeInputTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        tree = MakeControl(L"SysTreeView32", nullptr,
                           TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT, 222,
                           RECT{1, 23, 301, 423});
        ASSERT_NE(tree, nullptr);
        SendMessageW(tree, TVM_SETITEMHEIGHT, 20, 0);
        solution = Insert(TVI_ROOT, L"Solution 'Demo'");
        project = Insert(TVI_ROOT, L"App1");
        // The child gives App1 something to expand; the double-click tests depend on it, and
        // nothing expands it beforehand.
        Insert(project, L"Header Files");
        // Injected clicks need a window that is on screen, so wait for that before any test
        // starts.
        PumpUntil([&] { return IsWindowVisible(tree) != FALSE; });
        PumpMessages();
        // Drops what creation and insertion reported, so a test compares only the notifications of
        // its own clicks.
        heard.clear();
    }

    HTREEITEM Insert(HTREEITEM parentItem, const wchar_t* text)
    {
        // pszText wants a writable buffer; the copy lives until the synchronous SendMessageW
        // returns.
        std::wstring copy = text;
        TVINSERTSTRUCTW insert{};
        insert.hParent = parentItem;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = copy.data();
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    // Gives a client point on the item's text, so a click there misses the expand button. Only y
    // is centred: x is 5 pixels in from the left edge, and a row from 20 to 40 gives y 30. The
    // item must be showing, not hidden under a collapsed parent.
    POINT LabelCentre(HTREEITEM item)
    {
        RECT rect{};
        std::memcpy(&rect, &item, sizeof item); // the item goes in, the rectangle comes out
        SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 5, (rect.top + rect.bottom) / 2};
    }

    HTREEITEM Selected()
    {
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    }

    HWND tree = nullptr;
    HTREEITEM solution = nullptr;
    HTREEITEM project = nullptr;
};

TEST_F(TreeInputTest, ClickSelectsWithNotificationsInOrder)
{
    const POINT at = LabelCentre(project);
    MouseDown(tree, at.x, at.y);
    MouseUp(tree, at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] { return Selected() == project; }));
    // The selection changes before NM_CLICK is sent, so the remaining messages must be drained
    // before the list is compared.
    PumpMessages();
    // The whole list is compared, so an extra, missing or reordered notification fails.
    EXPECT_EQ(NotifyCodes(tree), (std::vector<UINT>{NM_SETFOCUS, TVN_SELCHANGINGW, TVN_SELCHANGEDW, NM_CLICK}));
    EXPECT_EQ(GetFocus(), tree);
}

TEST_F(TreeInputTest, DoubleClickNotifiesAndTogglesTheItem)
{
    const POINT at = LabelCentre(project);
    // Taking the focus first and clearing the record keeps NM_SETFOCUS out of what the double
    // click produces.
    SetFocus(tree);
    PumpMessages();
    heard.clear();
    MouseDoubleClick(tree, at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] {
        return SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(project), TVIS_EXPANDED) != 0;
    }));
    PumpMessages();
    const std::vector<UINT> codes = NotifyCodes(tree);
    const std::vector<UINT> expected = {NM_DBLCLK, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW};
    // Looks for the three codes as an unbroken run, because the first click's selection
    // notifications are recorded around them too.
    EXPECT_NE(std::search(codes.begin(), codes.end(), expected.begin(), expected.end()), codes.end())
        << "the double click, then the expansion the owner may refuse";
    EXPECT_EQ(Selected(), project);
}

TEST_F(TreeInputTest, DoubleClickTheOwnerTakesDoesNotExpand)
{
    onNotify = [](const NMHDR& header) -> std::optional<LRESULT> {
        // TRUE claims the double click for the owner; an empty optional gives no answer of its own
        // for other codes.
        return header.code == NM_DBLCLK ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    const POINT at = LabelCentre(project);
    MouseDoubleClick(tree, at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<UINT> codes = NotifyCodes(tree);
        return std::find(codes.begin(), codes.end(), NM_DBLCLK) != codes.end();
    }));
    // An expansion would follow NM_DBLCLK, so pump once more before checking that none came.
    PumpMessages();
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(project), TVIS_EXPANDED), 0);
}

TEST_F(TreeInputTest, ExpandingByTheUserCanBeRefused)
{
    onNotify = [](const NMHDR& header) -> std::optional<LRESULT> {
        // A TRUE answer to TVN_ITEMEXPANDINGW vetoes the expansion.
        return header.code == TVN_ITEMEXPANDINGW ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    const POINT at = LabelCentre(project);
    MouseDoubleClick(tree, at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<UINT> codes = NotifyCodes(tree);
        return std::find(codes.begin(), codes.end(), TVN_ITEMEXPANDINGW) != codes.end();
    }));
    PumpMessages();
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(project), TVIS_EXPANDED), 0);
    const std::vector<UINT> codes = NotifyCodes(tree);
    EXPECT_EQ(std::find(codes.begin(), codes.end(), TVN_ITEMEXPANDEDW), codes.end());
}

TEST_F(TreeInputTest, RightClickHitTestsTheCursorAndKeepsTheSelection)
{
    // Selects the other root first, so a selection moved by the right click would show.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(solution));
    HTREEITEM underCursor = nullptr;
    inspect = [&](const NMHDR& header) {
        if (header.code != NM_RCLICK)
            return;
        POINT pt{};
        // The cursor position is in screen coordinates, while TVM_HITTEST takes client ones.
        GetCursorPos(&pt);
        ScreenToClient(tree, &pt);
        TVHITTESTINFO info{};
        info.pt = pt;
        underCursor = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    };
    heard.clear();
    const POINT at = LabelCentre(project);
    MouseDown(tree, at.x, at.y, 2);
    MouseUp(tree, at.x, at.y, 2);
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<UINT> codes = NotifyCodes(tree);
        return std::find(codes.begin(), codes.end(), NM_RCLICK) != codes.end();
    }));
    EXPECT_EQ(underCursor, project);
    EXPECT_EQ(Selected(), solution) << "the right click does not change the selection";
}

} // namespace

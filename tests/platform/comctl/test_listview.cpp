// "SysListView32" as the New Project dialog fills it (an image list, four
// templates appended at the item count) and the state notifications its
// parent hears; image lists on their own.
#include "tests/platform/comctl/control_test.h"

#include "platform/user/system_class.h"

#include <QListWidget>

#include <string>

namespace {

using vantrel::test::ControlTest;
using vantrel::test::MouseDown;
using vantrel::test::MouseUp;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;

// Sends LVM_ messages to a list view and checks the replies, the QListWidget behind the window and
// the notifications its parent receives. ListTest hooks the fixture's inspect callback to collect
// LVN_ITEMCHANGED records in changes, which tests clear before the step they measure.
// MakeTemplates fills a list with four items and an image list that the fixture keeps and
// destroys. The ImageList tests need no control and use the ImageList_ functions directly. This
// helper hands out a private copy of the shared system icon, so the caller must destroy it.
HICON AppIcon()
{
    return CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
}

class ListTest : public ControlTest {
protected:
    void TearDown() override
    {
        // With LVS_SHAREIMAGELISTS the control does not destroy the image list, so the fixture has
        // to. Tests that never call MakeTemplates leave it null.
        if (images != nullptr)
            ImageList_Destroy(images);
        ControlTest::TearDown();
    }

    // The New Project dialog's template list.
    HWND MakeTemplates()
    {
        HWND list = MakeControl(L"SysListView32", L"",
                                WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | LVS_SHAREIMAGELISTS | LVS_ICON |
                                    LVS_SINGLESEL | LVS_NOLABELWRAP | LVS_AUTOARRANGE | LVS_ALIGNLEFT,
                                1004, RECT{200, 10, 600, 330});
        // Room for 10 images is reserved, but the list starts empty, so the four icons get the
        // indexes 0 to 3.
        images = ImageList_Create(32, 32, ILC_COLOR32, 10, 1);
        for (int i = 0; i < 4; ++i) {
            HICON icon = AppIcon();
            // Index -1 means append, and the reply is the new image's index. The image list takes
            // a copy, which is why the icon can be destroyed right after.
            EXPECT_EQ(ImageList_ReplaceIcon(images, -1, icon), i);
            DestroyIcon(icon);
        }
        // The reply is the image list set before, which is null for a new control.
        EXPECT_EQ(SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images)), 0);
        const wchar_t* names[] = {L"Win32 Console App", L"Win32  Lib", L"Ecosystem module", L"Win32  Lib"};
        for (int i = 0; i < 4; ++i) {
            // pszText is not const, so the literal is copied into a writable string that outlives
            // the message.
            std::wstring text = names[i];
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
            item.pszText = text.data();
            item.iImage = i;
            EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), i);
        }
        return list;
    }

    std::wstring ItemText(HWND list, int index)
    {
        // The buffer starts zeroed, so a request that fails reads as an empty string.
        // LVM_GETITEMTEXTW takes the index in wParam and the column from iSubItem, here 0.
        WCHAR buffer[64] = {};
        LVITEMW item{};
        item.pszText = buffer;
        item.cchTextMax = 64;
        SendMessageW(list, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }

    // One LVN_ITEMCHANGED as it arrived, copied out because the notification structure belongs to
    // the sender.
    struct Change {
        int item;
        UINT oldState;
        UINT newState;
    };
    std::vector<Change> Changes()
    {
        return changes;
    }

    void SetUp() override
    {
        // The base fixture is set up before the callback is installed, so the hook is in place
        // when a test makes its control.
        ControlTest::SetUp();
        inspect = [this](const NMHDR& header) {
            if (header.code == LVN_ITEMCHANGED) {
                // NMHDR is the first member of NMLISTVIEW, so a pointer to the header is also a
                // pointer to the whole record. The code check must come first, as other
                // notifications carry other structures.
                const auto* change = reinterpret_cast<const NMLISTVIEW*>(&header);
                changes.push_back({change->iItem, change->uOldState, change->uNewState});
            }
        };
    }

    HIMAGELIST images = nullptr;
    std::vector<Change> changes;
};

TEST_F(ListTest, TemplatesAreAppendedWithTheirImages)
{
    HWND list = MakeTemplates();
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(ItemText(list, 0), L"Win32 Console App");
    EXPECT_EQ(ItemText(list, 1), L"Win32  Lib") << "the two blanks are kept";
    EXPECT_EQ(ItemText(list, 3), L"Win32  Lib");
    EXPECT_EQ(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(images));
    auto* widget = dynamic_cast<QListWidget*>(platform::user::WindowWidget(list));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->viewMode(), QListView::IconMode);
    // The icon size follows the image list, 32 x 32, and not a widget default.
    EXPECT_EQ(widget->iconSize(), QSize(32, 32));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(widget->item(i)->icon().isNull()) << "item " << i;
    LVITEMW item{};
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    // Item i was inserted with image i, so item 2 must report image 2.
    item.iItem = 2;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iImage, 2);
    // Only 0 to 3 exist; a read past the end fails.
    item.iItem = 9;
    EXPECT_FALSE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_TRUE(changes.empty()) << "appending selects nothing";
}

TEST_F(ListTest, InsertClampsAndRefusesSubItems)
{
    HWND list = MakeControl(L"SysListView32", L"", LVS_REPORT, 1003);
    std::wstring text = L"late";
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // Position 50 in an empty list is clamped to the end, so the item lands at index 0.
    item.iItem = 50;
    item.pszText = text.data();
    EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    // Only whole rows can be inserted. A non-zero subitem gives -1, as does the null record below,
    // and the count stays at 1.
    item.iSubItem = 1;
    EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, 0), -1);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListTest, StateChangesAreToldPerItem)
{
    HWND list = MakeTemplates();
    LVITEMW state{};
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // stateMask names the bits to change, and state gives their new values. Both bits set at once
    // must produce one notification and not two.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    EXPECT_TRUE(SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state)));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].item, 1);
    EXPECT_EQ(changes[0].oldState, 0u);
    EXPECT_EQ(changes[0].newState, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // Dropping the first record leaves just those of the next call to count.
    changes.clear();
    EXPECT_TRUE(SendMessageW(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&state)));
    ASSERT_EQ(changes.size(), 2u) << "single selection: the old item loses it";
    // The order matters: item 1 is told it lost its state before item 3 is told it gained it.
    EXPECT_EQ(changes[0].item, 1);
    EXPECT_EQ(changes[0].newState, 0u);
    EXPECT_EQ(changes[1].item, 3);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 3, LVIS_SELECTED), LVIS_SELECTED);
    // Index 7 is past the four items, so nothing is set and the reply is FALSE.
    EXPECT_FALSE(SendMessageW(list, LVM_SETITEMSTATE, 7, reinterpret_cast<LPARAM>(&state)));
}

TEST_F(ListTest, ClickSelectsAndNotifies)
{
    HWND list = MakeTemplates();
    PumpMessages();
    auto* widget = dynamic_cast<QListWidget*>(platform::user::WindowWidget(list));
    const QRect cell = widget->visualItemRect(widget->item(2));
    // visualItemRect answers in viewport coordinates, while the mouse helpers are given the list's
    // window. Mapping adds the offset of the viewport inside the widget's frame.
    const QPoint at = widget->viewport()->mapTo(widget, cell.center());
    heard.clear();
    MouseDown(list, at.x(), at.y());
    MouseUp(list, at.x(), at.y());
    // The selection is polled because the mouse input may take effect only after messages are
    // pumped.
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 2; }));
    PumpMessages();
    bool sawSelect = false;
    // A click may change focus and selection in separate steps, so one record that selects item 2
    // is enough, wherever it stands.
    for (const Change& change : changes)
        sawSelect = sawSelect || (change.item == 2 && (change.newState & LVIS_SELECTED));
    EXPECT_TRUE(sawSelect);
    const std::vector<UINT> codes = NotifyCodes(list);
    EXPECT_NE(std::find(codes.begin(), codes.end(), NM_CLICK), codes.end());
}

// The Project Properties dialog's list of projects to depend on.
TEST_F(ListTest, CheckBoxesAreSetReadAndToldWhenTheUserClicksThem)
{
    HWND list = MakeControl(L"SysListView32", L"", LVS_LIST, 1330, RECT{10, 10, 300, 200});
    // wParam is the mask of the styles to change and lParam their values, so other extended styles
    // are left alone.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    for (int i = 0; i < 3; ++i) {
        std::wstring text = L"Project " + std::to_wstring(i);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text.data();
        ASSERT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), i);
    }
    EXPECT_TRUE(changes.empty());
    // The box is kept as a state image index in bits 12 to 15 of the state: 1 is unticked (0x1000)
    // and 2 is ticked (0x2000). New items start unticked without a notification.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));

    LVITEMW check{};
    // The mask covers the state image bits alone, so ticking item 1 does not touch its selection
    // or focus.
    check.stateMask = LVIS_STATEIMAGEMASK;
    check.state = INDEXTOSTATEIMAGEMASK(2);
    EXPECT_TRUE(SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&check)));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));

    // The user ticks the third box.
    changes.clear();
    auto* widget = dynamic_cast<QListWidget*>(platform::user::WindowWidget(list));
    ASSERT_NE(widget, nullptr);
    // Changing the item through Qt stands in for the click and goes around the LVM_ messages. The
    // notification must have arrived when the call returns, as no messages are pumped before the
    // count is checked.
    widget->item(2)->setCheckState(Qt::Checked);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].item, 2);
    EXPECT_EQ(changes[0].oldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(changes[0].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
}

TEST_F(ListTest, DarkBackgroundGetsReadableText)
{
    HWND list = MakeControl(L"SysListView32", L"", LVS_ICON, 1004);
    SendMessageW(list, LVM_SETBKCOLOR, 0, RGB(25, 25, 25));
    QWidget* widget = platform::user::WindowWidget(list);
    EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(25, 25, 25));
    // Lightness runs from 0 to 255. The text must adapt by itself, because the test sets no text
    // colour.
    EXPECT_GT(widget->palette().color(QPalette::Text).lightness(), 160);
}

TEST(ImageList, CreationAndBadInput)
{
    // A plain TEST has no fixture to do the start-up, so each image list test does it first.
    vantrel::test::StartWindows();
    struct Row {
        const char* name;
        int cx, cy, initial, grow;
        bool made;
    };
    // Zero and negative sizes are refused, and so is a negative growth; the first two rows are
    // ordinary sizes that must work.
    static const Row rows[] = {
        {"the toolbar's", 24, 24, 18, 1, true},
        {"the templates'", 32, 32, 10, 1, true},
        {"zero width", 0, 32, 1, 1, false},
        {"negative height", 16, -1, 1, 1, false},
        {"negative growth", 16, 16, 1, -1, false},
    };
    for (const Row& row : rows) {
        HIMAGELIST list = ImageList_Create(row.cx, row.cy, ILC_COLOR32, row.initial, row.grow);
        EXPECT_EQ(list != nullptr, row.made) << row.name;
        if (list == nullptr)
            continue;
        int cx = 0;
        int cy = 0;
        EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy)) << row.name;
        EXPECT_EQ(cx, row.cx) << row.name;
        EXPECT_EQ(cy, row.cy) << row.name;
        // The initial size only reserves room: a list made for 18 images still counts 0.
        EXPECT_EQ(ImageList_GetImageCount(list), 0) << row.name;
        EXPECT_TRUE(ImageList_Destroy(list)) << row.name;
    }
    EXPECT_FALSE(ImageList_Destroy(nullptr));
}

TEST(ImageList, IconsAreCopiedReplacedAndDrawn)
{
    vantrel::test::StartWindows();
    HIMAGELIST list = ImageList_Create(24, 24, ILC_COLOR32, 18, 1);
    HICON icon = AppIcon();
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, icon), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, icon), 1);
    DestroyIcon(icon);
    EXPECT_EQ(ImageList_GetImageCount(list), 2) << "the list keeps copies after the icon is gone";
    HICON other = AppIcon();
    // Replacing index 1 returns that same index and adds nothing. With two images, index 5 is out
    // of range, -1 is the only negative index accepted, and a null icon is refused.
    EXPECT_EQ(ImageList_ReplaceIcon(list, 1, other), 1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 5, other), -1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -2, other), -1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, nullptr), -1);
    DestroyIcon(other);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 40};
    // A white ground lets any other colour show that something was drawn.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(ImageList_Draw(list, 0, dc, 4, 4, ILD_NORMAL));
    bool drawn = false;
    // A 24 x 24 image drawn at (4, 4) covers 4 to 27 in both directions. The scan stops at the
    // first pixel that is not white, since an icon may have see-through parts.
    for (int y = 4; y < 28 && !drawn; ++y) {
        for (int x = 4; x < 28 && !drawn; ++x)
            drawn = GetPixel(dc, x, y) != RGB(255, 255, 255);
    }
    EXPECT_TRUE(drawn) << "the image lands at (4, 4)";
    EXPECT_EQ(GetPixel(dc, 35, 35), RGB(255, 255, 255)) << "and stays inside 24 x 24";
    // Two images have the indexes 0 and 1, so 2 is the first bad one.
    EXPECT_FALSE(ImageList_Draw(list, 2, dc, 0, 0, ILD_NORMAL));
    // A bitmap cannot be deleted properly while a device context holds it, so the old one is
    // selected back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list)) << "a stale handle is refused";
    // A destroyed list counts as empty, and asking about it must not crash.
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
}

} // namespace

// "ComboBox" and "ComboBoxEx32": strings, item data and selection as the
// toolbar and the dialogs use them, the user's choice as CBN_SELCHANGE, and
// the extended box's items.
#include "tests/platform/comctl/control_test.h"

#include <string>

namespace {

using vantrel::test::ControlTest;
using vantrel::test::Heard;
using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;

using ComboTest = ControlTest;

// Exercises the plain and the extended combo box through their messages, reading strings, item
// data, selection and field text back after each change. Changes made by the program are checked
// to stay silent, whereas an arrow key must reach the parent as one CBN_SELCHANGE. ItemText asks
// for an entry's length before fetching it and answers a marker text for a bad index, so tests can
// compare failures like ordinary strings. Add and FieldText are the other two helpers: one appends
// or sorts in a string, the other reads the closed box's text.
std::wstring ItemText(HWND combo, int index)
{
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    // CB_ERR is -1 and has to be caught before the size is worked out: -1 + 1 would give an empty
    // buffer for the copy below.
    if (length == CB_ERR)
        return L"<CB_ERR>";
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // CB_GETLBTEXT takes no buffer size, so the room made from the length is the sole guard
    // against writing past the end.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data())), length);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Reads the text of the closed box, not of a list entry; text longer than 255 units would be cut.
std::wstring FieldText(HWND combo)
{
    WCHAR text[256] = {};
    GetWindowTextW(combo, text, 256);
    return text;
}

// Replies with the index where the string landed, which in a CBS_SORT box need not be the end.
LRESULT Add(HWND combo, const wchar_t* text)
{
    return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

TEST_F(ComboTest, ToolbarListFillsSelectsAndReadsBack)
{
    // Both classes run through the same steps, so the extended box must answer the ordinary CB_
    // messages just as the plain one does.
    for (const wchar_t* cls : {L"ComboBox", L"ComboBoxEx32"}) {
        HWND list = MakeControl(cls, L"", CBS_DROPDOWNLIST, 1, RECT{580, 5, 700, 29});
        ASSERT_NE(list, nullptr);
        const wchar_t* names[] = {L"Debug", L"Release", L"Configure"};
        // The last value equals CB_ERR on purpose: for item 2 a reply of -1 is valid data, so a
        // caller cannot take it for a failure without knowing the index is good.
        const LPARAM data[] = {0, 1, -1};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Add(list, names[i]), i);
            EXPECT_EQ(SendMessageW(list, CB_SETITEMDATA, i, data[i]), CB_OKAY);
        }
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), CB_ERR) << "nothing is selected by adding";
        EXPECT_EQ(FieldText(list), L"");
        EXPECT_EQ(SendMessageW(list, CB_SETCURSEL, 1, 0), 1);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(FieldText(list), L"Release");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ItemText(list, i), names[i]) << "item " << i;
            EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, i, 0), data[i]) << "item " << i;
        }
        // Index 3 is one past the last of three items.
        EXPECT_EQ(ItemText(list, 3), L"<CB_ERR>");
        EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, 3, 0), CB_ERR);
        EXPECT_EQ(SendMessageW(list, CB_SETITEMDATA, -1, 5), CB_ERR);
        EXPECT_EQ(SendMessageW(list, CB_SETCURSEL, 7, 0), CB_ERR);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), CB_ERR) << "a bad index clears the selection";
        SendMessageW(list, CB_RESETCONTENT, 0, 0);
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), CB_ERR);
        PumpMessages();
    }
    // The records are not cleared between the two classes, so this covers both.
    EXPECT_TRUE(Commands().empty()) << "nothing the program does is told as a choice";
}

// Equal strings keep the order in which they were added: "alpha" goes behind "Alpha" at 1, and
// "Beta" behind "beta" at 3, which pushes "gamma" to 4.
TEST_F(ComboTest, SortedAddsGoInCaseBlindOrder)
{
    HWND combo = MakeControl(L"ComboBox", L"", CBS_DROPDOWN | CBS_SORT, 2);
    static const struct {
        const wchar_t* text;
        LRESULT index;
    } rows[] = {{L"beta", 0}, {L"Alpha", 0}, {L"gamma", 2}, {L"alpha", 1}, {L"Beta", 3}};
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(Add(combo, rows[i].text), rows[i].index) << "row " << i;
    const wchar_t* order[] = {L"Alpha", L"alpha", L"beta", L"Beta", L"gamma"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ItemText(combo, i), order[i]) << "item " << i;
    // Putting "zeta" in front moves the others up by one, so the searches below expect "beta" at
    // 3, "Beta" at 4 and "gamma" at 5.
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"zeta")), 0)
        << "CB_INSERTSTRING does not sort";
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(L"GAMMA")), 5);
    // CB_FINDSTRING matches beginnings regardless of case; -1 starts the search at the first item.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, -1, reinterpret_cast<LPARAM>(L"bE")), 3);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, 3, reinterpret_cast<LPARAM>(L"bE")), 4) << "search starts after";
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, -1, reinterpret_cast<LPARAM>(L"none")), CB_ERR);
}

// In an editable box the field and the list are separate: adding leaves typed text alone,
// selecting overwrites it, and deleting the selected entry leaves nothing selected.
TEST_F(ComboTest, DropDownFieldKeepsItsOwnText)
{
    HWND combo = MakeControl(L"ComboBox", L"", CBS_DROPDOWN, 3);
    EXPECT_TRUE(SetWindowTextW(combo, L"/home/user/projects/"));
    Add(combo, L"first");
    EXPECT_EQ(FieldText(combo), L"/home/user/projects/") << "adding leaves the field alone";
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(FieldText(combo), L"first");
    SendMessageW(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

// A list without an edit field has no text of its own, so WM_SETTEXT picks the entry that matches
// regardless of case. A text with no match is refused and the selection stays, unlike a bad index
// to CB_SETCURSEL, which clears it.
TEST_F(ComboTest, DropDownListTextSelectsAMatchingString)
{
    HWND list = MakeControl(L"ComboBox", L"", CBS_DROPDOWNLIST, 4);
    Add(list, L"x64");
    Add(list, L"arm64");
    EXPECT_EQ(SendMessageW(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ARM64")), TRUE);
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"sparc")), CB_ERR);
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(ComboTest, WindowIsAsHighAsTheClosedBox)
{
    HWND combo = MakeControl(L"ComboBox", L"", CBS_DROPDOWNLIST, 5, RECT{10, 10, 200, 210});
    RECT rect{};
    GetWindowRect(combo, &rect);
    EXPECT_EQ(rect.right - rect.left, 190);
    // The asked height is 200, but the window keeps that of the closed box. A range is tested
    // because the exact height depends on font and style.
    EXPECT_GT(rect.bottom - rect.top, 10);
    EXPECT_LT(rect.bottom - rect.top, 60) << "the rest of the height is the dropped list's";
    // Resizing follows the same rule as creation: the width may change, the 300 is not taken as
    // the window's height.
    MoveWindow(combo, 10, 10, 120, 300, TRUE);
    GetWindowRect(combo, &rect);
    EXPECT_LT(rect.bottom - rect.top, 60);
}

TEST_F(ComboTest, ArrowKeyIsAUserChoice)
{
    HWND list = MakeControl(L"ComboBox", L"", CBS_DROPDOWNLIST, 6);
    Add(list, L"Debug");
    Add(list, L"Release");
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    SetFocus(list);
    PumpMessages();
    // Drops what selecting and focusing may have told, so the key's own notification stands alone.
    heard.clear();
    KeyStroke(list, VK_DOWN);
    PumpMessages();
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
    std::vector<UINT> codes;
    for (const Heard& h : Commands()) {
        EXPECT_EQ(h.from, list);
        EXPECT_EQ(h.id, 6u);
        codes.push_back(h.code);
    }
    EXPECT_EQ(codes, std::vector<UINT>{CBN_SELCHANGE});
}

TEST_F(ComboTest, ExtendedBoxTakesItemsWithDataAndImages)
{
    HWND box = MakeControl(L"ComboBoxEx32", L"", CBS_DROPDOWN, 1002);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    // LoadIconW returns a shared system icon, which must not be destroyed; the copy can be, once
    // the image list has taken its picture.
    HICON icon = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    ASSERT_EQ(ImageList_ReplaceIcon(images, -1, icon), 0);
    DestroyIcon(icon);
    // The reply is the image list set before, and there was none.
    EXPECT_EQ(SendMessageW(box, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)), 0);
    WCHAR text[] = L"/tmp/";
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_LPARAM | CBEIF_IMAGE;
    // Minus one means append; in an empty box that is index 0.
    item.iItem = -1;
    item.pszText = text;
    item.lParam = 42;
    item.iImage = 0;
    EXPECT_EQ(SendMessageW(box, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(ItemText(box, 0), L"/tmp/");
    EXPECT_EQ(SendMessageW(box, CB_GETITEMDATA, 0, 0), 42);
    WCHAR back[16] = {};
    COMBOBOXEXITEMW read{};
    read.mask = CBEIF_TEXT | CBEIF_LPARAM | CBEIF_IMAGE;
    read.iItem = 0;
    // For reading, the caller supplies the buffer and its size in cchTextMax.
    read.pszText = back;
    read.cchTextMax = 16;
    EXPECT_EQ(SendMessageW(box, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)), TRUE);
    EXPECT_EQ(std::wstring(back), L"/tmp/");
    EXPECT_EQ(read.lParam, 42);
    EXPECT_EQ(read.iImage, 0);
    // The box holds one item, so 5 lies beyond the end and is refused instead of being moved to
    // the end.
    item.iItem = 5;
    EXPECT_EQ(SendMessageW(box, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), -1) << "past the end";
    EXPECT_TRUE(SetWindowTextW(box, L"/home/user/"));
    EXPECT_EQ(FieldText(box), L"/home/user/");
    // The extended box answers with itself, so a program that asks for the inner combo box ends up
    // talking to the same window.
    EXPECT_EQ(SendMessageW(box, CBEM_GETCOMBOCONTROL, 0, 0), reinterpret_cast<LRESULT>(box));
    // The window goes first, since it still refers to the image list.
    DestroyWindow(box);
    ImageList_Destroy(images);
}

} // namespace

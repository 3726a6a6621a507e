// The program's resources as the program finds them: the main menu 2000,
// the accelerator table 109, the icon 107 and the strings.
#include "compiler/compiler.h"
#include "resources/resource.h"

#include <win32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the resources linked into the running test executable against tables written out here,
// field by field in the binary layouts Windows uses. Load returns a resource as a Bytes view, and
// the readers walk that view with a cursor, at, passed by reference; each must leave it exactly
// behind what it consumed, because the next read starts there. Reads through Word and Dword are
// bounded, so a truncated resource ends in failed expectations. The script is also compiled
// separately for its diagnostics, and the title string is read through LoadStringW.
struct Bytes {
    const unsigned char* data;
    DWORD size;

    // The out-of-range result is wider than 16 bits, so a caller can tell it from a stored 0xFFFF.
    // Nothing is dereferenced in that case, which makes the call valid on null data with size 0.
    // The bytes 34 12 give 0x1234.
    unsigned Word(size_t at) const { return at + 2 <= size ? data[at] | (data[at + 1] << 8) : 0xFFFFFFFF; }
    // Low word first. If only the upper half lies past the end, the result is the low word with
    // 0xFFFF above it; if both do, it is 0xFFFFFFFF.
    uint32_t Dword(size_t at) const { return Word(at) | (uint32_t(Word(at + 2)) << 16); }
};

// Finds a resource of the executable itself. The pointer refers to the module's own mapped data,
// so nobody frees it and it stays valid as long as the module is loaded.
Bytes Load(LPCWSTR name, LPCWSTR type)
{
    const HRSRC found = FindResourceW(GetModuleHandleW(nullptr), name, type);
    // A missing resource comes back as null data, so each test asserts on data before it reads
    // further.
    if (!found)
        return {nullptr, 0};
    return {static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found))),
            SizeofResource(nullptr, found)};
}

// ---- the menu ----

struct Item {
    // Two kinds of entry share id 0: a separator has empty text, while a submenu has text and
    // entries in items.
    unsigned id;  // 0 for a separator and a submenu
    std::wstring text;
    // A submenu's own items, in order.
    std::vector<Item> items = {};
};

// One entry of the menu bar. It has no id because the template stores none for a popup.
struct Popup {
    std::wstring text;
    std::vector<Item> items;
};

// The main menu as listed for the program; separators are the id-0 items.
const std::vector<Popup> kMainMenu = {
    {L"&File",
     {{32826, L"New Project\tCtrl+Shift+N"}, {32827, L"Open Project\tCtrl+Shift+O"}, {32777, L"New file\tCtrl+N"},
      {32776, L"Open file...\tCtrl+O"},
      {32904, L"New project from &existing sources..."}, {0, L""}, {32812, L"Add"}, {0, L""}, {32813, L"Close\tCtrl+W"},
      {32814, L"Close Solution"}, {0, L""}, {32778, L"Save\tCtrl+S"}, {32786, L"Save as...\tCtrl+Alt+S"},
      {32818, L"Save All\tCtrl+Shift+S"}, {0, L""}, {0, L"Recent Files", {{32815, L"No recent files"}}},
      {0, L"Recent Projects", {{32816, L"No recent solutions"}}}, {0, L""}, {105, L"E&xit"}}},
    {L"&Edit",
     {{32828, L"Undo\tCtrl+Z"}, {32829, L"Redo\tCtrl+Y"}, {0, L""}, {32819, L"Cut\tCtrl+X"},
      {32820, L"Copy\tCtrl+C"}, {32821, L"Paste\tCtrl+V"}, {0, L""}, {32792, L"Format Document\tF4"},
      {0, L""}, {32871, L"Find...\tCtrl+F"}, {32872, L"Replace...\tCtrl+H"}, {32873, L"Find next\tF3"},
      {32874, L"Find previous\tShift+F3"}, {32870, L"Go to line...\tCtrl+G"},
      {32875, L"Find in files...\tCtrl+Shift+F"}, {0, L""},
      {32930, L"Go to definition\tF12"}, {32931, L"Go to declaration\tCtrl+F12"},
      {32932, L"Find references\tShift+F12"}, {32933, L"Symbols of the file...\tCtrl+R"}}},
    {L"&View", {{2010, L"Solution explorer\tAlt+1"}, {2020, L"Output window\tAlt+2"}, {0, L""}, {154, L"Status bar"}}},
    {L"&Project",
     {{155, L"Class Wizard..."}, {156, L"Add new item"}, {157, L"Add existing item"}, {0, L""},
      {158, L"Properties..."}}},
    {L"&Build",
     {{32803, L"Run\tF5"}, {32835, L"Build\tCtrl+F5"}, {32840, L"Debug\tCtrl+Alt+F5"}, {0, L""},
      {32842, L"Build and run file\tF7"}, {32843, L"Compile file\tCtrl+F7"}, {32845, L"&Debug file\tCtrl+Alt+F7"},
      {0, L""}, {32851, L"Stop build\tCtrl+Break"}, {32920, L"Next error\tF8"}, {32921, L"Previous error\tShift+F8"}, {0, L""}, {32846, L"Build solution"}, {32850, L"Deploy solution"}, {32848, L"Rebuild solution"},
      {32849, L"Clean Solution"}}},
    {L"&Debug",
     {{32940, L"Continue"}, {32941, L"Step over\tF10"}, {32942, L"Step into\tF11"},
      {32943, L"Step out\tShift+F11"}, {32944, L"Run to cursor\tCtrl+F10"}, {32945, L"Pause"},
      {32946, L"Stop debugging\tShift+F5"}, {0, L""}, {32947, L"Toggle breakpoint\tF9"},
      {32949, L"Breakpoint condition..."}}},
    {L"&Tools", {{133, L"Options..."}}},
    {L"&Help",
     {{32808, L"C++ Reference\tCtrl+F1"}, {32831, L"C++ Status"}, {32960, L"Toolchain"}, {0, L""}, {32810, L"Show Start page"},
      {32, L"&About ...\tF1"}}},
};

// Reads UTF-16 units up to the terminating zero and moves at behind it. With "OK" at offset 10,
// the units are at 10 and 12, the zero is at 14, and at ends as 16.
std::wstring ReadText(const Bytes& b, size_t& at)
{
    std::wstring s;
    for (unsigned c; (c = b.Word(at)) != 0 && c != 0xFFFFFFFF; at += 2)
        s.push_back(wchar_t(c));
    // Runs even when the text ended at the end of the data. at then lands beyond the size, and the
    // caller's final comparison of at with the size fails.
    at += 2;
    return s;
}

// The items of a popup up to the one marked last; a submenu's item has no
// id and its own items follow it.
std::vector<Item> ReadItems(const Bytes& b, size_t& at, const std::string& popup)
{
    // Recursive: a nested submenu is read by the same function with the same cursor, while the end
    // marker is local to each level. An inner MF_END therefore closes only the inner list.
    std::vector<Item> items;
    // The size check stops a list whose last item lacks MF_END. A flags word cut off by the end of
    // the data reads as all ones, which includes MF_END and ends the loop too.
    for (bool lastItem = false; !lastItem && at < b.size;) {
        const unsigned itemFlags = b.Word(at);
        // Only the structural bits may be set, so a separator has to be stored as flags 0, id 0
        // and empty text; one written with MF_SEPARATOR would fail here.
        EXPECT_EQ(itemFlags & ~(MF_END | MF_POPUP), 0u) << "item flags in " << popup;
        lastItem = itemFlags & MF_END;
        // A submenu entry is flags then text, so its text starts at +2. A plain item has an id
        // word in between, so its text starts at +4. Mixing the two up would shift everything read
        // afterwards.
        if (itemFlags & MF_POPUP) {
            at += 2;
            Item item{0, ReadText(b, at)};
            // The submenu's items follow its text directly, so they must be read before the loop
            // goes on to the next sibling. The path built here, such as "&File > Recent Files",
            // only labels failure messages.
            item.items = ReadItems(b, at, popup + " > " + std::string(item.text.begin(), item.text.end()));
            items.push_back(item);
            continue;
        }
        Item item{b.Word(at + 2), L""};
        at += 4;
        item.text = ReadText(b, at);
        items.push_back(item);
    }
    return items;
}

// Reads the menu template the way a menu loader walks it; fails the test
// on anything a loader could not take (flags other than the structural
// ones: no item is disabled, grayed or checked).
std::vector<Popup> ReadMenu(const Bytes& b)
{
    std::vector<Popup> popups;
    EXPECT_EQ(b.Word(0), 0u) << "version";
    EXPECT_EQ(b.Word(2), 0u) << "header offset";
    // The entries start right behind the two header words, which is why the header offset has to
    // be 0.
    size_t at = 4;
    for (bool lastPopup = false; !lastPopup && at < b.size;) {
        const unsigned flags = b.Word(at);
        at += 2;
        // With MF_END masked out, exactly MF_POPUP must remain. A plain command placed directly on
        // the bar fails here, and the code below would misread its id as text.
        EXPECT_EQ(flags & ~MF_END, MF_POPUP) << "the menu bar holds popups only";
        lastPopup = flags & MF_END;
        Popup popup{ReadText(b, at), {}};
        popup.items = ReadItems(b, at, std::string(popup.text.begin(), popup.text.end()));
        popups.push_back(popup);
    }
    // Catches both directions: bytes left over after the last popup, and a cursor pushed past the
    // end by an unterminated text.
    EXPECT_EQ(at, b.size) << "nothing after the last popup";
    return popups;
}

TEST(VantrelRc, TheScriptCompilesWithoutMessages)
{
    const rc::CompileResult r = rc::CompileFile(VANTREL_RC_SCRIPT, {VANTREL_WIN32_INCLUDE_DIR});
    // Every diagnostic counts as a failure, whatever its kind. ADD_FAILURE does not stop the test,
    // so all of them are reported in one run.
    for (const auto& d : r.diagnostics)
        ADD_FAILURE() << d.Text();
}

TEST(VantrelRc, MainMenuHoldsEveryCommandInOrder)
{
    const Bytes menu = Load(MAKEINTRESOURCEW(IDR_MAINMENU), RT_MENU);
    ASSERT_NE(menu.data, nullptr);
    EXPECT_EQ(IDR_MAINMENU, 2000);
    const std::vector<Popup> got = ReadMenu(menu);
    // The count checks are assertions, not expectations, because the loops below index both lists
    // with the same index; going on with unequal lengths would read outside one of them.
    ASSERT_EQ(got.size(), kMainMenu.size());
    for (size_t p = 0; p < got.size(); ++p) {
        const std::string popup(kMainMenu[p].text.begin(), kMainMenu[p].text.end());
        EXPECT_TRUE(got[p].text == kMainMenu[p].text) << "popup " << p;
        ASSERT_EQ(got[p].items.size(), kMainMenu[p].items.size()) << popup;
        for (size_t i = 0; i < got[p].items.size(); ++i) {
            EXPECT_EQ(got[p].items[i].id, kMainMenu[p].items[i].id) << popup << " item " << i;
            EXPECT_TRUE(got[p].items[i].text == kMainMenu[p].items[i].text) << popup << " item " << i;
            // Submenus are compared one level down, which is as deep as kMainMenu goes. For plain
            // items and separators both lists are empty and the loop does nothing.
            const std::vector<Item>& sub = got[p].items[i].items;
            const std::vector<Item>& expected = kMainMenu[p].items[i].items;
            ASSERT_EQ(sub.size(), expected.size()) << popup << " item " << i;
            for (size_t j = 0; j < sub.size(); ++j) {
                EXPECT_EQ(sub[j].id, expected[j].id) << popup << " item " << i << "." << j;
                EXPECT_TRUE(sub[j].text == expected[j].text) << popup << " item " << i << "." << j;
            }
        }
    }
}

// ---- the accelerators ----

struct Accel {
    // A combination of FCONTROL, FSHIFT and FALT. FVIRTKEY is left out here and added where rows
    // are compared, since every entry is a virtual key.
    unsigned modifiers;
    // A virtual key code. For letters and digits it equals the upper-case character, which is why
    // 'N' or '1' can stand in the table.
    unsigned key;
    // Not filled in by ParseShortcut, which leaves it 0; the caller compares with the menu item's
    // id instead.
    unsigned command;
};

// The order matters, since the test compares row i with entry i of the resource. A command may
// appear under several keys, as 32819 does for Ctrl+X and Ctrl+Shift+X.
const Accel kAccelerators[] = {
    {0, VK_F1, 32},
    {0, VK_F4, 32792},
    {0, VK_F5, 32803},
    {FCONTROL, VK_F5, 32835},
    {FCONTROL | FALT, VK_F5, 32840},
    {FSHIFT, VK_F5, 32946},
    {0, VK_F9, 32947},
    {0, VK_F10, 32941},
    {FCONTROL, VK_F10, 32944},
    {0, VK_F11, 32942},
    {FSHIFT, VK_F11, 32943},
    {0, VK_F7, 32842},
    {FCONTROL, VK_F7, 32843},
    {FCONTROL | FALT, VK_F7, 32845},
    {FCONTROL, VK_CANCEL, 32851},
    {0, VK_F8, 32920},
    {FSHIFT, VK_F8, 32921},
    {FCONTROL, 'N', 32777},
    {FCONTROL, 'O', 32776},
    {FCONTROL, 'S', 32778},
    {FCONTROL | FSHIFT, 'X', 32819},
    {FCONTROL | FSHIFT, 'C', 32820},
    {FCONTROL | FSHIFT, 'V', 32821},
    {FALT, VK_F4, 105},
    {FALT, '1', 2010},
    {FALT, '2', 2020},
    {FCONTROL, VK_TAB, IDM_NEXT_TAB},
    {FCONTROL | FSHIFT, VK_TAB, IDM_PREVIOUS_TAB},
    {FCONTROL, VK_NEXT, IDM_NEXT_TAB},
    {FCONTROL, VK_PRIOR, IDM_PREVIOUS_TAB},
    {FCONTROL, 'W', 32813},
    {FCONTROL, VK_F4, 32813},
    {FCONTROL | FSHIFT, 'N', 32826},
    {FCONTROL | FSHIFT, 'O', 32827},
    {FCONTROL | FALT, 'S', 32786},
    {FCONTROL | FSHIFT, 'S', 32818},
    {FCONTROL, 'Z', 32828},
    {FCONTROL, 'Y', 32829},
    {FCONTROL, 'X', 32819},
    {FCONTROL, 'C', 32820},
    {FCONTROL, 'V', 32821},
    {FCONTROL, VK_F1, 32808},
    {FCONTROL, 'G', 32870},
    {FCONTROL, 'F', 32871},
    {FCONTROL, 'H', 32872},
    {0, VK_F3, 32873},
    {FSHIFT, VK_F3, 32874},
    {FALT, VK_LEFT, 11},
    {FALT, VK_RIGHT, 22},
    {FCONTROL | FSHIFT, 'F', 32875},
    {FCONTROL, VK_OEM_2, 32876},
    {FCONTROL, VK_DIVIDE, 32876},
    {0, VK_F12, 32930},
    {FCONTROL, VK_F12, 32931},
    {FSHIFT, VK_F12, 32932},
    {FCONTROL, 'R', 32933},
};

TEST(VantrelRc, AcceleratorTableBindsExactlyTheListedKeys)
{
    const Bytes table = Load(MAKEINTRESOURCEW(IDR_ACCELERATORS), RT_ACCELERATOR);
    ASSERT_NE(table.data, nullptr);
    EXPECT_EQ(IDR_ACCELERATORS, 109);
    // Each entry takes 8 bytes: flags, key, command and a padding word, all 16 bits wide. The
    // exact size also proves that no entry is missing or added.
    ASSERT_EQ(table.size, 8 * std::size(kAccelerators));
    for (size_t i = 0; i < std::size(kAccelerators); ++i) {
        const unsigned flags = table.Word(8 * i);
        const bool last = i + 1 == std::size(kAccelerators);
        EXPECT_EQ(flags & 0x80, last ? 0x80u : 0u) << "entry " << i << ": the end flag marks the last entry";
        // Compared exactly, so any extra flag such as FNOINVERT fails. Ctrl+Shift+N must hold
        // FVIRTKEY 1, FSHIFT 4 and FCONTROL 8, together 0x0D.
        EXPECT_EQ(flags & ~0x80u, FVIRTKEY | kAccelerators[i].modifiers) << "entry " << i;
        EXPECT_EQ(table.Word(8 * i + 2), kAccelerators[i].key) << "entry " << i;
        EXPECT_EQ(table.Word(8 * i + 4), kAccelerators[i].command) << "entry " << i;
        EXPECT_EQ(table.Word(8 * i + 6), 0u) << "entry " << i;
    }
}

// The key a menu item's shortcut text names ("Ctrl+Shift+N", "Alt+1",
// "F5", "Ctrl+Break"); false for a text this reader does not know.
bool ParseShortcut(const std::wstring& text, Accel& key)
{
    // Clears what an earlier call left, because modifiers are only ever added below and key 0
    // means nothing was recognised.
    key = {0, 0, 0};
    size_t at = 0;
    static const std::pair<const wchar_t*, unsigned> kModifiers[] = {
        {L"Ctrl+", FCONTROL}, {L"Shift+", FSHIFT}, {L"Alt+", FALT}};
    // Repeats until a whole pass matches no modifier, so they may come in any order.
    // "Ctrl+Shift+N" moves at to 5 and then 11 in the first pass; the second finds nothing and
    // leaves "N".
    for (bool more = true; more;) {
        more = false;
        for (const auto& [name, flag] : kModifiers) {
            if (text.compare(at, wcslen(name), name) == 0) {
                key.modifiers |= flag;
                at += wcslen(name);
                more = true;
            }
        }
    }
    const std::wstring rest = text.substr(at);
    // The single character case comes first, so "F" alone is the letter key and only longer texts
    // are tried as function keys. "F5" gives VK_F1 + 5 - 1, which is VK_F5.
    if (rest.size() == 1 && ((rest[0] >= L'A' && rest[0] <= L'Z') || (rest[0] >= L'0' && rest[0] <= L'9')))
        key.key = rest[0];
    else if (rest == L"Break")
        key.key = VK_CANCEL;
    else if (rest.size() >= 2 && rest[0] == L'F' && std::stoi(rest.substr(1)) >= 1 && std::stoi(rest.substr(1)) <= 24)
        key.key = VK_F1 + std::stoi(rest.substr(1)) - 1;
    // No accepted text yields key 0, so 0 can signal failure. A text that ends after its
    // modifiers, such as "Ctrl+", leaves nothing to match and returns false.
    return key.key != 0;
}

// What the menu promises the keyboard does: each shortcut it shows after
// a tab is an entry of the accelerator table, for that item's command.
TEST(VantrelRc, EveryShortcutTheMenuShowsIsBoundToItsCommand)
{
    const Bytes menu = Load(MAKEINTRESOURCEW(IDR_MAINMENU), RT_MENU);
    const Bytes table = Load(MAKEINTRESOURCEW(IDR_ACCELERATORS), RT_ACCELERATOR);
    ASSERT_NE(menu.data, nullptr);
    ASSERT_NE(table.data, nullptr);
    int shortcuts = 0;
    for (const Popup& popup : ReadMenu(menu)) {
        for (const Item& item : popup.items) {
            // The tab separates the label from the shortcut. Items without one promise no key and
            // are skipped.
            const size_t tab = item.text.find(L'\t');
            if (tab == std::wstring::npos)
                continue;
            const std::string name(item.text.begin(), item.text.end());
            ++shortcuts;
            Accel key;
            ASSERT_TRUE(ParseShortcut(item.text.substr(tab + 1), key)) << name;
            bool bound = false;
            for (size_t at = 0; at + 8 <= table.size; at += 8) {
                // The mask drops the 0x80 end flag; without it the last row could never match. Key
                // and command must agree in the same row, because a key bound to a different
                // command does not keep the menu's promise.
                bound = bound || ((table.Word(at) & 0x7F) == (FVIRTKEY | key.modifiers) && table.Word(at + 2) == key.key &&
                                  table.Word(at + 4) == item.id);
            }
            EXPECT_TRUE(bound) << name << ": no accelerator for command " << item.id;
        }
    }
    // The menus showed 25 shortcuts when this was written; fewer means the
    // texts were not read.
    EXPECT_GE(shortcuts, 25);
}

// ---- the icon ----

TEST(VantrelRc, IconIsAValidIconWithTheSizesWindowsAsksFor)
{
    const Bytes group = Load(MAKEINTRESOURCEW(IDI_VANTREL), RT_GROUP_ICON);
    ASSERT_NE(group.data, nullptr);
    EXPECT_EQ(IDI_VANTREL, 107);
    ASSERT_GE(group.size, 6u);
    EXPECT_EQ(group.Word(0), 0u);
    EXPECT_EQ(group.Word(2), 1u) << "an icon, not a cursor";
    const unsigned count = group.Word(4);
    ASSERT_GE(count, 1u);
    // A 6-byte header is followed by 14 bytes per image, so two images make 34 bytes. This must
    // hold before the loop, which indexes group.data directly, without the bounds check of Word.
    ASSERT_EQ(group.size, 6 + 14 * count);
    std::vector<unsigned> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const size_t e = 6 + 14 * i;
        // The size fields are single bytes, so 256 does not fit and is stored as 0.
        const unsigned width = group.data[e] ? group.data[e] : 256;
        const unsigned height = group.data[e + 1] ? group.data[e + 1] : 256;
        const unsigned bitCount = group.Word(e + 6);
        // The group holds only descriptions. The last word of an entry is the id of a separate
        // RT_ICON resource with the pixels, whose size must match the one the entry states.
        const Bytes image = Load(MAKEINTRESOURCEW(group.Word(e + 12)), RT_ICON);
        ASSERT_NE(image.data, nullptr) << "image " << i << " names RT_ICON " << group.Word(e + 12);
        EXPECT_EQ(image.size, group.Dword(e + 8)) << "image " << i;
        EXPECT_EQ(width, height) << "image " << i;
        EXPECT_EQ(group.Word(e + 4), 1u) << "planes, image " << i;
        // Covers a whole BITMAPINFOHEADER as well as the first 24 bytes of a PNG, so the direct
        // indexing below stays inside the image.
        ASSERT_GE(image.size, 40u);
        if (image.data[0] == 0x89 && image.data[1] == 'P') {
            // PNG: the IHDR chunk first, its width and height big-endian.
            const auto be32 = [&](size_t at) {
                // The top byte is widened to unsigned before the shift; as a plain int, a value of
                // 0x80 or more would be shifted into the sign bit.
                return uint32_t(image.data[at]) << 24 | image.data[at + 1] << 16 | image.data[at + 2] << 8
                    | image.data[at + 3];
            };
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data + 12), 4), "IHDR") << "image " << i;
            EXPECT_EQ(be32(16), width) << "image " << i;
            EXPECT_EQ(be32(20), height) << "image " << i;
        } else {
            // A DIB: BITMAPINFOHEADER, the height counting the mask too.
            EXPECT_EQ(image.Dword(0), 40u) << "image " << i;
            EXPECT_EQ(image.Dword(4), width) << "image " << i;
            EXPECT_EQ(image.Dword(8), 2 * height) << "image " << i;
            EXPECT_EQ(image.Word(14), bitCount) << "image " << i;
            const size_t colour = size_t(width) * height * bitCount / 8;
            // One bit per pixel, with each row rounded up to 4 bytes: a width of 48 gives 79 / 32
            // * 4 = 8 bytes.
            const size_t mask = size_t((width + 31) / 32 * 4) * height;
            // A 32 x 32 image at 32 bits needs 40 + 4096 + 128 = 4264 bytes. The sum has no term
            // for a colour table, so DIB images must use a depth without one.
            EXPECT_EQ(image.size, 40 + colour + mask) << "image " << i;
        }
        sizes.push_back(width);
    }
    for (unsigned wanted : {16u, 32u})
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), wanted), sizes.end()) << wanted << " x " << wanted;
}

// ---- the dialog templates ----

struct TemplateControl {
    const wchar_t* className;  // by name, or the predefined class's ordinal below
    // 0 when className is set, matching what ReadNameOrOrdinal reports for a class stored as text.
    unsigned classOrdinal;
    // -1 marks labels the program does not address. The template stores it as 0xFFFFFFFF, and the
    // cast to int in the test turns it back.
    int id;
    const wchar_t* text;
    short x, y, cx, cy;
    uint32_t style;
};

// What one dialog must hold. The order of controls is part of the expectation, since it is also
// the tab order.
struct DialogTemplate {
    unsigned id;
    const wchar_t* caption;
    short cx, cy;
    std::vector<TemplateControl> controls;
};

constexpr unsigned kButtonClass = 0x80, kEditClass = 0x81, kStaticClass = 0x82, kComboClass = 0x85;

// The three dialogs, control by control in template order.
const DialogTemplate kDialogs[] = {
    {134, L"Options", 457, 264,
     {{nullptr, kButtonClass, 1, L"OK", 400, 243, 50, 14, 0x50010001},
      {nullptr, kButtonClass, 2, L"Cancel", 400, 226, 50, 14, 0x50010000},
      {nullptr, kStaticClass, -1, L"Theme:", 331, 9, 25, 8, 0x50020000},
      {nullptr, kComboClass, 1001, L"", 362, 7, 88, 50, 0x50210003},
      {nullptr, kEditClass, 1000, L"", 147, 66, 223, 86, 0x50a11084},
      {nullptr, kStaticClass, -1, L"Compiler params:", 147, 53, 78, 10, 0x50020000},
      {nullptr, kStaticClass, -1, L"Linker params:", 147, 159, 56, 10, 0x50020000},
      {nullptr, kEditClass, 1009, L"", 147, 172, 221, 85, 0x50a11084},
      {L"SysTreeView32", 0, 1010, L"", 7, 7, 133, 250, 0x50111011},
      {nullptr, kStaticClass, 1400, L"Launcher:", 147, 9, 40, 8, 0x50020000},
      {nullptr, kComboClass, 1401, L"", 190, 7, 130, 80, 0x50210003},
      {nullptr, kStaticClass, 1402, L"distcc hosts:", 147, 29, 46, 8, 0x50020000},
      {nullptr, kEditClass, 1403, L"", 197, 27, 150, 12, 0x50810080},
      {nullptr, kStaticClass, 1404, L"Jobs:", 355, 29, 20, 8, 0x50020000},
      {nullptr, kEditClass, 1405, L"", 377, 27, 30, 12, 0x50812000}}},
    {152, L"Configuration Manager", 459, 250,
     {{nullptr, kButtonClass, 1, L"OK", 402, 229, 50, 14, 0x50010001},
      {nullptr, kComboClass, 1001, L"", 7, 19, 219, 13, 0x50210003},
      {nullptr, kComboClass, 1002, L"", 232, 19, 220, 13, 0x50210003},
      {nullptr, kStaticClass, -1, L"Active solution configuration:", 7, 7, 114, 9, 0x50020000},
      {nullptr, kStaticClass, -1, L"Active solution platform:", 232, 7, 114, 9, 0x50020000},
      {L"SysListView32", 0, 1003, L"", 7, 42, 445, 184, 0x50810801}}},
    {153, L"New Project", 463, 290,
     {{L"SysTreeView32", 0, 1005, L"", 7, 7, 123, 201, 0x50010A07},
      {L"SysListView32", 0, 1004, L"", 135, 7, 321, 201, 0x50010984},
      {nullptr, kStaticClass, -1, L"", 7, 213, 449, 1, 0x50000010},
      {nullptr, kStaticClass, -1, L"Name:", 13, 223, 57, 10, 0x50020000},
      {nullptr, kEditClass, 1000, L"", 79, 220, 287, 12, 0x50810080},
      {nullptr, kStaticClass, -1, L"Solution name:", 13, 237, 57, 10, 0x50020000},
      {nullptr, kEditClass, 1001, L"", 79, 235, 287, 12, 0x50810080},
      {nullptr, kStaticClass, -1, L"Location:", 13, 251, 57, 10, 0x50020000},
      {nullptr, kComboClass, 1002, L"", 79, 250, 287, 57, 0x50010102},
      {nullptr, kButtonClass, 1006, L"Browse...", 377, 250, 61, 12, 0x50010000},
      {nullptr, kButtonClass, 1007, L"Add to solution", 377, 222, 68, 9, 0x58010003},
      {nullptr, kButtonClass, 1008, L"Add to svn", 377, 236, 67, 9, 0x58010003},
      {nullptr, kButtonClass, 1, L"OK", 353, 269, 50, 14, 0x50010001},
      {nullptr, kButtonClass, 2, L"Cancel", 406, 269, 50, 14, 0x50010000}}},
    {180, L"Go to Line", 186, 62,
     {{nullptr, kStaticClass, 1001, L"Line:", 7, 7, 172, 9, 0x50020000},
      {nullptr, kEditClass, 1000, L"", 7, 19, 172, 13, 0x50810080},
      {nullptr, kButtonClass, 1, L"OK", 75, 41, 50, 14, 0x50010001},
      {nullptr, kButtonClass, 2, L"Cancel", 129, 41, 50, 14, 0x50010000}}},
    {205, L"Breakpoint", 220, 86,
     {{nullptr, kStaticClass, 1384, L"Stop only when this is true (empty: always):", 7, 7, 206, 9, 0x50020000},
      {nullptr, kEditClass, 1382, L"", 7, 19, 206, 13, 0x50810080},
      {nullptr, kStaticClass, 1385, L"Stop from this hit on (0: every hit):", 7, 40, 150, 9, 0x50020000},
      {nullptr, kEditClass, 1383, L"", 163, 38, 50, 13, 0x50810080},
      {nullptr, kButtonClass, 1, L"OK", 109, 65, 50, 14, 0x50010001},
      {nullptr, kButtonClass, 2, L"Cancel", 163, 65, 50, 14, 0x50010000}}},
};

// A class or title: an ordinal (0xFFFF, number) or a text.
void ReadNameOrOrdinal(const Bytes& b, size_t& at, std::wstring& text, unsigned& ordinal)
{
    // Both outputs are reset first because callers reuse the same variables for field after field;
    // a stale text or ordinal would otherwise pass for the current one.
    ordinal = 0;
    text.clear();
    // The ordinal form takes 4 bytes. An absent menu or class is a single zero word, which falls
    // through to ReadText as an empty text and takes 2.
    if (b.Word(at) == 0xFFFF) {
        ordinal = b.Word(at + 2);
        at += 4;
        return;
    }
    text = ReadText(b, at);
}

TEST(VantrelRc, DialogTemplatesHoldTheirControlsAsListed)
{
    EXPECT_EQ(IDD_OPTIONS, 134);
    EXPECT_EQ(IDD_CONFIGURATION_MANAGER, 152);
    EXPECT_EQ(IDD_NEW_PROJECT, 153);
    EXPECT_EQ(IDD_GOTO_LINE, 180);
    for (const DialogTemplate& want : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(want.id));
        const Bytes b = Load(MAKEINTRESOURCEW(want.id), RT_DIALOG);
        ASSERT_NE(b.data, nullptr);
        EXPECT_EQ(b.Word(0), 1u) << "DLGTEMPLATEEX version";
        EXPECT_EQ(b.Word(2), 0xFFFFu);
        EXPECT_EQ(b.Dword(12), 0x80c800c8u) << "style";
        // Must be an assertion: the walk below takes its number of controls from the list, and a
        // different number in the template would put every later offset off.
        ASSERT_EQ(b.Word(16), want.controls.size()) << "control count";
        EXPECT_EQ(b.Word(22), unsigned(want.cx));
        EXPECT_EQ(b.Word(24), unsigned(want.cy));
        size_t at = 26;
        std::wstring text;
        unsigned ordinal;
        // The menu and window class are read only to move at to the caption; their values are not
        // compared.
        ReadNameOrOrdinal(b, at, text, ordinal);  // menu
        ReadNameOrOrdinal(b, at, text, ordinal);  // class
        EXPECT_TRUE(ReadText(b, at) == want.caption);
        EXPECT_EQ(b.Word(at), 8u) << "point size";
        // Skips the point size, the weight and the two bytes for italic and character set, to
        // reach the font name.
        at += 6;
        EXPECT_TRUE(ReadText(b, at) == L"MS Shell Dlg");
        for (size_t i = 0; i < want.controls.size(); ++i) {
            const TemplateControl& c = want.controls[i];
            SCOPED_TRACE("control " + std::to_string(i));
            // Each control starts on a 4-byte boundary counted from the start of the template: 41
            // becomes 44, and 44 stays. The rounding comes before a control, not after it, so the
            // last one leaves at on the true end.
            at = (at + 3) & ~size_t(3);
            EXPECT_EQ(b.Dword(at + 4), 0u) << "extended style";
            const uint32_t style = b.Dword(at + 8);
            EXPECT_EQ(style, c.style) << std::hex << "style 0x" << style;
            EXPECT_EQ(short(b.Word(at + 12)), c.x);
            EXPECT_EQ(short(b.Word(at + 14)), c.y);
            EXPECT_EQ(short(b.Word(at + 16)), c.cx);
            EXPECT_EQ(short(b.Word(at + 18)), c.cy);
            EXPECT_EQ(int(b.Dword(at + 20)), c.id);
            at += 24;
            ReadNameOrOrdinal(b, at, text, ordinal);
            if (c.className != nullptr)
                EXPECT_TRUE(text == c.className) << "class by name";
            else
                EXPECT_EQ(ordinal, c.classOrdinal) << "predefined class";
            // Tab reaches every control but the labels.
            if (ordinal != kStaticClass) {
                EXPECT_TRUE(style & 0x00010000u) << "WS_TABSTOP";
            }
            // Overwrites text and ordinal with the title's, so the class and tab stop checks have
            // to come before it.
            ReadNameOrOrdinal(b, at, text, ordinal);
            EXPECT_TRUE(text == c.text) << "text";
            EXPECT_EQ(b.Word(at), 0u) << "no creation data";
            at += 2;
        }
        EXPECT_EQ(at, b.size) << "nothing after the last control";
    }
}

// The template pictures of the New Project dialog exist at 32 x 32.
TEST(VantrelRc, TemplateIconsHoldA32PixelImage)
{
    for (unsigned id = 160; id <= 163; ++id) {
        const Bytes group = Load(MAKEINTRESOURCEW(id), RT_GROUP_ICON);
        ASSERT_NE(group.data, nullptr) << "icon " << id;
        bool has32 = false;
        // The first byte of each 14-byte entry is the image's width; one entry of 32 is enough.
        for (unsigned i = 0; i < group.Word(4); ++i)
            has32 = has32 || group.data[6 + 14 * i] == 32;
        EXPECT_TRUE(has32) << "icon " << id;
    }
}

// ---- the strings ----

TEST(VantrelRc, StringTableHoldsTheTitle)
{
    wchar_t text[64] = {};
    // LoadStringW returns the number of characters without the terminator, 7 for this title, and 0
    // if the string is missing. The zeroed buffer then compares as an empty text.
    EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), IDS_APP_TITLE, text, 64), 7);
    EXPECT_EQ(std::wstring(text), L"Vantrel");
}

} // namespace

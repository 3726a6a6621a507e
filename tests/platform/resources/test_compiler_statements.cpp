// Each statement kind of the resource script, compiled from real script
// lines, against the exact bytes Windows keeps for it.
#include "bytes.h"
#include "compiler/compiler.h"
#include "compiler/text.h"

#include <win32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace testbytes;
using rc::ResourceId;

namespace {

// Compiles small resource scripts held in memory and compares what rc::CompileText answers,
// resource by resource and byte by byte, with layouts put together by hand. The data sits in
// tables: kCases for whole scripts and the files they read, kControls for single dialog control
// lines, kWin32Constants for values a script must see as C++ does. The fixture writes a case's
// files to a scratch directory before it compiles, because includes and file resources are read
// from disk. Helpers above the tables build the expected bytes and the input files, and the loops
// in the tests do the comparing.
struct File {
    const char* name;
    std::string bytes;
};

// One resource as the compiler should return it. The bytes are compared whole, so a missing
// terminator or pad word shows up as a difference.
struct Expected {
    ResourceId type;
    ResourceId name;
    Bytes bytes;
};

struct Case {
    // Shown through SCOPED_TRACE when a check fails, so it should say which rules the case covers.
    const char* name;
    std::string script;
    // Written into the directory of the script's path before compiling, so a script can name them
    // without a directory.
    std::vector<File> files;
    std::vector<Expected> resources;  // every resource the script makes, in order
};

ResourceId N(uint16_t n) { return ResourceId::Number(n); }
// Text names must be given here in upper case even where the script writes them in lower case:
// "style.css" in a script is expected as STYLE.CSS.
ResourceId S(const char16_t* s) { return ResourceId::Name(s); }

// The predefined Windows type numbers. One ICON statement gives resources of two types: a group
// directory (14) under the name in the script, and each image (3) under a number the compiler
// hands out.
const uint16_t kIcon = 3, kMenu = 4, kDialog = 5, kString = 6, kAccel = 9, kRcData = 10, kGroupIcon = 14,
               kHtml = 23;

// A 1 x 1 32-bit DIB as an icon holds it: the header (height doubled for
// the mask), one pixel, one mask row.
const Bytes kDib = Cat({D(40), D(1), D(2), W(1), W(32), D(0), D(8), D(0), D(0), D(0), D(0),
                        D(0xFF112233), D(0)});
// The eight signature bytes of a PNG file and then filler. The icon cases expect the image to come
// out unchanged, so the filler need not decode.
const Bytes kPng = Cat({Raw("\x89PNG\r\n\x1a\n"), Raw("not really the rest of a png")});

// Builds an .ico file in memory: a 6-byte header with the image count, one 16-byte entry for each
// image, then the images themselves.
std::string Ico(std::initializer_list<std::pair<Bytes, Bytes>> images)
{
    // Each pair: the 12 bytes of the entry before the offset, and the image.
    Bytes out = Cat({W(0), W(1), W(unsigned(images.size()))});
    // Image data starts after the header and all entries. With two images that is 6 + 16 * 2 = 38;
    // kDib is 48 bytes, so a second image after it starts at 86.
    uint32_t offset = 6 + 16 * uint32_t(images.size());
    for (const auto& [entry, image] : images) {
        // The caller's 12 bytes and this 4-byte offset make up the 16-byte entry. An entry of
        // another length would make the offsets wrong.
        out = Cat({out, entry, D(offset)});
        offset += uint32_t(image.size());
    }
    // A second pass, because all entries come before the first image. It must keep the order of
    // the first pass, from which the offsets were summed.
    for (const auto& [entry, image] : images)
        out = Cat({out, image});
    return std::string(out.begin(), out.end());
}

// A script as a UTF-16 file holds it: the byte order mark, then the units.
std::string Utf16Script(std::u16string_view text)
{
    const Bytes b = Cat({W(0xFEFF), Units(text)});
    return std::string(b.begin(), b.end());
}

// The dialog header of "1 DIALOGEX 0, 0, 10, 10" with no statements and one
// control: 32 bytes, so the item starts right after.
Bytes OneControlHeader()
{
    // The word after the style is the number of controls; x, y, cx and cy follow, then an empty
    // menu, class and title. That is 4 + 12 + 2 + 8 + 6 = 32 bytes. The style is the one expected
    // for a dialog without a STYLE line: WS_POPUP, WS_BORDER and WS_SYSMENU.
    return Cat({W(1), W(0xFFFF), D(0), D(0), D(0x80880000), W(1), W(0), W(0), W(10), W(10), W(0), W(0), T(u"")});
}

// Builds one DLGITEMTEMPLATEEX. The class and title are passed as ready bytes, since each can be
// either text from T or a number from Ord. No alignment is added: a caller that puts something
// before the item has to pad up to a DWORD itself, as the font dialog case does with Pad(2).
Bytes Item(uint32_t style, uint32_t exStyle, int x, int y, int cx, int cy, uint32_t id, const Bytes& cls,
           const Bytes& title, uint32_t helpId = 0)
{
    // The template stores help id, extended style and style in this order, not in the order of the
    // parameters. The closing zero word is the size of the creation data, of which these controls
    // have none.
    return Cat({D(helpId), D(exStyle), D(style), W(unsigned(x)), W(unsigned(y)), W(unsigned(cx)), W(unsigned(cy)),
                D(id), cls, title, W(0)});
}

// The form in which a dialog template holds a number where text could stand: 0xFFFF, then the
// number. It serves for the built-in classes (0x80 button, 0x81 edit, 0x82 static, 0x83 list box,
// 0x85 combo box), for an icon control's image and for a dialog's menu.
Bytes Ord(unsigned n) { return Cat({W(0xFFFF), W(n)}); }

// In the menus, 0x80 marks the last item of a level and 0x10 a popup, which has no id word. In
// "nested popups", A is last at the top (0x90), B is a grayed popup with D after it (0x11), C ends
// B's level and D ends A's. The last accelerator carries 0x80 in the same way. A string's block is
// id / 16 + 1 and its slot id % 16, so id 17 is slot 1 of block 2; each slot is a length word and
// that many units, with a lone zero for an unused id.
const Case kCases[] = {
    {"menu with popup, separator, options, escapes",
     "1 MENU\n"
     "BEGIN\n"
     "    POPUP \"&File\"\n"
     "    BEGIN\n"
     "        MENUITEM \"&Open\\tCtrl+O\", 100\n"
     "        MENUITEM SEPARATOR\n"
     "        MENUITEM \"Say \"\"hi\"\"\", 101, GRAYED, CHECKED\n"
     "    END\n"
     "    MENUITEM \"&Help\", 102, HELP\n"
     "END\n",
     {},
     {{N(kMenu), N(1),
       Cat({W(0), W(0), W(0x10), T(u"&File"), W(0), W(100), T(u"&Open\tCtrl+O"), W(0), W(0), T(u""),
            W(0x80 | 0x01 | 0x08), W(101), T(u"Say \"hi\""), W(0x80 | 0x4000), W(102), T(u"&Help")})}}},
    {"nested popups end each level, braces, options without commas",
     "2 MENU DISCARDABLE\n"
     "{\n"
     "    POPUP \"A\"\n"
     "    {\n"
     "        POPUP \"B\", GRAYED\n"
     "        {\n"
     "            MENUITEM \"C\", 1 INACTIVE MENUBREAK\n"
     "        }\n"
     "        MENUITEM \"D\", 2, MENUBARBREAK\n"
     "    }\n"
     "}\n",
     {},
     {{N(kMenu), N(2),
       Cat({W(0), W(0), W(0x90), T(u"A"), W(0x11), T(u"B"), W(0x80 | 0x02 | 0x40), W(1), T(u"C"), W(0xA0), W(2),
            T(u"D")})}}},
    {"accelerators: virtual keys, modifiers, ASCII, control characters",
     "#include <windows.h>\n"
     "3 ACCELERATORS\n"
     "BEGIN\n"
     "    VK_F5, 10, VIRTKEY, CONTROL, ALT, SHIFT, NOINVERT\n"
     "    \"a\", 11\n"
     "    \"^C\", 12, ASCII\n"
     "    \"s\", 13, VIRTKEY, CONTROL\n"
     "    65, 14, ASCII, ALT\n"
     "    VK_DELETE, 15, VIRTKEY\n"
     "END\n",
     {},
     {{N(kAccel), N(3),
       Cat({W(0x1F), W(0x74), W(10), W(0), W(0x00), W('a'), W(11), W(0), W(0x00), W(3), W(12), W(0), W(0x09),
            W('S'), W(13), W(0), W(0x10), W(65), W(14), W(0), W(0x81), W(0x2E), W(15), W(0)})}}},
    {"dialog header with font, and controls aligned to DWORDs",
     "#include <windows.h>\n"
     "134 DIALOGEX 0, 0, 457, 264\n"
     "STYLE DS_SETFONT | DS_MODALFRAME | DS_FIXEDSYS | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
     "CAPTION \"Options\"\n"
     "FONT 8, \"MS Shell Dlg\", 400, 0, 0x1\n"
     "BEGIN\n"
     "    DEFPUSHBUTTON \"OK\", IDOK, 400, 243, 50, 14\n"
     "    LTEXT \"Theme:\", IDC_STATIC, 331, 9, 25, 8\n"
     "END\n",
     {},
     {{N(kDialog), N(134),
       Cat({W(1), W(0xFFFF), D(0), D(0), D(0x80c800c8), W(2), W(0), W(0), W(457), W(264), W(0), W(0),
            T(u"Options"), W(8), W(400), B(0), B(1), T(u"MS Shell Dlg"), Pad(2),
            Item(0x50010001, 0, 400, 243, 50, 14, 1, Ord(0x80), T(u"OK")),
            Item(0x50020000, 0, 331, 9, 25, 8, 0xFFFFFFFF, Ord(0x82), T(u"Theme:"))})}}},
    {"dialog defaults: caption and font add their styles; menu, class, help id, extended style",
     "#include <windows.h>\n"
     "2 DIALOGEX 10, 20, 30, 40, 99\n"
     "EXSTYLE WS_EX_TOOLWINDOW\n"
     "CAPTION \"T\"\n"
     "MENU 2000\n"
     "CLASS \"MyClass\"\n"
     "FONT 9, \"Segoe UI\"\n"
     "BEGIN\n"
     "END\n",
     {},
     {{N(kDialog), N(2),
       Cat({W(1), W(0xFFFF), D(99), D(0x80), D(0x80C80040), W(0), W(10), W(20), W(30), W(40), Ord(2000),
            T(u"MyClass"), T(u"T"), W(9), W(0), B(0), B(1), T(u"Segoe UI")})}}},
    {"string table: blocks of 16, escapes, wide strings, UTF-8 text",
     "STRINGTABLE\n"
     "BEGIN\n"
     "    1, \"Tab\\there\"\n"
     "    2 \"Say \"\"hi\"\" \\\\ \\x41\\101\\n\"\n"
     "    3, \"Caf\xC3\xA9\"\n"
     "    17, L\"\\x20ACuro \xC3\xA9\"\n"
     "END\n",
     {},
     {{N(kString), N(1),
       Cat({W(0), W(8), Units(u"Tab\there"), W(14), Units(u"Say \"hi\" \\ AA\n"), W(4), Units(u"Caf\u00e9"),
            W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0)})},
      {N(kString), N(2),
       Cat({W(0), W(6), Units(u"\u20acuro \u00e9"), W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0), W(0),
            W(0), W(0), W(0), W(0)})}}},
    {"icons: the group directory numbers the images, across statements",
     "107 ICON \"two.ico\"\n"
     "APP ICON \"one.ico\"\n",
     {{"two.ico", Ico({{Cat({B(1), B(1), B(0), B(0), W(0), W(0), D(uint32_t(kDib.size()))}), kDib},
                       {Cat({B(0), B(0), B(0), B(0), W(1), W(32), D(uint32_t(kPng.size()))}), kPng}})},
      {"one.ico", Ico({{Cat({B(0), B(0), B(0), B(0), W(0), W(0), D(uint32_t(kPng.size()))}), kPng}})}},
     {{N(kGroupIcon), N(107),
       Cat({W(0), W(1), W(2), B(1), B(1), B(0), B(0), W(1), W(32), D(uint32_t(kDib.size())), W(1), B(0), B(0), B(0),
            B(0), W(1), W(32), D(uint32_t(kPng.size())), W(2)})},
      {N(kIcon), N(1), kDib},
      {N(kIcon), N(2), kPng},
      {N(kGroupIcon), S(u"APP"),
       Cat({W(0), W(1), W(1), B(0), B(0), B(0), B(0), W(1), W(32), D(uint32_t(kPng.size())), W(3)})},
      {N(kIcon), N(3), kPng}}},
    {"HTML and user types hold the file as it is; string names are upper-cased",
     "DOC.HTML HTML \"page.html\"\n"
     "\"style.css\" HTML \"style.css\"\n"
     "IMAGE.PNG PNG \"page.html\"\n"
     "5 256 DISCARDABLE \"style.css\"\n",
     {{"page.html", "<html>\xC3\xA9</html>\n"}, {"style.css", "body { color: red; }"}},
     {{N(kHtml), S(u"DOC.HTML"), Raw("<html>\xC3\xA9</html>\n")},
      {N(kHtml), S(u"STYLE.CSS"), Raw("body { color: red; }")},
      {S(u"PNG"), S(u"IMAGE.PNG"), Raw("<html>\xC3\xA9</html>\n")},
      {N(256), N(5), Raw("body { color: red; }")}}},
    {"data blocks: words, L numbers as DWORDs, narrow and wide strings",
     "6 RCDATA\n"
     "BEGIN\n"
     "    1, 2L, \"ab\", L\"c\", 0x1234 | 1, -1\n"
     "END\n",
     {},
     {{N(kRcData), N(6), Cat({W(1), D(2), Raw("ab"), W('c'), W(0x1235), W(0xFFFF)})}}},
    {"preprocessor: header ids, conditions, continuations, comments, expressions",
     "#include \"ids.h\"\n"
     "#ifdef MISSING\n"
     "1 MENU BEGIN MENUITEM \"no\", 1 END\n"
     "#elif defined(ID_TWO) && ID_TWO == 2\n"
     "#define ID_MENU (ID_BASE + \\\n"
     "                 ID_TWO)\n"
     "#else\n"
     "#error wrong branch\n"
     "#endif\n"
     "/* a block\n"
     "   comment */\n"
     "ID_MENU MENU // the name is ID_BASE + ID_TWO\n"
     "BEGIN\n"
     "    MENUITEM \"ab\\\n"
     "cd\", ID_BASE | 0x10\n"
     "    MENUITEM L\"wide\", ID_TWO * 3 - (1 + 1)\n"
     "END\n"
     "\"Named\" MENU BEGIN MENUITEM \"n\", 1 END\n",
     {{"ids.h", "#pragma once\n#define ID_BASE 100\n#define ID_TWO 2\nint f(char c = '#'); /* #define ID_BASE 7 */\n"
                "class X { };\n"}},
     {{N(kMenu), N(102), Cat({W(0), W(0), W(0), W(116), T(u"abcd"), W(0x80), W(4), T(u"wide")})},
      {N(kMenu), S(u"NAMED"), Cat({W(0), W(0), W(0x80), W(1), T(u"n")})}}},
    {"headers shared with C++ code: standard headers skipped, C++ macros and text left alone",
     "#include \"shared.h\"\n"
     "#include \"shared.h\"\n"
     "#if TRUE != 1 || !defined(SEP)\n"
     "#error the header's conditions or macros are lost\n"
     "#endif\n"
     "ID_PAGE MENU BEGIN MENUITEM \"x\", ID_ITEM END\n"
     "SQUARE MENU BEGIN MENUITEM \"y\", 1 END // no arguments: a name, as in C\n",
     {{"shared.h",
       "#pragma once\n"
       "#include <cstddef>\n"
       "#include <pthread.h>\n"
       "#include \"shared_bool.h\"\n"
       "#define SEP L'/'\n"
       "#define SEP_STR L\"/\"\n"
       "#define ELLIPSIS ...\n"
       "#define STATEMENT do { } while (0);\n"
       "#define LETTER 'a'\n"
       "#define TOO_BIG 0x100000000\n"
       "#define SQUARE(x) ((x) * (x));\n"
       "#define ID_PAGE 42\n"
       "constexpr int kAnswer = ID_PAGE;\n"
       "struct Point { int x; int y; };\n"
       "inline bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }\n"
       "inline char Hash() { return '#'; } // \"#define ID_PAGE 7\"\n"},
      {"shared_bool.h",
       "#pragma once\n"
       "#ifndef TRUE\n#define TRUE 1\n#endif\n"
       "#ifdef TRUE\n#define ID_ITEM 9\n#endif\n"}},
     {{N(kMenu), N(42), Cat({W(0), W(0), W(0x80), W(9), T(u"x")})},
      {N(kMenu), S(u"SQUARE"), Cat({W(0), W(0), W(0x80), W(1), T(u"y")})}}},
    {"#pragma once: a header is read once however its path is spelt",
     "#include \"once.h\"\n"
     "#include \"./once.h\"\n"
     "#include \"../statements/once.h\"\n"
     "ID_ONCE MENU BEGIN MENUITEM \"x\", 1 END\n",
     {{"once.h", "#pragma once\n#ifdef ID_ONCE\n#error once.h read twice\n#endif\n#define ID_ONCE 3\n"}},
     {{N(kMenu), N(3), Cat({W(0), W(0), W(0x80), W(1), T(u"x")})}}},
    {"a script saved as UTF-16 reads the same",
     Utf16Script(u"1 MENU {MENUITEM \"\u00e9\", 7}"),
     {},
     {{N(kMenu), N(1), Cat({W(0), W(0), W(0x80), W(7), T(u"\u00e9")})}}},
};

// One control line in a dialog of its own, against its DLGITEMTEMPLATEEX.
struct ControlCase {
    // Placed in a dialog whose header counts one control, so it must hold exactly one statement.
    // It also labels the failure.
    const char* line;
    Bytes item;
};

// Each style is WS_CHILD | WS_VISIBLE (0x50000000), plus the statement's own defaults, plus what
// the line adds. NOT takes a default away: EDITTEXT starts from 0x50810000 with border and tab
// stop, and NOT WS_VISIBLE leaves 0x40810000. Ids are 32 bits wide, so -1 becomes 0xFFFFFFFF,
// while coordinates are 16 bits, so -5 becomes 0xFFFB. A class written as the text "button" gives
// the same number as the built-in statements; other class names stay text.
const ControlCase kControls[] = {
    {"LTEXT \"Theme:\", -1, 331, 9, 25, 8", Item(0x50020000, 0, 331, 9, 25, 8, 0xFFFFFFFF, Ord(0x82), T(u"Theme:"))},
    {"RTEXT \"R\", 5, 1, 2, 3, 4", Item(0x50020002, 0, 1, 2, 3, 4, 5, Ord(0x82), T(u"R"))},
    {"CTEXT \"C\", 5, 1, 2, 3, 4, SS_NOPREFIX", Item(0x50020081, 0, 1, 2, 3, 4, 5, Ord(0x82), T(u"C"))},
    {"PUSHBUTTON \"Cancel\", IDCANCEL, 400, 226, 50, 14",
     Item(0x50010000, 0, 400, 226, 50, 14, 2, Ord(0x80), T(u"Cancel"))},
    {"DEFPUSHBUTTON \"OK\", IDOK, 400, 243, 50, 14", Item(0x50010001, 0, 400, 243, 50, 14, 1, Ord(0x80), T(u"OK"))},
    {"EDITTEXT 1000, 147, 66, 223, 86, ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL",
     Item(0x50a11084, 0, 147, 66, 223, 86, 1000, Ord(0x81), T(u""))},
    {"COMBOBOX 1001, 362, 7, 88, 50, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP",
     Item(0x50210003, 0, 362, 7, 88, 50, 1001, Ord(0x85), T(u""))},
    {"GROUPBOX \"Group\", 7, 1, 2, 3, 4", Item(0x50000007, 0, 1, 2, 3, 4, 7, Ord(0x80), T(u"Group"))},
    {"CHECKBOX \"Check\", 8, 1, 2, 3, 4", Item(0x50010002, 0, 1, 2, 3, 4, 8, Ord(0x80), T(u"Check"))},
    {"AUTOCHECKBOX \"Add to solution\", 1005, 1, 2, 3, 4",
     Item(0x50010003, 0, 1, 2, 3, 4, 1005, Ord(0x80), T(u"Add to solution"))},
    {"AUTORADIOBUTTON \"Radio\", 9, 1, 2, 3, 4, WS_GROUP",
     Item(0x50030009, 0, 1, 2, 3, 4, 9, Ord(0x80), T(u"Radio"))},
    {"ICON 107, -1, 7, 7", Item(0x50000003, 0, 7, 7, 0, 0, 0xFFFFFFFF, Ord(0x82), Ord(107))},
    {"ICON \"APP\", -1, 7, 7, 20, 20", Item(0x50000003, 0, 7, 7, 20, 20, 0xFFFFFFFF, Ord(0x82), T(u"APP"))},
    {"LISTBOX 10, 1, 2, 3, 4, LBS_SORT | NOT WS_BORDER", Item(0x50000003, 0, 1, 2, 3, 4, 10, Ord(0x83), T(u""))},
    {"CONTROL \"\", 1010, \"SysTreeView32\", TVS_HASBUTTONS | TVS_DISABLEDRAGDROP | TVS_FULLROWSELECT | "
     "WS_HSCROLL | WS_TABSTOP, 7, 7, 133, 250",
     Item(0x50111011, 0, 7, 7, 133, 250, 1010, T(u"SysTreeView32"), T(u""))},
    {"CONTROL \"Go\", 11, \"button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4, WS_EX_CLIENTEDGE, 77",
     Item(0x50010003, 0x200, 1, 2, 3, 4, 11, Ord(0x80), T(u"Go"), 77)},
    {"CONTROL \"\", 1004, WC_LISTVIEW, LVS_ICON | LVS_SINGLESEL | LVS_NOLABELWRAP | LVS_AUTOARRANGE | "
     "LVS_ALIGNLEFT | WS_BORDER | WS_TABSTOP, 135, 7, 321, 201",
     Item(0x50810984, 0, 135, 7, 321, 201, 1004, T(u"SysListView32"), T(u""))},
    {"CONTROL 107, -1, STATIC, SS_ICON, 1, 2, 3, 4", Item(0x50000003, 0, 1, 2, 3, 4, 0xFFFFFFFF, Ord(0x82), Ord(107))},
    {"EDITTEXT 12, -5, 2, 3, 4, NOT WS_VISIBLE", Item(0x40810000, 0, 0xFFFB, 2, 3, 4, 12, Ord(0x81), T(u""))},
    {"PUSHBUTTON L\"\xC3\x9C" "bernehmen\", 13, 1, 2, 3, 4",
     Item(0x50010000, 0, 1, 2, 3, 4, 13, Ord(0x80), T(u"\u00dcbernehmen"))},
};

// Tests share one scratch directory that is not emptied between cases. A file with the same name
// is overwritten, but others stay, so a case that relies on a file being absent needs a name no
// other case uses.
class CompilerStatements : public ::testing::Test {
protected:
    std::string dir_ = std::string(std::getenv("VANTREL_TEST_TMP")) + "/statements";

    // An existing directory is not an error for create_directories, so running this before each
    // test is fine.
    void SetUp() override { std::filesystem::create_directories(dir_); }

    // The script is handed over as text and not written to disk. Its path still counts: quoted
    // includes and file resources are looked up beside it, and it appears as t.rc among the
    // dependencies. The include directory is what lets <windows.h> be found.
    rc::CompileResult Compile(const std::string& script, const std::vector<File>& files)
    {
        // Binary mode keeps the bytes as given. The stream is a temporary, so each file is flushed
        // and closed at the end of its statement, before the compiler opens it.
        for (const File& f : files)
            std::ofstream(dir_ + "/" + f.name, std::ios::binary) << f.bytes;
        return rc::CompileText(script, dir_ + "/t.rc", {VANTREL_WIN32_INCLUDE_DIR});
    }
};

// One diagnostic to a line, streamed into the assertion on Ok() so that a failed compile says why.
std::string Messages(const rc::CompileResult& r)
{
    std::string out;
    for (const auto& d : r.diagnostics)
        out += d.Text() + "\n";
    return out;
}

TEST_F(CompilerStatements, EachStatementKindGivesTheWindowsLayout)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const rc::CompileResult r = Compile(c.script, c.files);
        ASSERT_TRUE(r.Ok()) << Messages(r);
        // An assertion and not an expectation, because the loop below indexes r.resources by the
        // expected count. A failure here ends the whole test, so later cases do not run.
        ASSERT_EQ(r.resources.size(), c.resources.size());
        for (size_t i = 0; i < c.resources.size(); ++i) {
            const rc::Resource& got = r.resources[i];
            const Expected& want = c.resources[i];
            // Type, name and data are checked separately and without stopping, so one run shows
            // whether a resource is wrong, misnamed or just out of order.
            EXPECT_TRUE(got.type == want.type) << "resource " << i << " type " << got.type.Describe();
            EXPECT_TRUE(got.name == want.name) << "resource " << i << " name " << got.name.Describe();
            EXPECT_EQ(got.data, want.bytes) << "resource " << i << "\n got:" << Hex(got.data)
                                            << "\nwant:" << Hex(want.bytes);
        }
    }
}

TEST_F(CompilerStatements, EachControlStatementGivesItsItemTemplate)
{
    const Bytes header = OneControlHeader();
    // The expected bytes are header and item joined without padding, which is right only while the
    // header ends on a DWORD boundary.
    ASSERT_EQ(header.size() % 4, 0u);
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.line);
        // The dialog line has to stay in step with OneControlHeader, which holds its size and its
        // default style.
        const std::string script = std::string("#include <windows.h>\n1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    ") + c.line
            + "\nEND\n";
        const rc::CompileResult r = Compile(script, {});
        ASSERT_TRUE(r.Ok()) << Messages(r);
        ASSERT_EQ(r.resources.size(), 1u);
        // Nothing follows the item: the "R" item is 34 bytes long, and the compiler is expected
        // not to pad after the last control.
        const Bytes want = Cat({header, c.item});
        EXPECT_EQ(r.resources[0].data, want) << "\n got:" << Hex(r.resources[0].data) << "\nwant:" << Hex(want);
    }
}

// The Windows header names all read our win32.h: each constant has the
// value the program's C++ code sees.
struct Win32Constant {
    // Spelled into the script as it stands, so the compiler has to look the name up in the
    // headers.
    const char* name;
    // What the C++ compiler makes of the same name, reduced to 32 bits to match the DWORD read
    // back.
    uint32_t value;
};
// The # operator takes the argument before macro expansion, so the name stays WS_CHILD while the
// cast sees its value. The cast also turns a negative constant such as IDC_STATIC into its 32-bit
// pattern.
#define CONSTANT(name) {#name, static_cast<uint32_t>(name)}
const Win32Constant kWin32Constants[] = {
    CONSTANT(WS_CHILD),         CONSTANT(WS_VISIBLE),      CONSTANT(WS_OVERLAPPEDWINDOW),
    CONSTANT(WS_EX_CLIENTEDGE), CONSTANT(DS_SETFONT),      CONSTANT(DS_SHELLFONT),
    CONSTANT(BS_AUTOCHECKBOX),  CONSTANT(BS_SPLITBUTTON),  CONSTANT(ES_MULTILINE),
    CONSTANT(SS_NOPREFIX),      CONSTANT(CBS_DROPDOWNLIST), CONSTANT(LBS_STANDARD),
    CONSTANT(SBS_VERT),         CONSTANT(TVS_FULLROWSELECT), CONSTANT(LVS_REPORT),
    CONSTANT(VK_F5),            CONSTANT(VK_OEM_PLUS),     CONSTANT(VK_DELETE),
    CONSTANT(IDOK),             CONSTANT(IDCANCEL),        CONSTANT(IDC_STATIC),
    CONSTANT(MF_POPUP),         CONSTANT(FVIRTKEY),        CONSTANT(FCONTROL),
    CONSTANT(LANG_ENGLISH),     CONSTANT(SUBLANG_ENGLISH_US), CONSTANT(FW_BOLD),
    CONSTANT(DEFAULT_CHARSET),  CONSTANT(TRUE),
};
#undef CONSTANT

TEST_F(CompilerStatements, WindowsHeadersAreOurWin32Headers)
{
    // The last spelling checks that the header name is matched without regard to case.
    for (const char* header : {"windows.h", "winres.h", "winresrc.h", "winuser.h", "commctrl.h", "WINDOWS.H"}) {
        SCOPED_TRACE(header);
        // Every value as a DWORD of raw data (| 0L makes it one).
        std::string script = std::string("#include <") + header + ">\n1 RCDATA\nBEGIN\n";
        // Comparing addresses finds the first element, which gets no comma before it. This needs c
        // to be a reference into the array; a copy would have another address. The block then
        // reads WS_CHILD | 0L, WS_VISIBLE | 0L and so on.
        for (const Win32Constant& c : kWin32Constants)
            script += std::string(&c == kWin32Constants ? "    " : ",\n    ") + c.name + " | 0L";
        script += "\nEND\n";
        const rc::CompileResult r = Compile(script, {});
        ASSERT_TRUE(r.Ok()) << Messages(r);
        ASSERT_EQ(r.resources.size(), 1u);
        const Bytes& data = r.resources[0].data;
        // Guards the slicing below: one constant written as a word instead of a DWORD would shift
        // all that follow.
        ASSERT_EQ(data.size(), 4 * std::size(kWin32Constants));
        for (size_t i = 0; i < std::size(kWin32Constants); ++i) {
            // Constant i takes bytes 4 * i to 4 * i + 3, so the third one is read from bytes 8 to
            // 11.
            const Bytes got(data.begin() + 4 * i, data.begin() + 4 * i + 4);
            EXPECT_EQ(got, D(kWin32Constants[i].value)) << kWin32Constants[i].name;
        }
        // The table is built again when one of our headers changes.
        const std::string dir = VANTREL_WIN32_INCLUDE_DIR;
        // Exactly one entry for each header: a missing one would leave the table stale, and a
        // repeated one means duplicates are not dropped.
        for (const std::string& file : {dir + "/win32.h", dir + "/win32/user.h", dir + "/win32/types.h"})
            EXPECT_EQ(std::count(r.dependencies.begin(), r.dependencies.end(), file), 1) << file;
    }
}

TEST_F(CompilerStatements, DependenciesListTheScriptHeadersAndFiles)
{
    const rc::CompileResult r = Compile("#include \"deps.h\"\nX HTML \"x.html\"\n",
                                        {{"deps.h", "#define A 1\n"}, {"x.html", "x"}});
    ASSERT_TRUE(r.Ok()) << Messages(r);
    // The order is that of reading: the script, the header it includes, then the file a statement
    // names. The count is asserted first because the entries are indexed next.
    ASSERT_EQ(r.dependencies.size(), 3u);
    // File names alone are compared, since the directory depends on the environment.
    EXPECT_EQ(std::filesystem::path(r.dependencies[0]).filename(), "t.rc");
    EXPECT_EQ(std::filesystem::path(r.dependencies[1]).filename(), "deps.h");
    EXPECT_EQ(std::filesystem::path(r.dependencies[2]).filename(), "x.html");
}

} // namespace

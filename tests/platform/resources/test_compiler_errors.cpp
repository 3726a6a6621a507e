// Script lines with errors, against the messages the compiler gives: every
// error is reported as "file:line: message", and reading goes on after one,
// so a run reports them all.
#include "compiler/compiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Runs each faulty script through the compiler and compares the whole list of messages, so an
// extra or a missing one fails just as a wrong one does. The files a case needs are written to a
// scratch folder, the script is compiled from memory as if it were t.rc in that folder, and the
// folder's path is cut from each message before the comparison. Nothing removes the files between
// cases, so a name that one case expects to be missing, such as nothere.h, must not be written by
// another.
struct File {
    const char* name;
    // Held as a std::string and not as a C string because icon and cursor files contain zero
    // bytes, which must reach the disk too.
    std::string bytes;
};

// Rows fill these members by position. The last two have defaults, so most rows stop after the
// messages, but a row that sets noIncludePath has to give files first, if only as {}.
struct Case {
    const char* name;
    std::string script;
    // In the order they are reported, since the lists are compared element by element. One mistake
    // can give two: '12ab' is a malformed number, and MENU is then reported as well because no
    // resource id is left before it.
    std::vector<std::string> messages;
    std::vector<File> files = {};
    // Compiled without our Win32 headers on the include path.
    bool noIncludePath = false;
};

// A header shared with C++ code, with macros that are not script text.
const File kOddHeader = {"odd.h", "// Shared with C++ code.\n#define SEP L'/'\n#define ARGS ...\n#define STATEMENT x = 1;\n"};

const Case kCases[] = {
    {"misspelt menu keyword", "1 MENU\nBEGIN\n  MENUITM \"x\", 1\nEND\n",
     {"t.rc:3: expected MENUITEM, POPUP or END, found 'MENUITM'"}},
    {"missing comma after the item text", "1 MENU\nBEGIN\n  MENUITEM \"x\" 1\nEND\n",
     {"t.rc:3: expected ',' after the item text, found '1'"}},
    {"empty menu", "1 MENU\nBEGIN\nEND\n", {"t.rc:2: a menu or popup needs at least one item"}},
    {"empty popup", "1 MENU\nBEGIN\n  POPUP \"P\"\n  BEGIN\n  END\nEND\n",
     {"t.rc:4: a menu or popup needs at least one item"}},
    {"command id past 16 bits", "1 MENU\nBEGIN\n  MENUITEM \"x\", 70000\nEND\n",
     {"t.rc:3: the command id 70000 does not fit in 16 bits"}},
    {"virtual key without the system header", "1 ACCELERATORS\nBEGIN\n  VK_F1, 2, VIRTKEY\nEND\n",
     {"t.rc:3: 'VK_F1' is not defined"}},
    {"ASCII and VIRTKEY together", "1 ACCELERATORS\nBEGIN\n  \"a\", 1, ASCII, VIRTKEY\nEND\n",
     {"t.rc:3: an accelerator cannot be both ASCII and VIRTKEY"}},
    {"control character as a virtual key", "1 ACCELERATORS\nBEGIN\n  \"^C\", 1, VIRTKEY\nEND\n",
     {"t.rc:3: a control character key cannot be VIRTKEY"}},
    {"SHIFT on an ASCII key", "1 ACCELERATORS\nBEGIN\n  \"a\", 1, SHIFT\nEND\n",
     {"t.rc:3: SHIFT and CONTROL need VIRTKEY"}},
    {"key of two characters", "1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n",
     {"t.rc:3: the key must be one character, or '^' and a letter"}},
    {"unknown accelerator option", "1 ACCELERATORS\nBEGIN\n  \"a\", 1, CTRL\nEND\n",
     {"t.rc:3: expected VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT, found 'CTRL'"}},
    {"empty accelerator table", "1 ACCELERATORS\nBEGIN\nEND\n",
     {"t.rc:2: an accelerator table needs at least one entry"}},
    {"DS_SETFONT without FONT", "#include <windows.h>\n1 DIALOGEX 0, 0, 10, 10\nSTYLE DS_SETFONT\nBEGIN\nEND\n",
     {"t.rc:4: DS_SETFONT needs a FONT statement"}},
    {"control with a field missing", "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 2, 3\nEND\n",
     {"t.rc:4: expected ',', found 'END'"}},
    {"unknown control", "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  BUTTON \"x\", 1, 2, 3, 4, 5\nEND\n",
     {"t.rc:3: expected a control statement or END, found 'BUTTON'"}},
    {"unknown dialog statement", "1 DIALOGEX 0, 0, 10, 10\nTITLE \"x\"\nBEGIN\nEND\n",
     {"t.rc:2: expected BEGIN or a dialog statement (STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS), found 'TITLE'"}},
    {"coordinate out of range", "1 DIALOGEX 0, 0, 40000, 10\nBEGIN\nEND\n",
     {"t.rc:1: the width 40000 is out of range"}},
    {"duplicate string id", "STRINGTABLE\nBEGIN\n  1 \"a\"\nEND\nSTRINGTABLE\nBEGIN\n  1 \"b\"\nEND\n",
     {"t.rc:7: string 1 is already defined at t.rc:3"}},
    {"string id past 16 bits", "STRINGTABLE\nBEGIN\n  65536, \"x\"\nEND\n",
     {"t.rc:3: the string id 65536 does not fit in 16 bits"}},
    {"string without text", "STRINGTABLE\nBEGIN\n  1,\nEND\n", {"t.rc:4: expected the string text, found 'END'"}},
    {"duplicate resource", "1 MENU\nBEGIN\n  MENUITEM \"a\", 1\nEND\n1 MENU\nBEGIN\n  MENUITEM \"b\", 1\nEND\n",
     {"t.rc:5: MENU 1 is already defined at t.rc:1"}},
    {"resource id 0", "0 HTML \"x\"\n", {"t.rc:1: resource id 0 is not allowed"}},
    {"unsupported statement", "1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", {"t.rc:1: DIALOG resources are not supported"}},
    {"stray BEGIN", "BEGIN\nEND\n", {"t.rc:1: expected a resource statement, found 'BEGIN'"}},
    {"missing file", "1 ICON \"missing.ico\"\n", {"t.rc:1: cannot find file 'missing.ico'"}},
    {"file name not in quotes", "1 HTML page.html\n", {"t.rc:1: expected a file name in quotes, found 'page.html'"}},
    {"not an icon file", "1 ICON \"bad.ico\"\n", {"t.rc:1: 'bad.ico' is not a valid icon file: no icon directory"},
     {{"bad.ico", "GIF89a...."}}},
    {"cursor file as an icon", "1 ICON \"c.cur\"\n", {"t.rc:1: 'c.cur' is not a valid icon file: it is a cursor file"},
     {{"c.cur", std::string("\0\0\2\0\1\0", 6)}}},
    {"icon image outside the file", "1 ICON \"short.ico\"\n",
     {"t.rc:1: 'short.ico' is not a valid icon file: image 1 lies outside the file"},
     {{"short.ico", std::string("\0\0\1\0\1\0\1\1\0\0\1\0\x20\0\x40\0\0\0\x16\0\0\0", 22)}}},
    {"data word too large", "1 RCDATA\nBEGIN\n  70000\nEND\n",
     {"t.rc:3: value 70000 does not fit in 16 bits (write it with an L suffix)"}},
    {"unterminated string", "STRINGTABLE\nBEGIN\n  1, \"abc\nEND\n",
     {"t.rc:3: unterminated string"}},
    {"unknown escape", "STRINGTABLE\nBEGIN\n  1, \"a\\qb\"\nEND\n", {"t.rc:3: unknown escape sequence '\\q'"}},
    {"invalid UTF-8 text", "STRINGTABLE\nBEGIN\n  1, \"a\xFF\"\nEND\n", {"t.rc:3: string is not valid UTF-8 text"}},
    {"malformed number", "12ab MENU\nBEGIN\n  MENUITEM \"x\", 1\nEND\n",
     {"t.rc:1: malformed number '12ab'", "t.rc:1: expected a resource statement, found 'MENU'"}},
    {"number past 32 bits", "1 RCDATA\nBEGIN\n  0x100000000L\nEND\n",
     {"t.rc:3: number '0x100000000L' does not fit in 32 bits"}},
    {"unexpected character", "1 MENU\nBEGIN\n  MENUITEM \"x\", @1\nEND\n", {"t.rc:3: unexpected character '@'"}},
    {"division by zero", "1 MENU\nBEGIN\n  MENUITEM \"x\", 1 / 0\nEND\n", {"t.rc:3: division by zero"}},
    {"unterminated comment", "/* no end\n1 MENU\n", {"t.rc:1: unterminated comment"}},
    {"missing include file", "#include \"nothere.h\"\n", {"t.rc:1: cannot find include file 'nothere.h'"}},
    {"standard header in a script", "#include <cstddef>\n", {"t.rc:1: cannot find include file 'cstddef'"}},
    {"missing quoted include in a header", "#include \"h.h\"\n", {"h.h:2: cannot find include file 'nothere.h'"},
     {{"h.h", "#include <cstddef>\n#include \"nothere.h\"\n"}}},
    {"Windows header without win32.h on the include path", "#include <windows.h>\n",
     {"t.rc:1: cannot find include file 'windows.h': it is read from win32.h, which is not on the include path"},
     {},
     true},
    {"a header without #pragma once is read each time", "#include \"twice.h\"\n#include \"twice.h\"\n",
     {"twice.h:2: #error twice.h read again"},
     {{"twice.h", "#ifdef SEEN\n#error twice.h read again\n#endif\n#define SEEN\n"}}},
    {"a header macro that is not script text, used",
     "#include \"odd.h\"\n#define THROUGH SEP\n1 MENU\nBEGIN\n  MENUITEM \"x\", SEP\n  MENUITEM \"y\", THROUGH\nEND\n",
     {"t.rc:5: macro 'SEP' cannot be used here: unexpected character ''' in its definition at odd.h:2",
      "t.rc:6: macro 'SEP' cannot be used here: unexpected character ''' in its definition at odd.h:2 "
      "(used through 'THROUGH')"},
     {kOddHeader}},
    {"a header macro that is not script text, used in #if", "#include \"odd.h\"\n#if STATEMENT\n#endif\n",
     {"t.rc:2: macro 'STATEMENT' cannot be used here: unexpected character ';' in its definition at odd.h:4"},
     {kOddHeader}},
    {"include without a name", "#include nothere.h\n", {"t.rc:1: #include needs \"file\" or <file>"}},
    {"#endif without #if", "#endif\n", {"t.rc:1: #endif without #if"}},
    {"#if without #endif", "\n#ifdef X\n1 HTML \"x\"\n", {"t.rc:2: #if without #endif"}},
    {"#else twice", "#if 1\n#else\n#else\n#endif\n", {"t.rc:3: #else after #else"}},
    {"unknown directive", "#inclde \"x.h\"\n", {"t.rc:1: unknown directive '#inclde'"}},
    {"#error", "#error this script needs a newer compiler\n", {"t.rc:1: #error this script needs a newer compiler"}},
    {"bad #if expression", "#if 1 +\n#endif\n", {"t.rc:1: expected a number, found the end of the file"}},
    {"function-like macro used", "#define ID(x) (x + 1)\n1 MENU\nBEGIN\n  MENUITEM \"x\", ID(1)\nEND\n",
     {"t.rc:4: function-like macro 'ID' cannot be used here"}},
    {"function-like macro used through another", "#include \"ids.h\"\n1 MENU\nBEGIN\n  MENUITEM \"x\", ID_NEXT | 1\nEND\n",
     {"t.rc:4: function-like macro 'NEXT' cannot be used here (used through 'ID_NEXT')"},
     {{"ids.h", "#define NEXT(id) ((id) + 1)\n#define ID_NEXT NEXT(5)\n"}}},
    {"errors in several statements are all reported",
     "1 MENU\nBEGIN\n  MENUITEM \"a\" 1\nEND\n"
     "2 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n"
     "STRINGTABLE\nBEGIN\n  1 \"fine\"\nEND\n"
     "3 MENUX\n",
     {"t.rc:3: expected ',' after the item text, found '1'",
      "t.rc:7: the key must be one character, or '^' and a letter",
      "t.rc:13: expected a file name in quotes, found the end of the file"}},
    {"an error in a dialog header skips the dialog only",
     "#include <windows.h>\n1 DIALOGEX 0, 0, 10\nSTYLE WS_POPUP |\n  WS_CAPTION\nCAPTION \"x\"\nBEGIN\n"
     "  LTEXT \"a\", 1, 2, 3, 4, 5\nEND\n2 MENU\nBEGIN\n  MENUITEM \"x\", Y\nEND\n",
     {"t.rc:3: expected ',', found 'STYLE'", "t.rc:11: 'Y' is not defined"}},
    {"macro values report at the line that uses them", "#define BIG 70000\n\n1 MENU\nBEGIN\n  MENUITEM \"x\", BIG\nEND\n",
     {"t.rc:5: the command id 70000 does not fit in 16 bits"}},
};

class CompilerErrors : public ::testing::Test {
protected:
    // VANTREL_TEST_TMP must be set in the environment, because a std::string cannot be made from
    // the null pointer that getenv returns otherwise. The folder has no slash at its end; the code
    // below adds one.
    std::string dir_ = std::string(std::getenv("VANTREL_TEST_TMP")) + "/errors";
    // Missing parent folders are made too, and a folder left from an earlier run is no error.
    void SetUp() override { std::filesystem::create_directories(dir_); }
};

TEST_F(CompilerErrors, EachErrorLineGivesItsMessage)
{
    for (const Case& c : kCases) {
        // All cases run inside one test, so without this a failure would not tell which script it
        // came from. It holds until the end of this pass of the loop.
        SCOPED_TRACE(c.name);
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before the compiler looks for it. Binary mode keeps newlines and zero
        // bytes as given, and a file of the same name from an earlier case is overwritten.
        for (const File& f : c.files)
            std::ofstream(dir_ + "/" + f.name, std::ios::binary) << f.bytes;
        const std::vector<std::string> includeDirs =
            c.noIncludePath ? std::vector<std::string>{} : std::vector<std::string>{VANTREL_WIN32_INCLUDE_DIR};
        // The test writes no t.rc; the path tells the compiler what to call the script and in
        // which folder to look. That folder is not in includeDirs, so files such as h.h or bad.ico
        // are found through this path alone.
        const rc::CompileResult r = rc::CompileText(c.script, dir_ + "/t.rc", includeDirs);
        std::vector<std::string> got;
        for (const rc::Diagnostic& d : r.diagnostics) {
            // Messages name files by their full paths; compare from the folder on.
            std::string text = d.Text();
            // A message can name the folder more than once: a duplicate string gives both its own
            // place and that of the first definition. The search therefore repeats until nothing
            // is found, and the 1 added to the length takes the slash away too, leaving 't.rc:7:
            // string 1 is already defined at t.rc:3'.
            for (size_t at; (at = text.find(dir_ + "/")) != std::string::npos;)
                text.erase(at, dir_.size() + 1);
            got.push_back(text);
        }
        // These checks do not stop the test, so one wrong message still lets the remaining cases
        // run.
        EXPECT_EQ(got, c.messages);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.resources.empty()) << "a failed compile hands out no resources";
    }
}

} // namespace

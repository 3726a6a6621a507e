// The kind of real lines clang, clang++ and lld write, and lines that only
// look like messages.
#include "shell/OutputLineKind.h"

#include <gtest/gtest.h>

#include <cstring>

using vantrel::ClassifyOutputLine;
using vantrel::OutputLineKind;

namespace {

// One row of the table: the line as the tool wrote it, and the kind expected for it.
struct Case {
    const char* name;
    const char* line;
    OutputLineKind kind;
};

// Some rows end in \n or \r\n and some in nothing, as the kind must not depend on the line end.
// The quoting rows fix which marker counts: in "a.c:1:9: warning: format 'x: error: y' is odd" the
// warning stands first and wins over the quoted error. The indented puts line holds a whole
// message inside a string and still is Plain.
const Case kCases[] = {
    {"error", "m.cpp:3:34: error: expected ';' after return statement\n", OutputLineKind::Error},
    {"error in a header", "./h.h:2:30: error: cannot initialize return object of type 'int'", OutputLineKind::Error},
    {"fatal error", "f.cpp:1:10: fatal error: 'nothere.h' file not found\r\n", OutputLineKind::Error},
    {"path with spaces", "/home/a b/My App/main.c:7:1: error: unknown type name 'x'", OutputLineKind::Error},
    {"warning", "w.cpp:1:29: warning: using the result of an assignment as a condition [-Wparentheses]\n",
     OutputLineKind::Warning},
    {"note", "w.cpp:1:29: note: place parentheses around the assignment to silence this warning\n",
     OutputLineKind::Note},
    {"include stack", "In file included from m.cpp:1:\n", OutputLineKind::Note},
    {"include stack, older wording", "                 from main.cpp:2:\n", OutputLineKind::Note},
    {"linker error", "ld.lld: error: undefined symbol: g()\n", OutputLineKind::Error},
    {"linker reference", ">>> referenced by l.cpp\n", OutputLineKind::Note},
    {"driver error", "clang: error: linker command failed with exit code 1 (use -v to see invocation)\n",
     OutputLineKind::Error},
    {"driver error, C++", "clang++: error: no such file or directory: 'nofile.cpp'", OutputLineKind::Error},
    {"bare error", "error: unable to open output file 'a.o'\n", OutputLineKind::Error},
    {"warning quoting an error", "a.c:1:9: warning: format 'x: error: y' is odd\n", OutputLineKind::Warning},
    {"source line", "int f() { int unused; return \"x\"; }\n", OutputLineKind::Plain},
    {"indented source quoting an error", "    puts(\"a.c:1: error: no\");\n", OutputLineKind::Plain},
    {"caret line", "                                 ^\n", OutputLineKind::Plain},
    {"summary", "2 errors generated.\n", OutputLineKind::Plain},
    {"build line", "Compiling main.cpp...\n", OutputLineKind::Plain},
    {"error without its colon", "errors: none", OutputLineKind::Plain},
    {"empty line", "\n", OutputLineKind::Plain},
    {"blank line", "   \n", OutputLineKind::Plain},
};

}  // namespace

TEST(OutputLineKind, RealLinesGetTheirKind)
{
    // The length excludes the terminating zero but includes the line end, where the row has one.
    for (const Case& c : kCases)
        EXPECT_EQ(ClassifyOutputLine(c.line, std::strlen(c.line)), c.kind) << c.name;
}

// A null pointer is Plain even with a length of 5, and a length of 0 is Plain even where the text
// would be an error. With 5 bytes of "a.c:1:1: error: y" only "a.c:1" may be looked at, so the
// word error behind it must have no effect; a search that ran on to the terminator would fail
// here.
TEST(OutputLineKind, NothingAndNoBytesArePlain)
{
    EXPECT_EQ(ClassifyOutputLine(nullptr, 5), OutputLineKind::Plain);
    EXPECT_EQ(ClassifyOutputLine("x: error: y", 0), OutputLineKind::Plain);
    // Only the given bytes count.
    EXPECT_EQ(ClassifyOutputLine("a.c:1:1: error: y", 5), OutputLineKind::Plain);
}

// The places real clang, lld and GNU ld lines name, read one line at a
// time as the build log shows them, and lines that only look like messages.
#include "tools/DiagnosticParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tools::DiagnosticParser;
using tools::DiagnosticSeverity;
using tools::ParsedDiagnostic;

namespace {

constexpr DiagnosticSeverity E = DiagnosticSeverity::Error;
constexpr DiagnosticSeverity W = DiagnosticSeverity::Warning;
constexpr DiagnosticSeverity N = DiagnosticSeverity::Note;

struct Expected {
    DiagnosticSeverity severity;
    const char* path;
    int line;
    int column;
    const char* message;
    bool linker = false;
};

// Each case is a piece of a log, fed line by line to one parser.
struct Case {
    const char* name;
    std::vector<const char*> lines;
    std::vector<Expected> found;
};

const std::vector<Case> kCases = {
    {"clang error, include chain and fix-it",
     {"In file included from /tmp/dg/a.cpp:1:\n",
      "/tmp/dg/my dir/h.h:1:46: error: expected ';' after return statement\n",
      "static inline int twice(int v) { return v * 2 }\n",
      "                                             ^\n",
      "                                             ;\n"},
     {{E, "/tmp/dg/my dir/h.h", 1, 46, "expected ';' after return statement"}}},
    {"error with its notes",
     {"a.cpp:7:14: error: call to 'f' is ambiguous\r\n", "    long x = f(1u);\r\n", "             ^\r\n",
      "a.cpp:2:5: note: candidate function\r\n", "a.cpp:3:5: note: candidate function\r\n"},
     {{E, "a.cpp", 7, 14, "call to 'f' is ambiguous"},
      {N, "a.cpp", 2, 5, "candidate function"},
      {N, "a.cpp", 3, 5, "candidate function"}}},
    {"warning with its flag",
     {"/src/w.cpp:6:9: warning: unused variable 'unused' [-Wunused-variable]"},
     {{W, "/src/w.cpp", 6, 9, "unused variable 'unused' [-Wunused-variable]"}}},
    {"fatal error", {"/src/f.cpp:1:10: fatal error: 'nothere.h' file not found"},
     {{E, "/src/f.cpp", 1, 10, "'nothere.h' file not found"}}},
    {"no column", {"/src/n.c:12: warning: old style"}, {{W, "/src/n.c", 12, 0, "old style"}}},
    {"non-ASCII path", {"/home/j\xC3\xBCrgen/\xE6\x97\xA5.cpp:3:1: error: unknown type name 'x'"},
     {{E, "/home/j\xC3\xBCrgen/\xE6\x97\xA5.cpp", 3, 1, "unknown type name 'x'"}}},
    {"colons in the path", {"/a:12:b/x.cpp:4:2: error: oops"}, {{E, "/a:12:b/x.cpp", 4, 2, "oops"}}},
    {"Windows path", {"C:\\work\\my app\\main.cpp:12:5: error: expected expression"},
     {{E, "C:\\work\\my app\\main.cpp", 12, 5, "expected expression"}}},
    {"a warning quoting an error", {"a.c:1:9: warning: format 'x: error: y' is odd"},
     {{W, "a.c", 1, 9, "format 'x: error: y' is odd"}}},
    {"lld undefined symbol with a debug place",
     {"ld.lld: error: undefined symbol: g()\n", ">>> referenced by b.cpp:3 (/tmp/dg/b.cpp:3)\n",
      ">>>               /tmp/dg/b.o:(main)\n",
      "clang: error: linker command failed with exit code 1 (use -v to see invocation)\n"},
     {{E, "/tmp/dg/b.cpp", 3, 0, "undefined symbol: g()", true}}},
    {"lld duplicate symbol, relative places",
     {"ld.lld: error: duplicate symbol: dup()", ">>> defined at b.cpp:2 (dg/b.cpp:2)",
      ">>>            /tmp/dg/b.o:(dup())", ">>> defined at c.cpp:1 (dg/c.cpp:1)",
      ">>>            /tmp/dg/c.o:(.text+0x0)"},
     {{E, "dg/b.cpp", 2, 0, "duplicate symbol: dup()", true}, {E, "dg/c.cpp", 1, 0, "duplicate symbol: dup()", true}}},
    {"lld without debug places", {"ld.lld: error: undefined symbol: g()", ">>> referenced by b.cpp",
      ">>>               /tmp/dg/b2.o:(main)", ">>> referenced 2 more times"},
     {}},
    {"lld place without brackets", {"lld-link: warning: duplicate", ">>> referenced by C:\\src\\m.cpp:9"},
     {{W, "C:\\src\\m.cpp", 9, 0, "duplicate", true}}},
    {"places after another line belong to nothing",
     {"ld.lld: error: undefined symbol: g()", "Build failed...", ">>> referenced by b.cpp:3 (/tmp/dg/b.cpp:3)"},
     {}},
    {"GNU ld",
     {"/usr/bin/ld.bfd: /tmp/dg/c.o: in function `dup()':",
      "/tmp/dg/c.cpp:1: multiple definition of `dup()'; /tmp/dg/b.o:/tmp/dg/b.cpp:2: first defined here",
      "/usr/bin/ld.bfd: /tmp/dg/b.o: in function `main':", "/tmp/dg/b.cpp:3: undefined reference to `g()'",
      "main.cpp:(.text+0x11): undefined reference to `h()'"},
     {{E, "/tmp/dg/c.cpp", 1, 0, "multiple definition of `dup()'; /tmp/dg/b.o:/tmp/dg/b.cpp:2: first defined here", true},
      {E, "/tmp/dg/b.cpp", 3, 0, "undefined reference to `g()'", true}}},
    {"lines that only look like messages",
     {"3 errors generated.", "clang++: error: no such file or directory: 'x.cpp'", "error: unable to open 'a.o'",
      "    puts(\"a.c:1:2: error: no\");", ":3:4: error: no path", "x.cpp:0:1: error: no line",
      "> /src/main.cpp", "Build: /src/x64/Debug/main", "", "errors: none"},
     {}},
};

}  // namespace

TEST(DiagnosticParser, RealLinesGiveTheirPlaces)
{
    for (const Case& c : kCases) {
        DiagnosticParser parser;
        std::vector<ParsedDiagnostic> found;
        for (const char* line : c.lines) {
            ParsedDiagnostic diagnostic;
            if (parser.Take(line, diagnostic))
                found.push_back(diagnostic);
        }
        ASSERT_EQ(found.size(), c.found.size()) << c.name;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].severity, c.found[i].severity) << c.name << ", #" << i;
            EXPECT_EQ(found[i].path, c.found[i].path) << c.name << ", #" << i;
            EXPECT_EQ(found[i].line, c.found[i].line) << c.name << ", #" << i;
            EXPECT_EQ(found[i].column, c.found[i].column) << c.name << ", #" << i;
            EXPECT_EQ(found[i].message, c.found[i].message) << c.name << ", #" << i;
            EXPECT_EQ(found[i].linker, c.found[i].linker) << c.name << ", #" << i;
        }
    }
}

TEST(DiagnosticParser, ResetForgetsTheLinkerMessage)
{
    DiagnosticParser parser;
    ParsedDiagnostic diagnostic;
    EXPECT_FALSE(parser.Take("ld.lld: error: undefined symbol: g()", diagnostic));
    parser.Reset();
    EXPECT_FALSE(parser.Take(">>> referenced by b.cpp:3 (/tmp/b.cpp:3)", diagnostic));
}

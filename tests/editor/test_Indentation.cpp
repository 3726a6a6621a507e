// How a file's indentation is told from its text.
#include "editor/Indentation.h"

#include <gtest/gtest.h>

namespace {

// Gives DetectIndentation short texts and compares both parts of its answer: whether tabs indent,
// and how many spaces make a level. In the rows a width of 0 goes with tabs, also when no line is
// indented, and a positive width goes with spaces.
TEST(Indentation, IsToldFromTheLines)
{
    struct Row {
        const char* name;
        const char* text;
        bool useTabs;
        int width;
    };
    // The continuation row rises by 2 once and by 4 twice (0 to 4, then 4 to 8), so 4 is expected
    // although 2 comes first and is smaller. In "a\n b\n" there are spaces but no usable step, and
    // the expected width is 4.
    static const Row rows[] = {
        {"an empty text", "", true, 0},
        {"no indented line", "int a;\nint b;\n", true, 0},
        {"tabs", "int f() {\n\tif (x) {\n\t\ty();\n\t}\n}\n", true, 0},
        {"two spaces", "int f() {\n  if (x) {\n    y();\n  }\n}\n", false, 2},
        {"four spaces", "int f() {\n    if (x) {\n        y();\n    }\n}\n", false, 4},
        {"four spaces, CR LF", "int f() {\r\n    if (x) {\r\n        y();\r\n    }\r\n}\r\n", false, 4},
        {"three spaces", "a {\n   b {\n      c;\n   }\n}\n", false, 3},
        {"eight spaces", "a {\n        b;\n}\n", false, 8},
        {"the usual step wins over a continuation", "f(a,\n  b);\nint g() {\n    x;\n    if (y) {\n        z;\n"
                                                   "    }\n}\n",
         false, 4},
        {"one space to the next line is no level", "a\n b\n", false, 4},
        {"spaces on a few lines of a tab file", "a {\n\tb;\n\tc;\n\td;\n    e;\n}\n", true, 0},
        {"tabs on a few lines of a space file", "a {\n  b;\n  c;\n\td;\n}\n", false, 2},
        {"blank lines say nothing", "a {\n  b;\n\n    \n\t\n  c;\n}\n", false, 2},
        {"block comment lines say nothing", "/*\n * a\n * b\n * c\n */\nf() {\n\tx;\n}\n", true, 0},
        {"a blank line does not reset the step", "a {\n\n  b;\n}\n", false, 2},
        {"no line end at the end", "a {\n  b;", false, 2},
    };
    for (const Row& row : rows) {
        const editor::Indentation found = editor::DetectIndentation(row.text);
        EXPECT_EQ(found.useTabs, row.useTabs) << row.name;
        EXPECT_EQ(found.width, row.width) << row.name;
    }
}

}  // namespace

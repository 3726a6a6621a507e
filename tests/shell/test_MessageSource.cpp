// The jump to source: which compiler lines name a file, line and column.
// The rows are real lines of this platform's clang and linker, with the
// file names of a temporary project put in.
#include "shell/MessageSource.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using vantrel::FindMessageSource;
using vantrel::MessageSource;

namespace {

struct Row {
    const char* name;
    // "@" stands for the temporary folder.
    const char* line;
    bool found;
    const char* path;
    int line_;
    int column;
};

const Row kRows[] = {
    {"error with line and column", "@/main.cpp:12:5: error: use of undeclared identifier 'x'", true,
     "@/main.cpp", 12, 5},
    {"warning", "@/main.cpp:3:14: warning: unused variable 'n' [-Wunused-variable]", true, "@/main.cpp", 3, 14},
    {"note in a header", "@/util.h:7:1: note: 'f' declared here", true, "@/util.h", 7, 1},
    {"column 0", "@/main.cpp:12:0: note: expanded from here", true, "@/main.cpp", 12, 0},
    {"no column, four parts", "@/main.cpp:12: error: x", false, "", 0, 0},
    {"path containing a blank", "@/my dir/main.cpp:4:2: error: expected ';' after expression", true,
     "@/my dir/main.cpp", 4, 2},
    {"relative path", "main.cpp:12:5: error: use of undeclared identifier 'x'", false, "", 0, 0},
    {"missing file", "@/gone.cpp:12:5: error: use of undeclared identifier 'x'", false, "", 0, 0},
    {"fewer parts: the file being compiled", "@/main.cpp", false, "", 0, 0},
    {"fewer parts: a summary", "1 error generated.", false, "", 0, 0},
    {"include trail", "In file included from @/main.cpp:1:", false, "", 0, 0},
    {"the linker by its path", "/usr/bin/ld: /tmp/main-1f2e.o: in function `main': main.cpp:(.text+0x9): "
     "undefined reference to `f()'", false, "", 0, 0},
    {"lld", "ld.lld: error: undefined symbol: f()", false, "", 0, 0},
    {"driver", "clang++: error: linker command failed with exit code 1 (use -v to see invocation)", false, "", 0,
     0},
    {"empty", "", false, "", 0, 0},
    // Find in files' results: the line's text follows, colons or not.
    {"find result", "@/main.cpp:3:7: int x = 1;", true, "@/main.cpp", 3, 7},
    {"find result with colons in the text", "@/main.cpp:9:5:     std::cout << x;", true, "@/main.cpp", 9, 5},
    {"find result of an empty match text", "@/main.cpp:2:1: ", true, "@/main.cpp", 2, 1},
    {"find result in a path with blanks", "@/my dir/main.cpp:4:2: x", true, "@/my dir/main.cpp", 4, 2},
    {"a path holding a colon", "@/odd:12:name.cpp:5:3: found", true, "@/odd:12:name.cpp", 5, 3},
    {"line 0 is no line", "@/main.cpp:0:1: x", false, "", 0, 0},
};

std::string Expand(const std::string& text, const std::string& folder)
{
    std::string out;
    for (char c : text) {
        if (c == '@')
            out += folder;
        else
            out += c;
    }
    return out;
}

}  // namespace

TEST(MessageSource, RealCompilerLines)
{
    testing_files::TempFolder temp;
    const std::string folder = temp.Path().string();
    std::filesystem::create_directories(temp.Path("my dir"));
    for (const char* name : {"main.cpp", "util.h", "my dir/main.cpp", "odd:12:name.cpp"})
        std::ofstream(temp.Path(name)) << "int main() {}\n";

    for (const Row& row : kRows) {
        const std::string line = Expand(row.line, folder);
        MessageSource source;
        const bool found = FindMessageSource(testing_files::TempFolder::Widen(line).c_str(), source);
        EXPECT_EQ(found, row.found) << row.name;
        if (!found || !row.found)
            continue;
        EXPECT_EQ(std::wstring((const wchar_t*)source.path), testing_files::TempFolder::Widen(Expand(row.path, folder)))
            << row.name;
        EXPECT_EQ(source.line, row.line_) << row.name;
        EXPECT_EQ(source.column, row.column) << row.name;
    }
}

// The Windows tools' form spends a part on the drive letter. Such a path
// names a file in the current folder here (backslashes and the colon are
// ordinary characters in a file name), which lets the form be tried.
TEST(MessageSource, TheDriveLetterFormStillWorks)
{
    testing_files::TempFolder temp;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    std::ofstream("C:\\work\\main.cpp") << "int main() {}\n";

    MessageSource source;
    EXPECT_TRUE(FindMessageSource(L"C:\\work\\main.cpp:12:5: error: use of undeclared identifier 'x'", source));
    EXPECT_STREQ((const wchar_t*)source.path, L"C:\\work\\main.cpp");
    EXPECT_EQ(source.line, 12);
    EXPECT_EQ(source.column, 5);

    // Five parts are one too few for it.
    MessageSource none;
    EXPECT_FALSE(FindMessageSource(L"C:\\work\\main.cpp:12: error: x", none));
    std::filesystem::current_path(previous);
}

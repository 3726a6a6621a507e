// _wsplitpath_s: the four parts, and over-long parts refused without harm.
#include "kernel_test_support.h"

using namespace kernel_test;

namespace {

// Splits paths with _wsplitpath_s and compares the result code and all four parts with a table.
// Each row holds a path and what it should give; a row that expects ERANGE expects every part
// empty, including those that would have fitted. A second test covers outputs the caller leaves
// out, and a missing path.
struct Split {
    std::wstring path;
    errno_t result;
    std::wstring drive, dir, name, ext;
};

// The last dot after the last slash starts the extension, so .bashrc is all extension and the dot
// in /a.b/c belongs to the folder. The long rows sit at the limit: 255 units and a terminator fill
// a buffer of 256, one more is refused. A drive is one letter and a colon, so AB: stays in the
// folder part.
const Split splits[] = {
    {L"/home/u/hello.cpp", 0, L"", L"/home/u/", L"hello", L".cpp"},
    {L"C:/work/hello.cpp", 0, L"C:", L"/work/", L"hello", L".cpp"},
    {L"hello", 0, L"", L"", L"hello", L""},
    {L"/a.b/c", 0, L"", L"/a.b/", L"c", L""},
    {L"archive.tar.gz", 0, L"", L"", L"archive.tar", L".gz"},
    {L"/folder/", 0, L"", L"/folder/", L"", L""},
    {L".bashrc", 0, L"", L"", L"", L".bashrc"},
    {L"", 0, L"", L"", L"", L""},
    {L"/x/" + std::wstring(255, L'n') + L".c", 0, L"", L"/x/", std::wstring(255, L'n'), L".c"},
    {L"/x/" + std::wstring(256, L'n') + L".c", ERANGE, L"", L"", L"", L""},
    {L"/" + std::wstring(300, L'd') + L"/a.c", ERANGE, L"", L"", L"", L""},
    {L"/x/a." + std::wstring(255, L'e'), ERANGE, L"", L"", L"", L""},
    {L"AB:/x", 0, L"", L"AB:/", L"x", L""},
};

TEST(SplitPath, PartsAndOverLongParts)
{
    for (size_t i = 0; i < std::size(splits); ++i) {
        const Split& row = splits[i];
        // Marked beforehand, so parts expected to be empty must have been cleared by the call.
        wchar_t drive[3] = L"?", dir[256] = L"?", name[256] = L"?", ext[256] = L"?";
        EXPECT_EQ(_wsplitpath_s(row.path.c_str(), drive, 3, dir, 256, name, 256, ext, 256), row.result) << i;
        EXPECT_EQ(std::wstring(drive), row.drive) << i;
        EXPECT_EQ(std::wstring(dir), row.dir) << i;
        EXPECT_EQ(std::wstring(name), row.name) << i;
        EXPECT_EQ(std::wstring(ext), row.ext) << i;
    }
}

TEST(SplitPath, AbsentOutputsAreSkipped)
{
    wchar_t dir[16];
    EXPECT_EQ(_wsplitpath_s(L"/a/b.c", nullptr, 0, dir, 16, nullptr, 0, nullptr, 0), 0);
    EXPECT_STREQ(dir, L"/a/");
    wchar_t name[16] = L"?";
    // A null output with a size other than 0 contradicts itself and is refused, and the name
    // buffer is emptied.
    EXPECT_EQ(_wsplitpath_s(L"/a/b.c", nullptr, 3, dir, 16, name, 16, nullptr, 0), EINVAL);
    EXPECT_STREQ(name, L"");
    EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, 16, nullptr, 0, nullptr, 0), EINVAL);
}

} // namespace

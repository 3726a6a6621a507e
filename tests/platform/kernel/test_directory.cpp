// Folders and names: create, remove, delete, move; the current folder, full
// path names and the temporary folder.
#include "kernel_test_support.h"

#include <climits>
#include <unistd.h>

using namespace kernel_test;

namespace {

// Runs the folder, move and path calls on real folders and checks the outcome on disk with the
// POSIX and stream helpers, so a call's own return value is not the only evidence. Steps within a
// test build on what the earlier ones left, so their order matters. Tests that change the current
// folder use the CurrentFolder fixture, because that folder belongs to the whole process and would
// carry over into later tests.
TEST(Directory, CreateAndRemove)
{
    const std::string folder = NewFolder() + "/made";
    EXPECT_TRUE(CreateDirectoryW(W(folder).c_str(), nullptr));
    EXPECT_EQ(GetFileAttributesW(W(folder).c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(CreateDirectoryW(W(folder).c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(RemoveDirectoryW(W(folder).c_str()));
    EXPECT_FALSE(Exists(folder));
}

TEST(Directory, DeleteAndMove)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/a", "first");
    WriteText(folder + "/b", "second");
    EXPECT_TRUE(MoveFileExW(W(folder + "/a").c_str(), W(folder + "/c").c_str(), 0));
    EXPECT_EQ(ReadText(folder + "/c"), "first");
    // Without MOVEFILE_REPLACE_EXISTING the target wins: b must keep "second". The same move with
    // the flag then replaces it with "first".
    EXPECT_FALSE(MoveFileExW(W(folder + "/c").c_str(), W(folder + "/b").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadText(folder + "/b"), "second");
    EXPECT_TRUE(MoveFileExW(W(folder + "/c").c_str(), W(folder + "/b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadText(folder + "/b"), "first");
    EXPECT_FALSE(MoveFileExW(W(folder + "/none").c_str(), W(folder + "/d").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(DeleteFileW(W(folder + "/b").c_str()));
    EXPECT_FALSE(Exists(folder + "/b"));
}

// Restores the process's current folder after a test changes it.
class CurrentFolder : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, so the folder is not changed without a saved
    // one to return to.
    void SetUp() override { ASSERT_NE(getcwd(saved_, sizeof saved_), nullptr); }
    void TearDown() override { ASSERT_EQ(chdir(saved_), 0); }

private:
    char saved_[PATH_MAX];
};

TEST_F(CurrentFolder, GetAndSet)
{
    const std::string folder = NewFolder();
    ASSERT_TRUE(SetCurrentDirectoryW(W(folder).c_str()));
    WCHAR buffer[PATH_MAX];
    const DWORD length = GetCurrentDirectoryW(PATH_MAX, buffer);
    EXPECT_EQ(std::wstring(buffer), W(folder));
    EXPECT_EQ(length, W(folder).size());
    // Too small a buffer: the size needed, terminator included.
    EXPECT_EQ(GetCurrentDirectoryW(3, buffer), length + 1);
    EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), length + 1);

    EXPECT_FALSE(SetCurrentDirectoryW(W(folder + "/none").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    WriteText(folder + "/file", "x");
    // An existing path that is not a folder gets its own error, unlike the missing name above.
    EXPECT_FALSE(SetCurrentDirectoryW(W(folder + "/file").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}

TEST_F(CurrentFolder, FullPathNames)
{
    const std::string folder = NewFolder();
    ASSERT_TRUE(SetCurrentDirectoryW(W(folder).c_str()));
    const std::wstring here = W(folder);
    struct Row {
        std::wstring name;
        std::wstring full;
        std::wstring filePart;
    };
    // Names are resolved as text: "sub" is never created, yet "./sub/../b.cpp" works. A trailing
    // slash is kept and leaves no file part, and ".." cannot climb above the root.
    const Row rows[] = {
        {L"a.cpp", here + L"/a.cpp", L"a.cpp"},
        {L"./sub/../b.cpp", here + L"/b.cpp", L"b.cpp"},
        {L"/x//y/./z", L"/x/y/z", L"z"},
        {L"/x/y/..", L"/x", L"x"},
        {L"/x/y/", L"/x/y/", L""},
        {L"/../..", L"/", L""},
    };
    for (const Row& row : rows) {
        WCHAR buffer[PATH_MAX];
        LPWSTR part = nullptr;
        const DWORD length = GetFullPathNameW(row.name.c_str(), PATH_MAX, buffer, &part);
        EXPECT_EQ(std::wstring(buffer), row.full) << U8(row.name);
        EXPECT_EQ(length, row.full.size()) << U8(row.name);
        // A null part pointer stands for no file part and is compared as an empty string.
        EXPECT_EQ(part != nullptr ? std::wstring(part) : std::wstring(), row.filePart) << U8(row.name);
    }
    WCHAR small[2];
    // Four units plus the terminator do not fit in 2, so the needed size 5 is returned.
    EXPECT_EQ(GetFullPathNameW(L"/abc", 2, small, nullptr), 5u);
}

TEST(Directory, TempPathEndsWithASeparator)
{
    WCHAR buffer[PATH_MAX];
    const DWORD length = GetTempPathW(PATH_MAX, buffer);
    ASSERT_GT(length, 1u);
    EXPECT_EQ(buffer[0], L'/');
    EXPECT_EQ(buffer[length - 1], L'/');
    EXPECT_EQ(GetTempPathW(0, nullptr), length + 1);
}

} // namespace

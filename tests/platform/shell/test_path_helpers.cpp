// The shell's path helpers with '/' as the separator.
#include <win32.h>

#include "platform/kernel/kernel_private.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

std::string Narrow(const std::wstring& text)
{
    return platform::kernel::ToUtf8(text.c_str(), text.size());
}

TEST(PathFind, ExtensionAndFileName)
{
    struct Row {
        std::wstring path;
        std::wstring extension;
        std::wstring fileName;
    };
    // Only a dot in the last name counts, and the last dot wins: the one in "/work.d/Makefile" is
    // ignored, and "archive.tar.gz" gives ".gz". A name that begins with its only dot is all
    // extension. For a path ending in a separator, the file name is the last folder together with
    // that separator.
    const Row rows[] = {
        {L"/work/hello.cpp", L".cpp", L"hello.cpp"},
        {L"/work/archive.tar.gz", L".gz", L"archive.tar.gz"},
        {L"/work.d/Makefile", L"", L"Makefile"},
        {L"/work/.clang-format", L".clang-format", L".clang-format"},
        {L"/work/name.my ext", L"", L"name.my ext"}, // a blank after the dot: no extension
        {L"/work/dot.", L".", L"dot."},
        {L"/work/folder/", L"", L"folder/"},
        {L"plain", L"", L"plain"},
        {L"/", L"", L"/"},
        {L"", L"", L""},
    };
    for (const Row& row : rows) {
        // The result points into the path passed in, so it is valid only as long as that string.
        // With no extension it equals the start plus the length, not null.
        const wchar_t* extension = PathFindExtensionW(row.path.c_str());
        EXPECT_EQ(std::wstring(extension), row.extension) << Narrow(row.path);
        if (row.extension.empty()) { // points at the terminator
            EXPECT_EQ(extension, row.path.c_str() + row.path.size()) << Narrow(row.path);
        }
        EXPECT_EQ(std::wstring(PathFindFileNameW(row.path.c_str())), row.fileName) << Narrow(row.path);
    }
    EXPECT_EQ(PathFindExtensionW(nullptr), nullptr);
}

TEST(PathRemoveFileSpec, RemovesTheLastName)
{
    struct Row {
        std::wstring path;
        BOOL removed;
        std::wstring result;
    };
    // A trailing separator counts as an empty last name, so "/work/src/" loses just the separator.
    // The root is kept: "/main.cpp" becomes "/", and "/" itself has nothing to remove, hence
    // FALSE.
    const Row rows[] = {
        {L"/work/src/main.cpp", TRUE, L"/work/src"},
        {L"/work/src/", TRUE, L"/work/src"},
        {L"/main.cpp", TRUE, L"/"},
        {L"/", FALSE, L"/"},
        {L"main.cpp", TRUE, L""},
        {L"", FALSE, L""},
    };
    for (const Row& row : rows) {
        // The call shortens the path in place, so each row is copied into a writable buffer.
        wchar_t buffer[MAX_PATH];
        wcscpy(buffer, row.path.c_str());
        EXPECT_EQ(PathRemoveFileSpecW(buffer), row.removed) << Narrow(row.path);
        EXPECT_EQ(std::wstring(buffer), row.result) << Narrow(row.path);
    }
}

TEST(PathAppend, JoinsWithOneSeparator)
{
    struct Row {
        std::wstring path;
        std::wstring more;
        std::wstring result;
    };
    // The added part is joined even when it starts with a separator, and dot parts are resolved
    // afterwards. Going up stops at the root: "/a" with "../../x" gives "/x".
    const Row rows[] = {
        {L"/home/u/.config", L"Orlimar", L"/home/u/.config/Orlimar"},
        {L"/home/u/.config/", L"Orlimar", L"/home/u/.config/Orlimar"},
        {L"/home/u", L"/Vantrel", L"/home/u/Vantrel"},
        {L"/a/b", L"../c", L"/a/c"},
        {L"/a/b", L"./c/./d", L"/a/b/c/d"},
        {L"/a", L"../../x", L"/x"},
        {L"", L"name", L"name"},
        {L"/a", L"", L"/a"},
    };
    for (const Row& row : rows) {
        wchar_t buffer[MAX_PATH];
        wcscpy(buffer, row.path.c_str());
        EXPECT_TRUE(PathAppendW(buffer, row.more.c_str())) << Narrow(row.path) << " + " << Narrow(row.more);
        EXPECT_EQ(std::wstring(buffer), row.result) << Narrow(row.path) << " + " << Narrow(row.more);
    }
    wchar_t full[MAX_PATH];
    // 250 characters, a separator and 10 more make 261, which with the terminator does not fit the
    // 260 of MAX_PATH.
    const std::wstring start(250, L'a');
    wcscpy(full, start.c_str());
    EXPECT_FALSE(PathAppendW(full, L"0123456789"));
    EXPECT_EQ(std::wstring(full), start); // unchanged
}

TEST(PathExists, FilesAndFolders)
{
    const std::string folder = std::string(std::getenv("VANTREL_TEST_TMP")) + "/paths";
    // The result is not checked, since the folder may be there from an earlier run.
    mkdir(folder.c_str(), 0777);
    // The temporary stream closes at the end of this statement, so the file is on disk for the
    // checks below.
    std::ofstream(folder + "/file.txt") << "x";
    const std::wstring wideFolder = platform::kernel::ToUtf16(folder);
    EXPECT_TRUE(PathFileExistsW(wideFolder.c_str()));
    EXPECT_TRUE(PathFileExistsW((wideFolder + L"/file.txt").c_str()));
    EXPECT_FALSE(PathFileExistsW((wideFolder + L"/none").c_str()));
    // For a folder the answer is the attribute value rather than TRUE, so callers should compare
    // it with FALSE.
    EXPECT_EQ(PathIsDirectoryW(wideFolder.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(PathIsDirectoryW((wideFolder + L"/file.txt").c_str()), FALSE);
    EXPECT_EQ(PathIsDirectoryW((wideFolder + L"/none").c_str()), FALSE);
}

} // namespace

// Directory search with wildcards; "." and ".." are reported as on Windows.
#include "kernel_test_support.h"

#include <set>
#include <unistd.h>
#include <vector>

using namespace kernel_test;

namespace {

// The names a search reports, in order, or the error that ended it at once.
std::vector<std::wstring> Search(const std::string& pattern, DWORD* firstError = nullptr)
{
    // Stays empty when the first call fails. Only then is firstError written, so after a
    // successful search it keeps its earlier value.
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileExW(W(pattern).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        if (firstError != nullptr)
            *firstError = GetLastError();
        return names;
    }
    // The first call has already filled in an entry, so it is stored before the next one is asked
    // for.
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    // Tells a search that ran to its end from one that broke off, and has to be read before
    // FindClose can change the last error.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES) << pattern;
    EXPECT_TRUE(FindClose(search)) << pattern;
    return names;
}

TEST(Find, WildcardPatterns)
{
    const std::string folder = NewFolder();
    for (const char* name : {"main.cpp", "Util.cpp", "util.h", "README", "a.cpp.bak", "x1.c", "x22.c"})
        WriteText(folder + "/" + name, "x");
    CreateDirectoryW(W(folder + "/sub").c_str(), nullptr);
    struct Row {
        const char* pattern;
        std::vector<std::wstring> names;
    };
    // The lists are compared in order, and the order ignores case: README stands between main.cpp
    // and sub, where byte order would put it before main.cpp. Matching does respect case. "?"
    // takes exactly one character here, so "x?.c" leaves out x22.c.
    const Row rows[] = {
        {"*.*", {L".", L"..", L"a.cpp.bak", L"main.cpp", L"README", L"sub", L"Util.cpp", L"util.h", L"x1.c", L"x22.c"}},
        {"*", {L".", L"..", L"a.cpp.bak", L"main.cpp", L"README", L"sub", L"Util.cpp", L"util.h", L"x1.c", L"x22.c"}},
        {"*.cpp", {L"main.cpp", L"Util.cpp"}},
        {"util.*", {L"util.h"}}, // names match case-sensitively
        {"x?.c", {L"x1.c"}},
        {"x*.c", {L"x1.c", L"x22.c"}},
        {"README.*", {L"README"}}, // ".*" also matches no extension
        {"*.", {L".", L"..", L"README", L"sub"}}, // "." at the end: names without a dot
        {"main.cpp", {L"main.cpp"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Search(folder + "/" + row.pattern), row.names) << row.pattern;
}

TEST(Find, EntriesDescribeTheFiles)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/ten.bin", "0123456789");
    CreateDirectoryW(W(folder + "/sub").c_str(), nullptr);
    WIN32_FIND_DATAW data;
    // A pattern without wildcards finds just that entry, which makes the search a way to describe
    // a single file.
    HANDLE search = FindFirstFileW(W(folder + "/ten.bin").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 10u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    // One step of the high half is 2^32 units of 100 ns, about seven minutes, so any present-day
    // time has it set; zero would mean that the field was not filled.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(search);
    search = FindFirstFileW(W(folder + "/sub").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
}

// Links are reparse points, as on Windows, whether or not what they lead
// to exists; the other attributes are those of what they lead to.
TEST(Find, LinksAreReparsePoints)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/file.txt", "x");
    CreateDirectoryW(W(folder + "/sub").c_str(), nullptr);
    ASSERT_EQ(symlink("file.txt", (folder + "/to-file").c_str()), 0);
    ASSERT_EQ(symlink("sub", (folder + "/to-folder").c_str()), 0);
    // With no target to take attributes from, the link is reported like a plain file plus the
    // reparse point.
    ASSERT_EQ(symlink("missing", (folder + "/dangling").c_str()), 0);
    // A link to its own folder must be described as a folder without the search going round in it.
    ASSERT_EQ(symlink(".", (folder + "/loop").c_str()), 0);
    const struct {
        const char* name;
        DWORD attributes;
    } rows[] = {
        {"file.txt", FILE_ATTRIBUTE_ARCHIVE},
        {"sub", FILE_ATTRIBUTE_DIRECTORY},
        {"to-file", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT},
        {"to-folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
        {"dangling", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT},
        {"loop", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
    };
    for (const auto& row : rows) {
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW(W(folder + "/" + row.name).c_str(), &data);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << row.name;
        EXPECT_EQ(data.dwFileAttributes, row.attributes) << row.name;
        FindClose(search);
    }
}

TEST(Find, MissingThings)
{
    const std::string folder = NewFolder();
    DWORD error = 0;
    // The folder exists but nothing in it matches, so the file is what is missing; below, the
    // folder itself is missing and the error names the path.
    EXPECT_TRUE(Search(folder + "/*.xyz", &error).empty());
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(Search(folder + "/none/*.*", &error).empty());
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST(Find, CloseRefusesOtherHandles)
{
    EXPECT_FALSE(FindClose(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A live handle of another kind must be refused just like a null one, and it still has to be
    // closed with CloseHandle afterwards.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(FindClose(event));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(event);
}

} // namespace

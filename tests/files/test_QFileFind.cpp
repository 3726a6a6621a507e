/*
 * Runs wildcard searches, mostly over temporary folders filled on the spot, and compares the names
 * found as sets, because a file system promises no order. A search is built from a pattern and
 * stepped with FindNext until that returns false. lastError then tells a normal end,
 * ERROR_NO_MORE_FILES, from a failure.
 */
#include "files/QFileFind.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using quarn::core::QString;
using quarn::files::QFileFind;
using testing_files::TempFolder;
using testing_files::WriteBytes;

namespace {

// Steps the search to its end, so the caller can check lastError right after. A name reported
// twice would not show, since the set folds duplicates.
std::set<std::wstring> FindAll(QFileFind& find, std::set<std::wstring>* folders = nullptr)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    while (find.FindNext(data)) {
        names.insert(data.cFileName);
        if (folders != nullptr && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            folders->insert(data.cFileName);
    }
    return names;
}

} // namespace

TEST(QFileFind, StartsBeforeTheFirstStep)
{
    // The folder need not exist: construction only keeps the pattern. lastError already reads
    // ERROR_NO_MORE_FILES here, so by itself it can't tell an unstarted search from a finished
    // one.
    const QFileFind find(QString(L"/nowhere/*.*"));
    EXPECT_TRUE(find.pattern == L"/nowhere/*.*");
    EXPECT_EQ(find.handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(find.lastError, static_cast<DWORD>(ERROR_NO_MORE_FILES));
}

TEST(QFileFind, ListsEverythingButTheDotEntries)
{
    TempFolder folder;
    WriteBytes(folder.Path("a.cpp"), {});
    WriteBytes(folder.Path("b.h"), {});
    // A leading dot doesn't make a name a dot entry; only "." and ".." are left out.
    WriteBytes(folder.Path(".hidden"), {});
    std::filesystem::create_directories(folder.Path("10.0.19041.0"));
    std::filesystem::create_directories(folder.Path("10.0.17763.0"));

    QFileFind find(QString((folder.Wide() + L"/*.*").c_str()));
    std::set<std::wstring> folders;
    const std::set<std::wstring> names = FindAll(find, &folders);
    EXPECT_EQ(names, (std::set<std::wstring>{L"a.cpp", L"b.h", L".hidden", L"10.0.19041.0", L"10.0.17763.0"}));
    EXPECT_EQ(folders, (std::set<std::wstring>{L"10.0.19041.0", L"10.0.17763.0"}));
    EXPECT_EQ(find.lastError, static_cast<DWORD>(ERROR_NO_MORE_FILES));
    WIN32_FIND_DATAW data;
    EXPECT_FALSE(find.FindNext(data)) << "the search stays at its end";
}

TEST(QFileFind, AnEmptyFolderGivesNothing)
{
    TempFolder folder;
    // No entries is a normal end of the search, unlike the missing folder in the next test.
    QFileFind find(QString((folder.Wide() + L"/*.*").c_str()));
    EXPECT_TRUE(FindAll(find).empty());
    EXPECT_EQ(find.lastError, static_cast<DWORD>(ERROR_NO_MORE_FILES));
}

TEST(QFileFind, AMissingFolderFailsWithTheSystemError)
{
    TempFolder folder;
    QFileFind find(QString((folder.Wide() + L"/missing/*.*").c_str()));
    WIN32_FIND_DATAW data;
    EXPECT_FALSE(find.FindNext(data));
    EXPECT_EQ(find.handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(find.lastError, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(QFileFind, PatternsSelectByName)
{
    TempFolder folder;
    WriteBytes(folder.Path("main.cpp"), {});
    WriteBytes(folder.Path("test.cpp"), {});
    WriteBytes(folder.Path("notes.txt"), {});
    QFileFind find(QString((folder.Wide() + L"/*.cpp").c_str()));
    EXPECT_EQ(FindAll(find), (std::set<std::wstring>{L"main.cpp", L"test.cpp"}));
}

// A file's stamp changes with its size or its write time, and only then.
#include "files/FileStamp.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using quarn::files::FileStamp;
using quarn::files::ReadFileStamp;
using testing_files::TempFolder;

// Checks that a file stamp compares equal exactly when size and write time are the same, and that
// a file which cannot be read gives an unknown stamp. Write replaces a file's whole content, and
// its temporary stream is closed when the statement ends, so the stamp read next sees the finished
// file.
void Write(const fs::path& path, const char* text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(FileStamp, ChangesWithTheSizeOrTheWriteTime)
{
    TempFolder folder;
    const fs::path file = folder.Path("a.cpp");
    Write(file, "abc");
    // Kept so that each row can set its time relative to this one; rewriting the file would
    // otherwise move it.
    const fs::file_time_type written = fs::last_write_time(file);
    const FileStamp first = ReadFileStamp(folder.Wide("a.cpp").c_str());
    ASSERT_TRUE(first.known);
    EXPECT_EQ(first.size, 3u);

    struct Row {
        const char* name;
        const char* text;
        int secondsLater;
        bool same;
    };
    static const Row rows[] = {
        {"untouched", "abc", 0, true},
        {"other bytes, same size and time", "xyz", 0, true},
        {"longer", "abcd", 0, false},
        {"later", "abc", 2, false},
    };
    for (const Row& row : rows) {
        Write(file, row.text);
        // Has to follow Write, which sets the time to now. With 0 seconds the time is put back, so
        // abc turned into xyz still counts as the same: the content plays no part.
        fs::last_write_time(file, written + std::chrono::seconds(row.secondsLater));
        EXPECT_EQ(ReadFileStamp(folder.Wide("a.cpp").c_str()) == first, row.same) << row.name;
    }
}

TEST(FileStamp, IsUnknownForAFileThatIsNotThere)
{
    TempFolder folder;
    const FileStamp missing = ReadFileStamp(folder.Wide("missing.cpp").c_str());
    EXPECT_FALSE(missing.known);
    EXPECT_FALSE(ReadFileStamp(nullptr).known);
    EXPECT_FALSE(ReadFileStamp(L"").known);
    // An empty file that exists is still known, so known, and not the size, tells it from a
    // missing one.
    Write(folder.Path("there.cpp"), "");
    const FileStamp there = ReadFileStamp(folder.Wide("there.cpp").c_str());
    EXPECT_TRUE(there.known);
    EXPECT_FALSE(missing == there);
    EXPECT_TRUE(missing == FileStamp{});
}

} // namespace

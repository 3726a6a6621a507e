// The writer behind every binary file: a target is replaced only by a file
// that was written in full, and no temporary file is ever left behind.
#include "tools/SafeFileWriter.h"

#include "FileBytes.h"
#include "files/QArchive.h"

using namespace testfiles;
using quarn::core::QArchive;
using tools::SafeFileWriter;
namespace fs = std::filesystem;

namespace {

const Bytes oldContent = {'o', 'l', 'd'};

// Writes the int32 1 and a 20-unit string through an archive.
bool WriteThroughArchive(SafeFileWriter& out)
{
    QArchive archive(out.File(), 1, 4096);
    archive.WriteInt32(1).WriteString(L"twenty code units...");
    archive.Close();
    return !archive.WriteFailed();
}

} // namespace

TEST(SafeFileWriter, ACommittedFileReplacesTheTarget)
{
    static const bool targetExists[] = {false, true};
    for (bool exists : targetExists) {
        const fs::path folder = FreshFolder();
        if (exists)
            WriteBytes(folder / "f.bin", oldContent);
        SafeFileWriter out(Q(folder / "f.bin"));
        ASSERT_TRUE(out.Open(0x1000)) << "target exists " << exists;
        const bool complete = WriteThroughArchive(out);
        // Untouched until the commit.
        EXPECT_EQ(fs::exists(folder / "f.bin"), exists);
        if (exists) {
            EXPECT_EQ(ReadBytes(folder / "f.bin"), oldContent);
        }
        EXPECT_TRUE(out.Commit(complete)) << "target exists " << exists;
        EXPECT_EQ(ReadBytes(folder / "f.bin"), Int32(1) + String("twenty code units..."))
            << "target exists " << exists;
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"})) << "target exists " << exists;
    }
}

TEST(SafeFileWriter, TheTemporaryFileLiesBesideTheTarget)
{
    const fs::path folder = FreshFolder();
    SafeFileWriter out(Q(folder / "f.bin"));
    ASSERT_TRUE(out.Open(0x1000));
    const fs::path temporary = Text(out.TemporaryPath());
    EXPECT_EQ(temporary.parent_path(), folder);
    EXPECT_TRUE(fs::exists(temporary));
    EXPECT_NE(temporary, folder / "f.bin");
}

TEST(SafeFileWriter, AnIncompleteFileIsThrownAway)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "f.bin", oldContent);
    SafeFileWriter out(Q(folder / "f.bin"));
    ASSERT_TRUE(out.Open(0x1000));
    WriteThroughArchive(out);
    EXPECT_FALSE(out.Commit(false));
    EXPECT_NE(out.error, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ReadBytes(folder / "f.bin"), oldContent);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"}));
}

TEST(SafeFileWriter, AWriterDroppedWithoutCommitLeavesNothing)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "f.bin", oldContent);
    {
        SafeFileWriter out(Q(folder / "f.bin"));
        ASSERT_TRUE(out.Open(0x1000));
        WriteThroughArchive(out);
    }
    EXPECT_EQ(ReadBytes(folder / "f.bin"), oldContent);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"}));
}

TEST(SafeFileWriter, ATargetThatCannotBeMadeFailsToOpen)
{
    const fs::path folder = FreshFolder();
    static const struct {
        const char* what;
        std::string path;
    } rows[] = {
        {"empty path", ""},
        {"missing folder", (folder / "missing" / "f.bin").string()},
    };
    for (const auto& row : rows) {
        SafeFileWriter out(Q(row.path));
        EXPECT_FALSE(out.Open(0x1000)) << row.what;
        EXPECT_NE(out.error, static_cast<DWORD>(ERROR_SUCCESS)) << row.what;
        EXPECT_FALSE(out.Commit(true)) << row.what;
    }
    EXPECT_TRUE(Entries(folder).empty());
}

TEST(SafeFileWriter, AShortWriteIsNoticedAndKeepsTheOldFile)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "f.bin", oldContent);
    SafeFileWriter out(Q(folder / "f.bin"));
    ASSERT_TRUE(out.Open(0x1000));
    bool complete = true;
    {
        FileSizeLimit limit(10);
        complete = WriteThroughArchive(out);
    }
    EXPECT_FALSE(complete);
    EXPECT_FALSE(out.Commit(complete));
    EXPECT_EQ(ReadBytes(folder / "f.bin"), oldContent);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"}));
}

TEST(SafeFileWriter, ATargetThatIsAFolderIsNotReplaced)
{
    const fs::path folder = FreshFolder();
    fs::create_directories(folder / "f.bin" / "inside");
    SafeFileWriter out(Q(folder / "f.bin"));
    ASSERT_TRUE(out.Open(0x1000));
    EXPECT_FALSE(out.Commit(WriteThroughArchive(out)));
    EXPECT_TRUE(fs::is_directory(folder / "f.bin" / "inside"));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"}));
}

TEST(SafeFileWriter, AReadOnlyTargetIsNotReplaced)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "f.bin", oldContent);
    fs::permissions(folder / "f.bin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SafeFileWriter out(Q(folder / "f.bin"));
    EXPECT_FALSE(out.Open(0x1000));
    EXPECT_EQ(out.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadBytes(folder / "f.bin"), oldContent);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"}));
}

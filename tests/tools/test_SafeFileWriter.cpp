// The writer behind every binary file: a target is replaced only by a file
// that was written in full, and no temporary file is ever left behind.
#include "tools/SafeFileWriter.h"

#include "FileBytes.h"
#include "files/QArchive.h"
#include "tests/editor/failing_disk.h"
#include "tests/support/small_disk.h"
#include "tools/TemporarySibling.h"

#include <iostream>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A save named after a FIFO (or a device) must never put a plain file in its
// place, directly or through a link.
TEST(SafeFileWriter, ATargetThatIsNoFileIsNotReplaced)
{
    const fs::path folder = FreshFolder();
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", folder / "link");
    for (const char* name : {"fifo", "link"}) {
        SafeFileWriter out(Q(folder / name));
        EXPECT_FALSE(out.Open(0x1000)) << name;
        EXPECT_EQ(out.error, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << name;
        EXPECT_TRUE(fs::is_fifo(folder / "fifo")) << name;
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"fifo", "link"})) << name;
    }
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

namespace {

// Writes the archive of WriteThroughArchive to the path through a writer.
bool Save(const fs::path& path)
{
    SafeFileWriter out(Q(path));
    return out.Open(0x1000) && out.Commit(WriteThroughArchive(out));
}

const Bytes newContent = Int32(1) + String("twenty code units...");

mode_t ModeOf(const fs::path& path)
{
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A process number that names no process: a child that was started,
// ended and reaped.
DWORD EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<DWORD>(child);
}

} // namespace

// A name near the file-name limit leaves no room for a suffix; the
// temporary name is short whatever the target's.
TEST(SafeFileWriter, ATargetNameNearTheLimitStillSaves)
{
    static const size_t lengths[] = {1, 200, 246, 255};
    for (size_t length : lengths) {
        const fs::path folder = FreshFolder();
        const fs::path target = folder / std::string(length, 'n');
        WriteBytes(target, oldContent);
        SafeFileWriter out(Q(target));
        ASSERT_TRUE(out.Open(0x1000)) << length;
        const fs::path temporary = Text(out.TemporaryPath());
        EXPECT_EQ(temporary.parent_path(), folder) << length;
        EXPECT_LE(temporary.filename().string().size(), 48u) << length;
        EXPECT_EQ(temporary.filename().string()[0], '.') << length;
        EXPECT_TRUE(out.Commit(WriteThroughArchive(out))) << length;
        EXPECT_EQ(ReadBytes(target), newContent) << length;
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{target.filename().string()})) << length;
    }
}

TEST(SafeFileWriter, TheReplacedFileKeepsItsModeOwnerAndGroup)
{
    static const mode_t modes[] = {0640, 0600, 0604, 0660, 0755, 0200};
    for (mode_t mode : modes) {
        const fs::path folder = FreshFolder();
        WriteBytes(folder / "f.bin", oldContent);
        ASSERT_EQ(chmod((folder / "f.bin").c_str(), mode), 0);
        // As the superuser the file can belong to anyone; otherwise its own
        // owner and group are the ones to keep.
        struct stat before;
        ASSERT_EQ(stat((folder / "f.bin").c_str(), &before), 0);
        const uid_t owner = geteuid() == 0 ? 4243 : before.st_uid;
        const gid_t group = geteuid() == 0 ? 4242 : before.st_gid;
        ASSERT_EQ(chown((folder / "f.bin").c_str(), owner, group), 0);

        EXPECT_TRUE(Save(folder / "f.bin")) << std::oct << mode;
        EXPECT_EQ(ReadBytes(folder / "f.bin"), newContent) << std::oct << mode;
        EXPECT_EQ(ModeOf(folder / "f.bin"), mode) << std::oct << mode;
        struct stat after;
        ASSERT_EQ(stat((folder / "f.bin").c_str(), &after), 0);
        EXPECT_EQ(after.st_gid, group) << std::oct << mode;
        EXPECT_EQ(after.st_uid, owner) << std::oct << mode;
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"})) << std::oct << mode;
    }
    // A new file gets the mode every new file gets.
    const fs::path folder = FreshFolder();
    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_TRUE(Save(folder / "new.bin"));
    EXPECT_EQ(ModeOf(folder / "new.bin"), 0666 & ~mask);
}

// The file the link points to is replaced; the link stays a link.
TEST(SafeFileWriter, SavesThroughALink)
{
    static const struct {
        const char* what;
        const char* link;
        std::string pointsTo;
    } rows[] = {
        {"absolute link", "f.bin", ""},
        {"relative link", "f.bin", "../real/target.bin"},
        {"link to a link", "chain.bin", "f.bin"},
    };
    for (const auto& row : rows) {
        const fs::path folder = FreshFolder();
        const fs::path real = folder / "real" / "target.bin";
        WriteBytes(real, oldContent);
        chmod(real.c_str(), 0640);
        fs::create_directories(folder / "work");
        // f.bin points to the file; chain.bin, where there is one, to f.bin.
        fs::create_symlink(row.pointsTo == "../real/target.bin" ? fs::path(row.pointsTo) : real,
                           folder / "work" / "f.bin");
        if (row.pointsTo == "f.bin")
            fs::create_symlink(row.pointsTo, folder / "work" / row.link);

        SafeFileWriter out(Q(folder / "work" / row.link));
        ASSERT_TRUE(out.Open(0x1000)) << row.what;
        EXPECT_EQ(Text(out.TargetPath()), fs::canonical(real).string()) << row.what;
        EXPECT_EQ(fs::path(Text(out.TemporaryPath())).parent_path(), fs::canonical(real).parent_path()) << row.what;
        EXPECT_TRUE(out.Commit(WriteThroughArchive(out))) << row.what;

        EXPECT_TRUE(fs::is_symlink(folder / "work" / "f.bin")) << row.what;
        EXPECT_EQ(ReadBytes(real), newContent) << row.what;
        EXPECT_EQ(ReadBytes(folder / "work" / row.link), newContent) << row.what;
        EXPECT_EQ(ModeOf(real), 0640u) << row.what;
        EXPECT_EQ(Entries(folder / "real"), (std::vector<std::string>{"target.bin"})) << row.what;
    }
}

// What a killed save left is removed by the next save of the same file,
// and only that: files of running processes, of other files, and every
// other name stay.
TEST(SafeFileWriter, TheNextSaveRemovesWhatAnEndedSaveLeft)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "f.bin", oldContent);
    const DWORD ended = EndedProcess();
    const auto sibling = [](const wchar_t* file, DWORD process, unsigned number) {
        return Text(tools::TemporarySiblingName(file, process, number));
    };
    const std::string leftOver = sibling(L"f.bin", ended, 1);
    const std::string leftOverToo = sibling(L"f.bin", ended, 7);
    const std::string prefix = leftOver.substr(0, leftOver.find('.', 1) + 1);
    const std::vector<std::string> kept = {
        sibling(L"f.bin", GetCurrentProcessId(), 99999), // this process: may be in use
        sibling(L"f.bin", 1, 1),                          // a running process
        sibling(L"other.bin", ended, 1),                  // another file's
        leftOver + ".bak",
        prefix + "123-1.tmp~",
        prefix + "12a-1.tmp",
        prefix + "123.tmp",
        prefix + "-1.tmp",
        prefix + "123-.tmp",
        prefix + "99999999999-1.tmp",
        "x" + leftOver,
        "f.bin." + std::to_string(ended) + ".tmp",
        "f.bin",
    };
    for (const std::string& name : kept) {
        if (name != "f.bin")
            WriteBytes(folder / name, {'k'});
    }
    WriteBytes(folder / leftOver, {'l'});
    WriteBytes(folder / leftOverToo, {});
    // A folder of the pattern is no leftover file.
    const std::string folderLike = sibling(L"f.bin", ended, 3);
    fs::create_directories(folder / folderLike);

    EXPECT_TRUE(Save(folder / "f.bin"));
    std::vector<std::string> expected = kept;
    expected.push_back(folderLike);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(folder), expected);
    EXPECT_EQ(ReadBytes(folder / "f.bin"), newContent);
}

// A save killed half-way, as by kill -9, leaves its temporary file and the
// old content; the next save takes both away.
TEST(SafeFileWriter, ASaveKilledHalfWayIsCleanedUpByTheNext)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "f.bin", oldContent);
    const pid_t child = fork();
    if (child == 0) {
        SafeFileWriter out(Q(folder / "f.bin"));
        if (out.Open(0x1000)) {
            const char half[] = "half";
            out.File().Write(half, 4);
        }
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(folder / "f.bin"), oldContent);
    EXPECT_EQ(Entries(folder).size(), 2u);

    EXPECT_TRUE(Save(folder / "f.bin"));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"}));
    EXPECT_EQ(ReadBytes(folder / "f.bin"), newContent);
}

// Saves killed at any moment, as by kill -9: the file is always whole (old
// or new), and once the next save has run only the file is left.
TEST(SafeFileWriter, SavesKilledAtAnyMomentLeaveAWholeFileAndNoLeftovers)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "f.bin", oldContent);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;)
                Save(folder / "f.bin");
        }
        usleep(static_cast<useconds_t>(round * 150));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child) << "round " << round;
        const Bytes content = ReadBytes(folder / "f.bin");
        EXPECT_TRUE(content == oldContent || content == newContent) << "round " << round;
    }
    EXPECT_TRUE(Save(folder / "f.bin"));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.bin"}));
    EXPECT_EQ(ReadBytes(folder / "f.bin"), newContent);
}

namespace {

// Writes the bytes through a writer that was told their size.
bool SaveSized(const fs::path& path, const std::string& bytes, bool* inPlace = nullptr)
{
    SafeFileWriter out(Q(path));
    if (!out.Open(0x1001, static_cast<LONGLONG>(bytes.size())))
        return false;
    if (inPlace != nullptr)
        *inPlace = out.InPlace();
    const DWORD count = static_cast<DWORD>(bytes.size());
    return out.Commit(out.File().Write(bytes.data(), count) == count);
}

ino_t InodeOf(const fs::path& path)
{
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

} // namespace

// Replacing a file with other hard links would leave the old text under
// the other names: such a file is written in place, longer or shorter,
// and keeps its mode; a file of one name is still replaced.
TEST(SafeFileWriter, AFileWithOtherLinksIsWrittenInPlace)
{
    struct Row {
        const char* what;
        std::string old;
        std::string text;
    };
    static const Row rows[] = {
        {"longer", "old", "the new and longer text\n"},
        {"shorter", std::string(5000, 'o'), "short\n"},
        {"empty", "old", ""},
    };
    for (const Row& row : rows) {
        const fs::path folder = FreshFolder();
        WriteBytes(folder / "f.cpp", row.old);
        fs::permissions(folder / "f.cpp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        ASSERT_EQ(link((folder / "f.cpp").c_str(), (folder / "other name.cpp").c_str()), 0) << row.what;
        const ino_t inode = InodeOf(folder / "f.cpp");
        bool inPlace = false;
        ASSERT_TRUE(SaveSized(folder / "f.cpp", row.text, &inPlace)) << row.what;
        EXPECT_TRUE(inPlace) << row.what;
        for (const char* name : {"f.cpp", "other name.cpp"})
            EXPECT_EQ(vantrel::test::ReadBytes(folder / name), row.text) << row.what << " " << name;
        EXPECT_EQ(InodeOf(folder / "f.cpp"), inode) << row.what;
        EXPECT_EQ(ModeOf(folder / "f.cpp"), 0640u) << row.what;
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.cpp", "other name.cpp"})) << row.what;
    }
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "single.cpp", "old");
    bool inPlace = true;
    ASSERT_TRUE(SaveSized(folder / "single.cpp", "new", &inPlace));
    EXPECT_FALSE(inPlace) << "a file of one name is replaced whole";
}

// A folder that takes no new file (immutable, or on a disk without a free
// file slot) still lets its writable file be saved, in place. Root passes
// permission checks, so these two limits stand for a read-only folder.
TEST(SafeFileWriter, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    static const char* const kinds[] = {"immutable folder", "no free file slot"};
    for (const char* kind : kinds) {
        const fs::path folder = FreshFolder() / "place";
        fs::create_directories(folder);
        std::unique_ptr<vantrel::test::SmallDisk> disk;
        if (std::string(kind) == "no free file slot") {
            // Its root folder and one file.
            disk = std::make_unique<vantrel::test::SmallDisk>(folder, 1 << 20, 2);
            if (!disk->mounted) {
                std::cerr << "no file system can be mounted here; " << kind << " is left out\n";
                continue;
            }
        }
        WriteBytes(folder / "f.cpp", "old text");
        std::unique_ptr<vantrel::test::ReadOnlyFolder> locked;
        if (std::string(kind) == "immutable folder") {
            locked = std::make_unique<vantrel::test::ReadOnlyFolder>(folder);
            if (!locked->readOnly) {
                std::cerr << "no folder can be made read-only here; " << kind << " is left out\n";
                continue;
            }
        }
        ASSERT_FALSE(vantrel::test::Creatable(folder / "probe")) << kind;
        bool inPlace = false;
        EXPECT_TRUE(SaveSized(folder / "f.cpp", "the new text", &inPlace)) << kind;
        EXPECT_TRUE(inPlace) << kind;
        EXPECT_EQ(vantrel::test::ReadBytes(folder / "f.cpp"), "the new text") << kind;
        locked.reset();
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.cpp"})) << kind;
    }
}

// In place, the room is taken before anything is overwritten: on a disk
// without it the save fails and the old file is whole, as it is when the
// writer is dropped without a commit.
TEST(SafeFileWriter, AFileWrittenInPlaceStaysWholeWhenTheSaveFails)
{
    const fs::path folder = FreshFolder() / "small";
    vantrel::test::SmallDisk disk(folder, 64 * 1024, 2);
    if (!disk.mounted)
        GTEST_SKIP() << "no file system can be mounted here";
    const std::string old = "the old text\n";
    WriteBytes(folder / "f.cpp", old);
    SafeFileWriter out(Q(folder / "f.cpp"));
    EXPECT_FALSE(out.Open(0x1001, 1 << 20));
    EXPECT_EQ(out.error, static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(vantrel::test::ReadBytes(folder / "f.cpp"), old);
    {
        SafeFileWriter dropped(Q(folder / "f.cpp"));
        ASSERT_TRUE(dropped.Open(0x1001, 32 * 1024));
        EXPECT_TRUE(dropped.InPlace());
    }
    EXPECT_EQ(vantrel::test::ReadBytes(folder / "f.cpp"), old) << "a dropped writer gives the size back";
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"f.cpp"}));
}

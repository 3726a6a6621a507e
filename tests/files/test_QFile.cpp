/*
 * Exercises QFile on real files: what the open flags do, byte counts, closing, file times and the
 * errors of a failed open. The first tests run flag tables against a file with known content and
 * look at the result through the file system as well as the handle. The QFileLongPath tests work
 * from inside a temporary folder and use the last error to tell whether Open made a second attempt
 * with the long form of a path.
 */
#include "files/QFile.h"

#include "core/ErrorText.h"
#include "core/QError.h"
#include "files/FileTime.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utime.h>

using quarn::files::QFile;
using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::WriteBytes;

namespace {

const std::vector<unsigned char> oldContent = {'o', 'l', 'd'};

std::wstring Text(const quarn::core::QString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

// Whether the open file can be read from its start and written.
bool CanRead(QFile& file)
{
    // Goes back to the start, since after a write the position may be at the end, where even a
    // readable file gives 0 bytes.
    if (SetFilePointer(file.handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return false;
    unsigned char byte;
    return file.Read(&byte, 1) == 1;
}

} // namespace

TEST(QFile, OpenFlagsOnRealFiles)
{
    static const struct {
        const char* name;
        // The low bits choose access: 0 reads, 1 writes, 2 does both. 0x1000 creates or empties
        // the file and 0x2000 creates it if missing but keeps existing bytes. With both set, as in
        // 0x3000, the content stays and writing is still allowed.
        int flags;
        bool existed;
        bool opens;
        // The file's bytes right after opening.
        std::vector<unsigned char> content;
        bool writes;
    } rows[] = {
        {"read existing", 0, true, true, oldContent, false},
        {"read missing", 0, false, false, {}, false},
        {"read and write existing", 2, true, true, oldContent, true},
        {"write existing", 1, true, true, oldContent, true},
        {"write missing", 1, false, false, {}, false},
        {"create over existing", 0x1000, true, true, {}, true},
        {"create missing", 0x1000, false, true, {}, true},
        {"create for writing", 0x1001, true, true, {}, true},
        {"open always, existing", 0x2000, true, true, oldContent, false},
        {"open always, missing", 0x2000, false, true, {}, false},
        {"open always wins over create", 0x3000, true, true, oldContent, true},
        {"shared for reading and writing", 0x40, true, true, oldContent, false},
        {"exclusive", 0x10, true, true, oldContent, false},
        {"sequential, random, write through", 0xE0000, true, true, oldContent, false},
        {"delete right", 0x4, true, true, oldContent, false},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        const auto path = folder.Path("file.bin");
        if (row.existed)
            WriteBytes(path, oldContent);
        QFile file;
        EXPECT_EQ(file.Open(folder.Wide("file.bin").c_str(), row.flags), row.opens) << row.name;
        if (!row.opens) {
            // A failed open leaves a null handle, not INVALID_HANDLE_VALUE, and must not leave a
            // new file behind.
            EXPECT_EQ(file.handle, nullptr) << row.name;
            EXPECT_FALSE(std::filesystem::exists(path)) << row.name;
            continue;
        }
        ASSERT_NE(file.handle, nullptr) << row.name;
        // Must come before the write below, which would change the content being checked.
        EXPECT_EQ(ReadBytes(path), row.content) << row.name;
        EXPECT_EQ(file.Write("new", 3), row.writes ? 3u : 0u) << row.name;
        EXPECT_TRUE(file.Close()) << row.name;
    }
}

TEST(QFile, AccessRights)
{
    static const struct {
        // 0x1000 alone grants reading as well as writing, while adding 1 takes the reading away.
        int flags;
        bool reads;
        bool writes;
    } rows[] = {
        {0, true, false},
        {1, false, true},
        {2, true, true},
        {0x1000, true, true},
        {0x1001, false, true},
        {0x1002, true, true},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        WriteBytes(folder.Path("file.bin"), oldContent);
        QFile file;
        ASSERT_TRUE(file.Open(folder.Wide("file.bin").c_str(), row.flags)) << "flags " << row.flags;
        // The write comes first because 0x1000 empties the file, and CanRead needs at least one
        // byte to find. Where the write is refused, the old content is still there to read.
        const bool writes = file.Write("abc", 3) == 3;
        EXPECT_EQ(writes, row.writes) << "flags " << row.flags;
        EXPECT_EQ(CanRead(file), row.reads) << "flags " << row.flags;
    }
}

TEST(QFile, DeleteOnClose)
{
    TempFolder folder;
    QFile file;
    // The 0x1000000 flag removes the file when the handle closes.
    ASSERT_TRUE(file.Open(folder.Wide("scratch.tmp").c_str(), 0x1000 | 0x1000000));
    EXPECT_EQ(file.Write("x", 1), 1u);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("scratch.tmp")));
}

TEST(QFile, ReadAndWriteReportTheByteCount)
{
    TempFolder folder;
    {
        // There is no Close call here. The end of the block must close the file before its size is
        // checked.
        QFile out;
        ASSERT_TRUE(out.Open(folder.Wide("data.bin").c_str(), 0x1001));
        EXPECT_EQ(out.Write("hello world", 11), 11u);
    }
    EXPECT_EQ(ReadBytes(folder.Path("data.bin")).size(), 11u) << "the destructor closed the file";
    QFile in;
    ASSERT_TRUE(in.Open(folder.Wide("data.bin").c_str(), 0));
    // Zero-filled, so the five bytes read first form a terminated string for the comparison.
    char bytes[32] = {};
    EXPECT_EQ(in.Read(bytes, 5), 5u);
    EXPECT_STREQ(bytes, "hello");
    // Asks for 32 bytes with 6 of the 11 left and gets those 6. The next read is at the end and
    // gets 0, which is not an error.
    EXPECT_EQ(in.Read(bytes, sizeof bytes), 6u);
    EXPECT_EQ(in.Read(bytes, sizeof bytes), 0u);
}

TEST(QFile, CloseAnswersWhetherAFileWasOpen)
{
    TempFolder folder;
    QFile file;
    // Closing is harmless without an open file and answers false, as does a second Close after the
    // handle was reset to null.
    EXPECT_FALSE(file.Close());
    ASSERT_TRUE(file.Open(folder.Wide("a.bin").c_str(), 0x1000));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.handle, nullptr);
    EXPECT_FALSE(file.Close());
}

TEST(QFile, GetLastWriteTime)
{
    TempFolder folder;
    WriteBytes(folder.Path("dated.bin"), oldContent);
    utimbuf times{1700000000, 1700000000};
    // The time is set before the file is opened, and in whole seconds, so the conversion gives
    // back exactly 1700000000.
    ASSERT_EQ(utime(folder.Path("dated.bin").c_str(), &times), 0);
    QFile file(folder.Wide("dated.bin").c_str(), 0);
    FILETIME time{};
    ASSERT_TRUE(file.GetLastWriteTime(time));
    EXPECT_EQ(quarn::files::FileTimeToUnixTime(time), 1700000000);
}

TEST(QFile, TheOpeningConstructorThrowsTheSystemText)
{
    TempFolder folder;
    try {
        QFile file(folder.Wide("missing.bin").c_str(), 0);
        // Reached if the constructor does not throw, which would otherwise let the test pass
        // unnoticed.
        FAIL() << "no error thrown";
    } catch (const quarn::core::QError& e) {
        EXPECT_EQ(Text(e.message), Text(quarn::core::GetErrorText(ERROR_FILE_NOT_FOUND)));
        EXPECT_EQ(e.code, 0);
    }
    QFile opened(folder.Wide("made.bin").c_str(), 0x1000);
    EXPECT_NE(opened.handle, nullptr);
}

// The long form ("\\?\" and the path) names nothing on this platform: trying
// it fails with ERROR_PATH_NOT_FOUND. A path whose parent folder exists but
// whose file is missing first fails with ERROR_FILE_NOT_FOUND, so the last
// error tells whether Open tried the long form.
class QFileLongPath : public testing::Test {
protected:
    void SetUp() override
    {
        // The old folder has to be saved before the change, as the working folder belongs to the
        // whole process and later tests rely on it. From here on, a name such as C:/data is an
        // ordinary relative path inside folder_.
        ASSERT_NE(getcwd(oldFolder_, sizeof oldFolder_), nullptr);
        ASSERT_EQ(chdir(folder_.Path().c_str()), 0);
    }
    // Runs before folder_ is destroyed, so the process has left the folder by the time it is
    // removed.
    void TearDown() override { ASSERT_EQ(chdir(oldFolder_), 0); }

    // Makes the parent folders of a relative path and answers the last
    // error of opening the missing file there.
    DWORD ErrorOfMissing(const std::string& path, bool& opened)
    {
        // Without the parent folder even the first attempt could end in ERROR_PATH_NOT_FOUND, and
        // the two cases would look alike.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        QFile file;
        // Clears an error left by earlier calls, so the value returned comes from Open.
        SetLastError(0);
        opened = file.Open(TempFolder::Widen(path).c_str(), 0);
        return GetLastError();
    }

    // A relative path of exactly length code units, starting with start and
    // made of folders short enough for the file system.
    static std::string PathOfLength(const std::string& start, size_t length)
    {
        std::string path = start;
        // Each pass adds 201 characters and stops with 1 to 201 left for the file name. From C:/
        // to length 2043, ten folders leave a name of 30. The length must not be below that of
        // start, or the unsigned subtraction wraps.
        while (length - path.size() > 201)
            path += std::string(200, 'd') + "/";
        return path + std::string(length - path.size(), 'f');
    }

    TempFolder folder_;
    char oldFolder_[4096];
};

TEST_F(QFileLongPath, OnlyDriveLetterAndUncPathsAreRetried)
{
    static const struct {
        // A retry needs a letter of either case before the colon, or two leading backslashes. A
        // digit, nothing before the colon, a single backslash or a missing colon does not qualify.
        const char* path;
        bool retried;
    } rows[] = {
        {"C:/data/missing.bin", true},
        {"c:/data/missing.bin", true},
        {"z:/missing.bin", true},
        {"\\\\server/share/missing.bin", true},
        {"rel/missing.bin", false},
        {"1:/missing.bin", false},
        {":/missing.bin", false},
        {"\\single/missing.bin", false},
        {"C/missing.bin", false},
    };
    for (const auto& row : rows) {
        // Starts true, so the false expected below must come from Open.
        bool opened = true;
        const DWORD error = ErrorOfMissing(row.path, opened);
        EXPECT_FALSE(opened) << row.path;
        EXPECT_EQ(error, row.retried ? static_cast<DWORD>(ERROR_PATH_NOT_FOUND) : static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
            << row.path;
    }
}

TEST_F(QFileLongPath, AnAbsolutePathIsNotRetried)
{
    bool opened = true;
    const DWORD error = ErrorOfMissing(folder_.Path("missing.bin").string(), opened);
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(QFileLongPath, TheLongFormMustFitIn2048CodeUnits)
{
    static const struct {
        const char* start;
        // The pairs sit on either side of the limit: a prefixed path of 2047 units is tried and
        // one of 2048 is not. UNC paths reach it two units sooner because their long form adds 6
        // units, not 4.
        size_t length;
        bool retried;
    } rows[] = {
        {"C:/", 2043, true},   // 2043 + 4 < 2048
        {"C:/", 2044, false},
        {"\\\\s/", 2041, true}, // 2041 + 6 < 2048
        {"\\\\s/", 2042, false},
    };
    for (const auto& row : rows) {
        const std::string path = PathOfLength(row.start, row.length);
        ASSERT_EQ(path.size(), row.length);
        bool opened = true;
        const DWORD error = ErrorOfMissing(path, opened);
        EXPECT_FALSE(opened) << row.start << " length " << row.length;
        EXPECT_EQ(error, row.retried ? static_cast<DWORD>(ERROR_PATH_NOT_FOUND) : static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
            << row.start << " length " << row.length;
    }
}

TEST_F(QFileLongPath, AnExistingDriveLetterPathOpensAtOnce)
{
    // Makes a real folder named C: in the working folder, so the plain path works and no long form
    // is needed, which would fail here.
    std::filesystem::create_directories("C:");
    WriteBytes("C:/there.bin", oldContent);
    QFile file;
    EXPECT_TRUE(file.Open(L"C:/there.bin", 0));
}

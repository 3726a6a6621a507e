// CreateFileW's dispositions and access rights against real files, and
// reading, writing, the file pointer, sizes, times and attributes.
#include "kernel_test_support.h"

#include "tests/support/small_disk.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kernel_test;

namespace {

// The share mode stays FILE_SHARE_READ and no template is passed, so callers vary only access,
// disposition and flags. Tests that need another share mode or a template handle call CreateFileW
// themselves. The caller closes the handle.
HANDLE Open(const std::string& path, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL)
{
    return CreateFileW(W(path).c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
}

// One row holds the state before the call, the call, and the state expected after it. The last
// error counts on success too: CREATE_ALWAYS and OPEN_ALWAYS return a good handle and still report
// ERROR_ALREADY_EXISTS when the file was there.
struct Disposition {
    const char* name;
    bool existsBefore;
    DWORD disposition;
    bool opens;
    DWORD lastError;
    bool existsAfter;
    // Null skips the content check, for rows that leave no file behind.
    const char* contentAfter;
};

// Before each row the file holds "old" when it exists.
const Disposition dispositions[] = {
    {"create new, missing", false, CREATE_NEW, true, ERROR_SUCCESS, true, ""},
    {"create new, existing", true, CREATE_NEW, false, ERROR_FILE_EXISTS, true, "old"},
    {"create always, missing", false, CREATE_ALWAYS, true, ERROR_SUCCESS, true, ""},
    {"create always, existing", true, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, true, ""},
    {"open existing, missing", false, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, false, nullptr},
    {"open existing, existing", true, OPEN_EXISTING, true, ERROR_SUCCESS, true, "old"},
    {"open always, missing", false, OPEN_ALWAYS, true, ERROR_SUCCESS, true, ""},
    {"open always, existing", true, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, true, "old"},
    {"truncate existing, existing", true, TRUNCATE_EXISTING, true, ERROR_SUCCESS, true, ""},
    {"truncate existing, missing", false, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, false, nullptr},
    {"no disposition", true, 0, false, ERROR_INVALID_PARAMETER, true, "old"},
};

TEST(CreateFile, Dispositions)
{
    for (const Disposition& row : dispositions) {
        // Both passes include GENERIC_WRITE, which TRUNCATE_EXISTING requires; the second shows
        // that the outcome does not depend on reading access.
        for (DWORD access : {DWORD{GENERIC_READ | GENERIC_WRITE}, DWORD{GENERIC_WRITE}}) {
            // Each pass needs its own folder: a file made in the first pass would turn a "missing"
            // row into an "existing" one in the second.
            const std::string path = NewFolder() + "/file.txt";
            if (row.existsBefore)
                WriteText(path, "old");
            // No row expects this value, so a row with ERROR_SUCCESS passes only if CreateFileW
            // itself resets the last error when it succeeds.
            SetLastError(12345);
            HANDLE file = Open(path, access, row.disposition);
            EXPECT_EQ(file != INVALID_HANDLE_VALUE, row.opens) << row.name << " " << access;
            // Read before CloseHandle and the file helpers run, as those calls may change the last
            // error.
            EXPECT_EQ(GetLastError(), row.lastError) << row.name << " " << access;
            if (file != INVALID_HANDLE_VALUE)
                CloseHandle(file);
            EXPECT_EQ(Exists(path), row.existsAfter) << row.name << " " << access;
            if (row.contentAfter != nullptr) {
                EXPECT_EQ(ReadText(path), row.contentAfter) << row.name << " " << access;
            }
        }
    }
}

// The three ways the file layer opens files, as CreateFileW sees them.
TEST(CreateFile, AccessRightsDecideReadingAndWriting)
{
    const std::string path = NewFolder() + "/data.bin";
    WriteText(path, "abc");
    char buffer[8];
    DWORD done = 0;

    HANDLE reader = Open(path, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Eight bytes are asked for and three are there: a short read succeeds, and only the count
    // tells how much of the buffer is filled.
    EXPECT_TRUE(ReadFile(reader, buffer, 8, &done, nullptr));
    EXPECT_EQ(done, 3u);
    CloseHandle(reader);

    // CREATE_ALWAYS empties the file first, so the text found after closing is what this handle
    // wrote and nothing of "abc".
    HANDLE writer = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReadFile(writer, buffer, 8, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(WriteFile(writer, "new", 3, &done, nullptr));
    CloseHandle(writer);
    EXPECT_EQ(ReadText(path), "new");

    // No access right: the file is only named; its times and size still show.
    HANDLE named = Open(path, 0, OPEN_EXISTING);
    ASSERT_NE(named, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReadFile(named, buffer, 8, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    FILETIME written;
    EXPECT_TRUE(GetFileTime(named, nullptr, nullptr, &written));
    LARGE_INTEGER size;
    EXPECT_TRUE(GetFileSizeEx(named, &size));
    // The three bytes of "new", written through the handle before this one.
    EXPECT_EQ(size.QuadPart, 3);
    CloseHandle(named);

    // Creating a file needs no access right either: access 0 with CREATE_ALWAYS must still give a
    // handle.
    HANDLE created = Open(NewFolder() + "/made", 0, CREATE_ALWAYS);
    EXPECT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);

    // DELETE next to GENERIC_READ has to be accepted, not refused as an unknown right.
    HANDLE deletable = Open(path, GENERIC_READ | DELETE, OPEN_EXISTING);
    EXPECT_NE(deletable, INVALID_HANDLE_VALUE);
    CloseHandle(deletable);
}

TEST(CreateFile, DeleteOnCloseRemovesTheFileAtTheLastClose)
{
    const std::string path = NewFolder() + "/scratch.tmp";
    HANDLE file = Open(path, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    EXPECT_TRUE(WriteFile(file, "temp", 4, &done, nullptr));
    // The name has to stay while the handle is open. Removing it right after opening would satisfy
    // the check after the close, but not this one.
    EXPECT_TRUE(Exists(path));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(Exists(path));
}

TEST(CreateFile, FoldersNeedBackupSemantics)
{
    const std::string folder = NewFolder();
    // Cleared so that ERROR_ACCESS_DENIED can only come from the open that follows.
    SetLastError(0);
    EXPECT_EQ(Open(folder, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Folder, access and disposition are the same as in the refused call, so the flag alone makes
    // the difference.
    HANDLE handle = Open(folder, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
}

TEST(CreateFile, NamesAreUtf8OnDisk)
{
    // The name mixes characters of two, three and four UTF-8 bytes. U+1F600 is a surrogate pair in
    // UTF-16, and the pair must become the single sequence F0 9F 98 80, not two sequences of three
    // bytes.
    const std::wstring name = L"/\u00e9t\u00e9 \u20ac \U0001F600.txt";
    const std::string folder = NewFolder();
    HANDLE file = CreateFileW((W(folder) + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // The expected name is spelled in bytes and looked up with lstat, so an error in the
    // conversion helpers cannot hide itself here.
    EXPECT_TRUE(Exists(folder + "/\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.txt"));

    // 0xD800 is the first half of a surrogate pair without its second half. It has no UTF-8 form,
    // so the name must be refused instead of being created under some replacement character.
    const std::wstring lone = W(folder) + L"/" + std::wstring(1, static_cast<wchar_t>(0xD800));
    EXPECT_EQ(CreateFileW(lone.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST(ReadWrite, ReadsToTheEndThenAnswersZeroBytes)
{
    const std::string path = NewFolder() + "/rw.bin";
    HANDLE file = Open(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file, "hello world", 11, &done, nullptr));
    EXPECT_EQ(done, 11u);
    EXPECT_TRUE(FlushFileBuffers(file));
    // Reading and writing share one pointer, which stands at 11 after the write. Without moving it
    // back to 6 the read would find the end of the file at once.
    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    // Zeroed and longer than the text, so the five bytes read are followed by the terminator that
    // EXPECT_STREQ relies on.
    char buffer[16] = {};
    EXPECT_TRUE(ReadFile(file, buffer, 16, &done, nullptr));
    EXPECT_EQ(done, 5u);
    EXPECT_STREQ(buffer, "world");
    // The end of the file is a success with a count of zero, not an error. A loop over ReadFile
    // has to stop on the count, not on the return value.
    EXPECT_TRUE(ReadFile(file, buffer, 16, &done, nullptr));
    EXPECT_EQ(done, 0u);
    CloseHandle(file);
}

TEST(ReadWrite, FilePointerMoves)
{
    const std::string path = NewFolder() + "/seek.bin";
    WriteText(path, "0123456789");
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // With ten bytes, 10 - 3 gives 7 and 7 - 2 gives 5. The third move would reach 5 - 6 = -1 and
    // is refused.
    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 5u);
    // INVALID_SET_FILE_POINTER can also be the low half of a real position, so the last error is
    // what proves the failure; it is cleared first to rule out an old value.
    SetLastError(0);
    EXPECT_EQ(SetFilePointer(file, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    // Moving by 0 from the current position only asks where the pointer is. With the high half
    // given, the distance and the answer are 64 bits wide.
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(file, 0, &high, FILE_CURRENT), 5u); // unchanged by the refused move
    EXPECT_EQ(high, 0);
    // The high half goes in and comes back through the same variable: the position is 1 * 2^32 +
    // 2, so 2 is returned and 1 is stored.
    high = 1; // 4 GiB + 2
    EXPECT_EQ(SetFilePointer(file, 2, &high, FILE_BEGIN), 2u);
    EXPECT_EQ(high, 1);
    LARGE_INTEGER size;
    // Moving the pointer past the end does not grow the file; its size is still the ten bytes
    // written at the start.
    EXPECT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 10);
    CloseHandle(file);
}

// Joins the two halves into one count of 100-nanosecond units, so times can be compared and
// computed as plain numbers. A high half of 1 and a low half of 5 give 4294967301.
ULONGLONG Ticks(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

TEST(FileTime, LastWriteTimeIsTheModificationTime)
{
    const std::string path = NewFolder() + "/timed.txt";
    WriteText(path, "t");
    HANDLE file = Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    FILETIME created, accessed, written;
    ASSERT_TRUE(GetFileTime(file, &created, &accessed, &written));
    // FILETIME counts from 1601, and 11644473600 is the number of seconds from there to 1970.
    // Multiplying by 10000000 turns seconds into 100-nanosecond units; the division drops what is
    // finer, so 123456789 ns add 1234567 units.
    const ULONGLONG expected = (static_cast<ULONGLONG>(info.st_mtim.tv_sec) + 11644473600ULL) * 10000000ULL +
                               static_cast<ULONGLONG>(info.st_mtim.tv_nsec) / 100;
    EXPECT_EQ(Ticks(written), expected);
    EXPECT_LE(Ticks(created), Ticks(written));

    // 2001-09-09 01:46:40 UTC, one billion seconds after 1970.
    const ULONGLONG billion = (1000000000ULL + 11644473600ULL) * 10000000ULL + 1234500;
    // The cast keeps the low 32 bits and the shift gives the high ones. The 1234500 extra units
    // are 0.12345 seconds, which come back below as 123450000 ns.
    const FILETIME set = {static_cast<DWORD>(billion), static_cast<DWORD>(billion >> 32)};
    // The null pointers leave the creation and access times out of the call; only the last write
    // time is given.
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &set));
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(info.st_mtim.tv_nsec, 123450000);
    CloseHandle(file);
}

TEST(FileAttributes, KindsOfFiles)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/plain", "x");
    WriteText(folder + "/.hidden", "x");
    WriteText(folder + "/locked", "x");
    // Mode 0444 has no write bit for anyone. The superuser can write such a file all the same, so
    // the attribute must follow from the mode bits and not from whether this user could write.
    chmod((folder + "/locked").c_str(), 0444);
    struct Row {
        std::string path;
        DWORD attributes;
    };
    // The leading dot makes a file hidden, and ordinary files carry the archive attribute while
    // folders do not. INVALID_FILE_ATTRIBUTES in the last row stands for a failed call, not for a
    // set of attributes.
    const Row rows[] = {
        {folder, FILE_ATTRIBUTE_DIRECTORY},
        {folder + "/plain", FILE_ATTRIBUTE_ARCHIVE},
        {folder + "/.hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
        {folder + "/locked", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
        {folder + "/none", INVALID_FILE_ATTRIBUTES},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetFileAttributesW(W(row.path).c_str()), row.attributes) << row.path;
        // The extended form answers the same attributes, or fails alike.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const BOOL found = GetFileAttributesExW(W(row.path).c_str(), GetFileExInfoStandard, &data);
        EXPECT_EQ(found != FALSE, row.attributes != INVALID_FILE_ATTRIBUTES) << row.path;
        if (found) {
            EXPECT_EQ(data.dwFileAttributes, row.attributes) << row.path;
        }
    }
    // Asked again because the loop made other calls after its own; the last error is only
    // meaningful right after the call that failed.
    GetFileAttributesW(W(folder + "/none").c_str());
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_FALSE(GetFileAttributesExW(W(folder + "/none").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileAttributes, ExtendedFormGivesSizeAndTheTimesAHandleGives)
{
    const std::string path = NewFolder() + "/sized";
    WriteText(path, "twelve bytes");
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(W(path).c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.nFileSizeLow, 12u);
    HANDLE file = CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME written{};
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
    // Zero means equal. The path and the handle must give the same time to the last unit, or code
    // that compares one with the other would see a change where there is none.
    EXPECT_EQ(CompareFileTime(&written, &data.ftLastWriteTime), 0);
    // GetFileExMaxInfoLevel marks the end of the enumeration and is no level itself, so it is
    // refused although the file exists.
    EXPECT_FALSE(GetFileAttributesExW(W(path).c_str(), GetFileExMaxInfoLevel, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace

namespace {

// A group this user may give a file other than its own: any group for the
// superuser, else one of its other groups; -1 when it has none.
gid_t OtherGroup()
{
    // The superuser may use any group number, whether or not a group with that number exists.
    if (geteuid() == 0)
        return 4242;
    gid_t groups[64];
    // A failure gives -1; the loop then does not run and the caller is told that there is no other
    // group.
    const int count = getgroups(64, groups);
    for (int i = 0; i < count; ++i) {
        // The user's own group would prove little, as a new file normally gets it without a
        // template too.
        if (groups[i] != getegid())
            return groups[i];
    }
    return static_cast<gid_t>(-1);
}

} // namespace

// The template gives a new file its permission bits (exactly, whatever the
// umask), its owner where allowed and its group; an existing file is left
// as it is.
TEST(CreateFile, ATemplateGivesANewFileItsModeOwnerAndGroup)
{
    // With a usual umask of 022, mode 0777 would shrink to 0755, so it shows that the umask is
    // kept out. Mode 0200 gives nobody the right to read, so the model must be usable without
    // reading it.
    static const mode_t modes[] = {0640, 0600, 0604, 0777, 0200};
    const gid_t group = OtherGroup();
    for (mode_t mode : modes) {
        const std::string folder = NewFolder();
        const std::string model = folder + "/model";
        WriteText(model, "model");
        ASSERT_EQ(chmod(model.c_str(), mode), 0);
        // With no second group to give, the mode and the owner are still checked and only the
        // group is left out.
        if (group != static_cast<gid_t>(-1)) {
            ASSERT_EQ(chown(model.c_str(), static_cast<uid_t>(-1), group), 0);
        }
        // The superuser may also give the file to someone else.
        const uid_t owner = geteuid() == 0 ? 4243 : geteuid();
        // For an ordinary user this sets the owner the file already has, which is allowed and
        // changes nothing.
        ASSERT_EQ(chown(model.c_str(), owner, static_cast<gid_t>(-1)), 0);
        // Access 0 only names the model; asking for GENERIC_READ would fail on mode 0200 for an
        // ordinary user.
        HANDLE modelHandle = CreateFileW(W(model).c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(modelHandle, INVALID_HANDLE_VALUE) << std::oct << mode;

        HANDLE made = CreateFileW(W(folder + "/new").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, modelHandle);
        ASSERT_NE(made, INVALID_HANDLE_VALUE) << std::oct << mode;
        CloseHandle(made);
        struct stat info;
        ASSERT_EQ(stat((folder + "/new").c_str(), &info), 0);
        // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100640
        // becomes 0640.
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        if (group != static_cast<gid_t>(-1)) {
            EXPECT_EQ(info.st_gid, group) << std::oct << mode;
        }
        EXPECT_EQ(info.st_uid, owner) << std::oct << mode;

        // Opening an existing file ignores the template.
        WriteText(folder + "/old", "old");
        // Set explicitly so that the umask plays no part. 0644 is none of the modes in the list,
        // so a template wrongly applied to this file would show in each pass.
        chmod((folder + "/old").c_str(), 0644);
        // CREATE_ALWAYS must empty the existing file in place; putting a new file there would give
        // it the mode of the model.
        HANDLE old = CreateFileW(W(folder + "/old").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, modelHandle);
        ASSERT_NE(old, INVALID_HANDLE_VALUE) << std::oct << mode;
        CloseHandle(old);
        ASSERT_EQ(stat((folder + "/old").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644u) << std::oct << mode;
        CloseHandle(modelHandle);
    }
    // A handle that is no file's makes nothing.
    const std::string folder = NewFolder();
    // A valid handle of the wrong kind. It has to be refused before the file is created, which is
    // why the name is looked up afterwards.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(CreateFileW(W(folder + "/none").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                          event),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(Exists(folder + "/none"));
    CloseHandle(event);
}

TEST(FinalPath, ResolvesLinksToTheFileItself)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/real.txt", "x");
    mkdir((folder + "/sub").c_str(), 0777);
    ASSERT_EQ(symlink((folder + "/real.txt").c_str(), (folder + "/sub/link.txt").c_str()), 0);
    // A relative target is resolved from the folder that holds the link, so this leads to link.txt
    // and from there to real.txt, two links in a row.
    ASSERT_EQ(symlink("../sub/link.txt", (folder + "/sub/chain.txt").c_str()), 0);
    // A link to the folder itself: "/here/sub/../real.txt" passes through it, into "sub" and back
    // up, and must still end at real.txt.
    ASSERT_EQ(symlink(folder.c_str(), (folder + "/here").c_str()), 0);
    static const char* const names[] = {"/real.txt", "/sub/link.txt", "/sub/chain.txt", "/here/sub/../real.txt"};
    for (const char* name : names) {
        HANDLE file = CreateFileW(W(folder + name).c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        // Too small for the path on purpose. The call then returns the size it needs, terminator
        // included, while a call that succeeds returns the length without it: 7 and 6 for
        // "/tmp/a".
        WCHAR small[4];
        const DWORD needed = GetFinalPathNameByHandleW(file, small, 4, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        std::wstring path(needed, L'\0');
        // Flags of 0 mean the same as the two named above, which are both zero.
        const DWORD length = GetFinalPathNameByHandleW(file, path.data(), needed, 0);
        EXPECT_EQ(length + 1, needed) << name;
        // Cuts off the place of the terminator, which would otherwise be converted along with the
        // path and spoil the comparison.
        path.resize(length);
        char resolved[PATH_MAX];
        // The temp folder may itself lie behind a link, so the expected path is resolved too
        // instead of being built from the folder's name.
        ASSERT_NE(realpath((folder + "/real.txt").c_str(), resolved), nullptr);
        EXPECT_EQ(U8(path), resolved) << name;
        CloseHandle(file);
    }
    // A removed file has no path any more.
    HANDLE file = CreateFileW(W(folder + "/real.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The open handle keeps the file alive after its only name is gone, so the handle is still
    // valid and only the question for its path fails.
    unlink((folder + "/real.txt").c_str());
    WCHAR room[PATH_MAX];
    EXPECT_EQ(GetFinalPathNameByHandleW(file, room, PATH_MAX, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    CloseHandle(file);
}

// Files and folders are disks, devices characters, FIFOs and pipes pipes;
// a handle that names nothing has no type.
TEST(FileType, KindsOfHandles)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/plain", "x");
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
    struct Row {
        std::string path;
        DWORD type;
    };
    // All rows share one way of opening; the folder among them is what needs
    // FILE_FLAG_BACKUP_SEMANTICS, and the other kinds must accept it as well.
    const Row rows[] = {
        {folder + "/plain", FILE_TYPE_DISK},
        {folder, FILE_TYPE_DISK},
        {"/dev/null", FILE_TYPE_CHAR},
        {folder + "/fifo", FILE_TYPE_PIPE},
    };
    for (const Row& row : rows) {
        // Access 0 only names the file, so the FIFO does not wait for a writer.
        HANDLE file = CreateFileW(W(row.path).c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << row.path;
        EXPECT_EQ(GetFileType(file), row.type) << row.path;
        CloseHandle(file);
    }
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    EXPECT_EQ(GetFileType(readEnd), static_cast<DWORD>(FILE_TYPE_PIPE));
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    EXPECT_EQ(GetFileType(nullptr), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
}

// An open never waits for the other end of a FIFO: the child is ended by
// its alarm when CreateFileW blocks. Reading access opens at once; writing
// access fails at once as no reader is there.
TEST(CreateFile, AFifoWithoutItsOtherEndOpensWithoutWaiting)
{
    const std::string fifo = NewFolder() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        const char* name;
        DWORD access;
        bool opens;
    };
    // A handle for both reading and writing opens because on Linux it counts as both ends of the
    // FIFO.
    static const Row rows[] = {
        {"read", GENERIC_READ, true},
        {"read and write", GENERIC_READ | GENERIC_WRITE, true},
        {"write", GENERIC_WRITE, false},
    };
    for (const Row& row : rows) {
        // The open runs in a child process so that one that blocks ends the child and not the
        // whole test run.
        const pid_t child = fork();
        if (child == 0) {
            // The alarm signal kills the child, so WIFEXITED is false below exactly when the child
            // was ended by a signal instead of reaching _exit.
            alarm(20);
            HANDLE file = Open(fifo, row.access, OPEN_EXISTING);
            const bool opened = file != INVALID_HANDLE_VALUE;
            const bool pipe = opened && GetFileType(file) == FILE_TYPE_PIPE;
            // _exit skips the exit handlers and buffered output copied from the parent. The status
            // is 0 when the outcome matches the row and a handle that did open is a pipe; in the
            // "write" row nothing opens, which satisfies both parts.
            _exit(opened == row.opens && (pipe || !opened) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child) << row.name;
        EXPECT_TRUE(WIFEXITED(status)) << row.name << ": the open waited";
        EXPECT_EQ(WEXITSTATUS(status), 0) << row.name;
    }
}

// Reading a FIFO opened that way still waits for what its writer sends.
TEST(CreateFile, AFifoOpenedAtOnceStillReadsWhatIsWritten)
{
    const std::string fifo = NewFolder() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    HANDLE reader = Open(fifo, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The reader has to be open first: writing access to a FIFO without a reader is refused.
    HANDLE writer = Open(fifo, GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(writer, "abc", 3, &done, nullptr));
    char buffer[8] = {};
    // Eight bytes are asked for, three were sent and the writer is still open. The read must
    // return what is there and not wait for a full buffer.
    ASSERT_TRUE(ReadFile(reader, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "abc");
    CloseHandle(writer);
    CloseHandle(reader);
}

// The links of a file, its size and its identity whichever name opened it.
TEST(FileInformation, LinksSizeAndIndex)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/a", "12345");
    BY_HANDLE_FILE_INFORMATION before = {};
    HANDLE file = Open(folder + "/a", 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(GetFileInformationByHandle(file, &before));
    CloseHandle(file);
    EXPECT_EQ(before.nNumberOfLinks, 1u);
    EXPECT_EQ(before.nFileSizeLow, 5u);
    EXPECT_EQ(before.nFileSizeHigh, 0u);
    EXPECT_EQ(before.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

    // A hard link gives the same file a second name, so the link count goes up while the file's
    // identity stays.
    ASSERT_EQ(link((folder + "/a").c_str(), (folder + "/b").c_str()), 0);
    BY_HANDLE_FILE_INFORMATION after = {};
    file = Open(folder + "/b", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(GetFileInformationByHandle(file, &after));
    CloseHandle(file);
    EXPECT_EQ(after.nNumberOfLinks, 2u);
    // The index and the volume's serial number together identify a file; both must match for
    // callers to tell that two names lead to one file.
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(after.dwVolumeSerialNumber, before.dwVolumeSerialNumber);

    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    EXPECT_FALSE(GetFileInformationByHandle(readEnd, &after));
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
}

// The file ends at the pointer: shorter, or longer with the room taken.
TEST(SetEndOfFile, CutsOrGrowsTheFile)
{
    const std::string path = NewFolder() + "/f";
    WriteText(path, "0123456789");
    HANDLE file = Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The pointer decides the new end: at 4, bytes 0 to 3 stay.
    ASSERT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(ReadText(path), "0123");
    ASSERT_EQ(SetFilePointer(file, 100000, nullptr, FILE_BEGIN), 100000u);
    ASSERT_TRUE(SetEndOfFile(file));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 100000);
    // st_blocks counts units of 512 bytes, so 100000 bytes need at least 196 of them. A file grown
    // without taking room would have fewer, and a later write could still run out of disk.
    EXPECT_GE(static_cast<long long>(info.st_blocks) * 512, 100000LL) << "the room is taken";
    // The length is given because the text contains a zero byte, where a plain literal would end.
    // The grown part has to read as zeros.
    EXPECT_EQ(ReadText(path).substr(0, 5), std::string("0123\0", 5));
    CloseHandle(file);

    HANDLE readOnly = Open(path, GENERIC_READ, OPEN_EXISTING);
    EXPECT_FALSE(SetEndOfFile(readOnly));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(readOnly);
}

// Growing past the room of the disk fails whole: the file keeps its size.
TEST(SetEndOfFile, GrowingPastAFullDiskFailsAndKeepsTheFile)
{
    const std::string folder = NewFolder() + "/small";
    vantrel::test::SmallDisk disk(folder, 64 * 1024, 16);
    // Mounting usually needs special rights, so the test is skipped, not failed, where they are
    // missing.
    if (!disk.mounted)
        GTEST_SKIP() << "no file system can be mounted here";
    const std::string path = folder + "/f";
    WriteText(path, "old");
    HANDLE file = Open(path, GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // 1 << 20 is 1048576, sixteen times the 65536 given to the disk. Moving the pointer there
    // succeeds, as it takes no room; the refusal comes from SetEndOfFile.
    ASSERT_EQ(SetFilePointer(file, 1 << 20, nullptr, FILE_BEGIN), static_cast<DWORD>(1 << 20));
    EXPECT_FALSE(SetEndOfFile(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    CloseHandle(file);
    // Comparing the whole text checks the size as well: a file left partly grown would have zero
    // bytes after "old".
    EXPECT_EQ(ReadText(path), "old");
}

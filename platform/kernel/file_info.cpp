// File times, sizes, the file pointer and attributes.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::kernel;

namespace {

// Answers the Win32 calls on a file's times, size, position, type, attributes and path by way of
// stat, statx, lseek and /proc. Calls given a handle first turn it into a FileObject or a bare
// descriptor, while the attribute calls turn a name into a native path with NativePath.
// ToFileTime, ToTimespec and AttributesOf do the conversions and are shared with the directory
// search, so a change there shows in both places. Failures set the last error before the failing
// value is returned.
constexpr long long secondsFrom1601To1970 = 11644473600LL;
constexpr long long ticksPerSecond = 10000000LL;

// Both ways a caller of SetFileTime can say "leave this time alone": no pointer, or a FILETIME
// with all 64 bits set. The null test must come first, as the rest reads through the pointer.
bool IsNoChange(const FILETIME* time)
{
    return time == nullptr || (time->dwLowDateTime == 0xFFFFFFFF && time->dwHighDateTime == 0xFFFFFFFF);
}

// The last name of a path, for the hidden-file rule.
std::string LastComponent(const std::string& path)
{
    // "/home/.git/" is trimmed to "/home/.git" and gives ".git"; without the trimming the name
    // would come out empty and the folder would not count as hidden. One character is always kept,
    // so "/" stays "/" here and ends as an empty name, which AttributesOf does not take for
    // hidden.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

namespace platform::kernel {

FILETIME ToFileTime(const struct timespec& time)
{
    // Second 0 of 1970 becomes 11644473600 * 10000000 = 116444736000000000 ticks. The nanoseconds
    // are cut, not rounded, to whole ticks: 199 ns counts as 1.
    const long long ticks = (static_cast<long long>(time.tv_sec) + secondsFrom1601To1970) * ticksPerSecond +
                            time.tv_nsec / 100;
    // A time before 1601 has no FILETIME and is held at 0; cast straight to unsigned it would turn
    // into a date far in the future.
    const auto value = static_cast<ULONGLONG>(ticks < 0 ? 0 : ticks);
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

struct timespec ToTimespec(const FILETIME& time)
{
    const ULONGLONG value = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    struct timespec result;
    // The quotient is made signed before the subtraction, so a time before 1970 gives negative
    // seconds instead of wrapping round.
    result.tv_sec = static_cast<time_t>(static_cast<long long>(value / ticksPerSecond) - secondsFrom1601To1970);
    // The remainder comes from an unsigned value, so the nanoseconds lie between 0 and 999999900
    // even for times before 1970, the range that futimens accepts.
    result.tv_nsec = static_cast<long>((value % ticksPerSecond) * 100);
    return result;
}

// Of info only st_mode is read. The directory search relies on this and passes a stat with nothing
// else filled in, so using another field here means filling it there too.
DWORD AttributesOf(const struct stat& info, const std::string& name)
{
    DWORD attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // One write bit for anybody is enough to clear READONLY: mode 0444 is read-only, 0464 is not.
    // The bits alone decide, not whether this process may write, and folders are left out.
    if (!S_ISDIR(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // The size test keeps out "." and an empty name; a name such as "..cache" does count as
    // hidden.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

} // namespace platform::kernel

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime)
{
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(hFile, ObjectKind::File);
    if (!file)
        return FALSE;
    // struct stat has no birth time, so statx is asked; stx_mask tells afterwards whether the file
    // system really supplied it.
    struct statx info;
    if (statx(file->fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    // statx has a timestamp type of its own, while ToFileTime takes a timespec.
    auto toTimespec = [](const struct statx_timestamp& stamp) {
        struct timespec time;
        time.tv_sec = static_cast<time_t>(stamp.tv_sec);
        time.tv_nsec = static_cast<long>(stamp.tv_nsec);
        return time;
    };
    if (lpLastWriteTime != nullptr)
        *lpLastWriteTime = ToFileTime(toTimespec(info.stx_mtime));
    if (lpLastAccessTime != nullptr)
        *lpLastAccessTime = ToFileTime(toTimespec(info.stx_atime));
    // The birth time where the file system keeps one; else the last write.
    if (lpCreationTime != nullptr)
        *lpCreationTime = ToFileTime(toTimespec((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime));
    return TRUE;
}

BOOL SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                 const FILETIME* lpLastWriteTime)
{
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(hFile, ObjectKind::File);
    if (!file)
        return FALSE;
    // The creation time cannot be set here; it is left as it is.
    struct timespec times[2];
    // futimens wants the access time in the first slot and the write time in the second.
    // UTIME_OMIT makes the kernel keep a time as it is, so there is no need to read the old value
    // and write it back.
    times[0] = IsNoChange(lpLastAccessTime) ? timespec{0, UTIME_OMIT} : ToTimespec(*lpLastAccessTime);
    times[1] = IsNoChange(lpLastWriteTime) ? timespec{0, UTIME_OMIT} : ToTimespec(*lpLastWriteTime);
    int result = futimens(file->fd, times);
    // Only EBADF leads to the second try; other errors are final, and errno still holds them for
    // the report below.
    if (result != 0 && errno == EBADF) {
        // A descriptor opened without read or write rights only names the file.
        const std::string self = "/proc/self/fd/" + std::to_string(file->fd);
        // With flags 0 the /proc link is followed, so the times land on the file it leads to and
        // not on the link.
        result = utimensat(AT_FDCWD, self.c_str(), times, 0);
    }
    if (result != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize)
{
    // The handle is checked before the pointer, so a bad handle is what gets reported when both
    // are wrong.
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(hFile, ObjectKind::File);
    if (!file)
        return FALSE;
    if (lpFileSize == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (file->type == FileType::Pipe) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    struct stat info;
    if (fstat(file->fd, &info) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    lpFileSize->QuadPart = info.st_size;
    return TRUE;
}

// Works out the absolute target first and only then moves, so every refusal before the last lseek
// leaves the position alone. With a high part the two halves are joined as unsigned bits, so that
// the low half does not spread its sign: high 1 and low -1 make 0x1FFFFFFFF, high -1 and low -10
// make -10.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod)
{
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(hFile, ObjectKind::File);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    // Without the high part the distance is a signed 32-bit number.
    const long long distance =
        lpDistanceToMoveHigh == nullptr
            ? static_cast<long long>(lDistanceToMove)
            : static_cast<long long>((static_cast<ULONGLONG>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32) |
                                     static_cast<DWORD>(lDistanceToMove));
    if (file->type == FileType::Pipe) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return INVALID_SET_FILE_POINTER;
    }
    long long base;
    switch (dwMoveMethod) {
    case FILE_BEGIN:
        base = 0;
        break;
    case FILE_CURRENT:
        // A move by 0 only reads the current position. A failure gives -1, which the shared check
        // after the switch reports.
        base = lseek(file->fd, 0, SEEK_CUR);
        break;
    case FILE_END: {
        struct stat info;
        base = fstat(file->fd, &info) == 0 ? info.st_size : -1;
        break;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (base < 0) {
        SetLastErrorFromErrno();
        return INVALID_SET_FILE_POINTER;
    }
    // The pointer stays where it is when the move is refused.
    long long target;
    // base and distance can each be near the 64-bit limit, and signed overflow is undefined in
    // C++, so the sum is checked as it is made.
    if (__builtin_add_overflow(base, distance, &target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the caller sees 32 bits only, and 0xFFFFFFFF is the failure value, so
    // 0xFFFFFFFE is the furthest position that can be answered. This has to be tested before the
    // seek, or the file would have moved on a failed call.
    if (lpDistanceToMoveHigh == nullptr && target > 0xFFFFFFFELL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (lseek(file->fd, static_cast<off_t>(target), SEEK_SET) < 0) {
        SetLastErrorFromErrno();
        return INVALID_SET_FILE_POINTER;
    }
    const auto position = static_cast<ULONGLONG>(target);
    if (lpDistanceToMoveHigh != nullptr)
        *lpDistanceToMoveHigh = static_cast<LONG>(position >> 32);
    // The low half can equal the failure value only when a high part was passed: position
    // 0x1FFFFFFFF answers high 1 and low 0xFFFFFFFF.
    const auto low = static_cast<DWORD>(position & 0xFFFFFFFFu);
    if (low == INVALID_SET_FILE_POINTER)
        SetLastError(NO_ERROR); // tells this position from a failure
    return low;
}

// Files and folders are disks, devices are characters, FIFOs and sockets
// pipes, as Windows sorts its handles.
DWORD GetFileType(HANDLE hFile)
{
    const int fd = HandleDescriptor(hFile);
    if (fd < 0)
        return FILE_TYPE_UNKNOWN;
    struct stat info;
    if (fstat(fd, &info) != 0) {
        SetLastErrorFromErrno();
        return FILE_TYPE_UNKNOWN;
    }
    // FILE_TYPE_UNKNOWN is both a failure and a possible answer; the cleared error lets the caller
    // tell them apart.
    SetLastError(ERROR_SUCCESS);
    if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
        return FILE_TYPE_DISK;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return FILE_TYPE_CHAR;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        return FILE_TYPE_PIPE;
    return FILE_TYPE_UNKNOWN;
}

DWORD GetFileAttributesW(LPCWSTR lpFileName)
{
    std::string path;
    if (!NativePath(lpFileName, path))
        return INVALID_FILE_ATTRIBUTES;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        // Kept at once, because the lstat below may overwrite errno.
        const int error = errno;
        // A link whose target is missing still exists as a link.
        if (error == ENOENT && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            return FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_ARCHIVE;
        SetLastErrorForPath(error, path);
        return INVALID_FILE_ATTRIBUTES;
    }
    // stat has followed any link, so the mode is the target's, while the name tested for a leading
    // dot is the one the caller gave.
    return AttributesOf(info, LastComponent(path));
}

// One stat(2) of the name, no open: what a build's look at many headers'
// times needs.
BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation)
{
    if (fInfoLevelId != GetFileExInfoStandard || lpFileInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path;
    if (!NativePath(lpFileName, path))
        return FALSE;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        SetLastErrorForPath(errno, path);
        return FALSE;
    }
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
    data->dwFileAttributes = AttributesOf(info, LastComponent(path));
    // struct stat has no birth time, so the last write stands in; GetFileTime can answer another
    // creation time for the same file.
    data->ftCreationTime = ToFileTime(info.st_mtim);
    data->ftLastAccessTime = ToFileTime(info.st_atim);
    data->ftLastWriteTime = ToFileTime(info.st_mtim);
    // Folders report size 0 whatever st_size says. A file of 5 GiB, 0x140000000 bytes, is split
    // into high 1 and low 0x40000000.
    const auto size = static_cast<ULONGLONG>(S_ISDIR(info.st_mode) ? 0 : info.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    return TRUE;
}

// The path the handle's file has now, links resolved, as the kernel keeps
// it for the descriptor. Only the plain form exists here: the flags must be
// 0 (FILE_NAME_NORMALIZED | VOLUME_NAME_DOS), and no "\\?\" comes in front.
DWORD GetFinalPathNameByHandleW(HANDLE hFile, LPWSTR lpszFilePath, DWORD cchFilePath, DWORD dwFlags)
{
    if (dwFlags != 0) {
        ReportUnsupported("GetFinalPathNameByHandleW flags", dwFlags);
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int fd = HandleDescriptor(hFile);
    if (fd < 0)
        return 0;
    // The link count has to be looked at before the /proc link is read: for a removed file the
    // kernel's text is the old path with " (deleted)" added, which would pass for a real name.
    struct stat info;
    if (fstat(fd, &info) != 0) {
        SetLastErrorFromErrno();
        return 0;
    }
    // A removed file keeps its descriptor but has no path any more, and a
    // pipe never had one.
    if (info.st_nlink == 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), target.data(), target.size());
        if (length < 0) {
            SetLastErrorFromErrno();
            return 0;
        }
        // readlink cuts a long path without saying so and adds no terminator. A completely filled
        // buffer may therefore be a cut one, and the loop goes round again with twice the room,
        // 256 then 512.
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    return CopyOut(ToUtf16(target), lpszFilePath, cchFilePath);
}

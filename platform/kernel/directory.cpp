// Folders and names: create, remove, delete, move; the current folder, full
// paths and the temporary folder.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform::kernel;

namespace {

// Carries out the Windows folder and name calls through POSIX calls on native paths. The calls
// that act on a named file or folder convert the name with NativePath first and give up when that
// fails. After a failed system call they turn errno into the thread's last error, with special
// cases where the general table is too coarse. The calls that return text pass a UTF-16 string and
// the caller's buffer to CopyOut. The current folder belongs to the whole process, so changing it
// affects relative names on every thread.
std::wstring CurrentFolder()
{
    std::vector<char> folder(PATH_MAX);
    // ERANGE only means that the path is longer than the buffer, so it is doubled and tried again.
    // Other failures give an empty string, and the callers then read errno.
    while (getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return std::wstring();
        folder.resize(folder.size() * 2);
    }
    return ToUtf16(std::string(folder.data()));
}

} // namespace

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes)
{
    std::string path;
    if (!NativePath(lpPathName, path))
        return FALSE;
    if (mkdir(path.c_str(), 0777) != 0) {
        // A missing parent is a missing path, never a missing file.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName)
{
    std::string path;
    if (!NativePath(lpPathName, path))
        return FALSE;
    if (rmdir(path.c_str()) != 0) {
        const int error = errno;
        // The general table would turn ENOTDIR into ERROR_PATH_NOT_FOUND and EEXIST into
        // ERROR_ALREADY_EXISTS. POSIX lets rmdir report a folder with entries as either EEXIST or
        // ENOTEMPTY; the latter gets the right number from the table.
        if (error == ENOTDIR)
            SetLastError(ERROR_DIRECTORY);
        else if (error == EEXIST)
            SetLastError(ERROR_DIR_NOT_EMPTY);
        else
            SetLastErrorForPath(error, path);
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName)
{
    std::string path;
    if (!NativePath(lpFileName, path))
        return FALSE;
    if (unlink(path.c_str()) != 0) {
        SetLastErrorForPath(errno, path);
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags)
{
    std::string from, to;
    if (!NativePath(lpExistingFileName, from) || !NativePath(lpNewFileName, to))
        return FALSE;
    if ((dwFlags & ~static_cast<DWORD>(MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) != 0)
        ReportUnsupported("MoveFileExW flags", dwFlags);
    int result;
    if (dwFlags & MOVEFILE_REPLACE_EXISTING) {
        result = rename(from.c_str(), to.c_str());
    } else {
        // The kernel checks for the target and renames in one step, so an existing target is never
        // replaced.
        result = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (result != 0 && errno == EINVAL) {
            // A file system without the no-replace rename.
            struct stat info;
            // lstat does not follow links, so a link with a missing target also counts as an
            // existing name.
            if (lstat(to.c_str(), &info) == 0) {
                errno = EEXIST;
                result = -1;
            } else {
                result = rename(from.c_str(), to.c_str());
            }
        }
    }
    if (result != 0) {
        const int error = errno;
        // No copy is made: the move still fails, with ERROR_NOT_SAME_DEVICE from the table.
        if (error == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED))
            ReportUnsupported("MoveFileExW copy between file systems", dwFlags);
        if (error == ENOENT)
            SetLastError(NotFoundError(from));
        else if (error == ENOTEMPTY || error == EEXIST)
            SetLastError(ERROR_ALREADY_EXISTS);
        else
            SetLastError(ErrorFromErrno(error));
        return FALSE;
    }
    return TRUE;
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer)
{
    const std::wstring folder = CurrentFolder();
    if (folder.empty()) {
        SetLastErrorFromErrno();
        return 0;
    }
    return CopyOut(folder, lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName)
{
    std::string path;
    if (!NativePath(lpPathName, path))
        return FALSE;
    if (chdir(path.c_str()) != 0) {
        const int error = errno;
        if (error == ENOTDIR)
            SetLastError(ERROR_DIRECTORY);
        else
            SetLastErrorForPath(error, path);
        return FALSE;
    }
    return TRUE;
}

// Lexical, as on Windows: relative names join the current folder, "." and
// ".." are resolved without looking at the disk, doubled separators collapse,
// and a trailing separator stays.
DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart)
{
    if (lpFilePart != nullptr)
        *lpFilePart = nullptr;
    if (lpFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring name = lpFileName;
    if (name.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    if (name[0] != L'/') {
        const std::wstring folder = CurrentFolder();
        if (folder.empty()) {
            SetLastErrorFromErrno();
            return 0;
        }
        // In the root folder this gives two leading slashes, which ResolveDots collapses.
        name = folder + L"/" + name;
    }
    const std::wstring full = ResolveDots(name);
    const DWORD result = CopyOut(full, lpBuffer, nBufferLength);
    // A result equal to the length means the text fitted; otherwise there is no file part to point
    // at. In "/home/u/b.txt" the last slash is at 7, so the part starts at 8.
    if (result == full.size() && lpFilePart != nullptr && full.back() != L'/')
        *lpFilePart = lpBuffer + full.rfind(L'/') + 1;
    return result;
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer)
{
    const char* folder = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR falls back to "/tmp", which is returned as "/tmp/".
    std::string path = (folder != nullptr && folder[0] == '/') ? folder : "/tmp";
    if (path.back() != '/')
        path += '/';
    return CopyOut(ToUtf16(path), lpBuffer, nBufferLength);
}

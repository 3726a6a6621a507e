// The thread's last error, and the mapping from errno to Windows numbers.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

// Keeps one last error per thread and fills it from errno through a fixed table. A missing name
// needs more than the table, because Windows tells a missing file from a missing folder on the way
// to it; SetLastErrorForPath looks at the disk for that case and leaves the others to the table.
thread_local DWORD lastError = ERROR_SUCCESS;

struct ErrnoMapping {
    int error;
    DWORD win32;
};

// Searched from the top, so the first match wins. On Linux EWOULDBLOCK and ENOTSUP share their
// values with EAGAIN and EOPNOTSUPP and need no rows.
const ErrnoMapping errnoMappings[] = {
    {0, ERROR_SUCCESS},
    {EPERM, ERROR_ACCESS_DENIED},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ESRCH, ERROR_INVALID_HANDLE},
    {EIO, ERROR_IO_DEVICE},
    {ENXIO, ERROR_FILE_NOT_FOUND},
    {E2BIG, ERROR_FILENAME_EXCED_RANGE},
    {ENOEXEC, ERROR_BAD_EXE_FORMAT},
    {EBADF, ERROR_INVALID_HANDLE},
    {ECHILD, ERROR_INVALID_HANDLE},
    {EAGAIN, ERROR_NOT_ENOUGH_MEMORY},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EACCES, ERROR_ACCESS_DENIED},
    {EFAULT, ERROR_NOACCESS},
    {EBUSY, ERROR_BUSY},
    {EEXIST, ERROR_ALREADY_EXISTS},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {ENODEV, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EFBIG, ERROR_DISK_FULL},
    {ENOSPC, ERROR_DISK_FULL},
    {ESPIPE, ERROR_INVALID_PARAMETER},
    {EROFS, ERROR_WRITE_PROTECT},
    {EPIPE, ERROR_BROKEN_PIPE},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ENOSYS, ERROR_CALL_NOT_IMPLEMENTED},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
    {EOPNOTSUPP, ERROR_NOT_SUPPORTED},
    {ETIMEDOUT, ERROR_TIMEOUT},
    {EDQUOT, ERROR_DISK_FULL},
    {ECANCELED, ERROR_CANCELLED},
    {EILSEQ, ERROR_NO_UNICODE_TRANSLATION},
    {EDEADLK, ERROR_BUSY},
};

} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

namespace platform::kernel {

DWORD ErrorFromErrno(int error)
{
    for (const ErrnoMapping& mapping : errnoMappings) {
        if (mapping.error == error)
            return mapping.win32;
    }
    return ERROR_GEN_FAILURE;
}

void SetLastErrorFromErrno()
{
    // Must run before another library call can overwrite errno.
    SetLastError(ErrorFromErrno(errno));
}

// Checks the parent: for "/a/b/c" it looks at "/a/b". The stat call may change errno, so callers
// must have saved theirs.
DWORD NotFoundError(const std::string& path)
{
    std::string folder = path;
    // Without this, "/a/b/" would give "/a/b" itself as its parent.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return ERROR_FILE_NOT_FOUND; // in the current folder, which exists
    // For a name directly under the root, the slash itself is kept as the folder.
    folder.resize(slash == 0 ? 1 : slash);
    struct stat info;
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

void SetLastErrorForPath(int error, const std::string& path)
{
    SetLastError(error == ENOENT ? NotFoundError(path) : ErrorFromErrno(error));
}

} // namespace platform::kernel

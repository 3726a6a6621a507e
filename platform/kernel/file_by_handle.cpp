// GetFileInformationByHandle and SetEndOfFile: what an open file is (its
// links among others) and where it ends.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::kernel;

namespace {

// The last name of the file the descriptor names, for the hidden-file rule;
// empty when the system does not say.
std::string NameOf(int fd)
{
    char target[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(self.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return std::string();
    const std::string path(target, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation)
{
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(hFile, ObjectKind::File);
    if (!file)
        return FALSE;
    if (lpFileInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A pipe end has no file behind it.
    if (file->type == FileType::Pipe) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    struct stat info;
    if (fstat(file->fd, &info) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    BY_HANDLE_FILE_INFORMATION& out = *lpFileInformation;
    out.dwFileAttributes = AttributesOf(info, NameOf(file->fd));
    out.ftCreationTime = ToFileTime(info.st_mtim);
    out.ftLastAccessTime = ToFileTime(info.st_atim);
    out.ftLastWriteTime = ToFileTime(info.st_mtim);
    out.dwVolumeSerialNumber = static_cast<DWORD>(info.st_dev);
    const auto size = static_cast<ULONGLONG>(info.st_size);
    out.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    out.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    out.nNumberOfLinks = static_cast<DWORD>(info.st_nlink);
    const auto index = static_cast<ULONGLONG>(info.st_ino);
    out.nFileIndexHigh = static_cast<DWORD>(index >> 32);
    out.nFileIndexLow = static_cast<DWORD>(index & 0xFFFFFFFFu);
    return TRUE;
}

// The file ends at the file pointer. Growing it takes the room on the disk
// at once, as Windows does: a disk without that room refuses it whole, so a
// caller may reserve the space before it overwrites anything.
BOOL SetEndOfFile(HANDLE hFile)
{
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(hFile, ObjectKind::File);
    if (!file)
        return FALSE;
    if (!(file->access & FileObject::kWrite)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (file->type != FileType::Disk) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    const off_t end = lseek(file->fd, 0, SEEK_CUR);
    struct stat info;
    if (end < 0 || fstat(file->fd, &info) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    if (end > info.st_size) {
        int result;
        do {
            result = fallocate(file->fd, 0, info.st_size, end - info.st_size);
        } while (result != 0 && errno == EINTR);
        if (result == 0)
            return TRUE;
        const int error = errno;
        // A file system without reservations only grows the file.
        if (error != EOPNOTSUPP && error != ENOSYS) {
            // What was taken before the refusal goes again.
            if (ftruncate(file->fd, info.st_size) != 0) {
                // The size stays as it was whatever happened.
            }
            SetLastError(ErrorFromErrno(error));
            return FALSE;
        }
    }
    if (ftruncate(file->fd, end) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    return TRUE;
}

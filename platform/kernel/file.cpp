// CreateFileW with the Windows creation dispositions and access rights, and
// ReadFile, WriteFile and FlushFileBuffers on files and pipe ends.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <cerrno>
#include <climits>
#include <optional>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace platform::kernel;

namespace {

constexpr DWORD knownAccess = GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL | DELETE | SYNCHRONIZE |
                              FILE_READ_DATA | FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES |
                              FILE_WRITE_ATTRIBUTES;
constexpr DWORD knownAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL;
constexpr DWORD knownFlags = FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING | FILE_FLAG_RANDOM_ACCESS |
                             FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_BACKUP_SEMANTICS;

int OpenRetrying(const std::string& path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens or creates the file as the disposition says; `existed` tells
// whether it was there before. Answers the descriptor or -1 with errno set
// (EEXIST for CREATE_NEW on an existing file).
int OpenWithDisposition(const std::string& path, DWORD disposition, int flags, mode_t mode, bool& existed)
{
    existed = false;
    switch (disposition) {
    case CREATE_NEW:
        return OpenRetrying(path, flags | O_CREAT | O_EXCL, mode);
    case OPEN_EXISTING:
        existed = true;
        return OpenRetrying(path, flags, mode);
    case TRUNCATE_EXISTING:
        existed = true;
        return OpenRetrying(path, flags | O_TRUNC, mode);
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        // Creating exclusively first tells a new file from an old one; the
        // loop covers a file that vanishes or appears in between.
        for (int attempt = 0; attempt < 100; ++attempt) {
            int fd = OpenRetrying(path, flags | O_CREAT | O_EXCL, mode);
            if (fd >= 0 || errno != EEXIST)
                return fd;
            fd = OpenRetrying(path, flags | (disposition == CREATE_ALWAYS ? O_TRUNC : 0), mode);
            if (fd >= 0 || errno != ENOENT) {
                existed = true;
                return fd;
            }
        }
        errno = EAGAIN;
        return -1;
    default:
        errno = EINVAL;
        return -1;
    }
}

std::string AbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr)
        return path;
    return std::string(folder) + "/" + path;
}

// The mode exactly as the template has it (creation applied the umask);
// its owner and group where this user may give them: the owner only as
// the superuser, the group as a member of it.
void CopyTemplate(int fd, const struct stat& templateInfo)
{
    fchmod(fd, templateInfo.st_mode & 0777);
    if (fchown(fd, templateInfo.st_uid, templateInfo.st_gid) == 0)
        return;
    if (fchown(fd, static_cast<uid_t>(-1), templateInfo.st_gid) != 0) {
        // Not a member of that group: the file keeps the user's own.
    }
}

FileType TypeOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return FileType::Disk;
    if (S_ISDIR(info.st_mode))
        return FileType::Directory;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        return FileType::Pipe;
    return FileType::Character;
}

ssize_t ReadRetrying(int fd, void* buffer, size_t size)
{
    ssize_t result;
    do {
        result = read(fd, buffer, size);
    } while (result < 0 && errno == EINTR);
    return result;
}

// A pipe read answers what is there, at least one byte: the bytes a peek
// kept first, then whatever else has arrived, or it blocks for the next.
BOOL ReadPipe(FileObject& pipe, unsigned char* buffer, DWORD size, DWORD& done)
{
    {
        std::lock_guard<std::mutex> guard(pipe.stashLock);
        const size_t taken = pipe.stash.size() < size ? pipe.stash.size() : size;
        std::copy(pipe.stash.begin(), pipe.stash.begin() + static_cast<ptrdiff_t>(taken), buffer);
        pipe.stash.erase(pipe.stash.begin(), pipe.stash.begin() + static_cast<ptrdiff_t>(taken));
        done = static_cast<DWORD>(taken);
    }
    if (done == size)
        return TRUE;
    size_t wanted = size - done;
    if (done > 0) {
        int available = 0;
        if (ioctl(pipe.fd, FIONREAD, &available) != 0 || available <= 0)
            return TRUE;
        if (static_cast<size_t>(available) < wanted)
            wanted = static_cast<size_t>(available);
    }
    const ssize_t result = ReadRetrying(pipe.fd, buffer + done, wanted);
    if (result > 0) {
        done += static_cast<DWORD>(result);
        return TRUE;
    }
    if (done > 0)
        return TRUE;
    // The other end was closed and nothing is left.
    SetLastError(result == 0 ? ERROR_BROKEN_PIPE : ErrorFromErrno(errno));
    return FALSE;
}

BOOL ReadDisk(FileObject& file, unsigned char* buffer, DWORD size, DWORD& done)
{
    while (done < size) {
        const ssize_t result = ReadRetrying(file.fd, buffer + done, size - done);
        if (result < 0) {
            SetLastErrorFromErrno();
            return FALSE;
        }
        if (result == 0)
            break; // the end of the file: success with fewer bytes
        done += static_cast<DWORD>(result);
        if (file.type == FileType::Character)
            break;
    }
    return TRUE;
}

// Writing to a pipe whose reader is gone fails with ERROR_NO_DATA instead of
// ending the process: SIGPIPE is held back for this thread during the
// write, and the one the write raised is taken away again.
class HoldBrokenPipeSignal {
public:
    HoldBrokenPipeSignal()
    {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~HoldBrokenPipeSignal()
    {
        if (raised_ && !wasPending_) {
            const struct timespec none = {0, 0};
            while (sigtimedwait(&pipeSignal_, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    void Raised() { raised_ = true; }

private:
    sigset_t pipeSignal_;
    sigset_t previous_;
    bool wasPending_ = false;
    bool raised_ = false;
};

} // namespace

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile)
{
    std::string path;
    if (!NativePath(lpFileName, path))
        return INVALID_HANDLE_VALUE;
    if ((dwDesiredAccess & ~knownAccess) != 0)
        ReportUnsupported("CreateFileW access", dwDesiredAccess & ~knownAccess);
    if ((dwFlagsAndAttributes & ~(knownAttributes | knownFlags)) != 0) {
        ReportUnsupported("CreateFileW flags", dwFlagsAndAttributes & ~(knownAttributes | knownFlags));
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Sharing modes have no counterpart here; every open shares everything.

    DWORD rights = 0;
    if (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA))
        rights |= FileObject::kRead;
    const bool appendOnly = (dwDesiredAccess & FILE_APPEND_DATA) &&
                            !(dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA));
    if (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA))
        rights |= FileObject::kWrite;
    if (dwCreationDisposition == TRUNCATE_EXISTING && !(rights & FileObject::kWrite)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }

    // Without O_NONBLOCK an open of a FIFO would wait for its other end for
    // ever; Windows never waits in CreateFileW. The flag goes again below.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (rights == (FileObject::kRead | FileObject::kWrite))
        flags |= O_RDWR;
    else if (rights == FileObject::kWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (appendOnly)
        flags |= O_APPEND;
    if (dwFlagsAndAttributes & FILE_FLAG_WRITE_THROUGH)
        flags |= O_DSYNC;
    mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    // The template gives a new file its permission bits and group, as it
    // gives one its attributes on Windows.
    struct stat templateInfo;
    const bool hasTemplate = hTemplateFile != nullptr && hTemplateFile != INVALID_HANDLE_VALUE;
    if (hasTemplate) {
        const int templateFd = HandleDescriptor(hTemplateFile);
        if (templateFd < 0)
            return INVALID_HANDLE_VALUE;
        if (fstat(templateFd, &templateInfo) != 0) {
            SetLastErrorFromErrno();
            return INVALID_HANDLE_VALUE;
        }
        mode = templateInfo.st_mode & 0777;
    }

    bool existed = false;
    int fd;
    if (rights == 0) {
        // No read or write right: create (or check) the file, then keep a
        // descriptor that only names it.
        if (dwCreationDisposition != OPEN_EXISTING) {
            fd = OpenWithDisposition(path, dwCreationDisposition, O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_WRONLY, mode,
                                     existed);
            if (fd < 0 && errno == EISDIR && dwCreationDisposition == OPEN_ALWAYS) {
                existed = true; // a folder; the open below decides
            } else if (fd < 0) {
                const int error = errno;
                if (error == EEXIST)
                    SetLastError(ERROR_FILE_EXISTS);
                else
                    SetLastErrorForPath(error, path);
                return INVALID_HANDLE_VALUE;
            } else {
                close(fd);
            }
        } else {
            existed = true;
        }
        fd = OpenRetrying(path, O_PATH | O_CLOEXEC, 0);
    } else {
        fd = OpenWithDisposition(path, dwCreationDisposition, flags, mode, existed);
    }
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else
            SetLastErrorForPath(error, path);
        return INVALID_HANDLE_VALUE;
    }

    if (hasTemplate && !existed && rights != 0)
        CopyTemplate(fd, templateInfo);
    // Reads and writes wait as they do on Windows.
    if (rights != 0) {
        const int status = fcntl(fd, F_GETFL);
        if (status >= 0)
            fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }

    struct stat info;
    if (fstat(fd, &info) != 0) {
        SetLastErrorFromErrno();
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    const FileType type = TypeOf(info);
    // A folder opens only with backup semantics, as on Windows.
    if (type == FileType::Directory && !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (type == FileType::Disk && rights != 0) {
        if (dwFlagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN)
            posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        if (dwFlagsAndAttributes & FILE_FLAG_RANDOM_ACCESS)
            posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    }

    auto file = std::make_shared<FileObject>(fd, type, rights);
    if (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE)
        file->deleteOnClose = AbsolutePath(path);
    const HANDLE handle = InsertHandle(std::move(file));
    const bool reportsExisting = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

namespace {

// The checks ReadFile and WriteFile share: no overlapped transfers, a file
// handle with the right access, a buffer for a non-empty transfer. Answers
// the file, or null with the error set.
std::shared_ptr<FileObject> FileForTransfer(HANDLE handle, LPOVERLAPPED overlapped, DWORD right,
                                            const void* buffer, DWORD bytes, const char* what)
{
    if (overlapped != nullptr) {
        ReportUnsupported(what, 1);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(handle, ObjectKind::File);
    if (!file)
        return nullptr;
    if (!(file->access & right)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (file->type == FileType::Directory) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return nullptr;
    }
    if (buffer == nullptr && bytes > 0) {
        SetLastError(ERROR_NOACCESS);
        return nullptr;
    }
    return file;
}

} // namespace

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped)
{
    if (lpNumberOfBytesRead != nullptr)
        *lpNumberOfBytesRead = 0;
    std::shared_ptr<FileObject> file = FileForTransfer(hFile, lpOverlapped, FileObject::kRead, lpBuffer,
                                                       nNumberOfBytesToRead, "ReadFile with OVERLAPPED");
    if (!file)
        return FALSE;
    if (nNumberOfBytesToRead == 0)
        return TRUE;
    DWORD done = 0;
    auto* buffer = static_cast<unsigned char*>(lpBuffer);
    const BOOL result = file->type == FileType::Pipe ? ReadPipe(*file, buffer, nNumberOfBytesToRead, done)
                                                      : ReadDisk(*file, buffer, nNumberOfBytesToRead, done);
    if (lpNumberOfBytesRead != nullptr)
        *lpNumberOfBytesRead = done;
    return result;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped)
{
    if (lpNumberOfBytesWritten != nullptr)
        *lpNumberOfBytesWritten = 0;
    std::shared_ptr<FileObject> file = FileForTransfer(hFile, lpOverlapped, FileObject::kWrite, lpBuffer,
                                                       nNumberOfBytesToWrite, "WriteFile with OVERLAPPED");
    if (!file)
        return FALSE;
    const auto* buffer = static_cast<const unsigned char*>(lpBuffer);
    DWORD done = 0;
    BOOL result = TRUE;
    std::optional<HoldBrokenPipeSignal> hold;
    if (file->type == FileType::Pipe)
        hold.emplace();
    while (done < nNumberOfBytesToWrite) {
        const ssize_t written = write(file->fd, buffer + done, nNumberOfBytesToWrite - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            if (error == EPIPE && hold)
                hold->Raised();
            SetLastError(error == EPIPE ? ERROR_NO_DATA : ErrorFromErrno(error));
            result = FALSE;
            break;
        }
        done += static_cast<DWORD>(written);
    }
    if (lpNumberOfBytesWritten != nullptr)
        *lpNumberOfBytesWritten = done;
    return result;
}

BOOL FlushFileBuffers(HANDLE hFile)
{
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(hFile, ObjectKind::File);
    if (!file)
        return FALSE;
    if (!(file->access & FileObject::kWrite)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (file->type == FileType::Disk && fsync(file->fd) != 0 && errno != EINVAL) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    return TRUE;
}

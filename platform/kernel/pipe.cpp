// Anonymous pipes: CreatePipe and PeekNamedPipe. Reading and writing go
// through ReadFile and WriteFile.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace platform::kernel;

namespace platform::kernel {

bool FileObject::IsSignaled() const
{
    {
        std::lock_guard<std::mutex> guard(stashLock);
        if (!stash.empty())
            return true;
    }
    // Bytes waiting, or every writer gone (the end of the pipe).
    struct pollfd state = {fd, POLLIN, 0};
    return poll(&state, 1, 0) == 1 && (state.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

} // namespace platform::kernel

BOOL CreatePipe(PHANDLE hReadPipe, PHANDLE hWritePipe, LPSECURITY_ATTRIBUTES lpPipeAttributes, DWORD nSize)
{
    if (hReadPipe == nullptr || hWritePipe == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Inheritance is decided per child: CreateProcessW passes on only the
    // standard handles it is given, so both ends stay close-on-exec.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    // The size is a wish on Windows too; the system rounds it up to whole
    // pages and may refuse sizes above its limit, keeping its default.
    if (nSize > 0)
        fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(nSize > 0x40000000 ? 0x40000000 : nSize));
    *hReadPipe = InsertHandle(std::make_shared<FileObject>(ends[0], FileType::Pipe, FileObject::kRead));
    *hWritePipe = InsertHandle(std::make_shared<FileObject>(ends[1], FileType::Pipe, FileObject::kWrite));
    return TRUE;
}

// Answers the bytes waiting in the pipe. Bytes copied out with lpBuffer
// stay in the pipe for the next ReadFile, as on Windows: they are kept
// aside in the handle's object.
BOOL PeekNamedPipe(HANDLE hNamedPipe, LPVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesRead,
                   LPDWORD lpTotalBytesAvail, LPDWORD lpBytesLeftThisMessage)
{
    std::shared_ptr<FileObject> pipe = LookupAs<FileObject>(hNamedPipe, ObjectKind::File);
    if (!pipe)
        return FALSE;
    if (pipe->type != FileType::Pipe) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    if (!(pipe->access & FileObject::kRead)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(pipe->stashLock);
    int waiting = 0;
    if (ioctl(pipe->fd, FIONREAD, &waiting) != 0) {
        SetLastErrorFromErrno();
        return FALSE;
    }
    if (lpBuffer != nullptr && nBufferSize > pipe->stash.size() && waiting > 0) {
        size_t wanted = nBufferSize - pipe->stash.size();
        if (static_cast<size_t>(waiting) < wanted)
            wanted = static_cast<size_t>(waiting);
        const size_t kept = pipe->stash.size();
        pipe->stash.resize(kept + wanted);
        ssize_t got;
        do {
            got = read(pipe->fd, pipe->stash.data() + kept, wanted);
        } while (got < 0 && errno == EINTR);
        pipe->stash.resize(kept + (got > 0 ? static_cast<size_t>(got) : 0));
        waiting -= got > 0 ? static_cast<int>(got) : 0;
    }
    const size_t total = pipe->stash.size() + static_cast<size_t>(waiting > 0 ? waiting : 0);
    if (total == 0) {
        // Nothing left and the writing end closed: the pipe has ended.
        struct pollfd state = {pipe->fd, POLLIN, 0};
        if (poll(&state, 1, 0) == 1 && (state.revents & POLLHUP) != 0) {
            SetLastError(ERROR_BROKEN_PIPE);
            return FALSE;
        }
    }
    DWORD copied = 0;
    if (lpBuffer != nullptr) {
        copied = static_cast<DWORD>(pipe->stash.size() < nBufferSize ? pipe->stash.size() : nBufferSize);
        std::copy(pipe->stash.begin(), pipe->stash.begin() + copied, static_cast<unsigned char*>(lpBuffer));
    }
    if (lpBytesRead != nullptr)
        *lpBytesRead = copied;
    if (lpTotalBytesAvail != nullptr)
        *lpTotalBytesAvail = static_cast<DWORD>(total);
    if (lpBytesLeftThisMessage != nullptr)
        *lpBytesLeftThisMessage = 0; // byte pipes have no messages
    return TRUE;
}

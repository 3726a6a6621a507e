// Anonymous pipes: CreatePipe and PeekNamedPipe. Reading and writing go
// through ReadFile and WriteFile.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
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

namespace {

// The largest pipe this user may make, from /proc; the kernel's own
// default limit when that cannot be read.
DWORD MaximumPipeSize()
{
    DWORD size = 1048576;
    const int fd = open("/proc/sys/fs/pipe-max-size", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return size;
    char text[32] = {};
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    const unsigned long value = got > 0 ? std::strtoul(text, nullptr, 10) : 0;
    if (value >= 4096 && value <= 0x40000000)
        size = static_cast<DWORD>(value);
    return size;
}

// The size is only a wish on Windows. Here it is a minimum: a pipe is never
// made smaller than the system's default (64 KB on Linux), since a fast
// writer would then block on a full pipe more often, and a bigger wish
// grows it as far as the system allows. A pipe that cannot grow keeps the
// size it has.
void GrowPipe(int writeEnd, DWORD wish)
{
    const int current = fcntl(writeEnd, F_GETPIPE_SZ);
    if (wish == 0 || current < 0 || wish <= static_cast<DWORD>(current))
        return;
    const DWORD maximum = MaximumPipeSize();
    const DWORD size = wish < maximum ? wish : maximum;
    if (size > static_cast<DWORD>(current))
        fcntl(writeEnd, F_SETPIPE_SZ, static_cast<int>(size));
}

enum class PipeState { Empty, Byte, Ended };

// Whether an empty-looking pipe has ended (every writer gone), without
// poll(2): once a pipe has been polled, Linux wakes its waiters on every
// write for the rest of its life, which costs a tool writing many small
// pieces several per cent of its time. A read that must not wait tells
// instead; a byte that arrived meanwhile is kept in the stash.
PipeState ReadOneIfWaiting(int fd, std::vector<unsigned char>& stash)
{
    unsigned char byte = 0;
    struct iovec piece = {&byte, 1};
    ssize_t got;
    do {
        got = preadv2(fd, &piece, 1, -1, RWF_NOWAIT);
    } while (got < 0 && errno == EINTR);
    if (got == 1) {
        stash.push_back(byte);
        return PipeState::Byte;
    }
    if (got == 0)
        return PipeState::Ended;
    if (errno != EOPNOTSUPP && errno != EINVAL)
        return PipeState::Empty; // EAGAIN: writers remain
    // A kernel without reads that must not wait: ask poll(2) after all.
    struct pollfd state = {fd, POLLIN, 0};
    if (poll(&state, 1, 0) == 1 && (state.revents & POLLHUP) != 0)
        return PipeState::Ended;
    return PipeState::Empty;
}

} // namespace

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
    GrowPipe(ends[1], nSize);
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
    if (pipe->stash.empty() && waiting <= 0) {
        switch (ReadOneIfWaiting(pipe->fd, pipe->stash)) {
        case PipeState::Ended:
            SetLastError(ERROR_BROKEN_PIPE);
            return FALSE;
        case PipeState::Byte:
            waiting = 0; // the byte is in the stash now
            break;
        case PipeState::Empty:
            break;
        }
    }
    const size_t total = pipe->stash.size() + static_cast<size_t>(waiting > 0 ? waiting : 0);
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

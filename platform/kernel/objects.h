// Kernel objects and the one handle table they all live in: files, pipe
// ends, directory searches, threads, events and processes. CloseHandle
// removes a handle from the table; the object itself goes when the last
// user lets go of it (a call in progress, a process reaper).
#pragma once

#include "win32/kernel.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::kernel {

enum class ObjectKind { File, Find, Thread, Event, Semaphore, Process, ProcessThread, OtherProcess, Never };

class KernelObject {
public:
    explicit KernelObject(ObjectKind kind) : kind_(kind) {}
    virtual ~KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    ObjectKind Kind() const { return kind_; }

    // Waitable objects answer these with WaitLock() held.
    virtual bool IsWaitable() const { return false; }
    virtual bool IsSignaled() const { return false; }
    // A wait was satisfied by this object (an auto-reset event resets).
    virtual void Consume() {}
    // A descriptor whose readiness also signals the object (a pipe's read
    // end); -1 for objects whose state changes announce themselves.
    virtual int ReadyDescriptor() const { return -1; }

private:
    ObjectKind kind_;
};

// One lock and one condition for every waitable object's state: each change
// of state is made under the lock and announced with NotifyStateChanged.
std::mutex& WaitLock();
std::condition_variable& WaitCondition();
void NotifyStateChanged();

// A wait that also watches descriptors sleeps in poll(2) instead of on the
// condition; it registers a descriptor of its own (under WaitLock()) that
// NotifyStateChanged makes readable, so no change of state goes unseen.
void AddPollWaiter(int wakeDescriptor);
void RemovePollWaiter(int wakeDescriptor);

HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
// Null, with ERROR_INVALID_HANDLE set, when the handle is not in the table.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
bool RemoveHandle(HANDLE handle);

// ---- files and pipe ends ----
enum class FileType { Disk, Pipe, Character, Directory };

class FileObject : public KernelObject {
public:
    FileObject(int fd, FileType type, DWORD access) : KernelObject(ObjectKind::File), fd(fd), type(type), access(access) {}
    ~FileObject() override;

    // A pipe's read end can be waited on: it is signalled while bytes wait
    // in it and once its writers have all gone.
    bool IsWaitable() const override { return type == FileType::Pipe && (access & kRead) != 0; }
    bool IsSignaled() const override;
    int ReadyDescriptor() const override { return IsWaitable() ? fd : -1; }

    const int fd;
    const FileType type;
    const DWORD access; // the kAccess bits below
    std::string deleteOnClose; // path removed when the object goes

    static constexpr DWORD kRead = 1;
    static constexpr DWORD kWrite = 2;

    // Bytes PeekNamedPipe took from the pipe and ReadFile hands out first.
    mutable std::mutex stashLock;
    std::vector<unsigned char> stash;
};

// The descriptor behind a file or pipe handle; -1 (ERROR_INVALID_HANDLE)
// for anything else. Lets other platform libraries and tests reach it.
int HandleDescriptor(HANDLE handle);

// ---- threads ----
class ThreadObject : public KernelObject {
public:
    ThreadObject() : KernelObject(ObjectKind::Thread) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled() const override { return finished; }

    // Guarded by WaitLock().
    bool finished = false;
    DWORD exitCode = 0;
    pid_t tid = 0;
};

// ---- events ----
class EventObject : public KernelObject {
public:
    EventObject(bool manualReset, bool initial) : KernelObject(ObjectKind::Event), manualReset(manualReset), signaled(initial) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled() const override { return signaled; }
    void Consume() override
    {
        if (!manualReset)
            signaled = false;
    }

    const bool manualReset;
    bool signaled; // guarded by WaitLock()
};

// ---- semaphores ----
class SemaphoreObject : public KernelObject {
public:
    SemaphoreObject(LONG initial, LONG maximum) : KernelObject(ObjectKind::Semaphore), count(initial), maximum(maximum) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled() const override { return count > 0; }
    void Consume() override { --count; }

    LONG count; // guarded by WaitLock()
    const LONG maximum;
};

// ---- processes ----
class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(pid_t pid) : KernelObject(ObjectKind::Process), pid(pid) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled() const override { return exited; }

    const pid_t pid;
    // Guarded by WaitLock(). The child is reaped only after `exited` is set,
    // so a signal sent while it is false always reaches our own child.
    bool exited = false;
    DWORD exitCode = 0;
    bool terminateRequested = false;
    DWORD terminateCode = 0;
};

// The thread handle CreateProcessW hands out: it ends with the process.
class ProcessThreadObject : public KernelObject {
public:
    explicit ProcessThreadObject(std::shared_ptr<ProcessObject> process)
        : KernelObject(ObjectKind::ProcessThread), process(std::move(process)) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled() const override { return process->exited; }

    const std::shared_ptr<ProcessObject> process;
};

// A process OpenProcess found by its number: it can only be asked whether
// it still runs. Not a child, so it is neither waited for nor ended.
class OtherProcessObject : public KernelObject {
public:
    explicit OtherProcessObject(pid_t pid) : KernelObject(ObjectKind::OtherProcess), pid(pid) {}

    const pid_t pid;
};

// Starts the thread that waits for the child and records its exit code;
// false (with the last error set) when no thread could be made.
bool StartReaper(std::shared_ptr<ProcessObject> process);

template <class T>
std::shared_ptr<T> LookupAs(HANDLE handle, ObjectKind kind)
{
    std::shared_ptr<KernelObject> object = LookupHandle(handle);
    if (!object)
        return nullptr;
    if (object->Kind() != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}

} // namespace platform::kernel

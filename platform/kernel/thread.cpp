// Threads: CreateThread over detached POSIX threads, their exit codes and ids.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

using namespace platform::kernel;

namespace {

// Carries the arguments of CreateThread through the single pointer a POSIX thread receives.
// RunThread frees it, or CreateThread does when no thread was started.
struct ThreadStart {
    std::shared_ptr<ThreadObject> self;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

void* RunThread(void* argument)
{
    ThreadStart* start = static_cast<ThreadStart*>(argument);
    // This reference keeps the thread object alive while the routine runs, even if the caller
    // closes its handle at once.
    std::shared_ptr<ThreadObject> self = std::move(start->self);
    const LPTHREAD_START_ROUTINE routine = start->routine;
    const LPVOID parameter = start->parameter;
    delete start;
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        // CreateThread may be waiting for this to become nonzero, so it is set under the wait lock
        // and announced before the routine starts.
        self->tid = gettid();
    }
    NotifyStateChanged();
    const DWORD exitCode = routine(parameter);
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        // The code and the flag change under one lock, so GetExitCodeThread cannot see a finished
        // thread without its exit code.
        self->exitCode = exitCode;
        self->finished = true;
    }
    NotifyStateChanged();
    return nullptr;
}

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId)
{
    if (lpStartAddress == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Threads always start at once here; nothing could resume them later.
    if (dwCreationFlags != 0) {
        ReportUnsupported("CreateThread flags", dwCreationFlags);
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto self = std::make_shared<ThreadObject>();
    auto* start = new ThreadStart{self, lpStartAddress, lpParameter};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Nothing joins the thread; its end is known from the finished flag, and the system reclaims
    // its resources by itself.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (dwStackSize != 0) {
        // pthread_attr_setstacksize refuses sizes below the minimum, so smaller requests are
        // raised to it.
        const size_t minimum = static_cast<size_t>(PTHREAD_STACK_MIN);
        pthread_attr_setstacksize(&attributes, dwStackSize < minimum ? minimum : dwStackSize);
    }
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, RunThread, start);
    pthread_attr_destroy(&attributes);
    // pthread_create returns its error and does not set errno. RunThread did not run, so the start
    // block still belongs to this function.
    if (error != 0) {
        delete start;
        SetLastError(ErrorFromErrno(error));
        return nullptr;
    }
    if (lpThreadId != nullptr) {
        std::unique_lock<std::mutex> lock(WaitLock());
        // Only the new thread can learn its own id, so the caller waits until RunThread has stored
        // it. The condition is shared, and the predicate sends unrelated wake-ups back to sleep.
        WaitCondition().wait(lock, [&] { return self->tid != 0; });
        *lpThreadId = static_cast<DWORD>(self->tid);
    }
    return InsertHandle(self);
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode)
{
    std::shared_ptr<KernelObject> object = LookupHandle(hThread);
    if (!object)
        return FALSE;
    if (lpExitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(WaitLock());
    if (object->Kind() == ObjectKind::Thread) {
        const auto& thread = static_cast<const ThreadObject&>(*object);
        *lpExitCode = thread.finished ? thread.exitCode : STILL_ACTIVE;
        return TRUE;
    }
    // This kind keeps no exit state of its own here; the answer comes from the process it refers
    // to.
    if (object->Kind() == ObjectKind::ProcessThread) {
        const auto& process = *static_cast<const ProcessThreadObject&>(*object).process;
        *lpExitCode = process.exited ? process.exitCode : STILL_ACTIVE;
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

// Matches the id CreateThread reports, as RunThread stores gettid too.
DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(gettid());
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

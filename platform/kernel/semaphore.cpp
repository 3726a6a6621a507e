// Semaphores, and the number of processors they are usually sized by.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <sched.h>
#include <unistd.h>

using namespace platform::kernel;

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCWSTR lpName)
{
    if (lpName != nullptr) {
        ReportUnsupported("CreateSemaphoreW with a name", 1);
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return InsertHandle(std::make_shared<SemaphoreObject>(lInitialCount, lMaximumCount));
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount)
{
    std::shared_ptr<SemaphoreObject> semaphore = LookupAs<SemaphoreObject>(hSemaphore, ObjectKind::Semaphore);
    if (!semaphore)
        return FALSE;
    if (lReleaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        // The count never passes the maximum; a release that would is refused whole.
        if (semaphore->count > semaphore->maximum - lReleaseCount) {
            SetLastError(ERROR_TOO_MANY_POSTS);
            return FALSE;
        }
        if (lpPreviousCount != nullptr)
            *lpPreviousCount = semaphore->count;
        semaphore->count += lReleaseCount;
    }
    NotifyStateChanged();
    return TRUE;
}

// The processors this process may run on, which in a container or under
// taskset can be fewer than the machine has.
DWORD GetActiveProcessorCount(WORD GroupNumber)
{
    if (GroupNumber != ALL_PROCESSOR_GROUPS && GroupNumber != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<DWORD>(CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<DWORD>(online) : 1;
}

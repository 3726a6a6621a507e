// WaitForSingleObject and WaitForMultipleObjects on threads, events and
// processes, and Sleep.
#include "win32/kernel.h"

#include "platform/kernel/objects.h"

#include <chrono>
#include <thread>

using namespace platform::kernel;

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || lpHandles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        objects[i] = LookupHandle(lpHandles[i]);
        if (!objects[i])
            return WAIT_FAILED;
        if (!objects[i]->IsWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
    }
    if (bWaitAll) {
        // Waiting for all of one object twice is refused, as on Windows.
        for (DWORD i = 0; i < nCount; ++i) {
            for (DWORD j = i + 1; j < nCount; ++j) {
                if (objects[i] == objects[j]) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return WAIT_FAILED;
                }
            }
        }
    }

    const bool forever = dwMilliseconds == INFINITE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : dwMilliseconds);
    std::unique_lock<std::mutex> lock(WaitLock());
    for (;;) {
        if (bWaitAll) {
            bool all = true;
            for (const auto& object : objects)
                all = all && object->IsSignaled();
            if (all) {
                for (const auto& object : objects)
                    object->Consume();
                return WAIT_OBJECT_0;
            }
        } else {
            for (DWORD i = 0; i < nCount; ++i) {
                if (objects[i]->IsSignaled()) {
                    objects[i]->Consume();
                    return WAIT_OBJECT_0 + i;
                }
            }
        }
        if (forever) {
            WaitCondition().wait(lock);
        } else {
            if (std::chrono::steady_clock::now() >= deadline)
                return WAIT_TIMEOUT;
            WaitCondition().wait_until(lock, deadline);
        }
    }
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}

void Sleep(DWORD dwMilliseconds)
{
    if (dwMilliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    if (dwMilliseconds == INFINITE) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

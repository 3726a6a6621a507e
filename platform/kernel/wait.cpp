// WaitForSingleObject and WaitForMultipleObjects on threads, events,
// semaphores, processes and pipe read ends, and Sleep.
#include "win32/kernel.h"

#include "platform/kernel/objects.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

using namespace platform::kernel;

namespace {

using Clock = std::chrono::steady_clock;

// This thread's wake-up descriptor for waits that sleep in poll(2); made
// once per thread and kept.
int ThreadWakeDescriptor()
{
    // The destructor closes the descriptor when the thread ends. It is non-blocking so that
    // draining it after a sleep that nobody interrupted returns at once. It is -1 if it could not
    // be made.
    thread_local struct Wake {
        Wake() : fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
        ~Wake()
        {
            if (fd >= 0)
                close(fd);
        }
        int fd;
    } wake;
    return wake.fd;
}

// Sleeps until a watched descriptor is ready, any object's state changes,
// or the deadline passes. Called and left with the lock held.
void SleepInPoll(std::unique_lock<std::mutex>& lock, const std::vector<int>& descriptors, bool forever,
                 Clock::time_point deadline)
{
    const int wake = ThreadWakeDescriptor();
    std::vector<struct pollfd> watched;
    for (int fd : descriptors)
        watched.push_back({fd, POLLIN, 0});
    // Registered while the lock is still held, so a change made after the caller's test cannot
    // slip in before the sleep: the descriptor stays readable until it is read.
    if (wake >= 0) {
        watched.push_back({wake, POLLIN, 0});
        AddPollWaiter(wake);
    }
    // Other threads need the lock to change an object's state, so it must not be held while
    // sleeping.
    lock.unlock();

    int timeout = -1;
    if (!forever) {
        // Rounded up, because a remaining 0.4 ms cut to 0 would make poll return at once and the
        // caller spin until the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        timeout = left < 0 ? 0 : static_cast<int>(left);
    }
    // Without a wake-up descriptor, changes of other objects are seen at
    // least every few milliseconds.
    if (wake < 0 && (timeout < 0 || timeout > 5))
        timeout = 5;
    while (poll(watched.data(), watched.size(), timeout) < 0 && errno == EINTR) {
    }
    if (wake >= 0) {
        // Taken off the list before it is drained; in the other order a late signal could stay
        // behind and end the next sleep early. One read resets the counter.
        RemovePollWaiter(wake);
        uint64_t count;
        [[maybe_unused]] const ssize_t drained = read(wake, &count, sizeof count);
    }
    lock.lock();
}

} // namespace

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || lpHandles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // The shared pointers keep the objects alive through the wait, even if another thread closes
    // the handles.
    std::vector<std::shared_ptr<KernelObject>> objects(nCount);
    std::vector<int> descriptors;
    for (DWORD i = 0; i < nCount; ++i) {
        objects[i] = LookupHandle(lpHandles[i]);
        if (!objects[i])
            return WAIT_FAILED;
        if (!objects[i]->IsWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // One object with a descriptor sends the whole wait through poll; the wake-up descriptor
        // then stands in for the objects that have none.
        if (objects[i]->ReadyDescriptor() >= 0)
            descriptors.push_back(objects[i]->ReadyDescriptor());
    }
    if (bWaitAll) {
        // Waiting for all of one object twice is refused, as on Windows.
        for (DWORD i = 0; i < nCount; ++i) {
            // Objects are compared, not handles, so two handles to one object are caught as well.
            for (DWORD j = i + 1; j < nCount; ++j) {
                if (objects[i] == objects[j]) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return WAIT_FAILED;
                }
            }
        }
    }

    const bool forever = dwMilliseconds == INFINITE;
    // Fixed once, so wake-ups that satisfy nothing do not lengthen the wait. For INFINITE the
    // deadline is unused.
    const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : dwMilliseconds);
    std::unique_lock<std::mutex> lock(WaitLock());
    for (;;) {
        if (bWaitAll) {
            bool all = true;
            for (const auto& object : objects)
                all = all && object->IsSignaled();
            // Nothing is consumed until all are signaled in one pass under the lock, so a waiter
            // does not take one semaphore while still lacking another.
            if (all) {
                for (const auto& object : objects)
                    object->Consume();
                return WAIT_OBJECT_0;
            }
        } else {
            // The lowest signaled index wins and only that object is consumed: with 1 and 2
            // signaled, the answer is WAIT_OBJECT_0 + 1 and object 2 keeps its state.
            for (DWORD i = 0; i < nCount; ++i) {
                if (objects[i]->IsSignaled()) {
                    objects[i]->Consume();
                    return WAIT_OBJECT_0 + i;
                }
            }
        }
        // Tested after the objects, so a timeout of 0 still checks them once.
        if (!forever && Clock::now() >= deadline)
            return WAIT_TIMEOUT;
        if (!descriptors.empty())
            SleepInPoll(lock, descriptors, forever, deadline);
        else if (forever)
            WaitCondition().wait(lock);
        else
            WaitCondition().wait_until(lock, deadline);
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
    // Taken as a number, INFINITE would end after about 49.7 days.
    if (dwMilliseconds == INFINITE) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

/*
 * Waits on a thread's handle and gives the handle up only after the thread has ended.
 */
#include "tools/ThreadWait.h"

namespace tools {

bool WaitForThreadEnd(HANDLE& thread, DWORD limit)
{
    if (thread == nullptr)
        return true;
    // After a timeout the handle stays open, so the caller can wait again.
    if (WaitForSingleObject(thread, limit) != WAIT_OBJECT_0)
        return false;
    CloseHandle(thread);
    thread = nullptr;
    return true;
}

} // namespace tools

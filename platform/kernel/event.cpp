// Events, manual and auto reset.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

using namespace platform::kernel;

// Creates unnamed events as shared objects behind handles and switches their state. SetEvent and
// ResetEvent both go through ChangeEvent, which looks the handle up and changes the flag under the
// lock from WaitLock.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName)
{
    // Named events would be shared between processes; only unnamed ones exist here.
    if (lpName != nullptr) {
        ReportUnsupported("CreateEventW with a name", 1);
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return InsertHandle(std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE));
}

static BOOL ChangeEvent(HANDLE hEvent, bool signaled)
{
    std::shared_ptr<EventObject> event = LookupAs<EventObject>(hEvent, ObjectKind::Event);
    if (!event)
        return FALSE;
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        event->signaled = signaled;
    }
    // Notifies after the lock is released. Resetting wakes nobody, since it cannot make a wait
    // succeed.
    if (signaled)
        NotifyStateChanged();
    return TRUE;
}

BOOL SetEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, true);
}

BOOL ResetEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, false);
}

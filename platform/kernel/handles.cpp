// The one handle table, and CloseHandle.
#include "win32/kernel.h"

#include "platform/kernel/objects.h"

#include <deque>
#include <unistd.h>

namespace platform::kernel {
namespace {

// Handle values are multiples of 4 from 4 up, as on Windows; freed slots
// are reused oldest first, so a stale handle rarely names a new object.
class HandleTable {
public:
    HANDLE Insert(std::shared_ptr<KernelObject> object)
    {
        std::lock_guard<std::mutex> guard(lock_);
        size_t index;
        // A slot is reused only while more than 64 are free, so a closed handle value stays unused
        // until at least 64 others have been closed after it.
        if (free_.size() > 64) {
            index = free_.front();
            free_.pop_front();
            slots_[index] = std::move(object);
        } else {
            index = slots_.size();
            slots_.push_back(std::move(object));
        }
        // Slot 0 becomes handle 4 and slot 2 becomes 12; IndexOf reverses this. Zero is never
        // given out.
        return reinterpret_cast<HANDLE>((index + 1) * 4);
    }

    std::shared_ptr<KernelObject> Lookup(HANDLE handle)
    {
        const size_t index = IndexOf(handle);
        std::lock_guard<std::mutex> guard(lock_);
        if (index >= slots_.size())
            return nullptr;
        return slots_[index];
    }

    std::shared_ptr<KernelObject> Remove(HANDLE handle)
    {
        const size_t index = IndexOf(handle);
        std::lock_guard<std::mutex> guard(lock_);
        // An emptied slot is refused, so closing twice cannot queue the same index twice and later
        // give two objects one handle.
        if (index >= slots_.size() || !slots_[index])
            return nullptr;
        std::shared_ptr<KernelObject> object = std::move(slots_[index]);
        slots_[index].reset();
        free_.push_back(index);
        return object;
    }

private:
    static size_t IndexOf(HANDLE handle)
    {
        const auto value = reinterpret_cast<uintptr_t>(handle);
        // The result for a malformed value is larger than any slot index, so the callers' range
        // checks reject it.
        if (value == 0 || value % 4 != 0)
            return SIZE_MAX;
        return value / 4 - 1;
    }

    std::mutex lock_;
    std::vector<std::shared_ptr<KernelObject>> slots_;
    std::deque<size_t> free_;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable; // outlives detached threads
    return *table;
}

// What the pseudo handles of the current process and thread wait on.
class NeverObject : public KernelObject {
public:
    NeverObject() : KernelObject(ObjectKind::Never) {}
    bool IsWaitable() const override { return true; }
};

bool IsPseudoHandle(HANDLE handle)
{
    return handle == GetCurrentProcess() || handle == GetCurrentThread();
}

} // namespace

std::mutex& WaitLock()
{
    // Never destroyed, so threads still running at exit can go on using it.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::condition_variable& WaitCondition()
{
    static std::condition_variable* changed = new std::condition_variable;
    return *changed;
}

namespace {

std::mutex& PollWaitersLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::vector<int>& PollWaiters()
{
    static std::vector<int>* waiters = new std::vector<int>;
    return *waiters;
}

} // namespace

// The descriptor is only borrowed. Remove it here before closing it, or later notifications may
// write to whatever reuses its number.
void AddPollWaiter(int wakeDescriptor)
{
    std::lock_guard<std::mutex> guard(PollWaitersLock());
    PollWaiters().push_back(wakeDescriptor);
}

void RemovePollWaiter(int wakeDescriptor)
{
    std::lock_guard<std::mutex> guard(PollWaitersLock());
    std::vector<int>& waiters = PollWaiters();
    for (size_t i = 0; i < waiters.size(); ++i) {
        if (waiters[i] == wakeDescriptor) {
            // Order does not matter, so the last entry fills the gap. Only one registration is
            // removed per call.
            waiters[i] = waiters.back();
            waiters.pop_back();
            return;
        }
    }
}

// Reaches both kinds of waiter: threads blocked on the condition variable, and those polling a
// registered descriptor.
void NotifyStateChanged()
{
    WaitCondition().notify_all();
    // Held during the writes, so once RemovePollWaiter has returned no write to that descriptor is
    // under way.
    std::lock_guard<std::mutex> guard(PollWaitersLock());
    const uint64_t one = 1;
    for (int waiter : PollWaiters()) {
        // The counter only has to become non-zero; a full one already is.
        [[maybe_unused]] const ssize_t written = write(waiter, &one, sizeof one);
    }
}

HANDLE InsertHandle(std::shared_ptr<KernelObject> object)
{
    return Table().Insert(std::move(object));
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle)
{
    // Pseudo handles have no slot in the table, so they are answered first, all with one shared
    // object.
    if (IsPseudoHandle(handle)) {
        static std::shared_ptr<KernelObject>* never = new std::shared_ptr<KernelObject>(new NeverObject);
        return *never;
    }
    std::shared_ptr<KernelObject> object = Table().Lookup(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

bool RemoveHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> object = Table().Remove(handle);
    return object != nullptr; // the object may go here, outside the table's lock
}

FileObject::~FileObject()
{
    // A negative descriptor means there is none to close, and an empty path means the file is
    // kept.
    if (fd >= 0)
        close(fd);
    if (!deleteOnClose.empty())
        unlink(deleteOnClose.c_str());
}

// The descriptor still belongs to the file object, so the caller must not close it, and closing
// the handle may end it. The answer is -1 if no file is found.
int HandleDescriptor(HANDLE handle)
{
    std::shared_ptr<FileObject> file = LookupAs<FileObject>(handle, ObjectKind::File);
    return file ? file->fd : -1;
}

} // namespace platform::kernel

// Gives up the table's reference only; an object in use by another thread lives until that
// reference goes too.
BOOL CloseHandle(HANDLE hObject)
{
    using namespace platform::kernel;
    // Closing a pseudo handle succeeds and changes nothing.
    if (IsPseudoHandle(hObject))
        return TRUE;
    if (!RemoveHandle(hObject)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HANDLE GetCurrentProcess()
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

HANDLE GetCurrentThread()
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
}

/*
 * Limits how many jobs run at once with a counting semaphore that starts full. Acquire takes one
 * count and Release gives it back, so the two must be paired. Shared makes the pool used by
 * default, and ForCompiles keeps further, larger pools, one per size.
 */
#include "tools/JobPool.h"

#include "core/QObArray.h"
#include "qthread/QCriticalSection.h"

#include <cwchar>

namespace tools {

namespace {

const int MostJobs = 1024;

bool JobsSetByUser()
{
    wchar_t setting[32] = {};
    const DWORD length = GetEnvironmentVariableW(L"VANTREL_JOBS", setting, 32);
    // The fallback of 0 becomes 1 inside JobCount, so "8" gives 8 on both sides and counts as set,
    // while "5000" gives 1 against 5000 and doesn't.
    return length > 0 && length < 32 && JobCount(setting, 0) == std::wcstol(setting, nullptr, 10);
}

} // namespace

int JobCount(const wchar_t* setting, int processors)
{
    const int fallback = processors < 1 ? 1 : processors;
    if (setting == nullptr || *setting == 0)
        return fallback;
    wchar_t* end = nullptr;
    const long value = std::wcstol(setting, &end, 10);
    // Text after the number rejects the whole value: "8x" gives the processor count, not 8.
    if (*end != 0 || value < 1 || value > MostJobs)
        return fallback;
    return static_cast<int>(value);
}

JobPool::JobPool(int jobs)
    : jobs_(jobs < 1 ? 1 : jobs), semaphore_(CreateSemaphoreW(nullptr, jobs_, jobs_, nullptr))
{
}

JobPool::~JobPool()
{
    if (semaphore_ != nullptr)
        CloseHandle(semaphore_);
}

void JobPool::Acquire()
{
    // Without a semaphore (none could be made) nothing is limited.
    if (semaphore_ != nullptr)
        WaitForSingleObject(semaphore_, INFINITE);
}

void JobPool::Release()
{
    if (semaphore_ != nullptr)
        ReleaseSemaphore(semaphore_, 1, nullptr);
}

JobPool& JobPool::Shared()
{
    static JobPool* pool = [] {
        wchar_t setting[32] = {};
        // A value too long for the buffer makes the call answer the size it needs, 32 or more, and
        // is then treated as unset.
        const DWORD length = GetEnvironmentVariableW(L"VANTREL_JOBS", setting, 32);
        const int processors = static_cast<int>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
        return new JobPool(JobCount(length > 0 && length < 32 ? setting : nullptr, processors));
    }();
    return *pool;
}

JobPool& JobPool::ForCompiles(int slots)
{
    static const bool setByUser = JobsSetByUser();
    JobPool& shared = Shared();
    if (setByUser || slots <= shared.Jobs())
        return shared;
    // Cut before the search, so that requests for 3000 and 5000 slots share the pool of 1024.
    if (slots > MostJobs)
        slots = MostJobs;
    static quarn::qthread::QCriticalSection lock;
    static quarn::core::QObArray<JobPool>* pools = new quarn::core::QObArray<JobPool>();
    // Held across both the search and the add, so two threads asking for the same new size get one
    // pool.
    lock.Lock();
    JobPool* found = nullptr;
    for (size_t i = 0; i < pools->GetCount() && found == nullptr; ++i) {
        if ((*pools)[i]->Jobs() == slots)
            found = (*pools)[i];
    }
    if (found == nullptr) {
        found = new JobPool(slots);
        pools->Add(found);
    }
    lock.Unlock();
    return *found;
}

} // namespace tools

/*
 * Keeps one process-wide list of running builders, each with a flag that says whether it still
 * holds its target. Every access goes through one lock, which also settles the race between
 * StopBuilds and EndBuilding: whichever takes it first decides whether the build was stopped or
 * finished. Clearing the flag frees the target, while the entry stays until RemoveRunningBuilder,
 * and WaitForBuilders counts entries, not flags.
 */
#include "tools/RunningBuilds.h"

#include "core/QArray.h"
#include "qthread/QCriticalSection.h"
#include "tools/Builder.h"

using quarn::core::QArray;
using quarn::core::QString;
using quarn::qthread::QCriticalSection;

namespace tools {

const wchar_t SolutionTarget[] = L"solution:";

namespace {

struct Running {
    // Not owned. The entry must be removed before the builder is deleted, because IsBuilding and
    // StopBuilds read through this pointer.
    Builder* builder;
    // Still compiling or linking, and holding its target if it has one.
    bool building;
};

// Never destroyed: builder threads still end while the program's static
// objects go.
struct Registry {
    QCriticalSection lock;
    QArray<Running> builders;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// With the lock held: the builder's index, or -1.
int Find(const Registry& registry, const Builder& builder)
{
    for (size_t i = 0; i < registry.builders.GetCount(); ++i) {
        if (registry.builders[i].builder == &builder)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

QString FileTarget(const QString& sourcePath)
{
    // The prefix keeps a source path from ever equalling SolutionTarget.
    return QString(L"file:") + sourcePath;
}

void AddRunningBuilder(Builder& builder)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    // Adding a builder twice keeps the first entry and its flag.
    if (Find(registry, builder) < 0)
        registry.builders.Add(Running{&builder, true});
    registry.lock.Unlock();
}

void RemoveRunningBuilder(Builder& builder)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    const int index = Find(registry, builder);
    if (index >= 0)
        registry.builders.RemoveAt(static_cast<size_t>(index), 1);
    registry.lock.Unlock();
}

bool IsBuilding(const QString& target)
{
    Registry& registry = TheRegistry();
    bool building = false;
    registry.lock.Lock();
    for (size_t i = 0; !building && i < registry.builders.GetCount(); ++i) {
        const Running& running = registry.builders[i];
        building = running.building && running.builder->target.GetLength() > 0 &&
                   running.builder->target == target;
    }
    registry.lock.Unlock();
    return building;
}

int StopBuilds(const wchar_t* target)
{
    Registry& registry = TheRegistry();
    int stopped = 0;
    registry.lock.Lock();
    for (size_t i = 0; i < registry.builders.GetCount(); ++i) {
        Running& running = registry.builders[i];
        const QString& own = running.builder->target;
        // Builders without a target are passed over even when target is null.
        if (!running.building || own.GetLength() == 0 || (target != nullptr && !(own == target)))
            continue;
        EndTools(&running.builder->tools);
        // Cleared at once, so a second stop does not count this build again, although its thread
        // may still be winding up.
        running.building = false;
        ++stopped;
    }
    registry.lock.Unlock();
    return stopped;
}

bool EndBuilding(Builder& builder)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    const int index = Find(registry, builder);
    if (index >= 0)
        registry.builders[static_cast<size_t>(index)].building = false;
    // Read under the lock, so that a stop either came first or finds the
    // build over.
    const bool stopped = HasEnded(&builder.tools);
    registry.lock.Unlock();
    return !stopped;
}

bool WaitForBuilders(DWORD limit)
{
    Registry& registry = TheRegistry();
    const ULONGLONG until = GetTickCount64() + limit;
    registry.lock.Lock();
    while (registry.builders.GetCount() > 0 && GetTickCount64() < until) {
        // Released while sleeping, or the ending builders could not take themselves off the list.
        registry.lock.Unlock();
        Sleep(1);
        registry.lock.Lock();
    }
    // Looked at once more under the lock, so a builder that left just as the time ran out still
    // gives true.
    const bool none = registry.builders.GetCount() == 0;
    registry.lock.Unlock();
    return none;
}

} // namespace tools

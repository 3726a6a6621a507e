#include "tools/ActiveTools.h"

#include "core/QArray.h"
#include "qthread/QCriticalSection.h"

#include <cstdlib>

using quarn::core::QArray;
using quarn::qthread::QCriticalSection;

namespace tools {

namespace {

struct Tool {
    HANDLE process;
    ToolGroup* group;
};

// Never destroyed: builder threads may still untrack tools while the
// program's static objects go.
struct Registry {
    QCriticalSection lock;
    QArray<Tool> tools;
    bool closing = false;
    // Tools allowed to start and not tracked yet.
    int starting = 0;
};

void EndAllAtExit()
{
    EndAllTools();
}

Registry& TheRegistry()
{
    static Registry* registry = [] {
        Registry* made = new Registry;
        std::atexit(EndAllAtExit);
        return made;
    }();
    return *registry;
}

bool Ending(const Registry& registry, const ToolGroup* group)
{
    return registry.closing || HasEnded(group);
}

bool IsPartOf(const ToolGroup* group, const ToolGroup* whole)
{
    for (; group != nullptr; group = group->parent) {
        if (group == whole)
            return true;
    }
    return false;
}

// A start hangs only if CreateProcessW does; the exit does not wait for
// ever on one.
constexpr DWORD kStartWaitMs = 2000;

} // namespace

bool HasEnded(const ToolGroup* group)
{
    for (; group != nullptr; group = group->parent) {
        if (InterlockedCompareExchange(const_cast<volatile LONG*>(&group->ended), 0, 0) != 0)
            return true;
    }
    return false;
}

ToolStart::ToolStart(ToolGroup* group) : group(group), allowed(false), pending(false)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    allowed = !Ending(registry, group);
    if (allowed) {
        ++registry.starting;
        pending = true;
    }
    registry.lock.Unlock();
}

ToolStart::~ToolStart()
{
    if (!pending)
        return;
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    --registry.starting;
    registry.lock.Unlock();
}

bool ToolStart::Track(HANDLE process)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    const bool ending = Ending(registry, group);
    if (ending)
        TerminateProcess(process, 1);
    else
        registry.tools.Add(Tool{process, group});
    if (pending) {
        --registry.starting;
        pending = false;
    }
    registry.lock.Unlock();
    return !ending;
}

void UntrackTool(HANDLE process)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    for (size_t i = 0; i < registry.tools.GetCount(); ++i) {
        if (registry.tools[i].process == process) {
            registry.tools.RemoveAt(i, 1);
            break;
        }
    }
    registry.lock.Unlock();
}

int EndTools(ToolGroup* group)
{
    Registry& registry = TheRegistry();
    int ended = 0;
    registry.lock.Lock();
    InterlockedExchange(&group->ended, 1);
    // The handles stay open while they are tracked, so ending them here is
    // safe; the runners see their tools end and untrack them.
    for (size_t i = 0; i < registry.tools.GetCount(); ++i) {
        if (IsPartOf(registry.tools[i].group, group) && TerminateProcess(registry.tools[i].process, 1))
            ++ended;
    }
    registry.lock.Unlock();
    return ended;
}

void EndAllTools()
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    registry.closing = true;
    // A start under way ends its tool itself when it tracks it.
    const ULONGLONG until = GetTickCount64() + kStartWaitMs;
    while (registry.starting > 0 && GetTickCount64() < until) {
        registry.lock.Unlock();
        Sleep(1);
        registry.lock.Lock();
    }
    for (size_t i = 0; i < registry.tools.GetCount(); ++i)
        TerminateProcess(registry.tools[i].process, 1);
    registry.lock.Unlock();
}

} // namespace tools

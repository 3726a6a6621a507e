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

} // namespace

bool TrackTool(HANDLE process, ToolGroup* group)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    const bool ending = registry.closing || (group != nullptr && group->ended != 0);
    if (!ending)
        registry.tools.Add(Tool{process, group});
    registry.lock.Unlock();
    return !ending;
}

bool MayStartTool(ToolGroup* group)
{
    Registry& registry = TheRegistry();
    registry.lock.Lock();
    const bool ending = registry.closing || (group != nullptr && group->ended != 0);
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
        if (registry.tools[i].group == group && TerminateProcess(registry.tools[i].process, 1))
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
    for (size_t i = 0; i < registry.tools.GetCount(); ++i)
        TerminateProcess(registry.tools[i].process, 1);
    registry.lock.Unlock();
}

} // namespace tools

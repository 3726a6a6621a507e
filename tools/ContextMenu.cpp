/*
 * Forwards each menu request to a handler kept in one atomic pointer.
 */
#include "tools/ContextMenu.h"

#include <atomic>

namespace tools {

namespace {

std::atomic<ContextMenuHandler> currentHandler{nullptr};

} // namespace

void ShowContextMenu(const ContextMenuEntry* entries, size_t count, int x, int y)
{
    // Loaded once, so the pointer tested is the one called.
    if (ContextMenuHandler handler = currentHandler.load())
        handler(entries, count, x, y);
}

ContextMenuHandler SetContextMenuHandler(ContextMenuHandler handler)
{
    return currentHandler.exchange(handler);
}

} // namespace tools

// The context menus of the solution, its projects and their files. The
// model names the entries and their command numbers; the window half
// installs the handler that shows them as a popup menu and carries out the
// chosen command for the item. Until then nothing is shown.
#pragma once

#include <cstddef>

namespace tools {

// One entry: its text and command, or a null text for a separator.
struct ContextMenuEntry {
    const wchar_t* text;
    unsigned command;
};

using ContextMenuHandler = void (*)(const ContextMenuEntry* entries, size_t count, int x, int y);

void ShowContextMenu(const ContextMenuEntry* entries, size_t count, int x, int y);
// Answers the handler it replaces.
ContextMenuHandler SetContextMenuHandler(ContextMenuHandler handler);

} // namespace tools

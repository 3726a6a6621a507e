// The context menus of the solution and its projects. The model names the
// entries; the window half installs the handler that shows them as a popup
// menu. Until then nothing is shown.
#pragma once

#include <cstddef>

namespace tools {

// One entry: its text, or null for a separator.
using ContextMenuHandler = void (*)(const wchar_t* const* entries, size_t count, int x, int y);

void ShowContextMenu(const wchar_t* const* entries, size_t count, int x, int y);
// Answers the handler it replaces.
ContextMenuHandler SetContextMenuHandler(ContextMenuHandler handler);

} // namespace tools

// What the OLE library shares with the rest of the platform layer.
#pragma once

namespace platform::ole {

// How many OleInitialize calls of this thread are not yet undone; the
// window parts (clipboard, drag and drop) check it as Windows does.
int OleInitializeCount();

} // namespace platform::ole

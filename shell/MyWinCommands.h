// The main window's command table: each command number of the menu, the
// accelerators, the toolbar, the start page and the panes' close buttons,
// and the handler that carries it out. A number without an entry does
// nothing.
#pragma once

#include <win32.h>

namespace vantrel {

class MyWin;

using CommandHandler = void (*)(MyWin& window);

struct CommandEntry {
    UINT id;
    CommandHandler handler;
};

// The handler of the command number, or null.
CommandHandler FindCommand(UINT id);

}  // namespace vantrel

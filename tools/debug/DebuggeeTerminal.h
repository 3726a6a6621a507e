// The program being debugged runs in a terminal window of its own, as a
// run does, so that it can read what the user types.
#pragma once

#include "core/QString.h"

#include <vector>

namespace tools {

// Starts the command (the adapter's launcher, which becomes the program)
// in a new terminal in the folder. When the program has ended the terminal
// shows its exit code and waits for a key. Answers the terminal's process,
// or null with the reason when no terminal could be started.
HANDLE StartInTerminal(const std::vector<quarn::core::QString>& command, const quarn::core::QString& folder,
                       quarn::core::QString& error);

} // namespace tools

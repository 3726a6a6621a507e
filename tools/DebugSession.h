// A short debugger session whose output is shown in the build log.
#pragma once

#include "core/QString.h"

namespace tools {

// Starts the debugger hidden, loads the program, runs it for five seconds,
// quits and ends the debugger. False, with a line in the log, when the
// program's path cannot be given to the debugger literally.
bool DebugSession(const quarn::core::QString& lldbPath, const quarn::core::QString& exePath);

// Logs "Debug: " and the program, makes the folder current and runs the
// session there.
bool DebugProgram(const quarn::core::QString& lldbPath, const quarn::core::QString& exePath,
                  const quarn::core::QString& folder);

} // namespace tools

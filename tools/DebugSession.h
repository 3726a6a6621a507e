// A short debugger session whose output is shown in the build log.
#pragma once

#include "core/QString.h"

namespace tools {

// Starts the debugger hidden, loads the program, runs it for five seconds,
// quits and ends the debugger. The debugger and the program work in the
// folder when one is given, in the IDE's current folder otherwise. False,
// with a line in the log, when the program's path cannot be given to the
// debugger literally.
bool DebugSession(const quarn::core::QString& lldbPath, const quarn::core::QString& exePath,
                  const quarn::core::QString& folder = quarn::core::QString());

// Where an interactive session takes the program instead of the short one:
// the IDE's window installs it. Called on the builder thread; answers
// whether the session started.
using DebugStarter = bool (*)(const quarn::core::QString& lldbPath, const quarn::core::QString& exePath,
                              const quarn::core::QString& folder);
// Answers the starter it replaces; null brings back the short session.
DebugStarter SetDebugStarter(DebugStarter starter);

// Logs "Debug: " and the program and runs the session in the folder (the
// interactive one when a starter is installed); the IDE's own current
// folder never changes.
bool DebugProgram(const quarn::core::QString& lldbPath, const quarn::core::QString& exePath,
                  const quarn::core::QString& folder);

} // namespace tools

// Running a built program in a console window of its own.
#pragma once

#include "core/QString.h"

namespace tools {

// Logs "Running: " and the program, runs it in a console in the folder with
// the arguments (a command-line text) and answers the program's exit code
// (-1 when it could not be run). The IDE's own current folder never
// changes.
int RunProgram(const quarn::core::QString& exePath, const quarn::core::QString& folder,
               const quarn::core::QString& arguments = quarn::core::QString());

} // namespace tools

// Running the solution's default project after a solution build.
#pragma once

#include "tools/ProjectBuilder.h"

namespace tools {

// Runs the project's program in a console in the project's folder; always
// true.
bool RunProject(const ProjectSnapshot& project);

} // namespace tools

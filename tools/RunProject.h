// Running the solution's default project after a solution build.
#pragma once

#include "tools/ProjectBuilder.h"

namespace tools {

// Runs the project's program in a console in the project's folder, or the
// run folder its settings name, with the arguments they give; always true.
bool RunProject(const ProjectSnapshot& project);

} // namespace tools

// A build of one project of the solution, for the explorer's "Compile
// project" and "Build project": the solution builder with only that
// project, so it logs, counts and stops as a solution build does.
#pragma once

#include "tools/SolutionBuilder.h"

namespace tools {

// Null when the project is not an available project of the solution, or
// the builder thread cannot be made.
SolutionBuilder* StartProjectBuilder(BuildMode mode, Solution* solution, const Project* project);

} // namespace tools

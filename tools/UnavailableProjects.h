// What the user is told once, when a solution is opened, about the projects
// that could not be loaded.
#pragma once

#include "core/QString.h"
#include "tools/Solution.h"

namespace tools {

// Each unavailable project's file (or its name, when it has no path) and
// the reason; empty when every project was loaded.
quarn::core::QString DescribeUnavailableProjects(const Solution& solution);

} // namespace tools

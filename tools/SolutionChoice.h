// The configuration and platform a build uses: the solution's active ones.
#pragma once

#include "tools/Solution.h"

namespace tools {

// The active configuration; the first one when the active index is out of
// range.
const Config& ActiveConfiguration(const Solution& solution);
// The active platform; the first one when the active index is out of range.
const Platform& ActivePlatform(const Solution& solution);

} // namespace tools

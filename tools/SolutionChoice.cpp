/*
 * Turns the solution's stored indexes into references. With 2 entries, index 1 is kept while 2 and
 * -1 become 0, so each list must hold at least one entry.
 */
#include "tools/SolutionChoice.h"

namespace tools {

namespace {

size_t Choose(int32_t active, size_t count)
{
    return active >= 0 && static_cast<size_t>(active) < count ? static_cast<size_t>(active) : 0;
}

} // namespace

const Config& ActiveConfiguration(const Solution& solution)
{
    return *solution.configurations[Choose(solution.activeConfiguration, solution.configurations.GetCount())];
}

const Platform& ActivePlatform(const Solution& solution)
{
    return *solution.platforms[Choose(solution.activePlatform, solution.platforms.GetCount())];
}

} // namespace tools

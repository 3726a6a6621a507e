#include "tools/StartProjectBuild.h"

namespace tools {

SolutionBuilder* StartProjectBuilder(BuildMode mode, Solution* solution, const Project* project)
{
    auto* builder = new SolutionBuilder(mode, solution);
    // The others are left out, not skipped: the summary counts this one.
    for (size_t i = builder->projects.GetCount(); i-- > 0;) {
        if (builder->projects[i]->project != project)
            builder->projects.RemoveAt(i, 1);
    }
    builder->skipped = 0;
    builder->defaultProject = builder->projects.GetCount() == 1 ? 0 : -1;
    if (builder->projects.GetCount() != 1) {
        delete builder;
        return nullptr;
    }
    return StartSolutionBuilder(builder);
}

} // namespace tools

/*
 * Cleans the projects held by the embedded solution builder one after another, adds up the
 * results, and for a rebuild then runs that same builder. Because both steps use one set of
 * projects and one build choice, the build makes again what the clean removed.
 */
#include "tools/SolutionCleaner.h"

#include "shell/MyApp.h"
#include "tools/BuildLog.h"
#include "tools/CleanOutputs.h"
#include "tools/RunningBuilds.h"

using quarn::core::QString;

namespace tools {

SolutionCleaner::SolutionCleaner(Solution* solution, bool rebuild)
    : Builder(tools::Build), rebuild(rebuild), build(tools::Build, solution)
{
    // Stopping the clean stops the build after it.
    build.tools.parent = &tools;
}

bool SolutionCleaner::Prepare()
{
    return true;
}

bool SolutionCleaner::Build(BuildMode)
{
    LogLine(rebuild ? L"Rebuild solution started..." : L"Clean solution started...");
    // A platform with no tool chain found for its id is cleaned by the current profile.
    const CppToolChain* chain = vantrel::MyApp::Instance().toolchains.FindToolChain(build.choice.platform->id);
    const ToolChainProfile& profile = chain != nullptr ? *chain->profile : CurrentProfile();

    CleanCount total;
    for (size_t i = 0; i < build.projects.GetCount() && !Stopped(); ++i) {
        const ProjectSnapshot& project = *build.projects[i];
        LogLine(QString(L"Clean project: ") + project.name);
        const CleanCount count = CleanProject(project, build.choice, profile);
        total.removed += count.removed;
        total.failed += count.failed;
    }
    // A stop during the last project also ends here, without a summary and before any build.
    if (Stopped()) {
        LogLine(L"Build stopped.");
        return false;
    }
    // Projects giving 3 removed, 1 failed and 2 removed, 0 failed add up to 5 and 1, so the result
    // is false.
    QString summary;
    summary.Format(L"========== Clean: %d files removed, %d could not be removed", total.removed, total.failed);
    LogLine(summary);
    if (!rebuild)
        return total.failed == 0;
    if (total.failed > 0) {
        LogLine(L"Rebuild stopped: some outputs could not be removed.");
        return false;
    }
    // Called directly, so the build runs on this cleaner's thread.
    return build.Build(tools::Build);
}

SolutionCleaner* StartSolutionCleaner(Solution* solution, bool rebuild)
{
    SolutionCleaner* cleaner = new SolutionCleaner(solution, rebuild);
    cleaner->target = SolutionTarget;
    cleaner->StartCounted();
    if (cleaner->thread == nullptr) {
        delete cleaner;
        return nullptr;
    }
    return cleaner;
}

} // namespace tools

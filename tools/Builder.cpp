/*
 * Carries one build on a thread of its own: StartCounted enters the builder in the running list
 * before the thread exists, and Run takes it out again as its last step.
 */
#include "tools/Builder.h"

#include "shell/MyApp.h"
#include "tools/RunningBuilds.h"
#include "tools/SolutionChoice.h"

namespace tools {

BuildChoice BuildChoice::Current(const Solution& solution)
{
    const auto& settings = vantrel::MyApp::Instance().settings;
    BuildChoice choice;
    choice.configuration = &ActiveConfiguration(solution);
    choice.platform = &ActivePlatform(solution);
    choice.compilerParams = settings.compilerParams;
    choice.linkerParams = settings.linkerParams;
    choice.launcher = vantrel::MyApp::Instance().buildSettings.launcher;
    return choice;
}

Builder::Builder(BuildMode mode) : mode(mode)
{
}

unsigned Builder::Run()
{
    // The answer of Build is not looked at, so EndBuilding runs after a failed build too.
    Build(mode);
    EndBuilding(*this);
    RemoveRunningBuilder(*this);
    return 0;
}

void Builder::StartCounted()
{
    // Comes before Start, because a short build may reach the removal in Run before Start returns.
    AddRunningBuilder(*this);
    Start();
    // No thread was made, or it has ended already (and left by itself).
    if (thread == nullptr)
        RemoveRunningBuilder(*this);
}

bool Builder::Stopped() const
{
    return HasEnded(&tools);
}

} // namespace tools

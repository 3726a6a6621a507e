/*
 * Copies the user's parameters for a build, and runs the derived builder's Build once as the
 * thread's work.
 */
#include "tools/Builder.h"

#include "shell/MyApp.h"
#include "tools/SolutionChoice.h"

namespace tools {

BuildChoice BuildChoice::Current(const Solution& solution)
{
    const auto& settings = vantrel::MyApp::Instance().settings;
    BuildChoice choice;
    // Addresses are kept, not copies, so both objects must outlive the choice.
    choice.configuration = &ActiveConfiguration(solution);
    choice.platform = &ActivePlatform(solution);
    choice.compilerParams = settings.compilerParams;
    choice.linkerParams = settings.linkerParams;
    return choice;
}

Builder::Builder(BuildMode mode) : mode(mode)
{
}

unsigned Builder::Run()
{
    // Build's answer is dropped, so a failed build also ends with 0.
    Build(mode);
    return 0;
}

} // namespace tools

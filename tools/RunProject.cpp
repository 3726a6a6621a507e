/*
 * Runs the snapshot's program and drops the console run's answer.
 */
#include "tools/RunProject.h"

#include "tools/RunProgram.h"

namespace tools {

bool RunProject(const ProjectSnapshot& project)
{
    RunProgram(project.outputPath, project.folder);
    return true;
}

} // namespace tools

/*
 * Resolves a relative run folder against the project folder and ignores the program's exit code,
 * so a failing program still answers true.
 */
#include "tools/RunProject.h"

#include "tools/ProjectToolChain.h"
#include "tools/RunProgram.h"

namespace tools {

bool RunProject(const ProjectSnapshot& project)
{
    const quarn::core::QString& runFolder = project.settings.runFolder;
    RunProgram(project.outputPath,
               runFolder.GetLength() > 0 ? ProjectRelativePath(project.folder, runFolder) : project.folder,
               project.settings.runArguments);
    return true;
}

} // namespace tools

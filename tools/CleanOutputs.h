// What a project's build made in one platform and configuration, and
// taking it away again: each source's object with its dependency file and
// command note, the program with its command note, and the two folders
// once they are empty. Nothing else in those folders is touched.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"
#include "tools/Builder.h"
#include "tools/ProjectBuilder.h"
#include "tools/ToolChainProfile.h"

namespace tools {

struct CleanCount {
    int removed = 0;
    int failed = 0;
};

// The folder the project's build writes to: PROJECT/PLATFORM/CONFIGURATION.
quarn::core::QString ProjectOutputFolder(const ProjectSnapshot& project, const BuildChoice& choice);

// Appends the files the project's build writes, in that folder.
void ProjectOutputs(const ProjectSnapshot& project, const BuildChoice& choice, const ToolChainProfile& profile,
                    quarn::core::QObArray<quarn::core::QString>& outputs);

// Removes the project's outputs that exist, logging "Removed " and the path
// of each and "Cannot remove " with the reason for each that stays; then
// the configuration and platform folders when nothing else is in them.
CleanCount CleanProject(const ProjectSnapshot& project, const BuildChoice& choice,
                        const ToolChainProfile& profile);

} // namespace tools

// Builds one project of a solution build into its program: every source is
// compiled, then the objects are linked.
#pragma once

#include "files/QPathStr.h"
#include "tools/ActiveTools.h"
#include "tools/Builder.h"
#include "tools/Project.h"

namespace tools {

// What a build needs of a project, copied on the user-interface thread
// before the build starts, so that no build reads a project the user
// deletes meanwhile.
struct ProjectSnapshot {
    explicit ProjectSnapshot(const Project& project);
    ProjectSnapshot(const ProjectSnapshot& other) = default;

    // The model's project this was taken from, only to find it again when
    // the output path is written back; never read through.
    const Project* project;
    quarn::core::QString name;
    quarn::files::QPathStr folder;
    // The full path of each source file, in list order.
    quarn::core::QObArray<quarn::core::QString> sourcePaths;
    // The program of the last successful build.
    quarn::core::QString outputPath;
};

class ProjectBuilder : public Builder {
public:
    ProjectBuilder(BuildMode mode, const ProjectSnapshot& project, const BuildChoice& choice);

    bool Prepare() override;
    // Ignores the mode: running and debugging are the solution builder's.
    bool Build(BuildMode mode) override;

    ProjectSnapshot project;
    BuildChoice choice;
    // Set when this build linked; read by the solution builder once the
    // thread has ended.
    bool succeeded;
    // PROJECT/PLATFORM/CONFIGURATION, without a trailing separator.
    quarn::files::QPathStr intermediateFolder;
    quarn::files::QPathStr exePath;
    // The compilers and the linker this build runs, ended together when the
    // solution build stops waiting for it.
    ToolGroup tools;
};

} // namespace tools

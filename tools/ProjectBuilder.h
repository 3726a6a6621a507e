// Builds one project of a solution build into its program: every source is
// compiled, then the objects are linked.
#pragma once

#include "files/QPathStr.h"
#include "tools/ActiveTools.h"
#include "tools/Builder.h"
#include "tools/CppToolChain.h"
#include "tools/JobPool.h"
#include "tools/Project.h"
#include "tools/ProjectSettings.h"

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
    // The project's settings, read from its settings file when the build
    // was made; settingsError says why they could not be, and the project
    // then does not build.
    ProjectSettings settings;
    quarn::core::QString settingsError;
    // Why the solution build cannot build the project (a dependency that
    // is not in it); empty when it can.
    quarn::core::QString planError;
    // The libraries of the projects it depends on, in link order.
    quarn::core::QObArray<quarn::core::QString> dependencyLibraries;

    // The file the build makes: the program or the library in the
    // project's folder for the platform and configuration.
    quarn::core::QString OutputPath(const BuildChoice& choice, const ToolChainProfile& profile) const;
};

class ProjectBuilder : public Builder {
public:
    ProjectBuilder(BuildMode mode, const ProjectSnapshot& project, const BuildChoice& choice);

    bool Prepare() override;
    // Ignores the mode: running and debugging are the solution builder's.
    bool Build(BuildMode mode) override;

    ProjectSnapshot project;
    BuildChoice choice;
    // Set when this build linked, or found nothing to do; read by the
    // solution builder once the thread has ended.
    bool succeeded;
    // Set when every object and the program were current, so nothing was
    // compiled or linked.
    bool upToDate;
    // Set when a project it depends on did not build, so it was not built.
    bool skipped;
    // The builders of every project it depends on; it builds once they
    // have ended, and only when all of them succeeded. Not owned.
    quarn::core::QArray<ProjectBuilder*> dependencies;
    // PROJECT/PLATFORM/CONFIGURATION, without a trailing separator.
    quarn::files::QPathStr intermediateFolder;
    quarn::files::QPathStr exePath;
    // The jobs the compiles and the link take; the program's pool unless a
    // test gives another. With one job the sources compile one after the
    // other, each output shown as it comes.
    JobPool* pool;
    // The jobs the link takes, always this machine's; the compile pool when
    // null.
    JobPool* linkPool;
    // What each compile runs through; not owned, null for the compiler alone.
    CompilerLauncher* launcher;

private:
    // Waits for the projects it depends on; false, saying so, when one of
    // them did not build.
    bool WaitForDependencies();
    // One source after the other, stopping at the first failure.
    bool CompileInOrder(const CppToolChain& toolchain, const quarn::core::QObArray<quarn::core::QString>& sources,
                        const quarn::core::QObArray<quarn::core::QString>& objects);
};

} // namespace tools

// Builds every project of the solution at once, one project builder thread
// each, writes the summary, and for Run or Debug then runs or debugs the
// default project.
#pragma once

#include "core/QArray.h"
#include "tools/Builder.h"
#include "tools/CompilerLauncher.h"
#include "tools/ProjectBuilder.h"
#include "tools/Solution.h"

namespace tools {

class SolutionBuilder : public Builder {
public:
    // Takes, on the calling (user-interface) thread, what the build needs of
    // the solution: its projects, the default project and the build choice.
    SolutionBuilder(BuildMode mode, Solution* solution);

    bool Prepare() override;
    // True when every project linked (and, for Run, after the run).
    bool Build(BuildMode mode) override;

    // The application's solution; not owned. Only touched, on the
    // user-interface thread, to write the output paths back to projects
    // that still exist.
    Solution* solution;
    quarn::core::QObArray<ProjectSnapshot> projects;
    // Index into projects, or -1 when there is none (or it was out of range,
    // or unavailable).
    int defaultProject;
    // The solution's unavailable projects, left out of projects, and their
    // names.
    int skipped;
    quarn::core::QObArray<quarn::core::QString> unavailable;
    BuildChoice choice;
    // Where the compile commands file goes.
    quarn::core::QString solutionFolder;
    // How long the build waits for its projects, in milliseconds: five
    // minutes. Projects still building then have their tools ended, are
    // named in the log and count as failed.
    DWORD waitLimit;
    // The jobs every project's compiles and links share; the program's pool
    // unless a test gives another.
    JobPool* pool;
    // Project builders whose threads were still running after their tools
    // were ended; kept for good, since their threads still use them.
    quarn::core::QArray<ProjectBuilder*> stillRunning;
    // What the compiles run through; a member, since projects still running
    // after the wait may use it.
    CompilerLauncher launcher;

private:
    // Finds, for each project, the projects it depends on and the
    // libraries it links of them, and makes their builders wait for
    // those. False, saying so, when the dependencies make a cycle.
    bool PlanDependencies(const quarn::core::QArray<ProjectBuilder*>& builders);
    // Starts every builder after the builders it waits for.
    static void StartInOrder(const quarn::core::QArray<ProjectBuilder*>& builders);
    // Writes the compile commands file for the projects; a failure is said
    // in the log.
    void WriteCompileCommands();
    // Waits up to limit milliseconds in all for every handle, in groups of
    // as many as one wait takes.
    static void WaitForAll(const quarn::core::QArray<HANDLE>& handles, DWORD limit);
    // Ends the tools of every project still building, names each in the
    // log and gives their threads a moment to finish.
    static void EndTimedOut(const quarn::core::QArray<ProjectBuilder*>& builders);
    // Sets the output path of the model's project the snapshot was taken
    // from, when that project is still in the solution; done on the
    // user-interface thread, which alone changes the model.
    void WriteBackOutputPath(const ProjectSnapshot& built);
    // Runs or debugs the default project for Run or Debug; true when there
    // is nothing to run.
    bool RunDefaultProject(BuildMode mode);
};

// Makes a solution builder and starts it. When its thread cannot be made
// (or has already ended) the builder is destroyed and null is answered;
// otherwise it is never destroyed.
SolutionBuilder* StartSolutionBuilder(BuildMode mode, Solution* solution);
// The same for a builder made with new and then narrowed by the caller.
SolutionBuilder* StartSolutionBuilder(SolutionBuilder* builder);

} // namespace tools

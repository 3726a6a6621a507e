/*
 * Builds a solution's projects in parallel from copies taken when the builder is made, so edits to
 * the live projects do not disturb a running build. Build makes one ProjectBuilder per copy, links
 * them by their dependencies, starts them, waits under one common time limit and ends the tools of
 * those that are late. It then gives up the solution target, counts the results, writes output
 * paths back and, if every copy was built or up to date, runs or debugs the default project. In
 * all of this projects[i] and builders[i] mean the same project, and defaultProject is an index
 * into the copies, not into the solution.
 */
#include "tools/SolutionBuilder.h"

#include "shell/MyApp.h"
#include "tools/BuildLog.h"
#include "tools/CompileDatabase.h"
#include "tools/DebugSession.h"
#include "tools/ProjectDependencies.h"
#include "tools/ProjectToolChain.h"
#include "tools/RunProject.h"
#include "tools/RunningBuilds.h"
#include "tools/UiThread.h"

using quarn::core::QArray;
using quarn::core::QObArray;
using quarn::core::QString;
using vantrel::MyApp;

namespace tools {

namespace {

// In milliseconds: five minutes for all projects together, not for each.
const DWORD WaitLimit = 300000;
// How long projects whose tools were ended may take to wind up.
const DWORD WindUpLimit = 10000;

// A builder whose thread never started counts as ended, so it is neither waited for nor kept. The
// wait of 0 only polls.
bool HasEnded(const ProjectBuilder& builder)
{
    return builder.thread == nullptr || WaitForSingleObject(builder.thread, 0) == WAIT_OBJECT_0;
}

void LogSummary(size_t succeeded, size_t failed, size_t upToDate, int skipped)
{
    QString summary;
    summary.Format(L"========== Build: %d succeeded, %d failed, %d up-to-date, %d skipped", static_cast<int>(succeeded),
                   static_cast<int>(failed), static_cast<int>(upToDate), skipped);
    LogLine(summary);
}

// A platform this machine cannot build for says why once, before any
// project starts.
bool RefuseMissingTarget(const BuildChoice& choice)
{
    const CppToolChain* chain = MyApp::Instance().toolchains.FindToolChain(choice.platform->id);
    // Having no toolchain at all is not refused here; only a toolchain that carries a reason is.
    if (chain == nullptr || chain->missing.GetLength() == 0)
        return false;
    LogLine(chain->missing);
    return true;
}

} // namespace

// Reads the live solution, so it must run where the projects cannot change meanwhile.
SolutionBuilder::SolutionBuilder(BuildMode mode, Solution* solution)
    : Builder(mode), solution(solution), defaultProject(-1), skipped(0), choice(BuildChoice::Current(*solution)),
      solutionFolder(solution->folder), waitLimit(WaitLimit), pool(&JobPool::Shared())
{
    for (size_t i = 0; i < solution->projects.GetCount(); ++i) {
        const Project& project = *solution->projects[i];
        // A project whose file could not be read has nothing to build.
        if (!project.IsAvailable()) {
            ++skipped;
            unavailable.Add(new QString(project.name));
            continue;
        }
        // Unavailable projects leave no gap, so the index shifts: with project 0 unavailable and
        // project 2 the default, project 1 becomes copy 0 and the default copy 1. This must come
        // before the Add, while the count is still the new copy's index. An unavailable default
        // leaves -1.
        if (static_cast<int>(i) == solution->defaultProject)
            defaultProject = static_cast<int>(projects.GetCount());
        projects.Add(new ProjectSnapshot(project));
    }
}

bool SolutionBuilder::Prepare()
{
    return true;
}

// Waits in batches, because WaitForMultipleObjects takes no more than MAXIMUM_WAIT_OBJECTS (64)
// handles, and all batches share one deadline. With 100 handles and a limit of 300000, a first
// batch of 64 that takes 200000 leaves 100000 for the other 36. Nothing is reported back; callers
// ask HasEnded about each builder.
void SolutionBuilder::WaitForAll(const QArray<HANDLE>& handles, DWORD limit)
{
    const ULONGLONG deadline = GetTickCount64() + limit;
    for (size_t first = 0; first < handles.GetCount(); first += MAXIMUM_WAIT_OBJECTS) {
        const ULONGLONG now = GetTickCount64();
        // Also keeps the unsigned subtraction below from wrapping round to a huge wait.
        if (now >= deadline)
            return;
        size_t count = handles.GetCount() - first;
        if (count > MAXIMUM_WAIT_OBJECTS)
            count = MAXIMUM_WAIT_OBJECTS;
        const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(count), &handles[first], TRUE,
                                                    static_cast<DWORD>(deadline - now));
        if (result == WAIT_TIMEOUT || result == WAIT_FAILED)
            return;
    }
}

void SolutionBuilder::EndTimedOut(const QArray<ProjectBuilder*>& builders)
{
    QArray<HANDLE> late;
    for (size_t i = 0; i < builders.GetCount(); ++i) {
        ProjectBuilder* builder = builders[i];
        if (HasEnded(*builder))
            continue;
        // Only the tools are ended, not the thread, which gets WindUpLimit to finish by itself.
        EndTools(&builder->tools);
        LogLine(QString(L"Build timed out, its tools were ended: ") + builder->project.name);
        late.Add(builder->thread);
    }
    if (late.GetCount() > 0)
        WaitForAll(late, WindUpLimit);
}

namespace {

struct WriteBack {
    Solution* solution;
    const ProjectSnapshot* built;
};

// On the user-interface thread, so the projects cannot change meanwhile.
void WriteBackOnUiThread(void* data)
{
    const WriteBack& job = *static_cast<const WriteBack*>(data);
    for (size_t i = 0; i < job.solution->projects.GetCount(); ++i) {
        Project* project = job.solution->projects[i];
        // The address is compared without following the copy's pointer, since the project may have
        // been deleted during the build. Name and folder then rule out a different project that
        // was given the same address.
        if (project == job.built->project && project->name == job.built->name &&
            project->folder == job.built->folder) {
            project->outputPath = job.built->outputPath;
            return;
        }
    }
}

} // namespace

void SolutionBuilder::WriteBackOutputPath(const ProjectSnapshot& built)
{
    // The job lives on this stack and points at the caller's copy, so CallOnUiThread has to be
    // done with it before this returns.
    WriteBack job{solution, &built};
    CallOnUiThread(WriteBackOnUiThread, &job);
}

namespace {

bool Contains(const QObArray<QString>& names, const QString& name)
{
    for (size_t i = 0; i < names.GetCount(); ++i) {
        if (*names[i] == name)
            return true;
    }
    return false;
}

} // namespace

// Gives each builder the builders it must wait for and the libraries it links. Only a cycle makes
// it fail; a dependency that cannot be found is noted in that project's planError, and planning
// goes on for the others.
bool SolutionBuilder::PlanDependencies(const QArray<ProjectBuilder*>& builders)
{
    DependencyLists direct;
    for (size_t i = 0; i < projects.GetCount(); ++i) {
        ProjectSnapshot& project = builders[i]->project;
        auto* list = new QArray<int>;
        direct.Add(list);
        for (size_t d = 0; d < project.settings.dependencies.GetCount(); ++d) {
            const QString& name = *project.settings.dependencies[d];
            int found = -1;
            // Names are compared exactly, and the first project with the name is taken.
            for (size_t j = 0; j < projects.GetCount() && found < 0; ++j) {
                if (projects[j]->name == name)
                    found = static_cast<int>(j);
            }
            if (found >= 0)
                list->Add(found);
            else if (project.planError.GetLength() == 0)
                project.planError = project.name + L" depends on " + name +
                                    (Contains(unavailable, name) ? L", which could not be loaded."
                                                                 : L", which is not in the solution.");
        }
    }

    QArray<int> cycle;
    // Has to come before StartInOrder, which would loop forever on a cycle.
    if (FindDependencyCycle(direct, cycle)) {
        QString names;
        for (size_t i = 0; i < cycle.GetCount(); ++i)
            names += (i > 0 ? L" -> " : L"") + projects[cycle[i]]->name;
        LogLine(QString(L"The projects depend on each other in a cycle, nothing was built: ") + names);
        return false;
    }

    const ToolChainProfile& profile = CurrentProfile();
    for (size_t i = 0; i < projects.GetCount(); ++i) {
        QArray<int> all;
        AllDependencies(direct, static_cast<int>(i), all);
        for (size_t k = 0; k < all.GetCount(); ++k) {
            const ProjectSnapshot& dependency = *projects[all[k]];
            builders[i]->dependencies.Add(builders[all[k]]);
            // Worked out from the build choice rather than read from outputPath, because the
            // dependency has not been built yet at this point.
            const QString library =
                LinkInputPath(dependency.OutputPath(choice, profile), dependency.settings.kind, profile);
            // A dependency that is a program gives an empty path: it stays among the builders to
            // wait for but adds nothing to the link.
            if (library.GetLength() > 0)
                builders[i]->project.dependencyLibraries.Add(new QString(library));
        }
    }
    return true;
}

// Starts each builder after those it depends on, without waiting for any to finish. If A needs B
// and B needs C, listed in that order, the first round starts C, the second B and the third A.
void SolutionBuilder::StartInOrder(const QArray<ProjectBuilder*>& builders)
{
    QArray<bool> started;
    for (size_t i = 0; i < builders.GetCount(); ++i)
        started.Add(false);
    // Without a cycle each round starts at least one.
    for (size_t left = builders.GetCount(); left > 0;) {
        for (size_t i = 0; i < builders.GetCount(); ++i) {
            if (started[i])
                continue;
            bool ready = true;
            for (size_t d = 0; d < builders[i]->dependencies.GetCount() && ready; ++d) {
                for (size_t j = 0; j < builders.GetCount(); ++j) {
                    if (builders[j] == builders[i]->dependencies[d] && !started[j])
                        ready = false;
                }
            }
            if (!ready)
                continue;
            builders[i]->StartCounted();
            // Set even when no thread came of it, so the loop still comes to an end.
            started[i] = true;
            --left;
        }
    }
}

void SolutionBuilder::WriteCompileCommands()
{
    CppToolChain* toolchain = MyApp::Instance().toolchains.FindToolChain(choice.platform->id);
    QString error;
    // A failure here is only logged and does not change the build's result.
    if (toolchain != nullptr && solutionFolder.GetLength() > 0 &&
        !WriteCompileDatabase(solutionFolder, projects, choice, *toolchain, error))
        LogLine(error);
}

bool SolutionBuilder::Build(BuildMode mode)
{
    LogLine(L"Build solution started...");
    const size_t n = projects.GetCount();
    if (RefuseMissingTarget(choice)) {
        LogSummary(0, n, 0, skipped);
        return false;
    }

    // With distcc or icecc the compiles take as many jobs as the hosts
    // offer; links stay within this machine's.
    launcher.Prepare(choice.launcher);
    // The wider pool replaces only the shared one; a builder given another pool uses that for
    // compiles and links alike.
    JobPool* compiles =
        launcher.Slots() > 0 && pool == &JobPool::Shared() ? &JobPool::ForCompiles(launcher.Slots()) : pool;

    QArray<ProjectBuilder*> builders;
    for (size_t i = 0; i < n; ++i) {
        ProjectBuilder* builder = new ProjectBuilder(mode, *projects[i], choice);
        builder->pool = compiles;
        builder->linkPool = pool;
        builder->launcher = &launcher;
        // StopBuilds picks builders by target, and the project builders are given none here. This
        // link ties their tools to the solution's, which it does end.
        builder->tools.parent = &tools;
        builders.Add(builder);
    }
    if (!PlanDependencies(builders)) {
        // No thread has started yet, so the builders can be deleted directly.
        for (size_t i = 0; i < n; ++i)
            delete builders[i];
        EndBuilding(*this);
        return false;
    }
    // Every project thread starts before any is waited for; one that
    // depends on others waits for them itself, holding no job meanwhile.
    StartInOrder(builders);
    QArray<HANDLE> handles;
    for (size_t i = 0; i < n; ++i) {
        // A null handle would make the whole wait fail at once.
        if (builders[i]->thread != nullptr)
            handles.Add(builders[i]->thread);
    }
    WaitForAll(handles, waitLimit);
    // Done before EndBuilding, so the build can still be stopped while late projects wind up.
    EndTimedOut(builders);
    // A stopped build writes nothing back and runs nothing.
    const bool stopped = !EndBuilding(*this);

    // A project still building when the wait ended counts as failed; one
    // that had nothing to do counts as up to date.
    size_t succeeded = 0;
    size_t upToDate = 0;
    int notBuilt = skipped;
    for (size_t i = 0; i < n; ++i) {
        ProjectBuilder* builder = builders[i];
        if (!HasEnded(*builder)) {
            // Its thread still uses the builder, so it is kept here, and the emptied slot turns
            // the delete at the end into a no-op.
            stillRunning.Add(builder);
            builders[i] = nullptr;
            continue;
        }
        if (builder->skipped)
            ++notBuilt;
        if (builder->succeeded && !stopped) {
            ++(builder->upToDate ? upToDate : succeeded);
            // RunDefaultProject reads the path from this copy; the call below updates the live
            // project.
            projects[i]->outputPath = builder->project.outputPath;
            WriteBackOutputPath(*projects[i]);
        }
    }

    bool result = false;
    if (stopped) {
        LogLine(L"Build stopped.");
    } else {
        WriteCompileCommands();
        // Where the compiles ran goes just above the summary, which stays
        // the build's last line.
        launcher.Report();
        // Failures are what remains. With 5 copies, 1 unavailable project, 2 succeeded, 1 up to
        // date and 1 skipped by its builder, notBuilt is 2 and 5 - 2 - 1 - (2 - 1) gives 1 failed.
        LogSummary(succeeded, n - succeeded - upToDate - (notBuilt - skipped), upToDate, notBuilt);
        // Unavailable projects are not part of n, so they do not prevent the run, whereas a copy
        // that its builder skipped without success does.
        result = succeeded + upToDate == n && RunDefaultProject(mode);
    }

    for (size_t i = 0; i < n; ++i)
        delete builders[i];
    return result;
}

// Its answer becomes the result of the build, so having nothing to run counts as success.
bool SolutionBuilder::RunDefaultProject(BuildMode mode)
{
    if (defaultProject < 0)
        return true;
    const ProjectSnapshot& chosen = *projects[defaultProject];
    if (mode != BuildMode::Build && chosen.settings.kind != ProjectKind::Program) {
        LogLine(QString(L"Nothing to run: ") + chosen.name + L" is a library.");
        return true;
    }
    if (mode == BuildAndRun)
        return RunProject(chosen);
    if (mode == BuildAndDebug) {
        CppToolChain* toolchain = MyApp::Instance().toolchains.FindToolChain(choice.platform->id);
        if (toolchain != nullptr)
            return DebugProgram(toolchain->lldbPath, chosen.outputPath, chosen.folder);
    }
    return true;
}

SolutionBuilder* StartSolutionBuilder(BuildMode mode, Solution* solution)
{
    return StartSolutionBuilder(new SolutionBuilder(mode, solution));
}

// Takes over the builder: when no thread starts it is deleted and null is returned, so the caller
// must not use its own pointer afterwards.
SolutionBuilder* StartSolutionBuilder(SolutionBuilder* builder)
{
    // Set before the start, because other threads read the target as soon as the builder is
    // counted.
    builder->target = SolutionTarget;
    builder->StartCounted();
    if (builder->thread == nullptr) {
        delete builder;
        return nullptr;
    }
    return builder;
}

} // namespace tools

#include "tools/SolutionBuilder.h"

#include "shell/MyApp.h"
#include "tools/BuildLog.h"
#include "tools/DebugSession.h"
#include "tools/RunProject.h"
#include "tools/RunningBuilds.h"
#include "tools/UiThread.h"

using quarn::core::QArray;
using quarn::core::QString;
using vantrel::MyApp;

namespace tools {

namespace {

const DWORD WaitLimit = 300000;
// How long projects whose tools were ended may take to wind up.
const DWORD WindUpLimit = 10000;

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
    if (chain == nullptr || chain->missing.GetLength() == 0)
        return false;
    LogLine(chain->missing);
    return true;
}

} // namespace

SolutionBuilder::SolutionBuilder(BuildMode mode, Solution* solution)
    : Builder(mode), solution(solution), defaultProject(-1), skipped(0), choice(BuildChoice::Current(*solution)),
      waitLimit(WaitLimit), pool(&JobPool::Shared())
{
    for (size_t i = 0; i < solution->projects.GetCount(); ++i) {
        const Project& project = *solution->projects[i];
        // A project whose file could not be read has nothing to build.
        if (!project.IsAvailable()) {
            ++skipped;
            continue;
        }
        if (static_cast<int>(i) == solution->defaultProject)
            defaultProject = static_cast<int>(projects.GetCount());
        projects.Add(new ProjectSnapshot(project));
    }
}

bool SolutionBuilder::Prepare()
{
    return true;
}

void SolutionBuilder::WaitForAll(const QArray<HANDLE>& handles, DWORD limit)
{
    const ULONGLONG deadline = GetTickCount64() + limit;
    for (size_t first = 0; first < handles.GetCount(); first += MAXIMUM_WAIT_OBJECTS) {
        const ULONGLONG now = GetTickCount64();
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
    WriteBack job{solution, &built};
    CallOnUiThread(WriteBackOnUiThread, &job);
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
    JobPool* compiles =
        launcher.Slots() > 0 && pool == &JobPool::Shared() ? &JobPool::ForCompiles(launcher.Slots()) : pool;

    // Every project thread starts before any is waited for.
    QArray<ProjectBuilder*> builders;
    QArray<HANDLE> handles;
    for (size_t i = 0; i < n; ++i) {
        ProjectBuilder* builder = new ProjectBuilder(mode, *projects[i], choice);
        builder->pool = compiles;
        builder->linkPool = pool;
        builder->launcher = &launcher;
        builder->tools.parent = &tools;
        builder->StartCounted();
        builders.Add(builder);
        if (builder->thread != nullptr)
            handles.Add(builder->thread);
    }
    WaitForAll(handles, waitLimit);
    EndTimedOut(builders);
    // A stopped build writes nothing back and runs nothing.
    const bool stopped = !EndBuilding(*this);

    // A project still building when the wait ended counts as failed; one
    // that had nothing to do counts as up to date.
    size_t succeeded = 0;
    size_t upToDate = 0;
    for (size_t i = 0; i < n; ++i) {
        ProjectBuilder* builder = builders[i];
        if (!HasEnded(*builder)) {
            stillRunning.Add(builder);
            builders[i] = nullptr;
            continue;
        }
        if (builder->succeeded && !stopped) {
            ++(builder->upToDate ? upToDate : succeeded);
            projects[i]->outputPath = builder->project.outputPath;
            WriteBackOutputPath(*projects[i]);
        }
    }

    bool result = false;
    if (stopped) {
        LogLine(L"Build stopped.");
    } else {
        // Where the compiles ran goes just above the summary, which stays
        // the build's last line.
        launcher.Report();
        LogSummary(succeeded, n - succeeded - upToDate, upToDate, skipped);
        result = succeeded + upToDate == n && RunDefaultProject(mode);
    }

    for (size_t i = 0; i < n; ++i)
        delete builders[i];
    return result;
}

bool SolutionBuilder::RunDefaultProject(BuildMode mode)
{
    if (defaultProject < 0)
        return true;
    const ProjectSnapshot& chosen = *projects[defaultProject];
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

SolutionBuilder* StartSolutionBuilder(SolutionBuilder* builder)
{
    builder->target = SolutionTarget;
    builder->StartCounted();
    if (builder->thread == nullptr) {
        delete builder;
        return nullptr;
    }
    return builder;
}

} // namespace tools

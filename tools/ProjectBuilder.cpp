/*
 * Builds one project from a snapshot: waits for the projects it depends on, compiles the sources
 * whose objects are not current, then links unless the program is current too. Build works on the
 * snapshot and on its own copy of the tool chain, so the builders of one solution do not change
 * each other's settings. Other builders read succeeded after this one's thread has ended, so it is
 * set only on the two paths that end with a program in place. The dependencies and the pools have
 * to be set before Build runs.
 */
#include "tools/ProjectBuilder.h"

#include "shell/MyApp.h"
#include "tools/BuildLog.h"
#include "tools/FileTimes.h"
#include "tools/ParallelCompile.h"
#include "tools/ProjectSettingsFile.h"
#include "tools/ProjectToolChain.h"
#include "tools/UpToDate.h"

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;
using vantrel::MyApp;

namespace tools {

ProjectSnapshot::ProjectSnapshot(const Project& project)
    : project(&project), name(project.name), folder(project.folder), outputPath(project.outputPath)
{
    for (size_t i = 0; i < project.sourceFiles.GetCount(); ++i)
        sourcePaths.Add(new QString(project.sourceFiles[i]->path));
    // Works from the folder and name copied above. A failure is only recorded here; Build reports
    // it and refuses.
    ReadProjectSettings(ProjectSettingsPath(folder, name), settings, settingsError);
}

QString ProjectSnapshot::OutputPath(const BuildChoice& choice, const ToolChainProfile& profile) const
{
    QPathStr path = ProjectOutputFolder(folder, *choice.platform, *choice.configuration);
    path.AppendPath(ProjectOutputName(name, settings.kind, profile));
    return path;
}

ProjectBuilder::ProjectBuilder(BuildMode mode, const ProjectSnapshot& project, const BuildChoice& choice)
    : Builder(mode), project(project), choice(choice), succeeded(false), upToDate(false), skipped(false),
      pool(&JobPool::Shared()), linkPool(nullptr), launcher(nullptr)
{
}

bool ProjectBuilder::Prepare()
{
    return true;
}

bool ProjectBuilder::Build(BuildMode)
{
    MyApp& app = MyApp::Instance();
    CppToolChain* shared = app.toolchains.FindToolChain(choice.platform->id);
    if (!app.toolchains.found || shared == nullptr) {
        LogLine(L"Toolchain not found...");
        return false;
    }

    // Nothing in this build has taken a job yet. Holding one during the wait could block for good:
    // with a pool of one job, the dependencies could not compile.
    if (!WaitForDependencies())
        return false;

    LogLine(QString(L"Build started project: ") + project.name);
    // A project whose settings cannot be read would build with the wrong
    // ones.
    const QString& refusal = project.settingsError.GetLength() > 0 ? project.settingsError : project.planError;
    // Unreadable settings are named ahead of a plan error when both are set. Refusing here comes
    // before any folder is made.
    if (refusal.GetLength() > 0) {
        LogLine(refusal);
        LogLine(L"Build failed...");
        return false;
    }

    intermediateFolder = project.folder;
    intermediateFolder.AppendPath(choice.platform->name);
    // CreateDirectoryW makes one level at a time, so the platform folder has to come before the
    // configuration folder inside it. The call also fails when the folder already exists, so its
    // result does not stop the build.
    CreateDirectoryW(intermediateFolder, nullptr);
    intermediateFolder.AppendPath(choice.configuration->name);
    CreateDirectoryW(intermediateFolder, nullptr);

    exePath = project.OutputPath(choice, *shared->profile);

    // Each project build configures its own copy; the shared record stays.
    CppToolChain toolchain(*shared);
    // The configuration and the project's settings go in before any command is formed, because the
    // checks below are given the compile and link commands to decide what is current.
    toolchain.SetConfiguration(*choice.configuration, choice.compilerParams, choice.linkerParams);
    ApplyProjectSettings(toolchain, project.settings, project.folder, *choice.configuration,
                         project.dependencyLibraries);
    toolchain.tools = &tools;
    toolchain.launcher = launcher;

    // Only sources whose object is not current compile.
    QObArray<QString> objects;
    // These two lists stay in step: staleObjects[i] belongs to staleSources[i]. With three sources
    // and only the second out of date, each holds one entry, while objects still holds all three
    // for the link.
    QObArray<QString> staleSources;
    QObArray<QString> staleObjects;
    FileTimes headerTimes;
    toolchain.ObjectPaths(project.sourcePaths, intermediateFolder, objects);
    for (size_t i = 0; i < project.sourcePaths.GetCount(); ++i) {
        const QString& source = *project.sourcePaths[i];
        const QString& object = *objects[i];
        if (!IsObjectCurrent(object, toolchain.CompileCommand(source, object), &headerTimes)) {
            staleSources.Add(new QString(source));
            staleObjects.Add(new QString(object));
        }
    }
    const bool compiled = pool->Jobs() == 1 ? CompileInOrder(toolchain, staleSources, staleObjects)
                                            : CompileInParallel(toolchain, staleSources, staleObjects, *pool);
    // A project whose tools were ended says no more: the solution build
    // has named it as timed out, or ends with "Build stopped.".
    if (!compiled) {
        if (!Stopped())
            LogLine(L"Compilation failed...");
        return false;
    }

    // A program is made again when a library it links changed.
    QObArray<QString> inputs(objects);
    // The libraries go into a copy because the link step below is given the objects alone.
    for (size_t i = 0; i < project.dependencyLibraries.GetCount(); ++i)
        inputs.Add(new QString(*project.dependencyLibraries[i]));
    // Anything just compiled leads straight to the link without asking about the program. A
    // project with no sources also goes on to the link step, as it has no objects that could be
    // current.
    if (objects.GetCount() > 0 && staleSources.GetCount() == 0 &&
        IsProgramCurrent(exePath, toolchain.OutputCommand(objects, exePath), inputs)) {
        // This sets the path in the snapshot, not in the model's project. The old path stays when
        // a build fails.
        project.outputPath = exePath;
        succeeded = true;
        upToDate = true;
        LogLine(QString(L"Up to date .... ") + project.name);
        return true;
    }

    LogLine(QString(L"Build: ") + exePath);
    JobPool* links = linkPool != nullptr ? linkPool : pool;
    links->Acquire();
    const bool linked = toolchain.MakeOutput(objects, exePath);
    links->Release();
    if (!linked) {
        if (!Stopped())
            LogLine(L"Build failed...");
        return false;
    }

    project.outputPath = exePath;
    succeeded = true;
    LogLine(QString(L"Build ended .... ") + project.name);
    return true;
}

bool ProjectBuilder::WaitForDependencies()
{
    // All threads are waited for before any result is read, since succeeded is final only once its
    // thread has ended. A builder without a thread is passed over.
    for (size_t i = 0; i < dependencies.GetCount(); ++i) {
        if (dependencies[i]->thread != nullptr)
            WaitForSingleObject(dependencies[i]->thread, INFINITE);
    }
    if (Stopped())
        return false;
    for (size_t i = 0; i < dependencies.GetCount(); ++i) {
        // A skipped dependency counts as well, because its succeeded stays false: if A fails and B
        // is skipped for it, a project that lists only B is skipped too.
        if (!dependencies[i]->succeeded) {
            LogLine(QString(L"Build skipped .... ") + project.name + L": " + dependencies[i]->project.name +
                    L" did not build");
            skipped = true;
            return false;
        }
    }
    return true;
}

bool ProjectBuilder::CompileInOrder(const CppToolChain& toolchain, const QObArray<QString>& sources,
                                    const QObArray<QString>& objects)
{
    for (size_t i = 0; i < sources.GetCount(); ++i) {
        LogLine(QString(L"> ") + *sources[i]);
        // The job is taken for each source and given back before the result is looked at, so a
        // failed compile does not keep it.
        pool->Acquire();
        const bool compiled = toolchain.CompileTo(*sources[i], *objects[i]);
        pool->Release();
        if (!compiled)
            return false;
    }
    return true;
}

} // namespace tools

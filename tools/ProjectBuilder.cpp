#include "tools/ProjectBuilder.h"

#include "shell/MyApp.h"
#include "tools/BuildLog.h"
#include "tools/FileTimes.h"
#include "tools/ParallelCompile.h"
#include "tools/UpToDate.h"

using quarn::core::QObArray;
using quarn::core::QString;
using vantrel::MyApp;

namespace tools {

ProjectSnapshot::ProjectSnapshot(const Project& project)
    : project(&project), name(project.name), folder(project.folder), outputPath(project.outputPath)
{
    for (size_t i = 0; i < project.sourceFiles.GetCount(); ++i)
        sourcePaths.Add(new QString(project.sourceFiles[i]->path));
}

ProjectBuilder::ProjectBuilder(BuildMode mode, const ProjectSnapshot& project, const BuildChoice& choice)
    : Builder(mode), project(project), choice(choice), succeeded(false), upToDate(false),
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

    intermediateFolder = project.folder;
    intermediateFolder.AppendPath(choice.platform->name);
    CreateDirectoryW(intermediateFolder, nullptr);
    intermediateFolder.AppendPath(choice.configuration->name);
    CreateDirectoryW(intermediateFolder, nullptr);

    exePath = intermediateFolder;
    exePath.AppendPath(project.name + shared->profile->programSuffix);

    // Each project build configures its own copy; the shared record stays.
    CppToolChain toolchain(*shared);
    toolchain.SetConfiguration(*choice.configuration, choice.compilerParams, choice.linkerParams);
    toolchain.tools = &tools;
    toolchain.launcher = launcher;

    LogLine(QString(L"Build started project: ") + project.name);
    // Only sources whose object is not current compile.
    QObArray<QString> objects;
    QObArray<QString> staleSources;
    QObArray<QString> staleObjects;
    FileTimes headerTimes;
    for (size_t i = 0; i < project.sourcePaths.GetCount(); ++i) {
        const QString& source = *project.sourcePaths[i];
        const QString object = toolchain.ObjectPath(source, intermediateFolder);
        objects.Add(new QString(object));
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

    if (objects.GetCount() > 0 && staleSources.GetCount() == 0 &&
        IsProgramCurrent(exePath, toolchain.LinkCommand(objects, exePath), objects)) {
        project.outputPath = exePath;
        succeeded = true;
        upToDate = true;
        LogLine(QString(L"Up to date .... ") + project.name);
        return true;
    }

    LogLine(QString(L"Build: ") + exePath);
    JobPool* links = linkPool != nullptr ? linkPool : pool;
    links->Acquire();
    const bool linked = toolchain.Link(objects, exePath);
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

bool ProjectBuilder::CompileInOrder(const CppToolChain& toolchain, const QObArray<QString>& sources,
                                    const QObArray<QString>& objects)
{
    for (size_t i = 0; i < sources.GetCount(); ++i) {
        LogLine(QString(L"> ") + *sources[i]);
        pool->Acquire();
        const bool compiled = toolchain.CompileTo(*sources[i], *objects[i]);
        pool->Release();
        if (!compiled)
            return false;
    }
    return true;
}

} // namespace tools

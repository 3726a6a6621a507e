#include "tools/ProjectBuilder.h"

#include "shell/MyApp.h"
#include "tools/BuildLog.h"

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
    : Builder(mode), project(project), choice(choice), succeeded(false)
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

    LogLine(QString(L"Build started project: ") + project.name);
    QObArray<QString> objects;
    for (size_t i = 0; i < project.sourcePaths.GetCount(); ++i) {
        const QString& source = *project.sourcePaths[i];
        LogLine(QString(L"> ") + source);
        QString object;
        if (!toolchain.Compile(source, intermediateFolder, object)) {
            LogLine(L"Compilation failed...");
            return false;
        }
        objects.Add(new QString(object));
    }

    LogLine(QString(L"Build: ") + exePath);
    if (!toolchain.Link(objects, exePath)) {
        LogLine(L"Build failed...");
        return false;
    }

    project.outputPath = exePath;
    succeeded = true;
    LogLine(QString(L"Build ended .... ") + project.name);
    return true;
}

} // namespace tools

/*
 * Works out again which files a build writes, from the source paths and the toolchain's naming,
 * and deletes those that exist. CleanProject takes its list from ProjectOutputs, so a new kind of
 * build output has to be added there to be cleaned. One file that cannot be deleted is counted and
 * the loop goes on to the next.
 */
#include "tools/CleanOutputs.h"

#include "files/QPathStr.h"
#include "tools/BuildLog.h"
#include "tools/CppToolChain.h"
#include "tools/ProcessRunner.h"
#include "tools/UpToDate.h"

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

void AddWithNote(QObArray<QString>& outputs, const QString& path)
{
    outputs.Add(new QString(path));
    outputs.Add(new QString(CommandPath(path)));
}

bool IsFile(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

QString ProjectOutputFolder(const ProjectSnapshot& project, const BuildChoice& choice)
{
    QPathStr folder(project.folder);
    folder.AppendPath(choice.platform->name);
    folder.AppendPath(choice.configuration->name);
    return folder;
}

void ProjectOutputs(const ProjectSnapshot& project, const BuildChoice& choice, const ToolChainProfile& profile,
                    QObArray<QString>& outputs)
{
    const QString folder = ProjectOutputFolder(project, choice);
    const CppToolChain names(profile);
    QObArray<QString> objects;
    names.ObjectPaths(project.sourcePaths, folder, objects);
    for (size_t i = 0; i < objects.GetCount(); ++i) {
        // Two objects give 2 * 3 + 2 = 8 entries: object, command note and dependency file for
        // each, then the program and its note.
        const QString& object = *objects[i];
        AddWithNote(outputs, object);
        outputs.Add(new QString(DependencyPath(object)));
    }
    QPathStr program(folder);
    program.AppendPath(project.name + profile.programSuffix);
    AddWithNote(outputs, program);
}

CleanCount CleanProject(const ProjectSnapshot& project, const BuildChoice& choice, const ToolChainProfile& profile)
{
    CleanCount count;
    QObArray<QString> outputs;
    ProjectOutputs(project, choice, profile, outputs);
    for (size_t i = 0; i < outputs.GetCount(); ++i) {
        const QString& path = *outputs[i];
        // Two sources of one base name share an object: it goes once.
        if (!IsFile(path))
            continue;
        if (DeleteFileW(path)) {
            LogLine(QString(L"Removed ") + path);
            ++count.removed;
        } else {
            // Fetched before the message is put together, since further calls may replace the
            // thread's last error.
            const DWORD error = GetLastError();
            LogLine(QString(L"Cannot remove ") + path + L": " + SystemErrorText(error));
            ++count.failed;
        }
    }
    // Folders that hold anything else stay as they are.
    QPathStr folder(ProjectOutputFolder(project, choice));
    // RemoveDirectoryW fails on a folder that still has entries, so its result needs no check. The
    // configuration folder goes first: while it exists, the platform folder around it is not
    // empty.
    RemoveDirectoryW(folder);
    QPathStr platformFolder(project.folder);
    platformFolder.AppendPath(choice.platform->name);
    RemoveDirectoryW(platformFolder);
    return count;
}

} // namespace tools

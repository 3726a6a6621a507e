// The solution file: name, default project index, N, then N project names.
// Only names are stored; each project lives in the folder of its name
// beside the solution file.
#include "files/FinalPath.h"
#include "files/QArchive.h"
#include "files/QFile.h"
#include "tools/ArchiveReader.h"
#include "tools/SafeFileWriter.h"
#include "tools/Solution.h"

#include <utility>

namespace tools {

using quarn::core::QArchive;
using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::GetFinalPath;
using quarn::files::QFile;
using quarn::files::QPathStr;

namespace {

// The folder that holds the projects of the open solution file found in
// folder: that folder, unless the file is a link to a solution file
// elsewhere, whose folder holds them. Saves go through the link, so
// loading the link's folder would erase every project from the solution.
QPathStr ProjectsFolder(HANDLE file, const QPathStr& folder)
{
    if (folder.GetLength() == 0)
        return folder;
    QString drive, dir, fileName, extension;
    if (!QPathStr(GetFinalPath(file, L"")).SplitPath(drive, dir, fileName, extension) || dir.GetLength() == 0)
        return folder;
    const QPathStr fileFolder(drive + dir);
    HANDLE named = CreateFileW(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return fileFolder;
    QPathStr namedFolder(GetFinalPath(named, folder));
    CloseHandle(named);
    namedFolder.AddBackslash();
    return namedFolder == fileFolder ? folder : fileFolder;
}

} // namespace

bool Solution::Load(const QString& path)
{
    // Without its folder no project could be found, and the next save
    // would write the solution without them.
    QString drive, dir, fileName, extension;
    if (!QPathStr(path).SplitPath(drive, dir, fileName, extension))
        return false;
    QPathStr newFolder(drive + dir);

    QFile file;
    if (!file.Open(path, 0))
        return false;
    newFolder = ProjectsFolder(file.handle, newFolder);

    // Everything is read into locals first, so a damaged file leaves the
    // open solution as it was.
    QString newName;
    int newDefault = -1;
    QObArray<Project> loaded;
    try {
        QArchive archive(file, 0, 4096);
        ArchiveReader reader(archive);
        reader.ReadString(newName).ReadInt32(newDefault);
        const int count = reader.ReadCount();
        for (int i = 0; i < count; ++i) {
            QString projectName;
            reader.ReadString(projectName);
            // A project that cannot be read stays, unavailable, so that the
            // next save still lists it. A name that would reach outside the
            // solution folder is never made into a path.
            Project* project = new Project(projectName);
            loaded.Add(project);
            project->loadError = Project::NameRefusal(projectName, L"project");
            if (project->IsAvailable()) {
                QPathStr projectFolder(newFolder);
                projectFolder.AppendPath(projectName);
                project->Load(projectFolder);
            }
        }
        archive.Close();
    } catch (...) {
        return false;
    }
    file.Close();

    if (IsOpen())
        Close();
    // A file may have stored no default project; its list goes all the same.
    projects.RemoveAll();
    folder = newFolder;
    filePath = path;
    name = newName;
    defaultProject = newDefault;
    projects = std::move(loaded);
    return true;
}

bool Solution::Save()
{
    if (!IsOpen())
        return false;
    SafeFileWriter out(filePath);
    if (!out.Open(0x1000))
        return false;
    try {
        QArchive archive(out.File(), 1, 4096);
        archive.WriteString(name).WriteInt32(defaultProject).WriteInt32(static_cast<int>(projects.GetCount()));
        for (size_t i = 0; i < projects.GetCount(); ++i) {
            archive.WriteString(projects[i]->name);
            // A project whose file cannot be written, or that could not be
            // loaded, is still listed.
            projects[i]->Save();
        }
        archive.Close();
        return out.Commit(!archive.WriteFailed());
    } catch (...) {
        return false;
    }
}

} // namespace tools

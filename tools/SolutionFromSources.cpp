// A solution made around a folder of existing sources: the folder holds
// the solution file, the project's folder beside the sources holds the
// project file, and the project lists every source and header under the
// folder by its relative path ("../src/x.c").
#include "core/ErrorText.h"
#include "files/QFile.h"
#include "files/QFileFind.h"
#include "files/QPathStr.h"
#include "tools/Solution.h"

#include <algorithm>
#include <vector>

namespace tools {

using quarn::core::QString;
using quarn::files::QFileFind;
using quarn::files::QPathStr;

namespace {

QPathStr Joined(const QString& folder, const QString& part)
{
    QPathStr path(folder);
    path.AppendPath(part);
    return path;
}

bool Exists(const QString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsEmptyFile(const QString& path)
{
    quarn::files::QFile file;
    if (!file.Open(path, 0))
        return false;
    LARGE_INTEGER size;
    const bool empty = GetFileSizeEx(file.handle, &size) && size.QuadPart == 0;
    file.Close();
    return empty;
}

// Hidden folders (.git, .cache) and links are left out: a linked folder
// may lead back up the tree.
bool IsLeftOut(const WIN32_FIND_DATAW& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || entry.cFileName[0] == L'.';
}

// The sources and headers under the folder, subfolders included.
std::vector<QString> CodeFilesUnder(const QString& folder)
{
    std::vector<QString> files;
    std::vector<QString> pending{folder};
    while (!pending.empty()) {
        const QString current = pending.back();
        pending.pop_back();
        QFileFind find(Joined(current, L"*"));
        WIN32_FIND_DATAW entry;
        while (find.FindNext(entry)) {
            if (IsLeftOut(entry))
                continue;
            const QString path = Joined(current, entry.cFileName);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                pending.push_back(path);
            else if (Project::KindOf(entry.cFileName) != Project::FileKind::Other)
                files.push_back(path);
        }
    }
    return files;
}

// Without a trailing separator, so the last part is the folder's name.
QString WithoutTrailingSeparator(const QString& folder)
{
    int length = folder.GetLength();
    while (length > 1 && folder[length - 1] == PATH_SEP)
        --length;
    return folder.Left(length);
}

} // namespace

bool Solution::MakeFromSources(const QString& sourceFolder, QString& reason)
{
    const QString base = WithoutTrailingSeparator(sourceFolder);
    const int slash = base.ReverseFind(PATH_SEP);
    const QString folderName = base.Mid(slash + 1);
    const DWORD attributes = GetFileAttributesW(base);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = QString(L"\"") + base + L"\" is no folder.";
        return false;
    }
    reason = Project::NameRefusal(folderName, L"solution");
    if (reason.GetLength() != 0)
        return false;

    const QPathStr solutionFile = Joined(base, folderName + L".xsln");
    const QPathStr projectFolder = Joined(base, folderName);
    const QPathStr projectFile = Joined(projectFolder, folderName + L".xpro");
    for (const QString& path : {QString(solutionFile), QString(projectFile)}) {
        if (Exists(path)) {
            reason = QString(L"\"") + path + L"\" already exists; existing files are never replaced.";
            return false;
        }
    }

    auto* project = new Project(folderName);
    project->folder = projectFolder;
    project->filePath = projectFile;
    std::vector<QString> files = CodeFilesUnder(base);
    if (files.empty()) {
        delete project;
        reason = QString(L"No C or C++ source or header was found in \"") + base + L"\".";
        return false;
    }
    std::vector<QString> names;
    for (const QString& path : files)
        names.push_back(project->StoredNameOf(path));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.CompareNoCase(b);
        return order != 0 ? order < 0 : wcscmp(a, b) < 0;
    });
    for (const QString& name : names) {
        auto* item = new MyFileItem(name, Project::ItemPath(projectFolder, name));
        (Project::KindOf(name) == Project::FileKind::Header ? project->headerFiles : project->sourceFiles).Add(item);
    }

    // The solution file is made new, so one made meanwhile is not replaced.
    const bool madeFolder = CreateDirectoryW(projectFolder, nullptr) != FALSE;
    HANDLE file = CreateFileW(solutionFile, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = QString(L"Cannot create \"") + solutionFile + L"\": " + quarn::core::GetErrorText(GetLastError());
        if (madeFolder)
            RemoveDirectoryW(projectFolder);
        delete project;
        return false;
    }
    CloseHandle(file);

    Close();
    projects.RemoveAll();
    name = folderName;
    folder = base;
    folder.AddBackslash();
    filePath = solutionFile;
    projects.Add(project);
    defaultProject = 0;
    if (Save() && Exists(projectFile))
        return true;
    reason = QString(L"Cannot write the solution \"") + solutionFile + L"\": " +
             quarn::core::GetErrorText(GetLastError());
    // Left empty, the file made above would only stand in the way.
    if (IsEmptyFile(solutionFile))
        DeleteFileW(solutionFile);
    projects.RemoveAll();
    defaultProject = -1;
    return false;
}

} // namespace tools

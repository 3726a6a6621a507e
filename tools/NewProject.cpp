// Making new projects: the solution folder and file for a new solution, the
// project's folder, its project file, main.cpp with the starting program
// and an empty test.cpp. Nothing that is already on disk is emptied or
// replaced: such a creation fails instead.
#include "core/ErrorText.h"
#include "core/QError.h"
#include "files/QFile.h"
#include "files/QTextWriter.h"
#include "tools/ErrorBox.h"
#include "tools/Solution.h"

namespace tools {

using quarn::core::QError;
using quarn::core::QString;
using quarn::files::QPathStr;
using quarn::files::QTextWriter;

namespace {

// The starting program, each line ended by a single line feed: 104 bytes.
const char* const mainTemplate[] = {
    "#include<iostream>",
    "using namespace std;",
    "",
    "int main()",
    "{",
    "     cout<<\"Hello world!\"<<endl;",
    "     return 0;",
    "}",
};

const wchar_t* const firstFiles[] = {L"main.cpp", L"test.cpp"};

bool Exists(const QString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

QPathStr Joined(const QString& folder, const QString& part)
{
    QPathStr path(folder);
    path.AppendPath(part);
    return path;
}

// The first file of the project's own that making it in that solution
// folder would meet already on disk; empty when there is none.
QString ExistingProjectFile(const QString& solutionFolder, const QString& projectName)
{
    const QPathStr projectFolder = Joined(solutionFolder, projectName);
    const QPathStr projectFile = Joined(projectFolder, projectName + L".xpro");
    if (Exists(projectFile))
        return projectFile;
    for (const wchar_t* fileName : firstFiles) {
        const QPathStr path = Joined(projectFolder, fileName);
        if (Exists(path))
            return path;
    }
    return QString();
}

// Why a file the creation needs could not be made: it is there already,
// which is never overwritten, or the system's reason.
QString CannotCreate(const QString& path, DWORD error)
{
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        return QString(L"\"") + path + L"\" already exists; existing files are never replaced.";
    return QString(L"Cannot create \"") + path + L"\": " + quarn::core::GetErrorText(error);
}

// Creates an empty file that must not exist yet; INVALID_HANDLE_VALUE when
// it exists or cannot be made.
HANDLE CreateNewFile(const QString& path)
{
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Removes the file when it holds nothing.
void RemoveIfEmpty(const QString& path)
{
    quarn::files::QFile file;
    if (!file.Open(path, 0))
        return;
    LARGE_INTEGER size;
    const bool empty = GetFileSizeEx(file.handle, &size) && size.QuadPart == 0;
    file.Close();
    if (empty)
        DeleteFileW(path);
}

} // namespace

bool Solution::AddNewProject(const QString& solutionName, const QString& projectName, const QString& location,
                             bool addToSolution, QString* reason)
{
    // A name the loader would refuse writes outside the solution folder or
    // leaves files loose in it, and the next load and save drop them.
    QString refusal = Project::NameRefusal(projectName, L"project");
    if (refusal.GetLength() == 0 && !(IsOpen() && addToSolution))
        refusal = Project::NameRefusal(solutionName, L"solution");
    if (refusal.GetLength() != 0) {
        if (reason != nullptr)
            *reason = refusal;
        return false;
    }

    if (IsOpen() && !addToSolution)
        Close();
    const bool newSolution = !IsOpen();
    if (newSolution) {
        // A loaded file may have named no default project; its projects go.
        projects.RemoveAll();
        name = solutionName;
        folder = location;
        folder.AppendPath(solutionName);
        CreateDirectoryW(folder, nullptr);
        filePath = folder;
        filePath.AppendPath(solutionName + L".xsln");
        const QString existing = ExistingProjectFile(folder, projectName);
        if (existing.GetLength() != 0) {
            if (reason != nullptr)
                *reason = CannotCreate(existing, ERROR_FILE_EXISTS);
            return false;
        }
        HANDLE solutionFile = CreateNewFile(filePath);
        if (solutionFile == INVALID_HANDLE_VALUE) {
            if (reason != nullptr)
                *reason = CannotCreate(filePath, GetLastError());
            return false;
        }
        CloseHandle(solutionFile);
    }

    Project* project = new Project(projectName);
    const QString existing = ExistingProjectFile(folder, projectName);
    if (existing.GetLength() != 0 && reason != nullptr)
        *reason = CannotCreate(existing, ERROR_FILE_EXISTS);
    if (!project->Create(folder)) {
        delete project;
        // The empty solution file made above would only stand in the way of
        // the next try with the same names.
        if (newSolution)
            DeleteFileW(filePath);
        return false;
    }
    const bool wasEmpty = projects.GetCount() == 0;
    projects.Add(project);
    if (wasEmpty) {
        for (size_t i = 0; i < projects.GetCount(); ++i) {
            if (projects[i]->name.CompareNoCase(projectName) == 0) {
                defaultProject = static_cast<int>(i);
                break;
            }
        }
    } else {
        SortProjects(0, static_cast<int>(projects.GetCount()));
    }
    if (Save())
        return true;
    // The files made empty above were to be filled by the save; left empty
    // they would stand where the solution's files belong.
    RemoveIfEmpty(project->filePath);
    if (newSolution)
        RemoveIfEmpty(filePath);
    return false;
}

bool Project::Create(const QString& solutionFolder)
{
    if (solutionFolder.GetLength() == 0 || !IsPlainName(name))
        return false;
    folder = solutionFolder;
    folder.AppendPath(name);
    CreateDirectoryW(folder, nullptr);
    filePath = folder;
    filePath.AppendPath(name + L".xpro");
    if (ExistingProjectFile(solutionFolder, name).GetLength() != 0)
        return false;

    // Stays open, still empty, while the sources are made; Save fills it.
    HANDLE projectFile = CreateNewFile(filePath);
    if (projectFile == INVALID_HANDLE_VALUE)
        return false;
    bool made = true;
    for (const wchar_t* fileName : firstFiles)
        made = AddNewFile(fileName) && made;
    CloseHandle(projectFile);
    return made;
}

bool Project::AddNewFile(const QString& fileName)
{
    try {
        const QPathStr path = Joined(folder, fileName);
        HANDLE probe = CreateNewFile(path);
        if (probe == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                return false;
        } else {
            CloseHandle(probe);
        }
        // A file that cannot be written leaves the writer closed; the file
        // is listed all the same.
        QTextWriter writer(path, 0);
        if (fileName == L"main.cpp") {
            for (const char* line : mainTemplate)
                writer.WriteLine(line);
        }
        sourceFiles.Add(new MyFileItem(fileName, path));
        writer.Close();
        return true;
    } catch (QError& error) {
        ShowErrorBox(error.message);
        return false;
    }
}

} // namespace tools


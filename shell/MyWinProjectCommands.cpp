/*
 * Carries out the commands that change, build or add a project. Most start from the explorer's
 * selection, change the tools::Project in memory, then write it through SaveProject and bring the
 * explorer up to date through ShowProject, in that order. A failed save is reported but does not
 * undo the change, so the explorer shows the model and not the file on disk. The commands on the
 * solution itself work on the one instance held by MyApp.
 */
#include "shell/MyWinProjectCommands.h"

#include "files/QPathStr.h"
#include "files/SelectFolder.h"
#include "qwin/QWaitCursor.h"
#include "shell/MyAddItemDialog.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/OpenDialogs.h"
#include "tools/RunningBuilds.h"

namespace vantrel {

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace {

// Files the project did not take, and why, for one message.
struct Refused {
    // Each list is one string of paths, every path led by a line break and an indent; an empty
    // string means nothing was refused for that reason.
    QString notCode;
    QString listed;

    void Add(QString& list, const QString& path) { list += QString(L"\n    ") + path; }
    QString Text() const
    {
        // Both parts are optional. The blank line goes in only when the first part is there, so a
        // message with just listed files does not open with empty lines; with nothing refused the
        // text is empty and the caller shows no message.
        QString text;
        if (notCode.GetLength() > 0)
            text += QString(L"Only C and C++ sources and headers join a project; not added:") + notCode;
        if (listed.GetLength() > 0)
            text += QString(text.GetLength() > 0 ? L"\n\n" : L"") + L"Already in the project:" + listed;
        return text;
    }
};

// The project a command acts on, or null (told why) when it cannot take
// files: its file could not be read.
tools::Project* UsableProject(MyWin& window)
{
    // Null comes back in two cases: the explorer has no target, which passes without a message,
    // and a project that failed to load, which is reported here. Callers just return on null.
    tools::Project* project = window.explorer.TargetProject();
    if (project != nullptr && !project->IsAvailable()) {
        window.ShowMessageBox(QString(L"The project \"") + project->name + L"\" could not be loaded: " +
                                  project->loadError,
                              L"Message", MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    return project;
}

// Writes the project file; a failure is told, the model keeps the change
// so that the next save may still write it.
bool SaveProject(MyWin& window, tools::Project& project)
{
    if (project.Save())
        return true;
    window.ShowMessageBox(QString(L"The project file \"") + project.filePath + L"\" could not be written.",
                          L"Message", MB_OK | MB_ICONERROR);
    return false;
}

// A null file reveals the project itself. The explorer is refreshed first, because Reveal has to
// find an item that may have been added a moment ago.
void ShowProject(MyWin& window, const tools::Project& project, const tools::MyFileItem* file)
{
    window.explorer.Refresh();
    window.ShowPane(window.explorer);
    window.explorer.Reveal(&project, file);
}

// Shared by the new item and class commands, which differ in the kind the dialog starts with. The
// dialog works on the project directly and leaves the paths of what it created in made; saving,
// revealing and opening happen here afterwards.
void RunAddItemDialog(MyWin& window, MyAddItemDialog::Kind kind)
{
    tools::Project* project = UsableProject(window);
    if (project == nullptr)
        return;
    MyAddItemDialog dialog(&window, *project, kind);
    dialog.DoModal();
    // A class whose source could not be made keeps its header.
    if (dialog.made.GetCount() == 0)
        return;
    SaveProject(window, *project);
    // The last created file is the one revealed: with two entries in made that is index 1. The
    // check for an empty list above keeps the index from wrapping below zero.
    ShowProject(window, *project, project->FindFile(*dialog.made[dialog.made.GetCount() - 1]));
    window.OpenFiles(dialog.made);
}

void StartProjectBuild(MyWin& window)
{
    const tools::Project* project = UsableProject(window);
    if (project != nullptr)
        window.StartProjectBuild(tools::Build, *project);
}

}  // namespace

// The project comes from the caller and not from the explorer, so its availability is checked
// again here, this time without a message.
void AddFilesToProject(MyWin& window, tools::Project& project, const QObArray<QString>& paths)
{
    if (!project.IsAvailable())
        return;
    Refused refused;
    // Stays null until a file is really added, and so also tells whether the project changed and
    // needs saving.
    const tools::MyFileItem* last = nullptr;
    for (size_t i = 0; i < paths.GetCount(); ++i) {
        switch (project.AddExistingFile(*paths[i])) {
        case tools::Project::AddResult::Added:
            last = project.FindFile(*paths[i]);
            break;
        case tools::Project::AddResult::NotCode:
            refused.Add(refused.notCode, *paths[i]);
            break;
        case tools::Project::AddResult::AlreadyListed:
            refused.Add(refused.listed, *paths[i]);
            break;
        }
    }
    // One save covers the whole batch. When three paths are given and one is already listed, the
    // other two are saved and shown first, and the message then names the third.
    if (last != nullptr) {
        SaveProject(window, project);
        ShowProject(window, project, last);
    }
    const QString text = refused.Text();
    if (text.GetLength() > 0)
        window.ShowMessageBox(text, L"Message", MB_OK | MB_ICONWARNING);
}

namespace commands {

void AddExistingItem(MyWin& window)
{
    // Checked before the dialog opens, so the user does not pick files for a project that cannot
    // take them.
    tools::Project* project = UsableProject(window);
    if (project == nullptr)
        return;
    QObArray<QString> paths;
    const QString title = QString(L"Add existing item to ") + project->name;
    if (AskOpenFiles(window.handle, title, project->folder, paths))
        AddFilesToProject(window, *project, paths);
}

void AddNewItem(MyWin& window)
{
    RunAddItemDialog(window, MyAddItemDialog::CppSource);
}

void AddClass(MyWin& window)
{
    RunAddItemDialog(window, MyAddItemDialog::Class);
}

void RemoveFromProject(MyWin& window)
{
    // The project is derived from the file, so the two always belong together. The file pointer is
    // not tested on its own: the null test on the project has to cover it before file->name is
    // read.
    const tools::MyFileItem* file = window.explorer.TargetFile();
    tools::Project* project = MyExplorer::ProjectOf(file);
    if (project == nullptr)
        return;
    const QString question = QString(L"Remove \"") + file->name + L"\" from the project \"" + project->name +
                             L"\"?\n\nThe file stays on disk.";
    if (window.ShowMessageBox(question, L"Remove from project", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The file pointer must not be used after this call, which is why the question was put
    // together earlier and ShowProject gets null to reveal the project instead.
    project->RemoveFile(file);
    SaveProject(window, *project);
    ShowProject(window, *project, nullptr);
}

void OpenProjectFile(MyWin& window)
{
    if (const tools::MyFileItem* file = window.explorer.TargetFile())
        window.tabs.OpenFile(file->path, 0, 0);
}

void CompileProject(MyWin& window)
{
    StartProjectBuild(window);
}

void BuildProject(MyWin& window)
{
    StartProjectBuild(window);
}

void AddExistingProject(MyWin& window)
{
    tools::Solution& solution = MyApp::Instance().solution;
    if (!solution.IsOpen())
        return;
    QString path;
    if (!AskOpenSolution(window.handle, L"Add existing project", solution.folder, path))
        return;
    // A project lives in the folder of its name in the solution's folder:
    // that is all the solution file can say of it.
    QString drive, folder, fileName, extension;
    QPathStr(path).SplitPath(drive, folder, fileName, extension);
    QPathStr expected(solution.folder);
    expected.AppendPath(fileName);
    expected.AppendPath(fileName + L".xpro");
    if (extension.CompareNoCase(L".xpro") != 0 || QPathStr(drive + folder + fileName + extension) != expected) {
        window.ShowMessageBox(QString(L"A project joins the solution from its own folder in the solution's "
                                      L"folder, as ") + expected,
                              L"Message", MB_OK);
        return;
    }
    // Names are compared without regard to case, since a project's name is also its folder's name
    // and Windows folder names normally ignore case: "app" is refused when "App" is there.
    for (size_t i = 0; i < solution.projects.GetCount(); ++i) {
        if (solution.projects[i]->name.CompareNoCase(fileName) == 0) {
            window.ShowMessageBox(QString(L"The solution has a project \"") + solution.projects[i]->name +
                                      L"\" already.",
                                  L"Message", MB_OK);
            return;
        }
    }
    // Until it is added to the solution's list the project belongs to this function, so the
    // failure branch deletes it, and only after loadError has been read for the message.
    auto* project = new tools::Project(fileName);
    QPathStr projectFolder(solution.folder);
    projectFolder.AppendPath(fileName);
    if (!project->Load(projectFolder)) {
        window.ShowMessageBox(QString(L"\"") + path + L"\" could not be loaded: " + project->loadError, L"Message",
                              MB_OK);
        delete project;
        return;
    }
    solution.projects.Add(project);
    // The range is the whole list, from 0 up to the count with the new project included. Sorting
    // comes before Save so that the file is written from the sorted list.
    solution.SortProjects(0, static_cast<int>(solution.projects.GetCount()));
    // As with a project file, a failed write is reported and the project stays in the open
    // solution.
    if (!solution.Save())
        window.ShowMessageBox(QString(L"The solution file \"") + solution.filePath + L"\" could not be written.",
                              L"Message", MB_OK | MB_ICONERROR);
    ShowProject(window, *project, nullptr);
}

void NewFromSources(MyWin& window)
{
    QString folder = window.DialogFolder();
    if (!quarn::files::SelectFolder(folder, window.handle, L"New project from existing sources"))
        return;
    // Builds are stopped only once a folder is chosen, so cancelling the dialog leaves them
    // running, and before the solution they work on can be replaced.
    window.StopBuilds(tools::SolutionTarget);
    tools::Solution& solution = MyApp::Instance().solution;
    // Remembered before the attempt, to tell afterwards whether a failed one closed the solution
    // that was open.
    const bool wasOpen = solution.IsOpen();
    QString reason;
    bool made = false;
    {
        // The inner block ends the wait cursor before a message box can appear.
        quarn::qwin::QWaitCursor wait;
        made = solution.MakeFromSources(folder, reason);
    }
    if (!made) {
        // A refusal leaves the open solution as it was.
        if (wasOpen && !solution.IsOpen())
            window.explorer.Clear();
        window.ShowMessageBox(QString(L"No solution was made.\n\n") + reason, L"Message", MB_OK | MB_ICONWARNING);
        return;
    }
    window.explorer.Refresh();
    window.ShowPane(window.explorer);
    if (tools::Project* project = solution.GetDefaultProject())
        window.explorer.Reveal(project, nullptr);
}

}  // namespace commands
}  // namespace vantrel

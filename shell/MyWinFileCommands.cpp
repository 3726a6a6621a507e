/*
 * Opens, creates, saves and closes files, and opens and closes the solution, for the main window.
 * The window's own methods do the shared work of finding the current editor, choosing a dialog's
 * start folder and opening a list of files; the menu commands below and the drop handler build on
 * them. Tabs hold the open pages, while the solution itself belongs to the application object, so
 * a change of solution must also be passed on to the explorer and the code intelligence.
 */
#include "shell/MyWinFileCommands.h"

#include "core/ErrorText.h"
#include "core/ExceptionText.h"
#include "editor/MyCodeEditor.h"
#include "shell/DroppedFiles.h"
#include "shell/MyApp.h"
#include "shell/MyNewProjectDialog.h"
#include "shell/MyWin.h"
#include "shell/OpenDialogs.h"
#include "tools/RunningBuilds.h"

namespace vantrel {

using editor::MyCodeEditor;
using quarn::core::CurrentExceptionText;
using quarn::core::QObArray;
using quarn::core::QString;

namespace {

constexpr const wchar_t* kNewFileName = L"file.cpp";

}  // namespace

// Null when the selected page is not a code editor, such as a browser page, so callers must test
// the result.
MyCodeEditor* MyWin::ActiveEditor()
{
    return dynamic_cast<MyCodeEditor*>(tabs.GetPage(tabs.GetSelectedIndex()));
}

// The current editor's folder comes first; without an editor, or when its folder is empty, the
// tabs propose one.
QString MyWin::DialogFolder()
{
    const MyCodeEditor* editor = ActiveEditor();
    const QString folder = editor != nullptr ? editor->FileFolder() : QString();
    return folder.GetLength() > 0 ? folder : tabs.ProposedSaveFolder();
}

bool MyWin::OpenSolution()
{
    QString path;
    // A cancelled dialog is no failure, hence true.
    if (!AskOpenSolution(handle, L"Open solution", DialogFolder(), path))
        return true;
    return OpenSolution(path);
}

// Stops at the first file that fails. If the second of three fails, the first stays open and is
// noted as recent, and the third is not tried.
bool MyWin::OpenFiles(const QObArray<QString>& paths)
{
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    bool opened = true;
    for (size_t i = 0; i < paths.GetCount(); ++i) {
        if (!tabs.OpenFile(*paths[i], 0, 0)) {
            // The error code is read before anything else is called, since later system calls may
            // overwrite it.
            QString reason = quarn::core::GetErrorText(GetLastError());
            // The system's texts end with a line break of their own.
            reason.Replace(L"\r\n", L"");
            ShowMessageBox(QString(L"Error loading file: ") + *paths[i] + L"\n\n" + reason, L"Message", MB_OK);
            opened = false;
            break;
        }
        NoteRecentFile(*paths[i]);
    }
    SetCursor(previous != nullptr ? previous : LoadCursorW(nullptr, IDC_ARROW));
    return opened;
}

bool MyWin::OnDropFiles(HDROP drop)
{
    // An exception is turned into a message here, so that none leaves the handler of a window
    // message.
    try {
        QObArray<QString> paths;
        TakeDroppedFiles(drop, paths);
        OpenFiles(paths);
    } catch (...) {
        ShowMessageBox(CurrentExceptionText(L"opening the dropped files"), L"Message", MB_OK);
    }
    return true;
}

namespace commands {

void OpenFile(MyWin& window)
{
    QObArray<QString> paths;
    if (!AskOpenFiles(window.handle, L"Open file", window.DialogFolder(), paths))
        return;
    // The case does not matter, so "App.XSLN" is loaded as a solution. Two chosen files go to
    // OpenFiles, even if both are solutions.
    if (paths.GetCount() == 1 && paths[0]->Right(4).CompareNoCase(L"xsln") == 0)
        window.OpenSolution(*paths[0]);
    else
        window.OpenFiles(paths);
}

void NewFile(MyWin& window)
{
    // No file stands behind it until the user names one.
    auto* editor = new MyCodeEditor(L"");
    editor->newFileName = kNewFileName;
    // Told once it is saved as a C or C++ file.
    editor->intelligence = window.tabs.intelligence;
    // The tabs take over the editor only when AddTab succeeds; otherwise it must be deleted here.
    if (!window.tabs.AddTab(editor, L"", 0))
        delete editor;
}

void Save(MyWin& window)
{
    if (MyCodeEditor* editor = window.ActiveEditor())
        editor->Save();
}

void SaveAs(MyWin& window)
{
    // A failed save has told its reason already.
    MyCodeEditor* editor = window.ActiveEditor();
    if (editor != nullptr && editor->ChooseNameAndSave() == MyCodeEditor::SaveResult::Cancelled)
        window.ShowMessageBox(L"Error saving file!", L"Message", MB_OK);
}

void SaveAll(MyWin& window)
{
    window.SaveAllEditors();
}

void CloseTab(MyWin& window)
{
    // The editor saves a changed text before it agrees to close.
    window.tabs.CloseTab(window.tabs.GetSelectedIndex());
}

void NextTab(MyWin& window)
{
    const int count = window.tabs.GetCount();
    // With three tabs, index 2 goes to (2 + 1) % 3 = 0.
    if (count > 1)
        window.tabs.SelectTab((window.tabs.GetSelectedIndex() + 1) % count);
}

void PreviousTab(MyWin& window)
{
    const int count = window.tabs.GetCount();
    // Adding the count keeps the sum from going negative: with three tabs, index 0 goes to (0 + 3
    // - 1) % 3 = 2.
    if (count > 1)
        window.tabs.SelectTab((window.tabs.GetSelectedIndex() + count - 1) % count);
}

void CloseSolution(MyWin& window)
{
    // Solution builds are started with a pointer to this same solution object, so they are told to
    // stop before it is closed.
    window.StopBuilds(tools::SolutionTarget);
    MyApp::Instance().solution.Close();
    // Told after Close, so that it finds the solution already closed.
    window.intelligence.SolutionChanged();
    window.explorer.Clear();
    window.TogglePane(window.explorer);
}

void NewProject(MyWin& window)
{
    // The new project is seen at once, in its solution.
    if (MyNewProjectDialog::Run(&window, MyApp::Instance().solution)) {
        window.explorer.Refresh();
        window.ShowPane(window.explorer);
        if (MyApp::Instance().solution.IsOpen())
            window.NoteRecentSolution(MyApp::Instance().solution.filePath);
    }
}

void OpenProject(MyWin& window)
{
    window.OpenSolution();
}

}  // namespace commands
}  // namespace vantrel

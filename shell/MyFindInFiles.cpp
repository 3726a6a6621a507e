/*
 * Turns the find command into a running search. The dialog edits a stored choice, the choice
 * becomes either a list of file paths or one folder, and the search starts on that request. The
 * choice stays after the run, so the next dialog begins with it. A running search is ended before
 * the Output panel is cleared, which keeps its last results out of the new ones.
 */
#include "shell/MyFindInFiles.h"

#include "editor/MyCodeEditor.h"
#include "files/QPathStr.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "tools/BuildLog.h"

#include <memory>

namespace vantrel {

using quarn::core::QString;

namespace {

// The selection when it is a part of one line: what the user most likely
// wants to find.
QString SelectedText(editor::MyCodeEditor* editor)
{
    if (editor == nullptr)
        return QString();
    // Without a buffer the call only reports the size; the second call below fills one. The extra
    // zeroed byte keeps the text terminated.
    const LRESULT length = editor->scintilla.Send(SCI_GETSELTEXT, 0, 0);
    if (length <= 1)
        return QString();
    std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(length) + 1]());
    editor->scintilla.Send(SCI_GETSELTEXT, 0, (LPARAM)bytes.get());
    const QString text(bytes.get(), -1, CP_UTF8);
    // A whole line selected together with its line break counts as more than one line too, and
    // gives nothing.
    if (text.Find(L'\n') >= 0 || text.Find(L'\r') >= 0)
        return QString();
    return text;
}

// Where a folder search starts when none was chosen yet: the active file's
// folder, else the solution's.
QString StartFolder(editor::MyCodeEditor* editor, const tools::Solution& solution)
{
    if (editor != nullptr && editor->path.GetLength() > 0) {
        const int slash = editor->path.ReverseFind(PATH_SEP);
        // For C:\src\a.cpp the last separator is at 6, which leaves C:\src. A path without a
        // folder part falls through to the solution's folder.
        if (slash > 0)
            return editor->path.Left(slash);
    }
    return solution.IsOpen() ? QString(solution.folder) : QString();
}

}  // namespace

void MyFindInFiles::Run(MyWin& window)
{
    const tools::Solution& solution = MyApp::Instance().solution;
    editor::MyCodeEditor* editor = window.ActiveEditor();
    const QString selected = SelectedText(editor);
    if (selected.GetLength() > 0)
        choice.text = selected;
    // Filled only while empty: a folder kept from an earlier run wins over the active file's.
    if (choice.folder.GetLength() == 0)
        choice.folder = StartFolder(editor, solution);

    MyFindInFilesDialog dialog(&window, choice, solution.IsOpen());
    if (dialog.DoModal() != IDOK)
        return;
    Start(window, choice);
}

void MyFindInFiles::Start(MyWin& window, const FindInFilesChoice& wanted)
{
    Stop();
    tools::SearchRequest request;
    request.text = wanted.text;
    request.matchCase = wanted.matchCase;
    request.wholeWord = wanted.wholeWord;
    const tools::Solution& solution = MyApp::Instance().solution;
    // Without an open solution the folder is used, whatever the choice says.
    if (!wanted.inFolder && solution.IsOpen()) {
        for (size_t p = 0; p < solution.projects.GetCount(); ++p) {
            const tools::Project& project = *solution.projects[p];
            for (size_t i = 0; i < project.headerFiles.GetCount(); ++i)
                request.files.push_back(project.headerFiles[i]->path);
            for (size_t i = 0; i < project.sourceFiles.GetCount(); ++i)
                request.files.push_back(project.sourceFiles[i]->path);
        }
        // A solution without files: the search says it found nothing.
    } else {
        request.folder = wanted.folder;
    }
    window.ClearOutput();
    window.ShowPane(window.output);
    if (request.files.empty() && request.folder.GetLength() == 0) {
        tools::LogLineWithoutWaiting(L"No matches found.");
        return;
    }
    if (!search.Start(request))
        tools::LogLineWithoutWaiting(L"The search could not be started.");
}

void MyFindInFiles::Stop()
{
    search.RequestStop();
    MSG msg;
    // PeekMessageW delivers messages sent from other threads while it looks, so a search thread
    // waiting in SendMessage gets its answer and can end. Posted messages stay in the queue for
    // the normal loop.
    while (!search.Wait(5))
        PeekMessageW(&msg, nullptr, 0, 0, PM_QS_SENDMESSAGE | PM_NOREMOVE);
}

namespace commands {

void FindInFiles(MyWin& window)
{
    window.findInFiles.Run(window);
}

}  // namespace commands
}  // namespace vantrel

#include "shell/MyWinEditCommands.h"

#include "editor/FormatDocument.h"
#include "editor/MyCodeEditor.h"
#include "shell/MyGoToLineDialog.h"
#include "shell/MyWin.h"

namespace vantrel {
namespace commands {

namespace {

void SendToEditor(MyWin& window, UINT message)
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        SendMessageW(editor->scintilla.handle, message, 0, 0);
}

}  // namespace

void Cut(MyWin& window)
{
    SendToEditor(window, editor::kCutSelectionOrLine);
}

void Copy(MyWin& window)
{
    SendToEditor(window, SCI_COPYALLOWLINE);
}

void Paste(MyWin& window)
{
    SendToEditor(window, SCI_PASTE);
}

void Undo(MyWin& window)
{
    SendToEditor(window, SCI_UNDO);
}

void Redo(MyWin& window)
{
    SendToEditor(window, SCI_REDO);
}

void FormatDocument(MyWin& window)
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        editor::FormatDocument(editor);
}

void GoToLine(MyWin& window)
{
    editor::MyCodeEditor* editor = window.ActiveEditor();
    if (editor == nullptr)
        return;
    editor::QScintilla& control = editor->scintilla;
    const long lines = (long)control.Send(SCI_GETLINECOUNT);
    const long current = (long)control.Send(SCI_LINEFROMPOSITION, (WPARAM)control.Send(SCI_GETCURRENTPOS)) + 1;
    MyGoToLineDialog dialog(&window, lines, current);
    if (dialog.DoModal() == IDOK)
        editor::GoToLinePlace(control, dialog.place);
    SetFocus(control.handle);
}

void Find(MyWin& window)
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        editor->findBar.Open(false);
}

void Replace(MyWin& window)
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        editor->findBar.Open(true);
}

void FindNext(MyWin& window)
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        editor->findBar.FindAgain(true);
}

void FindPrevious(MyWin& window)
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        editor->findBar.FindAgain(false);
}

void LookUpEditor(MyWin& window)
{
    window.ActiveEditor();
}

}  // namespace commands
}  // namespace vantrel

#include "shell/MyWinEditCommands.h"

#include "editor/FormatDocument.h"
#include "editor/LineCommands.h"
#include "editor/MyCodeEditor.h"
#include "shell/MyWin.h"

namespace vantrel {
namespace commands {

namespace {

void SendToEditor(MyWin& window, UINT message)
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        SendMessageW(editor->scintilla.handle, message, 0, 0);
}

void OnEditorLines(MyWin& window, void (*command)(editor::QScintilla&))
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        command(editor->scintilla);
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

void IndentLines(MyWin& window)
{
    OnEditorLines(window, &editor::IndentLines);
}

void OutdentLines(MyWin& window)
{
    OnEditorLines(window, &editor::OutdentLines);
}

void CommentLines(MyWin& window)
{
    OnEditorLines(window, &editor::CommentLines);
}

void UncommentLines(MyWin& window)
{
    OnEditorLines(window, &editor::UncommentLines);
}

void ToggleLineComments(MyWin& window)
{
    OnEditorLines(window, &editor::ToggleLineComments);
}

}  // namespace commands
}  // namespace vantrel

/*
 * Carries out the editing commands on the current tab's code editor. The clipboard and undo
 * commands first look at which control has the keyboard focus and pick one of three messages for
 * it, since an edit field, the Output panel and the code editor each need their own. The other
 * commands ignore the focus and act on the current editor, or do nothing when the current tab is
 * not one.
 */
#include "shell/MyWinEditCommands.h"

#include "editor/FormatDocument.h"
#include "editor/LineCommands.h"
#include "editor/MyCodeEditor.h"
#include "shell/MyGoToLineDialog.h"
#include "shell/MyWin.h"

#include <cwchar>
#include <iterator>

namespace vantrel {
namespace commands {

namespace {

// Which messages an editing command sends: to the code editor, to another
// Scintilla control (the Output panel), and to an edit field (0: none).
struct EditMessages {
    UINT editor;
    UINT scintilla;
    UINT edit;
};

// The comparison is exact and minds the case. A window whose class name cannot be read, which
// gives a length of 0, counts as not matching.
bool HasClass(HWND window, const wchar_t* name)
{
    // Room for 31 characters and the closing zero. A longer class name is cut short, which does no
    // harm for the short names looked for here.
    wchar_t found[32] = {};
    return GetClassNameW(window, found, (int)std::size(found)) > 0 && wcscmp(found, name) == 0;
}

// The keys reach the control that has the focus: an edit field or the
// Output panel keeps its own clipboard and undo; everything else (the code
// editor, the menus, the toolbar) acts on the current tab's code editor.
void SendToFocus(MyWin& window, const EditMessages& messages)
{
    editor::MyCodeEditor* editor = window.ActiveEditor();
    HWND focus = GetFocus();
    // The code editor is a Scintilla control too. Without this test it would match the class check
    // below and get the plain message, SCI_CUT instead of kCutSelectionOrLine.
    const bool inEditor = editor != nullptr && focus == editor->scintilla.handle;
    if (focus != nullptr && !inEditor && HasClass(focus, L"Edit")) {
        if (messages.edit != 0)
            SendMessageW(focus, messages.edit, 0, 0);
        // Returns even when no message was sent, so that Redo in an edit field does not change the
        // code editor's text behind it.
        return;
    }
    if (focus != nullptr && !inEditor && HasClass(focus, L"Scintilla")) {
        SendMessageW(focus, messages.scintilla, 0, 0);
        return;
    }
    if (editor != nullptr)
        SendMessageW(editor->scintilla.handle, messages.editor, 0, 0);
}

// Runs the command on the current editor wherever the focus is, unlike SendToFocus.
void OnEditorLines(MyWin& window, void (*command)(editor::QScintilla&))
{
    if (editor::MyCodeEditor* editor = window.ActiveEditor())
        command(editor->scintilla);
}

}  // namespace

void Cut(MyWin& window)
{
    SendToFocus(window, {editor::kCutSelectionOrLine, SCI_CUT, WM_CUT});
}

void Copy(MyWin& window)
{
    SendToFocus(window, {SCI_COPYALLOWLINE, SCI_COPY, WM_COPY});
}

void Paste(MyWin& window)
{
    SendToFocus(window, {SCI_PASTE, SCI_PASTE, WM_PASTE});
}

void Undo(MyWin& window)
{
    SendToFocus(window, {SCI_UNDO, SCI_UNDO, WM_UNDO});
}

void Redo(MyWin& window)
{
    // The 0 stands for an edit field, which has no redo message of its own.
    SendToFocus(window, {SCI_REDO, SCI_REDO, 0});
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
    // Scintilla counts lines from 0, so a caret in the first line gives 0 + 1 = 1.
    const long current = (long)control.Send(SCI_LINEFROMPOSITION, (WPARAM)control.Send(SCI_GETCURRENTPOS)) + 1;
    MyGoToLineDialog dialog(&window, lines, current);
    if (dialog.DoModal() == IDOK) {
        // Recorded on both sides of the move, once with the caret at the old place and once at the
        // new one. A cancelled dialog records nothing.
        window.tabs.RecordPlace();
        editor::GoToLinePlace(control, dialog.place);
        window.tabs.RecordPlace();
    }
    // Done after a cancel as well, so typing goes on in the text.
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

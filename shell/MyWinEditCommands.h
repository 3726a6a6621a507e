// The main window's editing commands: each is sent to the editing control
// of the current tab's code editor, and does nothing without one. The
// clipboard and undo commands go instead to an edit field or the Output
// panel when that has the focus, so their keys work there too.
#pragma once

namespace vantrel {

class MyWin;

namespace commands {

// The selection, or the caret line with its line end when nothing is
// selected (the editor control's message 6001).
void Cut(MyWin& window);
// The selection, or the caret line when nothing is selected.
void Copy(MyWin& window);
void Paste(MyWin& window);
void Undo(MyWin& window);
void Redo(MyWin& window);
void FormatDocument(MyWin& window);
// The editor's find bar, without or with the replace row.
void Find(MyWin& window);
void Replace(MyWin& window);
// The next or previous match of what the find bar last looked for.
void FindNext(MyWin& window);
void FindPrevious(MyWin& window);
// Asks for a line (and column) and puts the caret there, centred.
void GoToLine(MyWin& window);
// The lines of the selection, or the caret line, each one undo step.
void IndentLines(MyWin& window);
void OutdentLines(MyWin& window);
void CommentLines(MyWin& window);
void UncommentLines(MyWin& window);
void ToggleLineComments(MyWin& window);

}  // namespace commands
}  // namespace vantrel

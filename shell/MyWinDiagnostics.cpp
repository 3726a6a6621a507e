// The last build's diagnostics in the editors: marks for every open file,
// the jump to one from the Output panel, and the walk through them.
#include "editor/MyCodeEditor.h"
#include "shell/MyWin.h"

namespace vantrel {

using editor::MyCodeEditor;

void MyWin::ShowDiagnosticMarks(MyCodeEditor& editor)
{
    if (editor.HasFile())
        editor.diagnosticMarks.Show(output.diagnostics.MarksOf(editor.path, editor::DiagnosticMarks::kMostMarks));
}

void MyWin::ShowDiagnosticMarks()
{
    for (int i = 0; i < tabs.GetCount(); ++i) {
        if (auto* editor = dynamic_cast<MyCodeEditor*>(tabs.GetPage(i)))
            ShowDiagnosticMarks(*editor);
    }
}

// The file is opened when it is not; the caret goes to the line, or the
// token, where the mark stands now, which edits may have moved from the
// reported line.
bool MyWin::GoToDiagnostic(int id, bool toToken)
{
    const BuildDiagnostic* diagnostic = output.diagnostics.Find(id);
    if (diagnostic == nullptr)
        return false;
    output.diagnostics.Visit(id);
    // Copied: opening the file may change the list.
    const BuildDiagnostic target = *diagnostic;
    tabs.BeginJump();
    MyCodeEditor* editor = tabs.OpenFile(target.path, 0, 0) ? tabs.FindEditor(target.path) : nullptr;
    if (editor != nullptr) {
        editor::QScintilla& text = editor->scintilla;
        Sci_Position at = editor->diagnosticMarks.PositionOf(id);
        if (at < 0)
            at = text.Send(SCI_POSITIONFROMLINE, (WPARAM)(target.line - 1));
        else if (!toToken)
            at = text.Send(SCI_POSITIONFROMLINE, (WPARAM)text.Send(SCI_LINEFROMPOSITION, (WPARAM)at));
        SetFocus(editor->handle);
        text.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, (WPARAM)text.Send(SCI_LINEFROMPOSITION, (WPARAM)at));
        text.Send(SCI_GOTOPOS, (WPARAM)at);
    }
    tabs.EndJump();
    output.SelectLogLine(target.logPosition);
    return editor != nullptr;
}

void MyWin::GoToNearDiagnostic(bool forward)
{
    // One whose file is gone is passed over, once round the list at most.
    for (size_t tries = output.diagnostics.Entries().size(); tries > 0; --tries) {
        const BuildDiagnostic* next = forward ? output.diagnostics.Next() : output.diagnostics.Previous();
        if (next == nullptr || GoToDiagnostic(next->id, true))
            return;
    }
}

void MyWin::KeepDiagnosticLines(MyCodeEditor& editor)
{
    output.diagnostics.KeepLines(editor.diagnosticMarks.MarksNow());
}

}  // namespace vantrel

/*
 * Runs one document page: it hosts the editing control and turns the control's notifications into
 * typing aids, occurrence marks and title changes. The modified flag goes up when the text leaves
 * its save point and down after a successful write. An empty path means the document has no file
 * yet, which sends Save on to SaveAs. Saving updates these fields before RefreshTitle, as GetText
 * builds the title from them.
 */
#include "editor/MyCodeEditor.h"

#include "editor/Configure.h"

#include "files/QPathStr.h"
#include "files/SelectSavePath.h"

namespace editor {

namespace {

// WM_NOTIFY's wParam that asks the tab container to redraw a page's title.
constexpr WPARAM kTitleChanged = 10;
// The fold margin.
constexpr int kFoldMargin = 2;
// Carries on marking the selection's occurrences while the user is idle.
constexpr UINT_PTR kHighlightTimer = 1;

}  // namespace

MyCodeEditor::MyCodeEditor(const wchar_t* path) : path(path != nullptr ? path : L"") {}

// The panel comes first because it is the control's parent, and Configure comes last because each
// setting is a message to the control's window.
bool MyCodeEditor::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    QPanel::Create(parent, id, style);
    const bool created = scintilla.Create(this, kScintillaId, WS_VSCROLL | WS_HSCROLL);
    Configure(scintilla);
    return created;
}

bool MyCodeEditor::OnSize(UINT type, int cx, int cy)
{
    if (cx * cy != 0)
        MoveWindow(scintilla.handle, 0, 0, cx, cy, TRUE);
    return true;
}

bool MyCodeEditor::OnSetFocus(HWND lost)
{
    SetFocus(scintilla.handle);
    return true;
}

bool MyCodeEditor::GetText(QString& text)
{
    if (path.GetLength() == 0)
        return false;
    const int separator = path.ReverseFind(PATH_SEP);
    // With the last separator at index 6 of C:\src\main.cpp, Mid(7) gives main.cpp, shown as
    // main.cpp* when modified; a bare name is taken whole.
    text = separator >= 0 ? path.Mid(separator + 1) : path;
    if (modified)
        text += L'*';
    return true;
}

bool MyCodeEditor::GetTitle(QString& title)
{
    if (path.GetLength() == 0)
        return false;
    title = path;
    return true;
}

bool MyCodeEditor::QueryClose()
{
    if (!modified)
        return true;
    // Without a file, a cancelled Save As is the user's choice to let it go.
    if (path.GetLength() == 0) {
        SaveAs();
        return true;
    }
    // A file that cannot be written keeps its tab, so the text is not lost.
    if (Save())
        return true;
    // The path is not empty here, so Save did not turn into Save As: false means a failed write,
    // not a cancelled dialog.
    ShowMessageBox(L"Error saving file!", L"Message", MB_OK);
    return false;
}

bool MyCodeEditor::OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result)
{
    if (header == nullptr || header->idFrom != (UINT_PTR)kScintillaId)
        return true;
    const auto* scn = reinterpret_cast<const SCNotification*>(header);
    switch (header->code) {
    case SCN_CHARADDED:
        OnCharAdded(scn->ch);
        break;
    case SCN_UPDATEUI:
        BraceMatch();
        HighlightSelection(scn->updated);
        break;
    case SCN_SAVEPOINTLEFT:
        modified = true;
        RefreshTitle();
        break;
    case SCN_MARGINCLICK:
        if (scn->margin == kFoldMargin)
            scintilla.Send(SCI_TOGGLEFOLD, (WPARAM)scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)scn->position));
        break;
    default:
        break;
    }
    return true;
}

void MyCodeEditor::HighlightSelection(int updated)
{
    const bool more = highlighter.Update(updated);
    // WM_TIMER is handed out only when no other message waits, so keystrokes go first. One timer
    // serves later updates too; if SetTimer fails, the flag stays false and the next call tries
    // again.
    if (more && !highlightTimer)
        highlightTimer = SetTimer(handle, kHighlightTimer, 0, nullptr) != 0;
}

bool MyCodeEditor::OnTimer(UINT_PTR id)
{
    if (id != kHighlightTimer)
        return false;
    if (!highlighter.Continue()) {
        KillTimer(handle, kHighlightTimer);
        highlightTimer = false;
    }
    return true;
}

bool MyCodeEditor::OnDestroy()
{
    if (highlightTimer)
        KillTimer(handle, kHighlightTimer);
    highlightTimer = false;
    return false;
}

bool MyCodeEditor::Save()
{
    if (path.GetLength() == 0)
        return SaveAs();
    // Text still at its save point is not written again. SaveFile sets a new save point when it
    // succeeds.
    if (scintilla.Send(SCI_GETMODIFY) != 0) {
        if (!scintilla.SaveFile(path))
            return false;
        modified = false;
        RefreshTitle();
    }
    return true;
}

bool MyCodeEditor::SaveAs()
{
    QString chosen;
    if (!quarn::files::SelectSavePath(chosen, handle))
        return false;
    quarn::files::QPathStr name(chosen);
    QString extension;
    if (!name.GetExtension(extension))
        name += L".cpp";
    // The path changes only after the write succeeded, so a failure leaves the document tied to
    // its old file, or to none.
    if (!scintilla.SaveFile(name))
        return false;
    path = name;
    modified = false;
    RefreshTitle();
    return true;
}

void MyCodeEditor::RefreshTitle()
{
    // Here lParam carries the page itself, not an NMHDR, so the receiver must look at wParam
    // before reading it.
    SendMessageW(GetParent(handle), WM_NOTIFY, kTitleChanged, (LPARAM)this);
}

}  // namespace editor

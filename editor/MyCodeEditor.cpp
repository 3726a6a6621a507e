#include "editor/MyCodeEditor.h"

#include "editor/Configure.h"
#include "editor/DebugMarkers.h"

#include "core/ErrorText.h"
#include "files/QPathStr.h"
#include "files/SelectSavePath.h"

#include <algorithm>
#include <string>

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

bool MyCodeEditor::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    QPanel::Create(parent, id, style);
    const bool created = scintilla.Create(this, kScintillaId, WS_VSCROLL | WS_HSCROLL);
    Configure(scintilla);
    DefineDiagnosticMarks(scintilla, EditorTheme());
    // Hover tips come after the mouse rests this long.
    scintilla.Send(SCI_SETMOUSEDWELLTIME, kHoverDelay);
    words.Attach(handle);
    scintilla.inputFilter = [this](UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_KEYDOWN)
            return caretMouse.OnMouse(message, wParam, lParam);
        const bool plain = (GetKeyState(VK_CONTROL) & 0x8000) == 0 && (GetKeyState(VK_MENU) & 0x8000) == 0;
        return wParam == VK_BACK && plain && RemoveEmptyPair();
    };
    return created;
}

bool MyCodeEditor::OnSize(UINT type, int cx, int cy)
{
    LayOut();
    return true;
}

void MyCodeEditor::LayOut()
{
    RECT client = {};
    GetClientRect(handle, &client);
    const int cx = client.right;
    const int cy = client.bottom;
    if (cx * cy == 0)
        return;
    const int bar = findBar.IsOpen() ? std::min(findBar.Height(), cy) : 0;
    MoveWindow(scintilla.handle, 0, 0, cx, cy - bar, TRUE);
    if (bar > 0)
        MoveWindow(findBar.handle, 0, cy - bar, cx, bar, TRUE);
}

bool MyCodeEditor::PreTranslateMessage(MSG* msg)
{
    return findBar.PreTranslateMessage(msg);
}

bool MyCodeEditor::OnSetFocus(HWND lost)
{
    SetFocus(scintilla.handle);
    return true;
}

bool MyCodeEditor::GetText(QString& text)
{
    if (!HasFile() && newFileName.GetLength() == 0)
        return false;
    text = HasFile() ? FileName() : newFileName;
    if (modified)
        text += L'*';
    return true;
}

bool MyCodeEditor::GetTitle(QString& title)
{
    if (!HasFile() && newFileName.GetLength() == 0)
        return false;
    title = HasFile() ? path : newFileName;
    return true;
}

QString MyCodeEditor::FileName() const
{
    const int separator = path.ReverseFind(PATH_SEP);
    return separator >= 0 ? path.Mid(separator + 1) : path;
}

QString MyCodeEditor::FileFolder() const
{
    const int separator = path.ReverseFind(PATH_SEP);
    return separator >= 0 ? path.Left(std::max(separator, 1)) : QString();
}

bool MyCodeEditor::QueryClose()
{
    // A save that fails or is cancelled keeps the tab, so no text is lost.
    return SaveChanges();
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
        ForgetPartnersOffTheirLine();
        BraceMatch();
        HighlightSelection(scn->updated);
        SendMessageW(GetParent(handle), WM_NOTIFY, kCaretChanged, (LPARAM)this);
        break;
    case SCN_MODIFIED:
        words.Follow(*scn);
        NoteEdit(*scn);
        break;
    case SCN_SAVEPOINTLEFT:
        SetModified(true);
        break;
    case SCN_SAVEPOINTREACHED:
        // Also when undo leads back to the text as it was saved.
        SetModified(false);
        break;
    case SCN_DWELLSTART:
        // A build's mark under the pointer tells its message; a stopped
        // debugger, the value of what the mouse rests on; otherwise code
        // intelligence may say what it is.
        diagnosticMarks.OnDwellStart(*scn);
        if (scintilla.Send(SCI_CALLTIPACTIVE) != 0)
            break;
        hoverWord = ExpressionAt(scintilla, scn->position);
        hoverPosition = scn->position;
        if (hoverWord.GetLength() > 0 &&
            SendMessageW(GetParent(handle), WM_NOTIFY, kHoverWanted, (LPARAM)this) != 0)
            break;
        OnCodeNotify(*scn);
        break;
    case SCN_DWELLEND:
        hoverPosition = -1;
        diagnosticMarks.OnDwellEnd();
        OnCodeNotify(*scn);
        break;
    case SCN_AUTOCSELECTION:
    case SCN_AUTOCCANCELLED:
    case SCN_AUTOCCOMPLETED:
        OnCodeNotify(*scn);
        break;
    case SCN_MARGINCLICK:
        if (scn->margin == kSymbolMargin) {
            ToggleBreakpoint(scintilla,
                             (int)scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)scn->position) + 1);
            SendMessageW(GetParent(handle), WM_NOTIFY, kBreakpointsChanged, (LPARAM)this);
        }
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
        return OnCodeTimer(id);
    if (!highlighter.Continue()) {
        KillTimer(handle, kHighlightTimer);
        highlightTimer = false;
    }
    return true;
}

bool MyCodeEditor::OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != DocumentWords::kMessage)
        return false;
    words.OnMessage(wParam, lParam);
    return true;
}

bool MyCodeEditor::OnDestroy()
{
    SendMessageW(GetParent(handle), WM_NOTIFY, kEditorClosing, (LPARAM)this);
    words.Stop();
    if (highlightTimer)
        KillTimer(handle, kHighlightTimer);
    highlightTimer = false;
    if (intelligence != nullptr)
        intelligence->Closed(*this);
    intelligence = nullptr;
    return false;
}

bool MyCodeEditor::LoadFile(const wchar_t* file)
{
    // Taken before reading, so a change made meanwhile shows later.
    const quarn::files::FileStamp stamp = quarn::files::ReadFileStamp(file);
    // Counted once after the whole text is in, not change by change.
    words.Pause();
    const bool loaded = scintilla.LoadFile(file);
    words.Recount();
    if (!loaded)
        return false;
    diskStamp = stamp;
    offeredStamp = {};
    if (intelligence != nullptr) {
        // The load's own changes are in the text it opens with.
        liveChangePending = false;
        KillTimer(handle, kLiveTimer);
        ListenForEdits();
        intelligence->Opened(*this);
    }
    return true;
}

bool MyCodeEditor::Save()
{
    if (!HasFile())
        return ChooseNameAndSave() == SaveResult::Saved;
    if (WriteTo(path) != SaveResult::Saved)
        return false;
    SetModified(false);
    return true;
}

bool MyCodeEditor::SaveAs()
{
    return ChooseNameAndSave() == SaveResult::Saved;
}

bool MyCodeEditor::SaveChanges()
{
    return !modified || Save();
}

MyCodeEditor::SaveResult MyCodeEditor::ChooseNameAndSave()
{
    QString proposedName, proposedFolder;
    ProposeSaveAs(proposedName, proposedFolder);
    QString chosen;
    if (!quarn::files::SelectSavePath(chosen, handle, proposedName, proposedFolder))
        return SaveResult::Cancelled;
    quarn::files::QPathStr name(chosen);
    QString extension;
    if (!name.GetExtension(extension))
        name += L".cpp";
    const SaveResult result = WriteTo(name);
    if (result != SaveResult::Saved)
        return result;
    path = name;
    newFileName.Empty();
    SetModified(false);
    RefreshTitle();
    if (intelligence != nullptr) {
        ListenForEdits();
        intelligence->Opened(*this);
    }
    return SaveResult::Saved;
}

// A file's own name and folder; a new text's name, in the folder its parent
// proposes (none: the dialog's last folder).
void MyCodeEditor::ProposeSaveAs(QString& name, QString& folder)
{
    if (HasFile()) {
        name = FileName();
        folder = FileFolder();
        return;
    }
    name = newFileName;
    SaveFolderRequest request{{handle, kSaveFolderWanted, kSaveFolderCode}, QString()};
    SendMessageW(GetParent(handle), WM_NOTIFY, kSaveFolderWanted, (LPARAM)&request);
    folder = request.folder;
}

MyCodeEditor::SaveResult MyCodeEditor::WriteTo(const QString& file)
{
    if (HasFile() && wcscmp(file, path) == 0 && ChangedOnDisk()) {
        QString question = FileName();
        question += L" changed on disk. Overwrite it with the editor's text?";
        if (ShowMessageBox(question, L"Message", MB_YESNO) != IDYES)
            return SaveResult::Cancelled;
    }
    if (!scintilla.SaveFile(file)) {
        ShowSaveError(file, GetLastError());
        return SaveResult::Failed;
    }
    diskStamp = quarn::files::ReadFileStamp(file);
    offeredStamp = {};
    return SaveResult::Saved;
}

// A file that is gone is simply written again; one that is there but was
// never read or written here is someone else's too.
bool MyCodeEditor::ChangedOnDisk() const
{
    const quarn::files::FileStamp now = quarn::files::ReadFileStamp(path);
    return now.known && !(now == diskStamp);
}

void MyCodeEditor::ShowSaveError(const QString& file, DWORD error)
{
    QString text = L"Error saving file!\n";
    text += file;
    if (error != ERROR_SUCCESS) {
        // The system's text ends with a line break of its own.
        QString reason = quarn::core::GetErrorText(error);
        int length = reason.GetLength();
        while (length > 0 && (reason[length - 1] == L'\r' || reason[length - 1] == L'\n'))
            --length;
        text += L"\n";
        text += reason.Left(length);
    }
    ShowMessageBox(text, L"Message", MB_OK);
}

void MyCodeEditor::OfferReload()
{
    if (!HasFile() || modified || !diskStamp.known)
        return;
    const quarn::files::FileStamp now = quarn::files::ReadFileStamp(path);
    if (!now.known || now == diskStamp || now == offeredStamp)
        return;
    // Asked once for this change, also while the question is open.
    offeredStamp = now;
    QString question = FileName();
    question += L" changed on disk. Reload it?";
    if (ShowMessageBox(question, L"Message", MB_YESNO) == IDYES)
        Reload();
}

void MyCodeEditor::Reload()
{
    const LRESULT caret = scintilla.Send(SCI_GETCURRENTPOS);
    const LRESULT firstLine = scintilla.Send(SCI_GETFIRSTVISIBLELINE);
    const size_t length = (size_t)scintilla.Send(SCI_GETLENGTH);
    std::string kept(length + 1, '\0');
    scintilla.Send(SCI_GETTEXT, length + 1, (LPARAM)kept.data());
    kept.resize(length);
    if (!LoadFile(path)) {
        // A load that failed half-way must not leave part of the file to be
        // saved over the whole: the text stays as it was.
        scintilla.Send(SCI_SETUNDOCOLLECTION, 0);
        scintilla.Send(SCI_CLEARALL);
        scintilla.Send(SCI_ADDTEXT, kept.size(), (LPARAM)kept.data());
        scintilla.Send(SCI_SETUNDOCOLLECTION, 1);
        scintilla.Send(SCI_SETSAVEPOINT);
        QString text = L"Error loading file: ";
        text += path;
        ShowMessageBox(text, L"Message", MB_OK);
    }
    // Loading cleared the text under the marks.
    diagnosticMarks.PlaceAgain();
    // Undo must not lead back into the old text.
    scintilla.Send(SCI_EMPTYUNDOBUFFER);
    scintilla.Send(SCI_GOTOPOS, (WPARAM)std::min(caret, scintilla.Send(SCI_GETLENGTH)));
    scintilla.Send(SCI_SETFIRSTVISIBLELINE, (WPARAM)firstLine);
}

void MyCodeEditor::SetModified(bool changed)
{
    if (modified == changed)
        return;
    modified = changed;
    RefreshTitle();
}

void MyCodeEditor::TellCaretJumps()
{
    SendMessageW(GetParent(handle), WM_NOTIFY, kCaretJumps, (LPARAM)this);
}

void MyCodeEditor::RefreshTitle()
{
    // Here lParam carries the page itself, not an NMHDR, so the receiver must look at wParam
    // before reading it.
    SendMessageW(GetParent(handle), WM_NOTIFY, kTitleChanged, (LPARAM)this);
}

}  // namespace editor

// A document tab's page: one editing control, the file's path and whether
// the text changed since it was loaded or saved (the "*" of the tab title).
#pragma once

#include "editor/CaretMouse.h"
#include "editor/DiagnosticMarks.h"
#include "editor/ICodeIntelligence.h"
#include "editor/LiveDiagnostics.h"
#include "editor/DocumentWords.h"
#include "editor/MyFindBar.h"
#include "editor/QScintilla.h"
#include "editor/SelectionHighlighter.h"
#include "editor/ServerCompletion.h"

#include "files/FileStamp.h"
#include "qwin/QPanel.h"

namespace editor {

using quarn::core::QString;

class MyCodeEditor;

// WM_NOTIFY's wParam, and the code of its header, with which an editor asks
// its parent where to propose saving a text that has no file yet; lParam: a
// SaveFolderRequest, whose folder stays empty when the parent has none to
// propose.
constexpr WPARAM kSaveFolderWanted = 11;
// WM_NOTIFY's wParam with which an editor tells its parent that its caret,
// selection or text changed (lParam: the editor), for the status bar.
constexpr WPARAM kCaretChanged = 12;
// WM_NOTIFY's wParam with which an editor tells its parent where its caret
// stands just before and just after a jump (lParam: the editor), for the
// navigation history.
constexpr WPARAM kCaretJumps = 13;
// WM_NOTIFY's wParam with which an editor tells its parent that its window
// is going (lParam: the editor), while its marks can still tell where
// edits moved them.
constexpr WPARAM kEditorClosing = 32927;
constexpr UINT kSaveFolderCode = 21;
struct SaveFolderRequest {
    NMHDR header; // from the editor, code kSaveFolderCode
    QString folder;
};

class MyCodeEditor : public quarn::qwin::QPanel {
public:
    // How a save ended. Failed: the user has been told why.
    enum class SaveResult { Saved, Cancelled, Failed };

    // The path may be a bare name; the file is not read here.
    explicit MyCodeEditor(const wchar_t* path);

    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnSetFocus(HWND lost) override;
    bool GetText(QString& text) override;
    bool GetTitle(QString& title) override;
    // Saves a changed text first; false keeps the tab (a failed or declined
    // save, or a cancelled Save As).
    bool QueryClose() override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;
    bool OnTimer(UINT_PTR id) override;
    // The control's text changed (SCEN_CHANGE): the code intelligence hears
    // of it after a pause.
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnDestroy() override;
    // The find bar's keys while it has the focus.
    bool PreTranslateMessage(MSG* msg) override;

    // Loads the file into the control and remembers how it was on disk.
    bool LoadFile(const wchar_t* file);
    // Writes the text, changed or not; asks for a name when there is no
    // file yet. Every failure is told to the user.
    virtual bool Save();
    virtual bool SaveAs();
    // Saves only a changed text (closing, building, saving all).
    bool SaveChanges();
    // Save As, telling a cancelled dialog from a failed save.
    SaveResult ChooseNameAndSave();
    // For an unchanged text whose file another program changed: asks once
    // per change whether to load it again.
    void OfferReload();

    bool HasFile() const { return path.GetLength() > 0; }
    // The folder of the file; empty without one.
    QString FileFolder() const;

    // The control id of the editing control, and of the find bar.
    static constexpr int kScintillaId = 412;
    static constexpr int kFindBarId = 413;
    // The pause before the text goes to the code intelligence, and the wait
    // for its completion list.
    static constexpr UINT_PTR kLiveTimer = 7;
    static constexpr UINT_PTR kCompletionTimer = 8;

    // Places the text and, when open, the find bar below it.
    void LayOut();

    QString path;
    // What the mouse rests on, while it does (kHoverWanted).
    QString hoverWord;
    Sci_Position hoverPosition = -1;
    // The title and proposed name of a text without a file ("New file").
    QString newFileName;
    QScintilla scintilla;
    // Made when first opened.
    MyFindBar findBar{*this};
    // The last build's diagnostics in this file.
    DiagnosticMarks diagnosticMarks{scintilla};
    bool modified = false;
    char lastOpened = 0;
    bool pendingClose = false;
    // The words of the whole document completion offers.
    DocumentWords words{scintilla};
    // The completion list shown leaves words out: typing on asks again.
    bool offersCut = false;
    // The line of the partners put in automatically; -1 when there are none.
    Sci_Position partnerLine = -1;

    // The editing aids, run from the control's notifications
    // (EditingAids.cpp; completion in WordCompletion.cpp).
    void OnCharAdded(int ch);
    void AutoIndent();
    // Backspace right after an opening whose partner was put in
    // automatically, with nothing between: removes both. False leaves the
    // key to the component.
    bool RemoveEmptyPair();
    void AutoComplete();
    // The words of the whole document, waiting for a count under way.
    const tools::WordIndex& Words();
    void BraceMatch();
    void HighlightSelection(int updated);
    // Tells the parent the caret's place around a jump (kCaretJumps).
    void TellCaretJumps();

    // Code intelligence (CodeIntelligence.cpp). Null: none, word completion
    // only. Not owned.
    ICodeIntelligence* intelligence = nullptr;
    // The text as the editor holds it (UTF-8).
    std::string Text();
    // Sends a change not yet told to the code intelligence.
    void FlushLiveChange();
    // An answer to the completion request: shown while it is the latest and
    // the caret is still in the word it was asked for.
    void ShowServerCompletion(int request, std::vector<tools::lsp::CompletionItem> items);
    // The type and comment of what the mouse rests on.
    void ShowHoverTip(Sci_Position position, const std::string& text);
    // Replaces the diagnostics shown while typing.
    void ShowLiveDiagnostics(const std::vector<tools::lsp::Diagnostic>& diagnostics);
    LiveDiagnostics liveDiagnostics{scintilla};

private:
    // Partners put in automatically carry a mark while the caret stays on
    // their line (EditingAids.cpp).
    void InsertPartner(int ch);
    bool IsPartnerAt(Sci_Position position);
    bool TypeOverPartner(int ch);
    void ForgetPartners();
    void ForgetPartnersOffTheirLine();
    // A } typed as the first text of its line goes to its {'s indentation.
    void AlignClosingBrace();
    // Completion from the code intelligence for the word from start to the
    // caret; false when it cannot answer.
    bool RequestServerCompletion(Sci_Position start);
    // A character typed that asks for completion: members, names, headers.
    void CompleteAfter(int ch);
    void OnCodeNotify(const SCNotification& scn);
    // Has the control tell of each edit (SCEN_CHANGE), which it does not
    // by default, so that loading stays fast.
    void ListenForEdits();
    // A change is coming: the code intelligence hears of the text after a
    // pause.
    void NoteEdit(const SCNotification& change);
    bool OnCodeTimer(UINT_PTR id);

    // Tells the tab container to show the title again.
    void RefreshTitle();
    void SetModified(bool changed);
    // The part of path after its last separator.
    QString FileName() const;
    // Writes the text to file; asks first when the file is this editor's
    // and someone else changed it since it was loaded or saved.
    SaveResult WriteTo(const QString& file);
    bool ChangedOnDisk() const;
    void ShowSaveError(const QString& file, DWORD error);
    void ProposeSaveAs(QString& name, QString& folder);
    void Reload();

    // The file as it was when last loaded or saved here.
    quarn::files::FileStamp diskStamp;
    // The change of the file the user was last asked to reload for.
    quarn::files::FileStamp offeredStamp;

    // Marks the selection's occurrences a slice at a time, so a huge
    // document never holds up typing.
    SelectionHighlighter highlighter{scintilla};
    CaretMouse caretMouse{scintilla};
    bool highlightTimer = false;

    ServerCompletion serverCompletion{scintilla};
    // The completion request waited for; 0 for none.
    int completionRequest = 0;
    Sci_Position completionStart = 0;
    bool liveChangePending = false;
    // Where the mouse rests; -1 when it moves.
    Sci_Position dwellPosition = -1;
};

}  // namespace editor

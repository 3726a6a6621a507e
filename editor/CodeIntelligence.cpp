// The editor's side of code intelligence: the text sent after a pause in
// typing, completion asked for as the user types (the word list shows when
// no answer comes in time), the diagnostics found while typing, and hover
// tips.
#include "editor/MyCodeEditor.h"

#include "tools/words/WordIndex.h"

#include <cctype>

namespace editor {

namespace {

// The text goes to the server after this pause in typing.
constexpr UINT kLivePause = 300;
// The server's completion list is waited for this long; then the words of
// the document show, and a later answer takes their place.
constexpr UINT kCompletionWait = 150;
// Words this long ask the server: almost any shorter one is the start of
// some name, and Enter would take it.
constexpr Sci_Position kServerPrefix = 3;
// Longer tips are cut.
constexpr size_t kTipLines = 24;
constexpr size_t kTipLineLength = 160;

bool IsWordChar(int ch)
{
    return ch > 0 && ch < 0x80 && (std::isalnum(ch) || ch == '_');
}

std::string ShortTip(const std::string& text)
{
    std::string tip;
    size_t lines = 0;
    size_t start = 0;
    while (start <= text.size() && lines < kTipLines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.size() > kTipLineLength)
            line = line.substr(0, kTipLineLength) + "...";
        if (lines > 0)
            tip += '\n';
        tip += line;
        ++lines;
        start = end + 1;
    }
    while (!tip.empty() && (tip.back() == '\n' || tip.back() == ' '))
        tip.pop_back();
    return tip;
}

}  // namespace

std::string MyCodeEditor::Text()
{
    const size_t length = (size_t)scintilla.Send(SCI_GETLENGTH);
    std::string text(length + 1, '\0');
    scintilla.Send(SCI_GETTEXT, length + 1, (LPARAM)text.data());
    text.resize(length);
    return text;
}

void MyCodeEditor::FlushLiveChange()
{
    if (!liveChangePending)
        return;
    liveChangePending = false;
    KillTimer(handle, kLiveTimer);
    if (intelligence != nullptr)
        intelligence->Changed(*this);
}

void MyCodeEditor::CompleteAfter(int ch)
{
    const Sci_Position caret = scintilla.Send(SCI_GETCURRENTPOS);
    const int before = caret >= 2 ? (int)scintilla.Send(SCI_GETCHARAT, (WPARAM)(caret - 2)) : 0;
    // Members after . and ->, names after ::, headers in an include.
    const bool member = ch == '.' || (ch == '>' && before == '-') || (ch == ':' && before == ':');
    const bool header = ch == '<' || ch == '"' || ch == '/';
    if (member || header) {
        if (header) {
            const Sci_Position line = scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret);
            const Sci_Position lineStart = scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)line);
            std::string text((size_t)(caret - lineStart) + 1, '\0');
            Sci_TextRange range = {{(Sci_PositionCR)lineStart, (Sci_PositionCR)caret}, text.data()};
            scintilla.Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
            if (text.find("include") == std::string::npos)
                return;
        }
        scintilla.Send(SCI_AUTOCCANCEL);
        RequestServerCompletion(caret);
        return;
    }
    const bool listed = scintilla.Send(SCI_AUTOCACTIVE) != 0;
    // A list closed without a word (the component hid it) is no one's.
    if (!listed)
        serverCompletion.Forget();
    // The server's list narrows itself as the word grows; the document's
    // words give way to it once the word is long enough to ask.
    if (IsWordChar(ch) && !(listed && serverCompletion.Showing())) {
        const Sci_Position start = scintilla.Send(SCI_WORDSTARTPOSITION, (WPARAM)caret, 1);
        const int first = (int)scintilla.Send(SCI_GETCHARAT, (WPARAM)start);
        if (caret - start >= kServerPrefix && !std::isdigit(first) && RequestServerCompletion(start))
            return;
    }
    // A list of the document's words is narrowed by the component as the
    // user types on; only one that left words out is asked for again.
    const bool cut = listed && !serverCompletion.Showing() && offersCut &&
                     (ch >= 0x80 || tools::WordIndex::IsWordCharacter((char)ch));
    if (!listed || cut)
        AutoComplete();
}

bool MyCodeEditor::RequestServerCompletion(Sci_Position start)
{
    if (intelligence == nullptr || !HasFile())
        return false;
    FlushLiveChange();
    const int id = intelligence->Complete(*this);
    if (id == 0)
        return false;
    completionRequest = id;
    completionStart = start;
    SetTimer(handle, kCompletionTimer, kCompletionWait, nullptr);
    return true;
}

void MyCodeEditor::ShowServerCompletion(int request, std::vector<tools::lsp::CompletionItem> items)
{
    if (request == 0 || request != completionRequest)
        return;
    completionRequest = 0;
    KillTimer(handle, kCompletionTimer);
    if (items.empty()) {
        // Nothing from the server: the words of the document, if any.
        if (scintilla.Send(SCI_AUTOCACTIVE) == 0)
            AutoComplete();
        return;
    }
    serverCompletion.Show(std::move(items), completionStart);
}

void MyCodeEditor::ShowHoverTip(Sci_Position position, const std::string& text)
{
    if (position != dwellPosition || position < 0 || text.empty() || scintilla.Send(SCI_AUTOCACTIVE) != 0)
        return;
    const std::string tip = ShortTip(text);
    scintilla.Send(SCI_CALLTIPSHOW, (WPARAM)position, (LPARAM)tip.c_str());
}

void MyCodeEditor::ShowLiveDiagnostics(const std::vector<tools::lsp::Diagnostic>& diagnostics)
{
    liveDiagnostics.Show(diagnostics);
}

void MyCodeEditor::OnCodeNotify(const SCNotification& scn)
{
    switch (scn.nmhdr.code) {
    case SCN_DWELLSTART: {
        dwellPosition = scn.position;
        if (scn.position < 0 || scintilla.Send(SCI_AUTOCACTIVE) != 0)
            break;
        if (const std::string* message = liveDiagnostics.MessageAt(scn.position))
            ShowHoverTip(scn.position, *message);
        else if (intelligence != nullptr && HasFile())
            intelligence->Hover(*this, scn.position);
        break;
    }
    case SCN_DWELLEND:
        dwellPosition = -1;
        if (scintilla.Send(SCI_CALLTIPACTIVE) != 0)
            scintilla.Send(SCI_CALLTIPCANCEL);
        break;
    case SCN_AUTOCSELECTION:
        serverCompletion.OnSelection(scn.text);
        break;
    case SCN_AUTOCCANCELLED:
        // Closed by the user: a late answer is not wanted.
        completionRequest = 0;
        serverCompletion.Forget();
        break;
    case SCN_AUTOCCOMPLETED:
        serverCompletion.Forget();
        break;
    default:
        break;
    }
}

// The notices before a change are enough to know the text changed; the
// ones after it make the component count characters up to the change for
// each, which costs a keystroke in a huge file a tenth of a second.
void MyCodeEditor::ListenForEdits()
{
    scintilla.Send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
}

void MyCodeEditor::NoteEdit(const SCNotification& change)
{
    if ((change.modificationType & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) == 0)
        return;
    if (intelligence != nullptr && HasFile()) {
        liveChangePending = true;
        SetTimer(handle, kLiveTimer, kLivePause, nullptr);
    }
}

bool MyCodeEditor::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    if (id != (UINT)kScintillaId)
        return false;
    // A tip stays on screen over other pages otherwise.
    if (code == SCEN_KILLFOCUS && scintilla.Send(SCI_CALLTIPACTIVE) != 0)
        scintilla.Send(SCI_CALLTIPCANCEL);
    if (code != SCEN_CHANGE)
        return false;
    if (intelligence != nullptr && HasFile()) {
        liveChangePending = true;
        SetTimer(handle, kLiveTimer, kLivePause, nullptr);
    }
    return false;
}

bool MyCodeEditor::OnCodeTimer(UINT_PTR id)
{
    if (id == kLiveTimer) {
        FlushLiveChange();
        return true;
    }
    if (id == kCompletionTimer) {
        KillTimer(handle, kCompletionTimer);
        // The server is slow: the words now; its list may still replace them.
        if (completionRequest != 0 && scintilla.Send(SCI_AUTOCACTIVE) == 0)
            AutoComplete();
        return true;
    }
    return false;
}

}  // namespace editor

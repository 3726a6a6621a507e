/*
 * Keeps a language server's client in step with the open C and C++ editors and turns its answers
 * into tips, completion lists, jumps, Output lines and a symbol menu. An editor waits until it is
 * shown or changed; Track then lists it and has its text sent. Requests go through Ask, and their
 * numbers are kept so that Handle can drop an answer that a newer request has overtaken. OnAnswer
 * posts answers to the main window, and Handle frees them. EnsureClient comes before each use that
 * needs a running server.
 */
#include "shell/MyCodeIntelligence.h"

#include "editor/MyCodeEditor.h"
#include "files/QPathStr.h"
#include "qwin/QMenu.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "tools/BuildLog.h"
#include "tools/lsp/FileUri.h"
#include "tools/lsp/ServerProcess.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

using quarn::core::QString;
using tools::lsp::Answer;
using tools::lsp::RequestKind;

namespace vantrel {

namespace {

const wchar_t* const kCodeExtensions[] = {L".c", L".cc", L".cpp", L".cxx", L".c++", L".h",
                                           L".hh", L".hpp", L".hxx", L".inl", L".ipp"};

tools::lsp::Position PositionOf(editor::QScintilla& control, Sci_Position position)
{
    const Sci_Position line = control.Send(SCI_LINEFROMPOSITION, (WPARAM)position);
    // Both numbers count from 0, and the column counts the document's bytes, not characters: in
    // UTF-8 text the place after a leading "é" is column 2.
    return tools::lsp::Position{(int)line, (int)(position - control.Send(SCI_POSITIONFROMLINE, (WPARAM)line))};
}

// The word at the position, for the lines that name it.
std::string WordAt(editor::QScintilla& control, Sci_Position position)
{
    const Sci_Position start = control.Send(SCI_WORDSTARTPOSITION, (WPARAM)position, 1);
    const Sci_Position end = control.Send(SCI_WORDENDPOSITION, (WPARAM)position, 1);
    if (end <= start)
        return std::string();
    // One byte more than the word, because SCI_GETTEXTRANGE also writes a terminating null: "main"
    // needs 5 bytes, and the resize below brings it back to 4.
    std::string word((size_t)(end - start) + 1, '\0');
    Sci_TextRange range = {{(Sci_PositionCR)start, (Sci_PositionCR)end}, word.data()};
    control.Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
    word.resize((size_t)(end - start));
    return word;
}

// Line n (from 0) of the text, without its line end.
std::string LineOf(const std::string& text, int n)
{
    size_t start = 0;
    for (int line = 0; line < n; ++line) {
        // A text with fewer than n line ends has no such line and gives an empty string, as when a
        // file has become shorter since the server read it.
        start = text.find('\n', start);
        if (start == std::string::npos)
            return std::string();
        ++start;
    }
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
        end = text.size();
    while (end > start && (text[end - 1] == '\r'))
        --end;
    return text.substr(start, end - start);
}

std::string FileText(const QString& path)
{
    std::string text;
    FILE* file = nullptr;
    // A file that cannot be opened gives an empty text; its references are then listed with their
    // position alone.
    if (_wfopen_s(&file, path, L"rb") != 0 || file == nullptr)
        return text;
    char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, got);
    std::fclose(file);
    return text;
}

std::string Trimmed(const std::string& text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return text.substr(start);
}

}  // namespace

MyCodeIntelligence::~MyCodeIntelligence()
{
    client.Stop();
}

bool MyCodeIntelligence::IsCode(const QString& path)
{
    const int dot = path.ReverseFind(L'.');
    // A separator after the last dot means the dot belongs to a folder: a file "readme" in a
    // folder "my.cpp" is not code.
    if (dot < 0 || path.Find(PATH_SEP, dot) >= 0)
        return false;
    const QString extension = path.Mid(dot);
    for (const wchar_t* known : kCodeExtensions)
        if (extension.CompareNoCase(known) == 0)
            return true;
    return false;
}

bool MyCodeIntelligence::EnsureClient()
{
    const tools::Solution& solution = MyApp::Instance().solution;
    QString root;
    if (solution.IsOpen()) {
        root = QString(solution.folder);
        // Trailing separators go, so the same folder compares equal to the running client's root
        // and the path built below gets just one. A root of a single character is kept.
        while (root.GetLength() > 1 && root.GetLastChar() == PATH_SEP)
            root = root.Left(root.GetLength() - 1);
    }
    if (client.Started()) {
        // A client started for the same root is kept. If it is off, the answer is false and no new
        // one is started; that takes another root or SolutionChanged.
        if (client.Setup().root == root || (client.Setup().root.GetLength() == 0 && root.GetLength() == 0))
            return !client.Off();
        client.Stop();
    }
    tools::lsp::ClientSetup setup;
    setup.program = program.GetLength() > 0 ? program : tools::lsp::FindClangd(QString());
    setup.root = root;
    // Written with each build and solution open; without it clangd looks
    // for one itself, and guesses the flags of the files it finds in none.
    if (root.GetLength() > 0) {
        const QString commands = root + PATH_SEP + L"compile_commands.json";
        if (GetFileAttributesW(commands) != INVALID_FILE_ATTRIBUTES)
            setup.compileCommandsFolder = root;
    }
    if (!client.Start(setup))
        return false;
    // A new server knows no files. The current texts sent here already hold the caller's latest
    // change, which is why Track and Changed send theirs only when the client was running before.
    for (const Tracked& tracked : editors)
        client.Open(tracked.path, tracked.editor->Text());
    return true;
}

MyCodeIntelligence::Tracked* MyCodeIntelligence::Find(editor::MyCodeEditor* editor)
{
    for (Tracked& tracked : editors)
        if (tracked.editor == editor)
            return &tracked;
    return nullptr;
}

bool MyCodeIntelligence::Tracks(editor::MyCodeEditor* editor)
{
    return editor != nullptr && Find(editor) != nullptr;
}

editor::MyCodeEditor* MyCodeIntelligence::EditorOf(const QString& path)
{
    for (const Tracked& tracked : editors)
        if (tracked.path == path)
            return tracked.editor;
    return nullptr;
}

void MyCodeIntelligence::Opened(editor::MyCodeEditor& editor)
{
    Tracked* tracked = Find(&editor);
    // The editor's path has changed since it was tracked. The server knows the file by the old
    // path, which only the tracked copy still holds, so that one is closed and the editor is then
    // treated as newly opened.
    if (tracked != nullptr && !(tracked->path == editor.path)) {
        client.Close(tracked->path);
        // The pointer's distance from the start of the vector gives the index. Erasing invalidates
        // the pointer, so it is cleared right after.
        editors.erase(editors.begin() + (tracked - editors.data()));
        tracked = nullptr;
    }
    if (!editor.HasFile() || !IsCode(editor.path))
        return;
    if (tracked == nullptr) {
        // Restoring hundreds of files would have the server parse them
        // all: a file goes to it once its tab has been shown.
        if (std::find(waiting.begin(), waiting.end(), &editor) == waiting.end())
            waiting.push_back(&editor);
        // Posted rather than called, so the shown editor is looked at after the current work has
        // returned to the message loop.
        PostMessageW(window.handle, MSG_OPEN_SHOWN_CODE, 0, 0);
        return;
    }
    Track(editor);
}

void MyCodeIntelligence::Track(editor::MyCodeEditor& editor)
{
    waiting.erase(std::remove(waiting.begin(), waiting.end(), &editor), waiting.end());
    if (!Tracks(&editor))
        editors.push_back(Tracked{&editor, editor.path});
    // A new client opens every tracked file itself.
    const bool started = client.Started();
    if (EnsureClient() && started)
        client.Open(editor.path, editor.Text());
}

void MyCodeIntelligence::OpenShown()
{
    editor::MyCodeEditor* shown = window.ActiveEditor();
    if (shown != nullptr && std::find(waiting.begin(), waiting.end(), shown) != waiting.end())
        Track(*shown);
}

void MyCodeIntelligence::Changed(editor::MyCodeEditor& editor)
{
    // Editing a file that still waits is reason enough to send it. Track has the whole text sent,
    // so no separate change follows.
    if (std::find(waiting.begin(), waiting.end(), &editor) != waiting.end()) {
        Track(editor);
        return;
    }
    if (!Tracks(&editor))
        return;
    const bool started = client.Started();
    if (EnsureClient() && started)
        client.Change(editor.path, editor.Text());
}

void MyCodeIntelligence::Closed(editor::MyCodeEditor& editor)
{
    // The lists and the request members hold plain pointers, so this has to run before the editor
    // is destroyed.
    waiting.erase(std::remove(waiting.begin(), waiting.end(), &editor), waiting.end());
    Tracked* tracked = Find(&editor);
    if (tracked == nullptr)
        return;
    client.Close(tracked->path);
    editors.erase(editors.begin() + (tracked - editors.data()));
    // An answer still on its way then finds a null editor, for which Tracks is false, and is
    // dropped.
    if (completionEditor == &editor)
        completionEditor = nullptr;
    if (hoverEditor == &editor)
        hoverEditor = nullptr;
    if (commandEditor == &editor)
        commandEditor = nullptr;
}

int MyCodeIntelligence::Ask(editor::MyCodeEditor& editor, RequestKind kind, Sci_Position position)
{
    // 0 stands for a request that was not made, and the callers store it as their current number.
    if (!Tracks(&editor) || !EnsureClient())
        return 0;
    editor.FlushLiveChange();
    return client.Request(kind, editor.path, PositionOf(editor.scintilla, position));
}

int MyCodeIntelligence::Complete(editor::MyCodeEditor& editor)
{
    // The new number replaces the old one, so an answer that slips past the cancelling no longer
    // matches in Handle.
    client.Cancel(completionRequest);
    completionRequest = Ask(editor, RequestKind::Completion, editor.scintilla.Send(SCI_GETCURRENTPOS));
    completionEditor = &editor;
    return completionRequest;
}

void MyCodeIntelligence::Hover(editor::MyCodeEditor& editor, Sci_Position position)
{
    client.Cancel(hoverRequest);
    hoverRequest = Ask(editor, RequestKind::Hover, position);
    hoverEditor = &editor;
    // Kept for the answer, which is shown at the position asked about even if the mouse has moved
    // on.
    hoverPosition = position;
}

void MyCodeIntelligence::GoTo(editor::MyCodeEditor* editor, RequestKind kind)
{
    if (editor == nullptr)
        return;
    const Sci_Position caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
    // Taken now, since the caret may be elsewhere when Jump or ListReferences names the word.
    commandWord = WordAt(editor->scintilla, caret);
    // Definitions, declarations, references and symbols share this one number, so the latest
    // command wins and the answer to an earlier one is ignored.
    commandRequest = Ask(*editor, kind, caret);
    commandEditor = editor;
}

void MyCodeIntelligence::FindReferences(editor::MyCodeEditor* editor)
{
    GoTo(editor, RequestKind::References);
}

void MyCodeIntelligence::ShowSymbols(editor::MyCodeEditor* editor)
{
    GoTo(editor, RequestKind::Symbols);
}

void MyCodeIntelligence::SolutionChanged()
{
    client.Stop();
    // Lets the status bar report once more if the client goes off for the new solution. With no
    // tracked editors, the start is left to the first one that comes.
    toldOff = false;
    if (!editors.empty())
        EnsureClient();
}

void MyCodeIntelligence::Stop()
{
    client.Stop();
}

void MyCodeIntelligence::OnAnswer(Answer* answer)
{
    HWND target = window.handle;
    // A posted answer belongs to the message and is deleted at the end of Handle. When posting
    // fails nobody else will see it, so it is deleted here.
    if (target == nullptr || !PostMessageW(target, MSG_CODE_ANSWER, 0, (LPARAM)answer))
        delete answer;
}

void MyCodeIntelligence::Handle(Answer* answer)
{
    // Each case must leave by break, not return, as the answer is deleted after the switch.
    switch (answer->kind) {
    case Answer::Notice:
        Notice(answer->text);
        break;
    case Answer::Diagnostics:
        // Diagnostics are matched by path instead of by request number; those for a file without a
        // tracked editor are dropped.
        if (editor::MyCodeEditor* editor = EditorOf(answer->path))
            editor->ShowLiveDiagnostics(answer->diagnostics);
        break;
    case Answer::Completion:
        // Shown only for the latest request and while its editor is still tracked. The list can be
        // moved out because the answer is deleted below.
        if (answer->requestId == completionRequest && Tracks(completionEditor)) {
            completionRequest = 0;
            completionEditor->ShowServerCompletion(answer->requestId, std::move(answer->completions));
        }
        break;
    case Answer::Hover:
        if (answer->requestId == hoverRequest && Tracks(hoverEditor))
            hoverEditor->ShowHoverTip(hoverPosition, answer->text);
        break;
    case Answer::Locations:
        // A failed request ends silently, while a successful one without locations reaches Jump or
        // ListReferences, which say that nothing was found.
        if (answer->requestId == commandRequest && !answer->failed) {
            if (answer->request == RequestKind::References)
                ListReferences(*answer);
            else
                Jump(*answer);
        }
        break;
    case Answer::Symbols:
        if (answer->requestId == commandRequest && !answer->failed && Tracks(commandEditor))
            ChooseSymbol(*answer);
        break;
    }
    delete answer;
}

void MyCodeIntelligence::Notice(const std::string& text)
{
    tools::LogLineWithoutWaiting(tools::lsp::TextOfUtf8(text));
    // The log gets every notice, but the status bar is set only once until SolutionChanged clears
    // the flag.
    if (client.Off() && !toldOff) {
        toldOff = true;
        window.statusBar.text = L"Code intelligence is off";
        InvalidateRect(window.statusBar.handle, nullptr, TRUE);
    }
}

void MyCodeIntelligence::Jump(const Answer& answer)
{
    if (answer.locations.empty()) {
        QString line = answer.request == RequestKind::Declaration ? L"No declaration found" : L"No definition found";
        if (!commandWord.empty())
            line += L" for " + tools::lsp::TextOfUtf8(commandWord);
        line += L".";
        tools::LogLineWithoutWaiting(line);
        window.ShowPane(window.output);
        return;
    }
    const tools::lsp::Location& target = answer.locations[0];
    // The editor the command came from may have been closed while the server worked.
    if (Tracks(commandEditor)) {
        commandEditor->scintilla.Send(SCI_CALLTIPCANCEL);
        commandEditor->TellCaretJumps();
    }
    if (!window.tabs.OpenFile(target.path, target.range.start.line + 1, 1))
        return;
    editor::MyCodeEditor* editor = window.ActiveEditor();
    if (editor == nullptr)
        return;
    const Sci_Position at = editor::LiveDiagnostics::PositionOf(editor->scintilla, target.range.start);
    editor->scintilla.Send(SCI_GOTOPOS, (WPARAM)at);
    editor->TellCaretJumps();
}

void MyCodeIntelligence::ListReferences(const Answer& answer)
{
    window.ClearOutput();
    window.ShowPane(window.output);
    const QString word = tools::lsp::TextOfUtf8(commandWord);
    tools::LogLineWithoutWaiting(QString(L"References to ") + word + L":");
    // Each file is read once, however often it is named.
    std::vector<std::pair<QString, std::string>> texts;
    for (const tools::lsp::Location& location : answer.locations) {
        size_t known = 0;
        while (known < texts.size() && !(texts[known].first == location.path))
            ++known;
        if (known == texts.size()) {
            // An open editor's text comes first, since it may hold unsaved changes that the
            // server's positions already count.
            editor::MyCodeEditor* open = EditorOf(location.path);
            texts.emplace_back(location.path, open != nullptr ? open->Text() : FileText(location.path));
        }
        const std::string& text = texts[known].second;
        QString line;
        line.Format(L"%ls:%d:%d: ", static_cast<const wchar_t*>(location.path), location.range.start.line + 1,
                    location.range.start.column + 1);
        line += tools::lsp::TextOfUtf8(Trimmed(LineOf(text, location.range.start.line)));
        tools::LogLineWithoutWaiting(line);
    }
    QString count;
    if (answer.locations.size() == 1)
        count = L"1 reference.";
    else if (answer.locations.empty())
        count = L"No references found.";
    else
        count.Format(L"%d references.", (int)answer.locations.size());
    tools::LogLineWithoutWaiting(count);
}

void MyCodeIntelligence::ChooseSymbol(const Answer& answer)
{
    // A copy, because messages are handled while the menu is open, and closing the editor or
    // giving another command then changes the member.
    editor::MyCodeEditor* editor = commandEditor;
    if (answer.symbols.empty()) {
        tools::LogLineWithoutWaiting(L"No symbols in this file.");
        window.ShowPane(window.output);
        return;
    }
    quarn::qwin::QMenu menu;
    menu.menu = CreatePopupMenu();
    // Menus get long: the first few hundred symbols.
    const size_t shown = answer.symbols.size() < 400 ? answer.symbols.size() : 400;
    for (size_t i = 0; i < shown; ++i) {
        const tools::lsp::Symbol& symbol = answer.symbols[i];
        QString text;
        // Four spaces for each level of nesting, at most 32, so deep symbols do not push the
        // menu's width out.
        for (int depth = 0; depth < symbol.depth && depth < 8; ++depth)
            text += L"    ";
        text += tools::lsp::TextOfUtf8(symbol.name);
        QString line;
        line.Format(L"\tLn %d", symbol.at.line + 1);
        text += line;
        // The identifiers start at 1, as 0 is the menu's answer for no choice; choosing 3 picks
        // symbols[2] below.
        AppendMenuW(menu.menu, MF_STRING, (UINT_PTR)(i + 1), text);
    }
    // Below the caret.
    const Sci_Position caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
    // The points are relative to the editor's window, 16 pixels below the caret's, and must be
    // turned into screen coordinates for the menu.
    POINT at = {(LONG)editor->scintilla.Send(SCI_POINTXFROMPOSITION, 0, caret),
                (LONG)editor->scintilla.Send(SCI_POINTYFROMPOSITION, 0, caret) + 16};
    ClientToScreen(editor->scintilla.handle, &at);
    const int chosen = menu.TrackPopup(at.x, at.y, window.handle);
    // Checked again after the menu, during which the editor may have been closed.
    if (chosen <= 0 || (size_t)chosen > shown || !Tracks(editor))
        return;
    const tools::lsp::Symbol& symbol = answer.symbols[(size_t)chosen - 1];
    editor->TellCaretJumps();
    const Sci_Position target = editor::LiveDiagnostics::PositionOf(editor->scintilla, symbol.at);
    // Opens folds that hide the line, before the caret is placed there.
    editor->scintilla.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, (WPARAM)symbol.at.line);
    editor->scintilla.Send(SCI_GOTOPOS, (WPARAM)target);
    editor->TellCaretJumps();
    SetFocus(editor->scintilla.handle);
}

namespace commands {

void GoToDefinition(MyWin& window)
{
    // Without an active editor GoTo gets null and returns before asking anything; the other
    // commands here rely on the same check.
    window.intelligence.GoTo(window.ActiveEditor(), RequestKind::Definition);
}

void GoToDeclaration(MyWin& window)
{
    window.intelligence.GoTo(window.ActiveEditor(), RequestKind::Declaration);
}

void FindReferences(MyWin& window)
{
    window.intelligence.FindReferences(window.ActiveEditor());
}

void FileSymbols(MyWin& window)
{
    window.intelligence.ShowSymbols(window.ActiveEditor());
}

}  // namespace commands
}  // namespace vantrel

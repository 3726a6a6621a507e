// Code intelligence for the main window: one clangd for the open solution,
// started when the first C or C++ file is opened, told about every such
// editor's text, and asked for completion, hover, definitions, references
// and the symbols of a file. Its answers arrive on the client's thread and
// are posted to the main window, which hands them back here.
#pragma once

#include "editor/ICodeIntelligence.h"
#include "tools/lsp/LspClient.h"

#include <vector>

namespace editor {
class MyCodeEditor;
}

namespace vantrel {

class MyWin;

// An answer of the language server for the main window; lParam: a
// tools::lsp::Answer that the window owns.
constexpr UINT MSG_CODE_ANSWER = WM_APP + 30;
// A code file was opened: it goes to the server if its tab is the one shown.
constexpr UINT MSG_OPEN_SHOWN_CODE = WM_APP + 31;

class MyCodeIntelligence : public editor::ICodeIntelligence, public tools::lsp::IListener {
public:
    explicit MyCodeIntelligence(MyWin& window) : window(window) {}
    ~MyCodeIntelligence() override;

    void Opened(editor::MyCodeEditor& editor) override;
    void Changed(editor::MyCodeEditor& editor) override;
    void Closed(editor::MyCodeEditor& editor) override;
    int Complete(editor::MyCodeEditor& editor) override;
    void Hover(editor::MyCodeEditor& editor, Sci_Position position) override;
    // On the client's thread.
    void OnAnswer(tools::lsp::Answer* answer) override;

    // The shown tab's file goes to the server if it waits for that.
    void OpenShown();

    // The answer posted to the window; deletes it.
    void Handle(tools::lsp::Answer* answer);

    // The commands, for the editor's caret.
    void GoTo(editor::MyCodeEditor* editor, tools::lsp::RequestKind kind);
    void FindReferences(editor::MyCodeEditor* editor);
    void ShowSymbols(editor::MyCodeEditor* editor);

    // The solution changed: the server of the old one ends; the open files
    // go to a server for the new one.
    void SolutionChanged();
    // Ends the server, asking it first (the window's end).
    void Stop();

    // Whether the file is one the server understands.
    static bool IsCode(const quarn::core::QString& path);

    tools::lsp::LspClient client{*this};
    // The clangd to run; empty for the one installed.
    quarn::core::QString program;

private:
    struct Tracked {
        editor::MyCodeEditor* editor;
        quarn::core::QString path;
    };
    // The editor's file goes to the server, now.
    void Track(editor::MyCodeEditor& editor);
    // Starts the client for the open solution, the open files with it.
    bool EnsureClient();
    Tracked* Find(editor::MyCodeEditor* editor);
    editor::MyCodeEditor* EditorOf(const quarn::core::QString& path);
    bool Tracks(editor::MyCodeEditor* editor);
    int Ask(editor::MyCodeEditor& editor, tools::lsp::RequestKind kind, Sci_Position position);
    void Jump(const tools::lsp::Answer& answer);
    void ListReferences(const tools::lsp::Answer& answer);
    void ChooseSymbol(const tools::lsp::Answer& answer);
    void Notice(const std::string& text);

    MyWin& window;
    std::vector<Tracked> editors;
    // Files opened in tabs not shown yet.
    std::vector<editor::MyCodeEditor*> waiting;
    // The latest request of each sort, and the editor it is for.
    int completionRequest = 0;
    editor::MyCodeEditor* completionEditor = nullptr;
    int hoverRequest = 0;
    editor::MyCodeEditor* hoverEditor = nullptr;
    Sci_Position hoverPosition = -1;
    int commandRequest = 0;
    editor::MyCodeEditor* commandEditor = nullptr;
    std::string commandWord;
    bool toldOff = false;
};

namespace commands {

void GoToDefinition(MyWin& window);
void GoToDeclaration(MyWin& window);
void FindReferences(MyWin& window);
void FileSymbols(MyWin& window);

}  // namespace commands
}  // namespace vantrel

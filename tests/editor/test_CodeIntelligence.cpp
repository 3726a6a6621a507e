// The editor's side of code intelligence on a real editing control: the
// diagnostics found while typing drawn where they belong and moving with
// the text, the server's completion list in its order and what choosing
// an item puts in, and when the editor asks its owner (the shell, which
// talks to clangd; tests/shell and tests/tools use the real clangd) and
// falls back to the document's words.
#include "editor_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using tools::lsp::CompletionItem;
using tools::lsp::Diagnostic;
using tools::lsp::Severity;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::TypeText;

namespace {

constexpr UINT kAutoCGetCurrentText = 2610;
constexpr UINT kAutoCSelect = 2108;
constexpr UINT kAutoCComplete = 2104;

// The owner as the editor sees it: records what it is asked, answers with
// the ids it is told to.
class Owner : public editor::ICodeIntelligence {
public:
    void Opened(editor::MyCodeEditor&) override { ++opened; }
    void Changed(editor::MyCodeEditor& editor) override { texts.push_back(editor.Text()); }
    void Closed(editor::MyCodeEditor&) override { ++closed; }
    int Complete(editor::MyCodeEditor& editor) override
    {
        completions.push_back(editor.Text());
        return nextId == 0 ? 0 : nextId++;
    }
    void Hover(editor::MyCodeEditor&, Sci_Position position) override { hovered.push_back(position); }

    int opened = 0;
    int closed = 0;
    int nextId = 1;
    std::vector<std::string> texts;
    std::vector<std::string> completions;
    std::vector<Sci_Position> hovered;
};

class CodeIntelligenceTest : public vantrel::test::EditorPageTest {
protected:
    // The text, with the caret at "|".
    void Start(const std::string& text)
    {
        const size_t caret = text.find('|');
        std::string plain = text;
        if (caret != std::string::npos)
            plain.erase(caret, 1);
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)plain.c_str());
        const Sci_Position at = caret != std::string::npos ? (Sci_Position)caret : (Sci_Position)plain.size();
        page.scintilla.Send(SCI_GOTOPOS, (WPARAM)at);
        PumpMessages();
    }
    std::string Current()
    {
        char text[256] = {};
        page.scintilla.Send(kAutoCGetCurrentText, 0, (LPARAM)text);
        return text;
    }
    Sci_Position At(const std::string& what)
    {
        return (Sci_Position)Text().find(what);
    }
    static CompletionItem Item(const char* label, const char* insert, int kind, const char* rank)
    {
        CompletionItem item;
        item.label = label;
        item.insertText = insert;
        item.kind = kind;
        item.sortText = rank;
        return item;
    }
    static Diagnostic At(int line, int column, int endLine, int endColumn, Severity severity, const char* message)
    {
        Diagnostic diagnostic;
        diagnostic.range = {{line, column}, {endLine, endColumn}};
        diagnostic.severity = severity;
        diagnostic.message = message;
        return diagnostic;
    }

    Owner owner;
};

TEST_F(CodeIntelligenceTest, DiagnosticsAreDrawnWhereTheyBelongAndMoveWithTheText)
{
    Start("int main()\r\n{\r\n    int n = \"a\";\r\n    retrun 0;\r\n}\r\n");
    static const struct {
        const char* name;
        Diagnostic diagnostic;
        int indicator;
        const char* under; // the text the squiggle covers
    } rows[] = {
        {"error range", At(2, 8, 2, 11, Severity::Error, "cannot initialize"), 13, "n ="},
        {"warning at a point: its word", At(3, 4, 3, 4, Severity::Warning, "unknown name"), 14, "retrun"},
        {"note past its line's end: the line's last character", At(4, 40, 4, 40, Severity::Information, "note"),
         15, "}"},
    };
    std::vector<Diagnostic> all;
    for (const auto& row : rows)
        all.push_back(row.diagnostic);
    page.ShowLiveDiagnostics(all);

    for (const auto& row : rows) {
        const Sci_Position start = page.scintilla.Send(SCI_INDICATORSTART, (WPARAM)row.indicator, At(row.under));
        const Sci_Position end = page.scintilla.Send(SCI_INDICATOREND, (WPARAM)row.indicator, At(row.under));
        EXPECT_EQ(start, At(row.under)) << row.name;
        EXPECT_EQ(end, At(row.under) + (Sci_Position)std::strlen(row.under)) << row.name;
        const std::string* message = page.liveDiagnostics.MessageAt(At(row.under));
        ASSERT_NE(message, nullptr) << row.name;
        EXPECT_EQ(*message, row.diagnostic.message) << row.name;
        const LRESULT line = page.scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)At(row.under));
        EXPECT_NE(page.scintilla.Send(SCI_MARKERGET, (WPARAM)line) & (1 << row.indicator), 0) << row.name;
    }
    EXPECT_EQ(page.liveDiagnostics.MessageAt(At("main")), nullptr);
    // The symbols are in the symbol margin, not colouring whole lines.
    EXPECT_NE(page.scintilla.Send(SCI_GETMARGINMASKN, 1) & (7 << 13), 0);

    // Lines added above: the marks go with their text.
    page.scintilla.Send(SCI_INSERTTEXT, 0, (LPARAM) "// one\r\n// two\r\n");
    const std::string* moved = page.liveDiagnostics.MessageAt(At("retrun"));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(*moved, "unknown name");

    // The next answer replaces them all.
    page.ShowLiveDiagnostics({});
    EXPECT_EQ(page.liveDiagnostics.MessageAt(At("retrun")), nullptr);
    EXPECT_EQ(page.liveDiagnostics.Count(), 0u);
    EXPECT_EQ(page.scintilla.Send(SCI_MARKERGET, 5), 0);
}

TEST_F(CodeIntelligenceTest, TheServersListKeepsItsOrderAndPutsInWhatItSays)
{
    static const struct {
        const char* name;
        const char* text; // caret at |, then the last character is typed
        char typed;
        CompletionItem item;
        const char* after; // the text after choosing, caret at |
    } rows[] = {
        {"function with parameters: the caret between the parentheses", "v.pu|", 's',
         Item("push_back(const int &x)", "push_back", 2, "1"), "v.push_back(|)"},
        {"function without: after them", "v|", '.', Item("size() const", "size", 2, "1"), "v.size()|"},
        {"a member", "p-|", '>', Item("x", "x", 5, "1"), "p->x|"},
        {"a header whose > is there", "#include <ve|>", 'c', Item("vector>", "vector>", 17, "1"),
         "#include <vector|>"},
    };
    page.intelligence = &owner;
    for (const auto& row : rows) {
        Start(row.text);
        const size_t asked = owner.completions.size();
        const char key[2] = {row.typed, '\0'};
        TypeText(top, key);
        ASSERT_EQ(owner.completions.size(), asked + 1) << row.name;
        // What the server gets holds what was just typed.
        EXPECT_NE(owner.completions.back().find(key), std::string::npos) << row.name;
        // Ranked first though last in the alphabet.
        page.ShowServerCompletion(owner.nextId - 1, {Item("zzz_first(int a)", "zzz_first", 3, "0"), row.item});
        ASSERT_NE(page.scintilla.Send(SCI_AUTOCACTIVE), 0) << row.name;
        page.scintilla.Send(kAutoCSelect, 0, (LPARAM)row.item.label.c_str());
        EXPECT_EQ(Current(), row.item.label) << row.name;
        page.scintilla.Send(kAutoCComplete);
        PumpMessages();
        std::string expected = row.after;
        const size_t caret = expected.find('|');
        expected.erase(caret, 1);
        EXPECT_EQ(Text(), expected) << row.name;
        EXPECT_EQ(page.scintilla.Send(SCI_GETCURRENTPOS), (LRESULT)caret) << row.name;
    }

    Start("v|");
    TypeText(top, ".");
    page.ShowServerCompletion(owner.nextId - 1, {Item("zeta()", "zeta", 2, "1"), Item("alpha()", "alpha", 2, "2")});
    EXPECT_EQ(Current(), "zeta()") << "the server's first, not the alphabet's";
}

TEST_F(CodeIntelligenceTest, WordsShowWhenTheServerIsSlowOrAbsentAndItsLateListReplacesThem)
{
    page.intelligence = &owner;
    // No server: the words at once.
    owner.nextId = 0;
    Start("counter country\r\n|");
    TypeText(top, "co");
    EXPECT_NE(page.scintilla.Send(SCI_AUTOCACTIVE), 0);
    EXPECT_EQ(Current(), "counter");
    page.scintilla.Send(SCI_AUTOCCANCEL);

    // Two letters: the words; the server is asked from the third on.
    owner.nextId = 40;
    Start("counter country\r\n|");
    TypeText(top, "co");
    EXPECT_EQ(owner.completions.size(), 0u);
    EXPECT_EQ(Current(), "counter");
    page.scintilla.Send(SCI_AUTOCCANCEL);
    PumpMessages();

    // A server that has not answered yet: the words a moment later.
    TypeText(top, "u");
    ASSERT_EQ(owner.completions.size(), 1u);
    EXPECT_EQ(page.scintilla.Send(SCI_AUTOCACTIVE), 0) << "the server's list is waited for";
    ASSERT_TRUE(PumpUntil([&] { return page.scintilla.Send(SCI_AUTOCACTIVE) != 0; }));
    EXPECT_EQ(Current(), "counter");
    // A stale answer changes nothing; the one waited for replaces the words.
    page.ShowServerCompletion(39, {Item("count_if(It first, It last)", "count_if", 3, "0")});
    EXPECT_EQ(Current(), "counter") << "an answer to an earlier request";
    page.ShowServerCompletion(40, {Item("count_if(It first, It last)", "count_if", 3, "0")});
    EXPECT_EQ(Current(), "count_if(It first, It last)");
    // Closed by the user: a late answer does not bring it back.
    page.scintilla.Send(SCI_AUTOCCANCEL);
    PumpMessages();
    page.ShowServerCompletion(40, {Item("count_if(It first, It last)", "count_if", 3, "0")});
    EXPECT_EQ(page.scintilla.Send(SCI_AUTOCACTIVE), 0);

    // The words shown while the server is asked stay until it answers.
    Start("counter country\r\n|");
    TypeText(top, "cou");
    ASSERT_EQ(owner.completions.size(), 2u);
    EXPECT_EQ(Current(), "counter");
    page.ShowServerCompletion(41, {Item("count_if(It first, It last)", "count_if", 3, "0")});
    EXPECT_EQ(Current(), "count_if(It first, It last)");
}

TEST_F(CodeIntelligenceTest, TheOwnerHearsOfTheFileAndOfEachPauseInTyping)
{
    const std::filesystem::path file = std::filesystem::path(std::getenv("VANTREL_TEST_TMP")) / "intelligence.c";
    std::ofstream(file, std::ios::binary) << "int x;\n";
    page.intelligence = &owner;
    ASSERT_TRUE(page.LoadFile(file.wstring().c_str()));
    EXPECT_EQ(owner.opened, 1);
    PumpMessages();
    EXPECT_TRUE(owner.texts.empty()) << "loading is no change";
    page.scintilla.Send(SCI_GOTOPOS, page.scintilla.Send(SCI_GETLENGTH));
    TypeText(top, "1 + 2;");
    ASSERT_TRUE(PumpUntil([&] { return !owner.texts.empty(); }));
    EXPECT_EQ(owner.texts.back(), "int x;\n1 + 2;");
    EXPECT_EQ(owner.texts.size(), 1u) << "one change after the pause, not one per key";
    page.Destroy();
    EXPECT_EQ(owner.closed, 1);
}

} // namespace

// The editing aids on a real editor page: what typing does (through real key
// input and the platform's queue), word completion, brace matching and the
// marks of the selected text.
#include "editor/MyCodeEditor.h"
#include "editor/SelectionHighlighter.h"
#include "editor/WordCompletion.h"

#include "tests/support/file_bytes.h"
#include "tests/editor/editor_page.h"
#include "tests/support/window_test.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::TypeText;

// "|" marks the caret in a text.
std::string WithoutCaret(const std::string& text, Sci_Position& caret)
{
    // Only the first bar is taken as the caret, so a text can't hold a bar of its own before it.
    // "f(x)|" gives "f(x)" with the caret at 4; a text without a bar puts the caret at its end.
    const size_t at = text.find('|');
    caret = at == std::string::npos ? (Sci_Position)text.size() : (Sci_Position)at;
    std::string plain = text;
    if (at != std::string::npos)
        plain.erase(at, 1);
    return plain;
}

class EditingAidsTest : public vantrel::test::EditorPageTest {
protected:
    void Start(const std::string& textWithCaret)
    {
        Sci_Position caret = 0;
        const std::string text = WithoutCaret(textWithCaret, caret);
        page.scintilla.Send(SCI_AUTOCCANCEL);
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text.c_str());
        page.scintilla.Send(SCI_GOTOPOS, (WPARAM)caret);
        page.pendingClose = false;
        page.lastOpened = 0;
        page.partnerLine = -1;
        PumpMessages();
    }

    // Puts text and caret into one string in the form the tables use, so a single comparison
    // checks both.
    std::string TextWithCaret()
    {
        std::string text = Text();
        text.insert((size_t)page.scintilla.Send(SCI_GETCURRENTPOS), "|");
        return text;
    }
};

TEST_F(EditingAidsTest, TypingFollowsTheAids)
{
    struct Row {
        const char* name;
        const char* before;
        // "\r" is Enter, "\t" Tab, "\b" Backspace.
        const char* keys;
        const char* after;
        // The line end of the file (loaded from a file with that kind).
        int eolMode = SC_EOL_CRLF;
        // Spaces a level, as found in a file indented with spaces; 0: tabs.
        int spaces = 0;
    };
    static const Row rows[] = {
        {"( gets its partner", "", "(", "(|)"},
        {"[ gets its partner", "", "[", "[|]"},
        {"{ gets its partner", "", "{", "{|}"},
        {"typing ) passes over its partner", "", "()", "()|"},
        {"x ends the pending state", "", "(x", "(x|)"},
        {"a ) after x passes over the partner", "", "(x)", "(x)|"},
        {"another closer is typed in", "", "(]", "(]|)"},
        {"nested pairs close one by one", "", "(()", "(()|)"},
        {"both nested pairs closed", "", "(())", "(())|"},
        {"a ) the user typed is not passed over", "f(x|)", ")", "f(x)|)"},
        {"a ) elsewhere on the line is not passed over", "", "()x)", "()x)|"},
        {"a double quote gets a partner", "", "\"", "\"|\""},
        {"a second double quote passes over", "", "\"\"", "\"\"|"},
        {"a string typed in full", "", "\"ab\"", "\"ab\"|"},
        {"a ' inside a pending double quote pair", "", "\"'", "\"'|\""},
        {"a ' gets its partner", "", "'", "'|'"},
        {"a quote inside brackets gets its partner", "", "(\"", "(\"|\")"},
        {"a call with a string", "", "f(\"a\");", "f(\"a\");|"},
        {"< outside a preprocessor line", "int a", "<b", "int a<b|"},
        {"< on an include line", "#include ", "<", "#include <|>"},
        {"> over the pending include partner", "#include ", "<stdio.h>", "#include <stdio.h>|"},
        {"a function typed as a user types it", "", "int main() { return 0; }", "int main() { return 0; }|"},
        {"a call with an index typed in full", "", "f(a[i], \"x\");", "f(a[i], \"x\");|"},
        {"Backspace removes an empty pair", "", "(\b", "|"},
        {"Backspace removes an empty quote pair", "", "\"\b", "|"},
        {"Backspace removes a pair emptied again", "", "(x\b\b", "|"},
        {"Backspace inside a pair with text", "", "(xy\b", "(x|)"},
        {"Backspace before a ) the user typed", "(|)", "\b", "|)"},
        {"Backspace after passing over", "", "()\b", "(|"},
        {"Enter after an opening brace adds a tab", "    if (x) {", "\r", "    if (x) {\r\n    \t|"},
        {"Enter after a closing brace copies the blanks", "    }", "\r", "    }\r\n    |"},
        {"Enter after a line without indentation", "x", "\r", "x\r\n|"},
        {"Enter between braces", "    {|}", "\r", "    {\r\n    \t|\r\n    }"},
        {"Enter inside a typed pair", "int f() ", "{\r", "int f() {\r\n\t|\r\n}"},
        {"Enter after } else {", "\t} else {", "\r", "\t} else {\r\n\t\t|"},
        {"Enter after a tab-indented line", "\t\tint a;", "\r", "\t\tint a;\r\n\t\t|"},
        {"Enter after a brace pair on one line", "  { }", "\r", "  { }\r\n  |"},
        {"Enter ends the pending state", "", "(\r)", "(\r\n)|)"},
        {"} first on its line goes to its {'s indentation", "\tif (x) {\r\n\t\tf();\r\n\t\t|", "}",
         "\tif (x) {\r\n\t\tf();\r\n\t}|"},
        {"} typed above the partner adds one", "", "if (x) {\rf();\r}", "if (x) {\r\n\tf();\r\n}|\r\n}"},
        {"} after text stays", "\tif (x) {\r\n\t\tf(); |", "}", "\tif (x) {\r\n\t\tf(); }|"},
        {"a { in a comment is no match", "{\r\n\t// {\r\n\t\t|", "}", "{\r\n\t// {\r\n}|"},
        {"an unmatched } stays", "\t\t|", "}", "\t\t}|"},
        {"LF ends: Enter after an opening brace adds a tab", "    if (x) {", "\r", "    if (x) {\n    \t|",
         SC_EOL_LF},
        {"LF ends: Enter between braces", "    {|}", "\r", "    {\n    \t|\n    }", SC_EOL_LF},
        {"LF ends: Enter after a line without indentation", "x", "\r", "x\n|", SC_EOL_LF},
        {"CR ends: Enter after an opening brace adds a tab", "  {", "\r", "  {\r  \t|", SC_EOL_CR},
        {"CR ends: Enter after a tab-indented line", "\tint a;", "\r", "\tint a;\r\t|", SC_EOL_CR},
        {"CR ends: Enter between braces", "{|}", "\r", "{\r\t|\r}", SC_EOL_CR},
        {"4 spaces: Enter after an opening brace", "    if (x) {", "\r", "    if (x) {\r\n        |", SC_EOL_CRLF, 4},
        {"2 spaces: Enter between braces", "  {|}", "\r", "  {\r\n    |\r\n  }", SC_EOL_CRLF, 2},
        {"2 spaces: } goes to its {'s indentation", "  {\r\n    x;\r\n    |", "}", "  {\r\n    x;\r\n  }|",
         SC_EOL_CRLF, 2},
        {"2 spaces: Tab at a line start", "|x", "\t", "  |x", SC_EOL_CRLF, 2},
        {"tabs: Tab at a line start", "|x", "\t", "\t|x"},
    };
    for (const Row& row : rows) {
        Start(row.before);
        page.scintilla.Send(SCI_SETEOLMODE, (WPARAM)row.eolMode);
        page.scintilla.Send(SCI_SETUSETABS, row.spaces == 0 ? 1 : 0);
        page.scintilla.Send(SCI_SETINDENT, (WPARAM)row.spaces);
        TypeText(top, row.keys);
        EXPECT_EQ(TextWithCaret(), row.after) << row.name;
    }
}

// A file indented with spaces gets spaces on new lines; one with tabs, and
// a new file, get tabs.
TEST_F(EditingAidsTest, NewLinesAreIndentedAsTheFileIs)
{
    struct Row {
        const char* name;
        const char* file;
        const char* after;
    };
    static const Row rows[] = {
        {"two spaces", "int f()\n{\n  if (x) {\n    y();\n  }\n}\nvoid g() ", "\n  |\n}"},
        {"four spaces", "int f() {\n    if (x) {\n        y();\n    }\n}\nvoid g() ", "\n    |\n}"},
        {"tabs", "int f() {\n\tif (x) {\n\t\ty();\n\t}\n}\nvoid g() ", "\n\t|\n}"},
        {"no indentation", "int a;\nvoid g() ", "\n\t|\n}"},
    };
    const std::filesystem::path folder = std::filesystem::path(std::getenv("VANTREL_TEST_TMP")) / "indented";
    std::filesystem::create_directories(folder);
    for (const Row& row : rows) {
        const std::filesystem::path file = folder / (std::string(row.name) + ".cpp");
        vantrel::test::WriteBytes(file, std::string(row.file));
        ASSERT_TRUE(page.LoadFile(file.wstring().c_str())) << row.name;
        page.scintilla.Send(SCI_GOTOPOS, (WPARAM)page.scintilla.Send(SCI_GETLENGTH));
        TypeText(top, "{\r");
        EXPECT_EQ(TextWithCaret(), std::string(row.file) + "{" + row.after) << row.name;
    }
}

TEST_F(EditingAidsTest, AnOpeningAndItsPartnerUndoAsOne)
{
    Start("");
    TypeText(top, "(");
    ASSERT_EQ(Text(), "()");
    // One undo removes only the added partner and leaves the typed bracket, so they are two steps,
    // whatever the test's name says. Joining them into one undo action would fail here.
    page.scintilla.Send(SCI_UNDO);
    EXPECT_EQ(Text(), "(") << "the partner is one undo step of its own";
}

TEST_F(EditingAidsTest, CompletionOffersLongerWordsOfTheDocument)
{
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> words;
    };
    static const Row rows[] = {
        {"two letters", "counter count country\r\nco|", {"count", "counter", "country"}},
        {"case is ignored in the search", "Counter COUNT\r\nco|", {"COUNT", "Counter"}},
        {"the word typed is no offer", "con|", {}},
        {"only longer words", "co co\r\nco|", {}},
        {"twelve offers nothing", "123 1234\r\n12|", {}},
        {"a single letter offers nothing", "counter\r\nc|", {}},
        {"word starts only", "recount count\r\nco|", {"count"}},
        {"separators end words", "count.size count->x\r\nco|", {"count"}},
        {"a word is offered once", "count count count\r\nco|", {"count"}},
        {"words after the caret count too", "co| counter", {"counter"}},
        {"the prefix stops at the line start", "xx\r\nco|\r\ncount", {"count"}},
        {"lower case before capitals", "countA counta\r\nco|", {"counta", "countA"}},
        {"a digit and a letter", "a1b a1c\r\na1|", {"a1b", "a1c"}},
    };
    for (const Row& row : rows) {
        Start(row.text);
        size_t prefixLength = 0;
        EXPECT_EQ(editor::CompletionWords(page.scintilla, page.Words(), prefixLength), row.words) << row.name;
    }
}

TEST_F(EditingAidsTest, TypingAPrefixShowsTheList)
{
    Start("counter count country\r\n");
    TypeText(top, "co");
    EXPECT_NE(page.scintilla.Send(SCI_AUTOCACTIVE), 0);
    // The message takes no buffer size, so the array must be large enough for the longest word the
    // test can select.
    char current[64] = {};
    page.scintilla.Send(2610 /* SCI_AUTOCGETCURRENTTEXT */, 0, (LPARAM)current);
    // The first word in sorted order is preselected, here the shortest.
    EXPECT_STREQ(current, "count");
    // Tab fills the choice in.
    TypeText(top, "\t");
    // The choice replaces the two typed letters; adding it behind them would give "cocount".
    EXPECT_EQ(Text(), "counter count country\r\ncount");

    Start("counter\r\n");
    TypeText(top, "c");
    EXPECT_EQ(page.scintilla.Send(SCI_AUTOCACTIVE), 0) << "one letter";
}

TEST_F(EditingAidsTest, CompletionSeesTheWholeDocument)
{
    // A word megabytes before the caret is offered as a near one is.
    std::string text = "wordfar\r\n";
    for (int i = 0; i < (3 << 20) / 64; ++i)
        text += std::string(62, ' ') + "\r\n";
    text += "wordnear\r\nwo|";
    Start(text);
    size_t prefixLength = 0;
    EXPECT_EQ(editor::CompletionWords(page.scintilla, page.Words(), prefixLength),
              (std::vector<std::string>{"wordfar", "wordnear"}));
    EXPECT_EQ(prefixLength, 2u);
}

// Of 800 words, the list holds the 500 shortest; typing on asks again, so
// a word left out is offered once the prefix is long enough.
TEST_F(EditingAidsTest, TheListHoldsTheShortestWordsAndTypingOnNarrowsIt)
{
    std::string text;
    for (int i = 0; i < 800; ++i)
        text += "count" + std::to_string(i) + " ";
    text += "\r\nco|";
    Start(text);
    size_t prefixLength = 0;
    bool cut = false;
    const auto words = editor::CompletionWords(page.scintilla, page.Words(), prefixLength, &cut);
    EXPECT_EQ(words.size(), editor::kMaxOffers);
    EXPECT_TRUE(cut);
    const auto offered = [&](const char* word) { return std::find(words.begin(), words.end(), word) != words.end(); };
    EXPECT_TRUE(offered("count0"));
    EXPECT_TRUE(offered("count99"));
    EXPECT_TRUE(offered("count499")) << "of a length, the words in order";
    EXPECT_FALSE(offered("count500"));

    Start(text.substr(0, text.size() - 3) + "|");
    TypeText(top, "count750");
    ASSERT_NE(page.scintilla.Send(SCI_AUTOCACTIVE), 0) << "count750 was left out of the first list";
    char current[64] = {};
    page.scintilla.Send(2610 /* SCI_AUTOCGETCURRENTTEXT */, 0, (LPARAM)current);
    EXPECT_STREQ(current, "count750");
}

// A word 1 MiB away from the caret, in a document edited since it was
// counted, is offered.
TEST_F(EditingAidsTest, CompletionOffersAFarWordAfterEdits)
{
    std::string text = "needle\r\n";
    while (text.size() < (1 << 20))
        text += "int filler = 0;\r\n";
    Start(text);
    page.Words();
    page.scintilla.Send(SCI_GOTOPOS, (WPARAM)page.scintilla.Send(SCI_GETLENGTH));
    TypeText(top, "haystack ne");
    size_t prefixLength = 0;
    EXPECT_EQ(editor::CompletionWords(page.scintilla, page.Words(), prefixLength),
              std::vector<std::string>{"needle"});
    EXPECT_NE(page.scintilla.Send(SCI_AUTOCACTIVE), 0);
}

// Completion reads only the text it took around the caret, whatever the
// length of the word before it: a word longer than that text is not
// completed, and no row may throw or read outside it.
TEST_F(EditingAidsTest, CompletionNeverReadsOutsideTheTextItTook)
{
    constexpr size_t kWindow = 1 << 17;
    struct Row {
        const char* name;
        const char* before;  // text in front of the long word
        size_t wordLength;
        size_t caretInWord;  // the caret's offset from the word's start
        const char* after;   // text after the word
    };
    static const Row rows[] = {
        {"two letters", "wwx ", 2, 2, ""},
        {"one short of the window", "", kWindow - 1, kWindow - 1, ""},
        {"as long as the window", "", kWindow, kWindow, ""},
        {"one past the window", "", kWindow + 1, kWindow + 1, ""},
        {"two past the window", "", kWindow + 2, kWindow + 2, ""},
        {"far past the window", "", 200000, 200000, " wwx"},
        {"caret inside a huge word", "", 300000, 250000, ""},
        {"caret just past the window inside it", "", 300000, kWindow + 1, ""},
        {"caret at the window inside it", "", 300000, kWindow, ""},
        {"on a later line", "count\r\n", kWindow + 5, kWindow + 5, "\r\n"},
        {"after a separator on the line", "x = ", kWindow * 2, kWindow * 2, ";"},
        {"at the document's end", "", kWindow + 1, kWindow + 1, ""},
        {"caret at the word's start", "", 300000, 0, ""},
    };
    for (const Row& row : rows) {
        const std::string word(row.wordLength, 'w');
        const std::string text = std::string(row.before) + word + row.after;
        Start("");
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text.c_str());
        const size_t caret = strlen(row.before) + row.caretInWord;
        page.scintilla.Send(SCI_GOTOPOS, (WPARAM)caret);
        size_t prefixLength = 0;
        std::vector<std::string> words;
        ASSERT_NO_THROW(words = editor::CompletionWords(page.scintilla, page.Words(), prefixLength)) << row.name;
        EXPECT_LE(prefixLength, row.caretInWord) << row.name;
        // The text taken holds one byte more in front than the window.
        EXPECT_LE(prefixLength, kWindow + 1) << row.name;
        if (row.caretInWord > kWindow + 1) {
            EXPECT_TRUE(words.empty()) << row.name << ": a prefix longer than the window";
            EXPECT_EQ(prefixLength, 0u) << row.name;
        }
        for (const std::string& offered : words)
            EXPECT_NE(text.find(offered), std::string::npos) << row.name << ": " << offered.substr(0, 20);
    }
}

// What the page sent its control, recorded in front of the control's own
// procedure.
struct SentMessage {
    // The brace messages carry positions only, so the raw parameters are enough and no text has to
    // be copied.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Shared with RecordingProc, which can't be handed any data. The unnamed namespace keeps these
// apart from the like-named ones in test_Configure.cpp.
std::vector<SentMessage> sent;
WNDPROC controlProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    sent.push_back({message, wParam, lParam});
    return CallWindowProcW(controlProc, hwnd, message, wParam, lParam);
}

// Keeps the order of sending, so that a test can count the messages of one kind and look at their
// parameters.
std::vector<SentMessage> SentOf(UINT message)
{
    std::vector<SentMessage> found;
    for (const SentMessage& m : sent) {
        if (m.message == message)
            found.push_back(m);
    }
    return found;
}

TEST_F(EditingAidsTest, TheBraceAtTheCaretAndItsPartnerAreHighlighted)
{
    struct Row {
        const char* name;
        const char* text;
        bool bad;
        Sci_Position a;
        Sci_Position b;
    };
    // a is the brace beside the caret and b its partner, so "f(x)|" gives 3 and 1, while "f|(x)"
    // gives 1 and 3. The pair -1, -1 means that no brace is found.
    static const Row rows[] = {
        {"after the )", "f(x)|", false, 3, 1},
        {"before the (", "f|(x)", false, 1, 3},
        {"after the (", "f(|x)", false, 1, 3},
        {"an unmatched (", "f(|x", true, 1, -1},
        {"no brace near", "f(x) |y", false, -1, -1},
        {"an empty document", "", false, -1, -1},
        {"square brackets", "a[1]|", false, 3, 1},
        {"braces over lines", "{\r\n}|", false, 3, 0},
        {"< is no brace here", "a<b>|", false, -1, -1},
    };
    controlProc = (WNDPROC)SetWindowLongPtrW(page.scintilla.handle, GWLP_WNDPROC, (LONG_PTR)&RecordingProc);
    for (const Row& row : rows) {
        Start(row.text);
        // Cleared after Start, which moves the caret and pumps messages, so that only what the
        // direct call below sends is counted.
        sent.clear();
        page.BraceMatch();
        const auto bad = SentOf(SCI_BRACEBADLIGHT);
        const auto good = SentOf(SCI_BRACEHIGHLIGHT);
        if (row.bad) {
            ASSERT_EQ(bad.size(), 1u) << row.name;
            EXPECT_EQ((Sci_Position)bad[0].wParam, row.a) << row.name;
            EXPECT_TRUE(good.empty()) << row.name;
        } else {
            // One message is also expected when there is no brace: highlighting -1 and -1 is how
            // an earlier highlight is taken away.
            ASSERT_EQ(good.size(), 1u) << row.name;
            EXPECT_EQ((Sci_Position)good[0].wParam, row.a) << row.name;
            EXPECT_EQ((Sci_Position)good[0].lParam, row.b) << row.name;
            EXPECT_TRUE(bad.empty()) << row.name;
        }
    }
    SetWindowLongPtrW(page.scintilla.handle, GWLP_WNDPROC, (LONG_PTR)controlProc);
}

// The ranges marked with the selection's indicator.
std::vector<std::pair<Sci_Position, Sci_Position>> Marks(editor::QScintilla& control)
{
    std::vector<std::pair<Sci_Position, Sci_Position>> marks;
    const Sci_Position length = control.Send(SCI_GETLENGTH);
    Sci_Position at = 0;
    while (at < length) {
        // Gives the end of the run that holds this position, marked or not, so the loop steps over
        // marked and unmarked stretches in turn. Marks that touch are read as one.
        const Sci_Position end = control.Send(SCI_INDICATOREND, 1, at);
        if (control.Send(SCI_INDICATORVALUEAT, 1, at) != 0)
            marks.emplace_back(at, end);
        // An end that doesn't lie past the current position would keep the loop going forever.
        if (end <= at)
            break;
        at = end;
    }
    return marks;
}

TEST_F(EditingAidsTest, TheSelectedTextIsMarkedWhereverItOccurs)
{
    using Ranges = std::vector<std::pair<Sci_Position, Sci_Position>>;
    struct Row {
        const char* name;
        const char* text;
        Sci_Position start;
        Sci_Position end;
        Ranges marks;
    };
    // Positions count the CR LF as two, so the last "int" of the first row is at 15. In "aaaa" the
    // finds 0 to 2 and 2 to 4 touch and are read back as one range, 0 to 4.
    static const Row rows[] = {
        {"every int, in words and other cases", "int print INT\r\nint", 0, 3, {{0, 3}, {6, 9}, {10, 13}, {15, 18}}},
        {"nothing selected", "int int", 1, 1, {}},
        {"a selection over two lines", "int\r\nint", 0, 6, {}},
        {"occurrences do not overlap", "aaaa", 0, 2, {{0, 4}}},
        {"the selection at the end", "ab xab", 4, 6, {{0, 2}, {4, 6}}},
    };
    for (const Row& row : rows) {
        Start(row.text);
        page.scintilla.Send(SCI_SETSEL, (WPARAM)row.start, row.end);
        // Called directly, and these texts are short enough to be finished in this call, so no
        // messages need to be pumped before the marks are read.
        page.HighlightSelection(SC_UPDATE_SELECTION);
        EXPECT_EQ(Marks(page.scintilla), row.marks) << row.name;
    }
    EXPECT_EQ(page.scintilla.Send(SCI_INDICGETSTYLE, 1), INDIC_ROUNDBOX);
    EXPECT_EQ(page.scintilla.Send(SCI_INDICGETFORE, 1), (LRESULT)RGB(0, 255, 0));
    EXPECT_EQ(page.scintilla.Send(SCI_INDICGETALPHA, 1), 100);
}

TEST_F(EditingAidsTest, TheMarksFollowTheSelectionAsTheUserMovesIt)
{
    Start("alpha beta alpha beta");
    page.scintilla.Send(SCI_SETSEL, 0, 5);
    // Nothing calls the page here: the control reports the new selection by itself, which needs
    // the message loop to run.
    EXPECT_TRUE(PumpUntil([&] { return Marks(page.scintilla).size() == 2; }));
    page.scintilla.Send(SCI_SETSEL, 6, 10);
    // The ranges are compared, not just counted, because the two marks of "alpha" from the step
    // before would already satisfy a count of 2.
    EXPECT_TRUE(PumpUntil([&] {
        using Ranges = std::vector<std::pair<Sci_Position, Sci_Position>>;
        return Marks(page.scintilla) == Ranges{{6, 10}, {17, 21}};
    }));
    page.scintilla.Send(SCI_SETSEL, 3, 3);
    EXPECT_TRUE(PumpUntil([&] { return Marks(page.scintilla).empty(); }));
}

TEST_F(EditingAidsTest, AtMost1999OccurrencesAreMarked)
{
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += "ab ";
    Start(text);
    page.scintilla.Send(SCI_SETSEL, 0, 2);
    page.HighlightSelection(SC_UPDATE_SELECTION);
    const auto marks = Marks(page.scintilla);
    ASSERT_EQ(marks.size(), 1999u);
    // Each occurrence takes 3 bytes with its blank, so the last of 1999, with index 1998, covers
    // 5994 to 5996.
    EXPECT_EQ(marks.back(), std::make_pair((Sci_Position)1998 * 3, (Sci_Position)1998 * 3 + 2));
}

// A huge document is searched a slice at a time while the user is idle; the
// marks end up the same as in one go.
TEST_F(EditingAidsTest, AHugeDocumentIsMarkedInSlices)
{
    // Three finds in all: one at the start, one with 3 bytes on each side of the first slice's
    // end, and one in capitals at the very end. The filler has no letter of the word, so nothing
    // else can match.
    std::string text = "needle";
    while (text.size() < (size_t)editor::SelectionHighlighter::kSliceBytes * 2 + 3)
        text += std::string(62, 'x') + "\r\n";
    // One occurrence across the end of the first slice.
    text.replace((size_t)editor::SelectionHighlighter::kSliceBytes - 3, 6, "needle");
    text += "NEEDLE";
    Start(text);
    // A highlighter of the test's own on the page's control, so that its slices can be run and
    // counted by hand.
    editor::SelectionHighlighter highlighter(page.scintilla);
    page.scintilla.Send(SCI_SETSEL, 0, 6);
    EXPECT_TRUE(highlighter.Update(SC_UPDATE_SELECTION)) << "slices are left";
    // Starts at 2 for the two slices the loop doesn't count: the one done by Update, and the last
    // one, after which Continue returns false.
    int slices = 2;
    while (highlighter.Continue())
        ++slices;
    // The text is longer than two slices, so a third is needed to reach its end.
    EXPECT_GE(slices, 3);
    using Ranges = std::vector<std::pair<Sci_Position, Sci_Position>>;
    const Sci_Position middle = editor::SelectionHighlighter::kSliceBytes - 3;
    const Sci_Position last = (Sci_Position)text.size() - 6;
    // The parentheses around the list are needed, as the macro would otherwise split its arguments
    // at the commas inside the braces.
    EXPECT_EQ(Marks(page.scintilla), (Ranges{{0, 6}, {middle, middle + 6}, {last, last + 6}}));

    // And through the page, on its timer.
    page.scintilla.Send(SCI_SETSEL, 0, 6);
    page.HighlightSelection(SC_UPDATE_SELECTION);
    EXPECT_TRUE(PumpUntil([&] { return Marks(page.scintilla).size() == 3; }, 20000));
}

}  // namespace

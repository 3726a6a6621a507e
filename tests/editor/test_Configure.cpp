// The C/C++ set-up of a code editor: every message in its order with the
// theme's colours, the colours the lexer's styles then show, and editors
// keeping their colours across a theme change.
#include "editor/Configure.h"
#include "editor/MyCodeEditor.h"

#include "shell/MyTheme.h"
#include "shell/MyThemeBlack.h"
#include "shell/MyThemeBlue.h"

#include "tests/support/window_test.h"

#include <string>
#include <vector>

namespace {

using vantrel::test::Recorder;
using vantrel::test::WindowTest;

// SetCurrentTheme takes a pointer to a theme that is not const, so the tests cast the const away
// before passing these. Nothing may write through that pointer: the objects themselves are const,
// and changing them would be undefined behaviour.
const vantrel::MyTheme white;
const vantrel::MyThemeBlue blue;
const vantrel::MyThemeBlack black;

// One message as the control received it; texts are kept as texts.
struct Message {
    // A parameter that is a pointer to text is stored as 0 here, with the text itself in wText or
    // lText. Addresses differ from run to run, so the defaulted comparison below works only
    // because none is kept.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string wText;
    std::string lText;
    bool operator==(const Message&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, since it stands in Message's namespace, and
// prints both messages readably when a comparison fails. Without it the failure would show raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Message& m)
{
    return out << "{" << m.message << ", " << m.wParam << " \"" << m.wText << "\", " << m.lParam << " \"" << m.lText
               << "\"}";
}

// A window procedure gets no pointer to the test, so the recording and the control's own procedure
// are kept at namespace scope. The recording test fills both anew for each theme.
std::vector<Message> received;
WNDPROC controlProc = nullptr;

// A property message carries two texts, its key in wParam and its value in lParam, so it is listed
// here and in the function below.
bool TakesTextInWParam(UINT message)
{
    return message == SCI_SETPROPERTY;
}

// When Configure starts to send another message with a text, add it here. Otherwise its address is
// recorded as a number and the comparison with the expected list fails or depends on the build.
bool TakesTextInLParam(UINT message)
{
    return message == SCI_SETPROPERTY || message == SCI_SETKEYWORDS || message == SCI_STYLESETFONT ||
           message == SCI_TEXTWIDTH;
}

// Records a message and then hands it to the control, which therefore really takes on the settings
// and gives true answers to the text width questions. Only what passes through the window
// procedure is seen: a call by Scintilla's direct function would be missed.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The debug builds' status checks are no part of the set-up.
    if (message != SCI_GETSTATUS && message != SCI_SETSTATUS) {
        Message m{message, wParam, lParam, "", ""};
        if (TakesTextInWParam(message)) {
            // The text is copied now because the sender has to keep it alive only while the
            // message is handled; the comparison comes much later.
            m.wText = reinterpret_cast<const char*>(wParam);
            m.wParam = 0;
        }
        if (TakesTextInLParam(message)) {
            m.lText = reinterpret_cast<const char*>(lParam);
            m.lParam = 0;
        }
        received.push_back(m);
    }
    return CallWindowProcW(controlProc, hwnd, message, wParam, lParam);
}

Message M(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return Message{message, wParam, lParam, "", ""};
}

// The lParam text comes before the wParam text, so a property reads value first:
// Text(SCI_SETPROPERTY, 0, "1", "fold") expects fold set to 1.
Message Text(UINT message, WPARAM wParam, const char* lText, const char* wText = "")
{
    return Message{message, wParam, 0, wText, lText};
}

// Compared character by character with what Configure sends, so the double spaces and the space at
// the end count. Words of this list get style 5, those of the next style 16.
const char* const kKeywordList0 =
    "class struct union enum private protected public template typename typedef using namespace const constexpr "
    "mutable volatile  friend inline static extern explicit virtual final override if else switch case default "
    "break goto return for while do continue  asm sizeof new delete throw try catch noexcept operator this alignas "
    "const_cast static_cast dynamic_cast reinterpret_cast typeid and and_eq bitand bitor compl not not_eq or or_eq "
    "xor xor_eq auto decltype  nullptr bool true false void char int long short double float signed unsigned ";
const char* const kKeywordList1 =
    "NULL ifstream ofstream string string_view vector map multimap unordered_map list forward_list queue "
    "priority_queue deque set multiset unordered_set hash tuple optional any exception exception_list "
    "bad_optional_access logic_error thread mutex shared_mutex  unique_lock condition_variable unique_ptr "
    "shared_ptr weak_ptr char16_t char32_t wchar_t int8_t  int16_t  int32_t  int64_t uint8_t uint16_t  uint32_t "
    "uint64_t";

// The set-up as it must arrive, for a theme and the line-number margin's
// width.
std::vector<Message> Expected(const vantrel::MyTheme& t, LRESULT marginWidth)
{
    // SCI_STYLECLEARALL copies style 32 to all the others, which fixes the order: the default
    // colours come before it, the colours of single styles after it. The background given to style
    // 33 here is overwritten by that copy and set again further down.
    std::vector<Message> e = {
        M(SCI_SETWRAPMODE, 1), M(SCI_SETTABWIDTH, 8), M(SCI_SETCARETWIDTH, 1), M(SCI_SETINDENT, 8),
        M(SCI_SETCARETLINEVISIBLE, 1),
        M(SCI_STYLESETBACK, 32, t.EditorBackground()), M(SCI_STYLESETFORE, 32, t.EditorText()),
        M(SCI_STYLESETBACK, 33, t.EditorBackground()),
        M(SCI_SETCARETLINEBACK, t.CaretLineBackground()), M(SCI_SETSELBACK, 1, t.SelectionBackground()),
        // New lines end as this platform's do: LF.
        M(SCI_SETEOLMODE, SC_EOL_LF), M(SCI_SETLEXER, 3),
        Text(SCI_SETKEYWORDS, 0, kKeywordList0), Text(SCI_SETKEYWORDS, 1, kKeywordList1),
        M(SCI_STYLECLEARALL),
        M(SCI_STYLESETFORE, 5, t.KeywordText()), M(SCI_STYLESETFORE, 16, t.TypeKeywordText()),
    };
    // Styles 0 to 20 get font and size in pairs, 42 messages in all. They come after
    // SCI_STYLECLEARALL, so a font set on style 32 alone would no longer reach them.
    for (WPARAM style = 0; style <= 20; ++style) {
        e.push_back(Text(SCI_STYLESETFONT, style, "Consolas"));
        e.push_back(M(SCI_STYLESETSIZE, style, 10));
    }
    // Scintilla measures a tab by the space of style 32, so this style needs the same font and
    // size as the text for tabs and spaces to line up.
    e.push_back(Text(SCI_STYLESETFONT, 32, "Consolas"));
    e.push_back(M(SCI_STYLESETSIZE, 32, 10));
    // The two SCI_TEXTWIDTH messages only ask, but they are recorded too and need their place.
    // Margin 2's mask 0xFE000000 has bits 25 to 31 set, exactly the seven markers defined after
    // this block; a marker outside it would not show in the fold margin.
    const std::vector<Message> rest = {
        M(SCI_STYLESETFORE, 1, t.CommentText()), M(SCI_STYLESETFORE, 2, t.CommentText()),
        M(SCI_STYLESETFORE, 3, t.CommentText()), M(SCI_STYLESETFORE, 4, t.NumberText()),
        M(SCI_STYLESETFORE, 6, t.StringText()), M(SCI_STYLESETFORE, 7, t.StringText()),
        M(SCI_STYLESETFORE, 8, t.StringText()),
        M(SCI_STYLESETFORE, 9, t.PreprocessorText()), M(SCI_STYLESETBOLD, 9, 0),
        M(SCI_STYLESETFORE, 10, t.OperatorText()), M(SCI_STYLESETBOLD, 10, 1),
        M(SCI_STYLESETFORE, 11, t.IdentifierText()),
        M(SCI_STYLESETFORE, 14, t.RegexText()), M(SCI_STYLESETBOLD, 14, 1),
        M(SCI_STYLESETFORE, 19, t.EditorText()), M(SCI_STYLESETBOLD, 19, 1),
        M(SCI_STYLESETBACK, 33, t.FrameBackground()), M(SCI_STYLESETFORE, 33, t.LineNumberText()),
        Text(SCI_TEXTWIDTH, 33, "9"), Text(SCI_TEXTWIDTH, 33, "999999"), M(SCI_SETMARGINWIDTHN, 0, marginWidth),
        Text(SCI_SETPROPERTY, 0, "1", "fold"), Text(SCI_SETPROPERTY, 0, "0", "fold.compact"),
        Text(SCI_SETPROPERTY, 0, "1", "fold.comment"), Text(SCI_SETPROPERTY, 0, "1", "fold.preprocessor"),
        Text(SCI_SETPROPERTY, 0, "1", "fold.at.else"),
        M(SCI_SETMARGINTYPEN, 2, 0), M(SCI_SETMARGINMASKN, 2, (LPARAM)0xFE000000), M(SCI_SETMARGINSENSITIVEN, 2, 1),
        M(SCI_SETMARGINWIDTHN, 2, 18), M(SCI_SETFOLDFLAGS, 16),
    };
    e.insert(e.end(), rest.begin(), rest.end());
    // Pairs of marker number and symbol, in the order they are sent, which is not the numeric one:
    // the first pair gives marker 31 symbol 14. Sorting them would break the comparison.
    static const int markers[][2] = {{31, 14}, {30, 12}, {29, 9}, {28, 10}, {25, 13}, {26, 15}, {27, 11}};
    for (const auto& marker : markers) {
        e.push_back(M(SCI_MARKERDEFINE, (WPARAM)marker[0], marker[1]));
        e.push_back(M(SCI_MARKERSETFORE, (WPARAM)marker[0], t.FrameBackground()));
        e.push_back(M(SCI_MARKERSETBACK, (WPARAM)marker[0], t.EditorText()));
    }
    // In margin 1's mask, 29 is 1 + 4 + 8 + 16, so bits 0, 2, 3 and 4, and 0x7FC00 is bits 10 to
    // 18. Marker 19 is in neither this mask nor margin 2's, which leaves it to colour the line's
    // background instead of taking room in a margin.
    const std::vector<Message> tail = {
        M(SCI_MARKERENABLEHIGHLIGHT, 1), M(SCI_SETINDENTATIONGUIDES, 1),
        M(SCI_STYLESETFORE, 34, t.EditorText()), M(SCI_STYLESETBACK, 34, t.FrameBackground()),
        M(SCI_STYLESETBOLD, 34, 1), M(SCI_STYLESETBACK, 35, t.FrameBackground()), M(SCI_STYLESETBOLD, 35, 1),
        // Margin 1 holds the symbols of marked lines: markers 0 and 2 to 4 as
        // before, and 10 to 18; a click there sets or clears a breakpoint.
        M(SCI_SETMARGINTYPEN, 1, 0), M(SCI_SETMARGINMASKN, 1, 29 | 0x7FC00), M(SCI_SETMARGINSENSITIVEN, 1, 1),
        M(SCI_SETMARGINWIDTHN, 1, 16),
        // Breakpoints (16, 17) and the stopped line's arrow (18); its
        // background (19) colours the text.
        M(SCI_MARKERDEFINE, 16, SC_MARK_CIRCLE), M(SCI_MARKERSETFORE, 16, RGB(220, 40, 40)),
        M(SCI_MARKERSETBACK, 16, RGB(220, 40, 40)),
        M(SCI_MARKERDEFINE, 17, SC_MARK_CIRCLE), M(SCI_MARKERSETFORE, 17, RGB(220, 40, 40)),
        M(SCI_MARKERSETBACK, 17, RGB(230, 140, 20)),
        M(SCI_MARKERDEFINE, 18, SC_MARK_SHORTARROW), M(SCI_MARKERSETFORE, 18, RGB(60, 60, 60)),
        M(SCI_MARKERSETBACK, 18, RGB(250, 200, 30)),
        M(SCI_MARKERDEFINE, 19, SC_MARK_BACKGROUND), M(SCI_MARKERSETBACK, 19, t.DebugLineBackground()),
        M(SCI_SETBUFFEREDDRAW, 1), M(SCI_SETIDLESTYLING, SC_IDLESTYLING_ALL),
        M(SCI_SETFOLDMARGINCOLOUR, 1, t.FrameBackground()), M(SCI_SETFOLDMARGINHICOLOUR, 1, t.FrameBackground()),
        M(SCI_SETMULTIPLESELECTION, 1), M(SCI_SETADDITIONALSELECTIONTYPING, 1),
        M(SCI_SETMULTIPASTE, SC_MULTIPASTE_EACH), M(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1),
        M(SCI_SETADDITIONALSELBACK, t.SelectionBackground()), M(SCI_SETCARETFORE, t.EditorText()),
        M(SCI_SETADDITIONALCARETFORE, t.EditorText()),
    };
    e.insert(e.end(), tail.begin(), tail.end());
    return e;
}

// Gives each test a visible top-level window as the parent for its controls. The controls and
// editors are locals of the test body, so they are destroyed before TearDown takes the window
// away.
class ConfigureTest : public WindowTest {
protected:
    void SetUp() override { host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}); }
    void TearDown() override
    {
        // The current theme outlives a test, so it is reset here; otherwise the next test would
        // start with the colours of this one.
        quarn::qwin::SetCurrentTheme(nullptr);
        DestroyWindow(host.handle);
    }

    // Only the handle is filled in, with a window made by Recorder, so TearDown has to destroy
    // that window itself.
    quarn::qwin::QWindow host;
};

// Runs Configure on a fresh control for each theme, with RecordingProc put in front of the
// control's procedure, and compares the recording with Expected message by message. A changed
// order fails just as a changed value does.
TEST_F(ConfigureTest, SendsTheWholeSetUpInOrderWithTheThemesColours)
{
    struct Row {
        const char* name;
        const vantrel::MyTheme* theme;
    };
    static const Row rows[] = {{"White", &white}, {"Blue", &blue}, {"Black", &black}};
    for (const Row& row : rows) {
        quarn::qwin::SetCurrentTheme(const_cast<vantrel::MyTheme*>(row.theme));
        editor::QScintilla control;
        ASSERT_TRUE(control.Create(&host, 412, 0)) << row.name;
        // Done after Create, so that messages from the control's creation are not recorded. The
        // returned procedure is the one RecordingProc passes everything on to.
        controlProc = (WNDPROC)SetWindowLongPtrW(control.handle, GWLP_WNDPROC, (LONG_PTR)&RecordingProc);
        received.clear();
        editor::Configure(control);
        // The control's own procedure goes back before the margin is asked for its width below;
        // with the recorder still in place that question would count as one message too many.
        SetWindowLongPtrW(control.handle, GWLP_WNDPROC, (LONG_PTR)controlProc);
        // The width depends on the font as this machine draws it, so it is read back from the
        // control. This comparison therefore checks only where the message comes;
        // SixDigitLineNumbersFitTheMargin checks the size.
        const std::vector<Message> expected = Expected(*row.theme, control.Send(SCI_GETMARGINWIDTHN, 0));
        // Must stop the test on a difference, since the loop below indexes both lists by the
        // length of the expected one.
        ASSERT_EQ(received.size(), expected.size()) << row.name;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(received[i], expected[i]) << row.name << ", message " << i;
    }
}

// Follows a word all the way: the lexer gives it a style, and the style must have the colour the
// theme names. A word missing from a keyword list fails here, and so does a style with the wrong
// colour.
TEST_F(ConfigureTest, WordsShowInTheirListsColours)
{
    struct Row {
        const char* name;
        const vantrel::MyTheme* theme;
        const char* word;
        // Names the colour by the theme's method, which is called on the row's own theme when the
        // result is checked.
        COLORREF (vantrel::MyTheme::*colour)() const;
    };
    static const Row rows[] = {
        {"Black", &black, "vector", &vantrel::MyTheme::TypeKeywordText},
        {"Black", &black, "unsigned", &vantrel::MyTheme::KeywordText},
        {"Black", &black, "main", &vantrel::MyTheme::IdentifierText},
        {"Black", &black, "// note", &vantrel::MyTheme::CommentText},
        {"Black", &black, "\"text\"", &vantrel::MyTheme::StringText},
        {"White", &white, "vector", &vantrel::MyTheme::TypeKeywordText},
        {"White", &white, "unsigned", &vantrel::MyTheme::KeywordText},
        {"White", &white, "main", &vantrel::MyTheme::IdentifierText},
        {"White", &white, "#include", &vantrel::MyTheme::PreprocessorText},
        {"White", &white, "42", &vantrel::MyTheme::NumberText},
    };
    static const char kSource[] =
        "#include <vector>\r\nunsigned main() { std::vector<int> v; return 42; } // note\r\nconst char* s = \"text\";\r\n";
    for (const Row& row : rows) {
        // Set before the editor is created, because an editor takes its colours then and keeps
        // them.
        quarn::qwin::SetCurrentTheme(const_cast<vantrel::MyTheme*>(row.theme));
        editor::MyCodeEditor page(L"colours.cpp");
        ASSERT_TRUE(page.Create(&host, 5, 0));
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)kSource);
        // From 0 to -1 means the whole text. Scintilla otherwise styles only when it needs to, and
        // text not yet styled would report style 0.
        page.scintilla.Send(SCI_COLOURISE, 0, (LPARAM)-1);
        const std::string source = kSource;
        // The first line takes 19 characters with its line end, so a search from 20 skips the
        // "vector" of the include at 10 and finds the one after "std::" at 42. The other words are
        // searched from the start, and "#include" is at 0.
        const size_t at = row.word[0] == '#' ? 0 : source.find(row.word, row.word[0] == 'v' ? 20 : 0);
        ASSERT_NE(at, std::string::npos) << row.word;
        const LRESULT style = page.scintilla.Send(SCI_GETSTYLEAT, at);
        EXPECT_EQ((COLORREF)page.scintilla.Send(SCI_STYLEGETFORE, (WPARAM)style), (row.theme->*row.colour)())
            << row.name << ": " << row.word << " has style " << style;
        // SCI_STYLECLEARALL spread the default background to the styles, so a word must not stand
        // out by its background either.
        EXPECT_EQ((COLORREF)page.scintilla.Send(SCI_STYLEGETBACK, (WPARAM)style), row.theme->EditorBackground())
            << row.name << ": " << row.word;
    }
}

// The first editor is still open when the theme changes and a second one is created, so the two
// must show different colours side by side.
TEST_F(ConfigureTest, AnEditorKeepsItsColoursWhenTheThemeChanges)
{
    quarn::qwin::SetCurrentTheme(const_cast<vantrel::MyThemeBlack*>(&black));
    editor::MyCodeEditor dark(L"dark.cpp");
    ASSERT_TRUE(dark.Create(&host, 5, 0));
    quarn::qwin::SetCurrentTheme(const_cast<vantrel::MyTheme*>(&white));
    editor::MyCodeEditor light(L"light.cpp");
    ASSERT_TRUE(light.Create(&host, 6, 0));

    // Written as numbers, not asked of the themes, so a theme that changes its default colours is
    // noticed here as well.
    EXPECT_EQ((COLORREF)dark.scintilla.Send(SCI_STYLEGETBACK, STYLE_DEFAULT), RGB(30, 30, 30));
    EXPECT_EQ((COLORREF)dark.scintilla.Send(SCI_STYLEGETFORE, STYLE_DEFAULT), RGB(250, 250, 250));
    EXPECT_EQ((COLORREF)light.scintilla.Send(SCI_STYLEGETBACK, STYLE_DEFAULT), RGB(252, 252, 252));
    EXPECT_EQ((COLORREF)light.scintilla.Send(SCI_STYLEGETFORE, STYLE_DEFAULT), RGB(20, 20, 20));
}

// A tab counts as 8 columns, so it must look as wide as 8 spaces of the
// text: the caret's column and the indentation a user sees then agree.
TEST_F(ConfigureTest, ATabIsAsWideAsTheColumnsItCountsFor)
{
    editor::MyCodeEditor page(L"tabs.cpp");
    ASSERT_TRUE(page.Create(&host, 5, 0));
    static const char kText[] = "\tx\n        x\n";
    page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)kText);
    page.scintilla.Send(SCI_COLOURISE, 0, (LPARAM)-1);
    // The first x is at position 1, after the tab; the second at 11, since the tab, x and line
    // feed take 0 to 2 and the eight spaces 3 to 10. The position goes in lParam; wParam is
    // unused.
    const LRESULT afterTab = page.scintilla.Send(SCI_POINTXFROMPOSITION, 0, 1);
    const LRESULT afterSpaces = page.scintilla.Send(SCI_POINTXFROMPOSITION, 0, 11);
    EXPECT_EQ(afterTab, afterSpaces);
    EXPECT_EQ(page.scintilla.Send(SCI_GETCOLUMN, 1), 8);
}

// Measures the margin in a finished editor, which also shows that creating a MyCodeEditor applies
// the set-up.
TEST_F(ConfigureTest, SixDigitLineNumbersFitTheMargin)
{
    editor::MyCodeEditor page(L"numbers.cpp");
    ASSERT_TRUE(page.Create(&host, 5, 0));
    const LRESULT width = page.scintilla.Send(SCI_GETMARGINWIDTHN, 0);
    // The component keeps 3 pixels free right of the numbers.
    EXPECT_GE(width, page.scintilla.Send(SCI_TEXTWIDTH, STYLE_LINENUMBER, (LPARAM) "999999") + 3);
    // Rounding to whole pixels can make six single digits wider than the six measured as one text,
    // so the margin has to hold this width too.
    EXPECT_GE(width, 6 * page.scintilla.Send(SCI_TEXTWIDTH, STYLE_LINENUMBER, (LPARAM) "9"));
    EXPECT_EQ(page.scintilla.Send(SCI_GETMARGINWIDTHN, 2), 18);
    // Without this Scintilla sends no notification for a click in the fold margin.
    EXPECT_EQ(page.scintilla.Send(SCI_GETMARGINSENSITIVEN, 2), 1);
}

TEST_F(ConfigureTest, WithoutAnIdeThemeTheLightColoursAreUsed)
{
    // Cleared here too, so that the test does not depend on what ran before it.
    quarn::qwin::SetCurrentTheme(nullptr);
    editor::MyCodeEditor page(L"default.cpp");
    ASSERT_TRUE(page.Create(&host, 5, 0));
    EXPECT_EQ((COLORREF)page.scintilla.Send(SCI_STYLEGETBACK, STYLE_DEFAULT), white.EditorBackground());
}

}  // namespace

// The search engine over a real editing control: finding forward and
// backward with case, whole word and regular expressions, wrapping round
// the ends, no match, a pattern that does not compile, counting, and
// replacing one or all (one undo step).
#include "editor/MyCodeEditor.h"
#include "editor/TextFinder.h"

#include "tests/support/window_test.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using editor::FindResult;
using editor::SearchQuery;
using vantrel::test::PumpMessages;
using vantrel::test::Recorder;
using vantrel::test::WindowTest;

// Drives the text finder against a live Scintilla control and checks what it returns as well as
// what it leaves behind: selection, text, undo history and status. The fixture puts a code editor
// page in a host window, and Start sets a known text, an empty undo history and a chosen selection
// before a case runs. The selection is input to the finder as well as output, so the order of
// calls within a case matters. Results are compared as words through Name, so a failed check
// prints Wrapped rather than a number.
const char* Name(FindResult result)
{
    // There is no default case, so a compiler can warn when the enum gains a value this switch
    // lacks. Such a value would give the question mark below.
    switch (result) {
    case FindResult::Found:
        return "Found";
    case FindResult::Wrapped:
        return "Wrapped";
    case FindResult::NotFound:
        return "NotFound";
    case FindResult::BadPattern:
        return "BadPattern";
    }
    return "?";
}

// gtest builds a new fixture for each test, so windows and undo history do not carry over between
// tests. The rows of one table do share them, and Start is what separates those.
class TextFinderTest : public WindowTest {
protected:
    void SetUp() override
    {
        host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400});
        // A failed ASSERT in SetUp makes gtest skip the test body, so no case runs on a page
        // without a window. TearDown still runs.
        ASSERT_TRUE(page.Create(&host, 5, 0));
        MoveWindow(page.handle, 0, 0, 580, 380, TRUE);
        PumpMessages();
    }
    void TearDown() override
    {
        // The page goes first, while the host window it was created in still exists.
        page.Destroy();
        DestroyWindow(host.handle);
    }

    void Start(const char* text, Sci_Position selStart = 0, Sci_Position selEnd = 0)
    {
        // Scintilla refuses SCI_SETTEXT on a read-only document, and a row of the replace table
        // may have left it read-only.
        page.scintilla.Send(SCI_SETREADONLY, 0);
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)text);
        // Setting the text is itself an undoable action. Unless it is dropped here, the
        // SCI_CANUNDO checks would see it. The selection is set last because new text resets it.
        page.scintilla.Send(SCI_EMPTYUNDOBUFFER);
        page.scintilla.Send(SCI_SETSEL, (WPARAM)selStart, (LPARAM)selEnd);
    }
    std::string Text()
    {
        const LRESULT length = page.scintilla.Send(SCI_GETLENGTH);
        // One byte more than the text, for the terminating zero that SCI_GETTEXT writes; the
        // resize below takes it off again.
        std::string text((size_t)length + 1, '\0');
        page.scintilla.Send(SCI_GETTEXT, text.size(), (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    }
    std::pair<Sci_Position, Sci_Position> Selection()
    {
        return {page.scintilla.Send(SCI_GETSELECTIONSTART), page.scintilla.Send(SCI_GETSELECTIONEND)};
    }

    quarn::qwin::QWindow host;
    editor::MyCodeEditor page{L"find.cpp"};
    // Must stay below page: members are initialised in declaration order, and this one is built
    // from page.scintilla. That happens in the constructor, before SetUp creates the page.
    editor::TextFinder finder{page.scintilla};
};

// Offsets:       0         1         2
//                0123456789012345678901234567
const char* const kText = "Foo foo food\nbar Foo (x)\n";

// Takes one step from a given selection and then counts. Going forward from 4..7 for the whole
// word foo, the search passes food at 8 and lands on Foo at 17..20, which is match 3 of 3.
TEST_F(TextFinderTest, FindsCountsAndWrapsAsAsked)
{
    struct Row {
        const char* name;
        SearchQuery query;
        bool forward;
        Sci_Position selStart, selEnd;  // before
        FindResult result;
        Sci_Position foundStart, foundEnd;  // the selection after
        long total;                         // the count after
        long current;
    };
    // The two selection columns are byte offsets into kText. Where nothing is found or the pattern
    // is bad, the selection after equals the one before. In the last row the empty match at 0 is
    // where the caret already stands, so the search must move on to the next line start, 13, or it
    // would never advance.
    static const Row rows[] = {
        {"any case", {"foo", false, false, false}, true, 0, 0, FindResult::Found, 0, 3, 4, 1},
        {"any case, next", {"foo", false, false, false}, true, 0, 3, FindResult::Found, 4, 7, 4, 2},
        {"match case", {"Foo", true, false, false}, true, 1, 1, FindResult::Found, 17, 20, 2, 2},
        {"whole word skips food", {"foo", false, true, false}, true, 4, 7, FindResult::Found, 17, 20, 3, 3},
        {"wraps past the end", {"foo", false, true, false}, true, 17, 20, FindResult::Wrapped, 0, 3, 3, 1},
        {"previous", {"foo", false, false, false}, false, 17, 20, FindResult::Found, 8, 11, 4, 3},
        {"previous wraps past the start", {"foo", false, false, false}, false, 0, 3, FindResult::Wrapped, 17, 20, 4, 4},
        {"regular expression", {"fo+d", false, false, true}, true, 0, 0, FindResult::Found, 8, 12, 1, 1},
        {"regular expression, match case", {"F\\w+", true, false, true}, true, 1, 1, FindResult::Found, 17, 20, 2, 2},
        {"regular expression, whole word", {"fo+", false, true, true}, true, 5, 5, FindResult::Found, 17, 20, 3, 3},
        {"regular expression, brackets", {"\\(x\\)", false, false, true}, true, 0, 0, FindResult::Found, 21, 24, 1, 1},
        {"plain text is not a pattern", {"(x)", false, false, false}, true, 0, 0, FindResult::Found, 21, 24, 1, 1},
        {"no match", {"xyz", false, false, false}, true, 2, 5, FindResult::NotFound, 2, 5, 0, 0},
        {"empty text", {"", false, false, false}, true, 2, 5, FindResult::NotFound, 2, 5, 0, 0},
        {"a pattern that does not compile", {"(foo", false, false, true}, true, 2, 5, FindResult::BadPattern, 2, 5, 0, 0},
        {"another one", {"[a-", false, false, true}, false, 2, 5, FindResult::BadPattern, 2, 5, 0, 0},
        {"line starts, an empty match", {"^", false, false, true}, true, 0, 0, FindResult::Found, 13, 13, 3, 2},
    };
    for (const Row& row : rows) {
        Start(kText, row.selStart, row.selEnd);
        const FindResult result = finder.FindNext(row.query, row.forward);
        EXPECT_STREQ(Name(result), Name(row.result)) << row.name;
        EXPECT_EQ(Selection(), std::make_pair(row.foundStart, row.foundEnd)) << row.name;
        // Count comes after the find because current is the place of the selected match: with 4..7
        // selected, foo in any case is 2 of 4. It is 0 when there is no match.
        const editor::MatchCount count = finder.Count(row.query, 1000);
        EXPECT_EQ(count.total, row.total) << row.name;
        EXPECT_EQ(count.current, row.current) << row.name;
        EXPECT_EQ(count.badPattern, row.result == FindResult::BadPattern) << row.name;
        // Scintilla keeps its error status until it is reset, so a status left by a bad pattern
        // would show here.
        EXPECT_EQ(page.scintilla.Send(SCI_GETSTATUS), 0) << row.name << ": no fault left in the component";
        EXPECT_EQ(Text(), kText) << row.name;
    }
}

// FindFrom gets its start as an argument, so a longer query can match again at the same place
// instead of moving past the previous hit. From 4, f and fo both match at 4, and food moves on to
// 8.
TEST_F(TextFinderTest, SearchingAsOneTypesStartsWhereTheSearchBegan)
{
    Start(kText, 4, 4);
    EXPECT_STREQ(Name(finder.FindFrom(SearchQuery{"f"}, 4)), "Found");
    EXPECT_EQ(Selection(), std::make_pair(Sci_Position(4), Sci_Position(5)));
    EXPECT_STREQ(Name(finder.FindFrom(SearchQuery{"fo"}, 4)), "Found");
    EXPECT_EQ(Selection(), std::make_pair(Sci_Position(4), Sci_Position(6)));
    EXPECT_STREQ(Name(finder.FindFrom(SearchQuery{"food"}, 4)), "Found");
    EXPECT_EQ(Selection(), std::make_pair(Sci_Position(8), Sci_Position(12)));
    // bar stands at 13, before the start at 20, so it is reached by wrapping.
    EXPECT_STREQ(Name(finder.FindFrom(SearchQuery{"bar"}, 20)), "Wrapped");
    EXPECT_EQ(Selection(), std::make_pair(Sci_Position(13), Sci_Position(16)));
}

TEST_F(TextFinderTest, CountingStopsAtTheLimit)
{
    Start("a a a a a a a a a a");
    // The text holds ten matches. A limit of 4 gives 4, while a limit above the number of matches
    // changes nothing.
    EXPECT_EQ(finder.Count({"a", false, false, false}, 4).total, 4);
    EXPECT_EQ(finder.Count({"a", false, false, false}, 100).total, 10);
}

// The return value is the number of replacements, 0 for no match or a read-only text, and -1 for a
// pattern that does not compile. Replaced text is not searched again: aaa with a turned into aa
// gives six letters after 3 replacements.
TEST_F(TextFinderTest, ReplaceAllIsOneUndoStep)
{
    struct Row {
        const char* name;
        const char* text;
        SearchQuery query;
        const char* replacement;
        bool readOnly;
        long replaced;
        const char* after;
    };
    static const Row rows[] = {
        {"any case", kText, {"foo", false, false, false}, "baz", false, 4, "baz baz bazd\nbar baz (x)\n"},
        {"whole word, match case", kText, {"foo", true, true, false}, "X", false, 1, "Foo X food\nbar Foo (x)\n"},
        {"a longer replacement", "aaa", {"a", false, false, false}, "aa", false, 3, "aaaaaa"},
        {"to nothing", "a-b-c", {"-", false, false, false}, "", false, 2, "abc"},
        {"groups", "x=1; y=2;", {"(\\w)=(\\d)", false, false, true}, "\\2=\\1", false, 2, "1=x; 2=y;"},
        {"every line start", "one\ntwo\nthree", {"^", false, false, true}, "// ", false, 3, "// one\n// two\n// three"},
        {"no match", kText, {"zzz", false, false, false}, "q", false, 0, kText},
        {"a pattern that does not compile", kText, {"(", false, false, true}, "q", false, -1, kText},
        {"a read-only text", kText, {"foo", false, false, false}, "q", true, 0, kText},
    };
    for (const Row& row : rows) {
        Start(row.text);
        // Set after Start, which needs a writable document to load the text.
        page.scintilla.Send(SCI_SETREADONLY, row.readOnly ? 1 : 0);
        EXPECT_EQ(finder.ReplaceAll(row.query, row.replacement), row.replaced) << row.name;
        EXPECT_EQ(Text(), row.after) << row.name;
        EXPECT_EQ(page.scintilla.Send(SCI_GETSTATUS), 0) << row.name;
        if (row.replaced > 0) {
            page.scintilla.Send(SCI_UNDO);
            EXPECT_EQ(Text(), row.text) << row.name << ": one undo restores all";
        }
        // With the one undo taken back, or nothing replaced, the history must be empty. A second
        // recorded step, or an empty one left by a failed replace, would fail here.
        EXPECT_EQ(page.scintilla.Send(SCI_CANUNDO), 0) << row.name;
    }
}

// ReplaceNext changes the text when the selection is already a match of the query, then selects
// the next match.
TEST_F(TextFinderTest, ReplaceChangesTheSelectedMatchAndSelectsTheNext)
{
    Start(kText, 0, 0);
    const SearchQuery query{"foo", false, true, false};
    // Nothing selected yet: the first press only finds.
    EXPECT_STREQ(Name(finder.ReplaceNext(query, "bar")), "Found");
    EXPECT_EQ(Text(), kText);
    EXPECT_EQ(Selection(), std::make_pair(Sci_Position(0), Sci_Position(3)));
    EXPECT_STREQ(Name(finder.ReplaceNext(query, "bar")), "Found");
    EXPECT_EQ(Text(), "bar foo food\nbar Foo (x)\n");
    EXPECT_EQ(Selection(), std::make_pair(Sci_Position(4), Sci_Position(7)));
    // The foo selected at 4..7 also matches this pattern, so it is replaced at once. Group 1 is f,
    // which makes the replacement fee, and whole word passes over food to reach 17.
    const SearchQuery pattern{"(\\w)oo", false, true, true};
    EXPECT_STREQ(Name(finder.ReplaceNext(pattern, "\\1ee")), "Found");
    EXPECT_EQ(Text(), "bar fee food\nbar Foo (x)\n");
    EXPECT_EQ(Selection(), std::make_pair(Sci_Position(17), Sci_Position(20)));
}

}  // namespace

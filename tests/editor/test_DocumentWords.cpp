// The words of an editor page's whole document: they follow every kind of
// edit, a big file is counted on a thread of its own while the page stays
// usable, and a huge change has the text counted afresh.
#include "editor/DocumentWords.h"
#include "editor/MyCodeEditor.h"
#include "editor/WordCompletion.h"

#include "tests/editor/editor_page.h"
#include "tests/support/file_bytes.h"
#include "tests/support/window_test.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::TypeText;

class DocumentWordsTest : public vantrel::test::EditorPageTest {
protected:
    // What counting the whole text afresh gives.
    std::map<std::string, long> Fresh()
    {
        tools::WordIndex fresh;
        fresh.Add(Text());
        return fresh.Counts();
    }

    // A file of about the size asked: the first word, filler lines, the
    // last word.
    std::filesystem::path BigFile(const std::string& name, size_t bytes, const std::string& first,
                                  const std::string& last)
    {
        std::string text = first + "\r\n";
        while (text.size() < bytes)
            text += "int filler = 0;\r\n";
        text += last + "\r\n";
        const std::filesystem::path file = std::filesystem::path(std::getenv("VANTREL_TEST_TMP")) / name;
        vantrel::test::WriteBytes(file, text);
        return file;
    }
};

// After each kind of edit the words are what counting the whole text
// afresh gives.
TEST_F(DocumentWordsTest, TheWordsFollowEveryKindOfEdit)
{
    const std::string huge = "hugeword " + std::string(editor::DocumentWords::kCountAtOnce, 'h') + " tail";
    struct Row {
        const char* name;
        const char* text;
        Sci_Position at;
        Sci_Position deleted;
        std::string inserted;
        bool undo;
        bool redo;
    };
    const Row rows[] = {
        {"insert inside a word", "alpha beta gamma", 8, 0, "xyz", false, false},
        {"split a word", "alpha betagamma delta", 10, 0, " ", false, false},
        {"join two words", "alpha beta gamma", 10, 1, "", false, false},
        {"delete a line", "first line\r\nsecond line\r\nthird", 12, 13, "", false, false},
        {"insert across lines", "one two\r\nthree", 5, 0, "xx\r\nyyy", false, false},
        {"replace over words", "alpha beta gamma", 3, 6, "ZZZ", false, false},
        {"insert at the start", "alpha beta", 0, 0, "pre", false, false},
        {"insert at the end", "alpha beta", 10, 0, "ta", false, false},
        {"delete everything", "alpha beta", 0, 10, "", false, false},
        {"into an empty text", "", 0, 0, "alpha beta", false, false},
        {"undo a join", "alpha beta gamma", 10, 1, "", true, false},
        {"undo an insertion", "alpha beta gamma", 8, 0, "xyz", true, false},
        {"redo a replacement", "alpha beta gamma", 3, 6, "ZZZ", true, true},
        {"short words", "ab cd", 2, 1, "", false, false},
        {"a huge insertion is counted afresh", "alpha beta", 5, 0, huge, false, false},
        {"undo a huge insertion", "alpha beta", 5, 0, huge, true, false},
    };
    for (const Row& row : rows) {
        page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM)row.text);
        page.Words();
        page.scintilla.Send(SCI_EMPTYUNDOBUFFER);
        page.scintilla.Send(SCI_SETUNDOCOLLECTION, 1);
        page.scintilla.Send(SCI_BEGINUNDOACTION);
        if (row.deleted > 0)
            page.scintilla.Send(SCI_DELETERANGE, (WPARAM)row.at, (LPARAM)row.deleted);
        if (!row.inserted.empty())
            page.scintilla.Send(SCI_INSERTTEXT, (WPARAM)row.at, (LPARAM)row.inserted.c_str());
        page.scintilla.Send(SCI_ENDUNDOACTION);
        if (row.undo)
            page.scintilla.Send(SCI_UNDO);
        if (row.redo)
            page.scintilla.Send(SCI_REDO);
        // Also once the page has handled what it posted itself.
        PumpMessages();
        EXPECT_EQ(page.Words().Counts(), Fresh()) << row.name;
        if (row.undo && !row.redo) {
            EXPECT_EQ(Text(), row.text) << row.name;
        }
    }
}

// Keys typed, with the aids' own edits (partners, indentation) and several
// carets.
TEST_F(DocumentWordsTest, TheWordsFollowTyping)
{
    page.scintilla.Send(SCI_SETTEXT, 0, (LPARAM) "int counter;\r\nint total;\r\n");
    page.scintilla.Send(SCI_GOTOPOS, 4);
    TypeText(top, "my_");
    page.scintilla.Send(SCI_DOCUMENTEND);
    TypeText(top, "void f(\"text\") {\rreturn;\b\b\b");
    EXPECT_EQ(page.Words().Counts(), Fresh()) << Text();

    // Typing at two carets.
    page.scintilla.Send(SCI_SETSELECTION, 4, 4);
    page.scintilla.Send(SCI_ADDSELECTION, 21, 21);
    TypeText(top, "xy");
    ASSERT_EQ(page.scintilla.Send(SCI_GETSELECTIONS), 2);
    EXPECT_EQ(page.Words().Counts(), Fresh()) << Text();
}

// The notices the editor follows changes with are sent before each change:
// the component's accessible interface counts the characters from the start
// of the document up to the change for every notice sent after one, which
// makes each keystroke far down a huge document slow.
TEST_F(DocumentWordsTest, NoNoticeIsAskedForAfterAChange)
{
    const auto mask = [&] { return page.scintilla.Send(SCI_GETMODEVENTMASK); };
    struct Step {
        const char* name;
        std::filesystem::path file;
    };
    const Step steps[] = {
        {"a small file", BigFile("small.c", 100, "first", "last")},
        {"a big file", BigFile("big.c", 2 << 20, "first", "last")},
    };
    EXPECT_EQ(mask() & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT), 0) << "a new page";
    EXPECT_EQ(mask() & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE), SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    for (const Step& step : steps) {
        ASSERT_TRUE(page.LoadFile(step.file.wstring().c_str())) << step.name;
        page.Words();
        EXPECT_EQ(mask() & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT), 0) << step.name;
        EXPECT_EQ(mask() & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE), SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)
            << step.name;
    }
}

// A big file's words are counted on their own thread: meanwhile completion
// offers the words near the caret, and what is typed then is in the words
// once they are counted.
TEST_F(DocumentWordsTest, ABigFileIsCountedWhileThePageIsUsed)
{
    const std::filesystem::path file = BigFile("counted.c", 3 << 20, "wordfar", "wordnear");
    ASSERT_TRUE(page.LoadFile(file.wstring().c_str()));
    // The count is taken when the page handles its message, so it cannot be
    // taken before the pump below.
    EXPECT_EQ(page.words.Index(), nullptr) << "counted on the page's thread";
    page.scintilla.Send(SCI_DOCUMENTEND);
    page.scintilla.Send(SCI_ADDTEXT, 4, (LPARAM) "word");
    page.scintilla.Send(SCI_ADDTEXT, 6, (LPARAM) "mid wo");
    page.AutoComplete();
    ASSERT_NE(page.scintilla.Send(SCI_AUTOCACTIVE), 0);
    char current[64] = {};
    page.scintilla.Send(2610 /* SCI_AUTOCGETCURRENTTEXT */, 0, (LPARAM)current);
    EXPECT_STREQ(current, "wordmid") << "the first of the words near the caret";
    page.scintilla.Send(SCI_AUTOCCANCEL);

    ASSERT_TRUE(PumpUntil([&] { return page.words.Index() != nullptr; }, 60000));
    size_t prefixLength = 0;
    EXPECT_EQ(editor::CompletionWords(page.scintilla, *page.words.Index(), prefixLength),
              (std::vector<std::string>{"wordfar", "wordmid", "wordnear"}));
    EXPECT_EQ(page.Words().Counts(), Fresh());
}

// A page closed while its words are counted: the count stops, nothing is
// posted to the window that is gone.
TEST_F(DocumentWordsTest, APageClosedWhileCountingStopsTheCount)
{
    const std::filesystem::path file = BigFile("closed.c", 8 << 20, "first", "last");
    for (int i = 0; i < 3; ++i) {
        editor::MyCodeEditor other(file.wstring().c_str());
        ASSERT_TRUE(other.Create(&host, 6, 0));
        ASSERT_TRUE(other.LoadFile(other.path));
        EXPECT_EQ(other.words.Index(), nullptr) << i;
        if (i == 1)
            PumpMessages();
        other.Destroy();
    }
    PumpMessages();
    EXPECT_EQ(page.Words().Counts(), Fresh()) << "the test's own page is untouched";
}

}  // namespace

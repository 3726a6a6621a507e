// The editor page: its title, the modified mark and when it changes, saving,
// closing, and how the editing control fills the page.
#include "editor/MyCodeEditor.h"

#include "platform/ole/test_hooks.h"
#include "platform/user/test_hooks.h"
#include "tests/editor/failing_disk.h"
#include "tests/support/file_bytes.h"
#include "tests/support/window_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::Recorder;
using vantrel::test::WindowTest;

namespace fs = std::filesystem;

using vantrel::test::ReadBytes;
using vantrel::test::WriteBytes;

// C++ folding on a small function, so the brace line is a fold point.
void SetUpFolding(editor::QScintilla& control)
{
    control.Send(SCI_SETLEXER, SCLEX_CPP);
    control.Send(SCI_SETPROPERTY, (WPARAM) "fold", (LPARAM) "1");
    control.Send(SCI_SETTEXT, 0, (LPARAM) "int f()\r\n{\r\n\treturn 0;\r\n}\r\n");
    control.Send(SCI_COLOURISE, 0, (LPARAM)-1);
}

class MyCodeEditorTest : public WindowTest {
protected:
    void SetUp() override
    {
        folder = fs::path(std::getenv("VANTREL_TEST_TMP")) / "pages";
        fs::create_directories(folder);
        host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400});
        Recorder::Clear();
    }

    // An editor page on the host, with its file loaded.
    void Open(editor::MyCodeEditor& page, const std::string& bytes)
    {
        WriteBytes(fs::path(std::wstring(page.path)), bytes);
        ASSERT_TRUE(page.Create(&host, 5, 0));
        ASSERT_TRUE(page.scintilla.LoadFile(page.path));
        PumpMessages();
        Recorder::Clear();
    }

    int TitleRefreshes(const editor::MyCodeEditor& page)
    {
        int count = 0;
        for (const auto& r : Recorder::Log()) {
            if (r.hwnd == host.handle && r.message == WM_NOTIFY && r.wParam == 10 && r.lParam == (LPARAM)&page)
                ++count;
        }
        return count;
    }

    std::wstring PathOf(const char* name) { return (folder / name).wstring(); }

    quarn::qwin::QWindow host;
    fs::path folder;
};

TEST_F(MyCodeEditorTest, TitlesComeFromThePath)
{
    struct Row {
        const wchar_t* path;
        bool modified;
        bool hasTitle;
        const wchar_t* text;
    };
    static const Row rows[] = {
        {L"", false, false, L""},
        {L"/a/b.cpp", false, true, L"b.cpp"},
        {L"/a/b.cpp", true, true, L"b.cpp*"},
        {L"file.cpp", false, true, L"file.cpp"},
        {L"/a/dir/", false, true, L""},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        editor::MyCodeEditor page(rows[i].path);
        page.modified = rows[i].modified;
        quarn::core::QString text;
        EXPECT_EQ(page.GetText(text), rows[i].hasTitle) << "row " << i;
        if (rows[i].hasTitle) {
            EXPECT_STREQ(text, rows[i].text) << "row " << i;
        }
        quarn::core::QString title;
        EXPECT_EQ(page.GetTitle(title), rows[i].hasTitle) << "row " << i;
        if (rows[i].hasTitle) {
            EXPECT_STREQ(title, rows[i].path) << "row " << i;
        }
    }
}

TEST_F(MyCodeEditorTest, TheFirstChangeSetsTheMarkAndRefreshesTheTitle)
{
    editor::MyCodeEditor page(PathOf("first.cpp").c_str());
    Open(page, "int x;\r\n");
    EXPECT_FALSE(page.modified) << "loading is not a change";
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "a");
    EXPECT_TRUE(page.modified);
    EXPECT_EQ(TitleRefreshes(page), 1);
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "b");
    EXPECT_EQ(TitleRefreshes(page), 1) << "only leaving the saved state counts";
}

TEST_F(MyCodeEditorTest, SaveWritesTheFileAndClearsTheMark)
{
    editor::MyCodeEditor page(PathOf("saved.cpp").c_str());
    Open(page, "\xFF line\r\n");
    page.scintilla.Send(SCI_ADDTEXT, 2, (LPARAM) "//");
    Recorder::Clear();
    EXPECT_TRUE(page.Save());
    EXPECT_FALSE(page.modified);
    EXPECT_EQ(TitleRefreshes(page), 1);
    EXPECT_EQ(ReadBytes(folder / "saved.cpp"), "//\xFF line\r\n");

    Recorder::Clear();
    EXPECT_TRUE(page.Save()) << "nothing to save is no failure";
    EXPECT_EQ(TitleRefreshes(page), 0);
}

TEST_F(MyCodeEditorTest, UndoingBackToTheSavedTextKeepsTheMark)
{
    editor::MyCodeEditor page(PathOf("undo.cpp").c_str());
    Open(page, "abc");
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "x");
    page.scintilla.Send(SCI_UNDO);
    EXPECT_EQ(page.scintilla.Send(SCI_GETMODIFY), 0);
    EXPECT_TRUE(page.modified);
    quarn::core::QString text;
    page.GetText(text);
    EXPECT_STREQ(text, L"undo.cpp*");
}

TEST_F(MyCodeEditorTest, AFailedSaveKeepsTheMark)
{
    editor::MyCodeEditor page(PathOf("gone/file.cpp").c_str());
    ASSERT_TRUE(page.Create(&host, 5, 0));
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "a");
    EXPECT_TRUE(page.modified);
    EXPECT_FALSE(page.Save());
    EXPECT_TRUE(page.modified);
}

// A save the disk refuses answers false and loses nothing: the old file
// stays byte for byte and the tab keeps its "*".
TEST_F(MyCodeEditorTest, ARefusedSaveKeepsTheOldFileAndTheMark)
{
    // A writable file in a read-only folder is written in place, so the
    // folder's file is read-only too.
    static const char* const kinds[] = {"read-only folder and file", "full disk"};
    for (const char* kind : kinds) {
        const fs::path place = folder / kind;
        fs::create_directories(place);
        const fs::path file = place / "kept.cpp";
        const std::string old = "int old;\r\n";
        editor::MyCodeEditor page(file.wstring().c_str());
        Open(page, old);
        std::string big;
        while (big.size() < 300000)
            big += "int more = 0;\r\n";
        page.scintilla.Send(SCI_ADDTEXT, big.size(), (LPARAM)big.c_str());
        bool saved = true;
        if (std::string(kind) == "full disk") {
            vantrel::test::FileSizeLimit full(100000);
            saved = page.Save();
        } else {
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
            vantrel::test::ReadOnlyFolder readOnly(place);
            // As root without the immutable flag nothing is read-only.
            if (!readOnly.readOnly) {
                std::cerr << "no read-only folder can be made here; that case is left out\n";
                DestroyWindow(page.handle);
                continue;
            }
            saved = page.Save();
        }
        EXPECT_FALSE(saved) << kind;
        EXPECT_TRUE(page.modified) << kind;
        quarn::core::QString title;
        page.GetText(title);
        EXPECT_STREQ(title, L"kept.cpp*") << kind;
        EXPECT_TRUE(ReadBytes(file) == old) << kind;
        EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator()), 1) << kind << ": nothing left beside it";
        DestroyWindow(page.handle);
    }
}

// An editor without a file asks for one; a name without an extension gets
// ".cpp", and cancelling keeps the text unsaved and marked.
TEST_F(MyCodeEditorTest, SavingWithoutAPathAsksWhereToSave)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    static const struct {
        const char* name;
        bool chosen;
        const char* answer;
        const char* expected;
    } rows[] = {
        {"no extension", true, "untitled", "untitled.cpp"},
        {"own extension", true, "kept.c", "kept.c"},
        {"a header", true, "test.h", "test.h"},
        {"a bare name", true, "test", "test.cpp"},
        {"cancelled", false, "", ""},
    };
    for (const auto& row : rows) {
        platform::ole::FileDialogCall asked;
        platform::ole::PlatformSetFileDialogHook([&](const platform::ole::FileDialogCall& call) {
            asked = call;
            platform::ole::FileDialogAnswer answer;
            answer.kind = row.chosen ? platform::ole::FileDialogAnswer::Chosen
                                     : platform::ole::FileDialogAnswer::Cancelled;
            if (row.chosen)
                answer.paths.push_back((folder / row.answer).wstring());
            return answer;
        });
        editor::MyCodeEditor page(nullptr);
        ASSERT_TRUE(page.Create(&host, 5, 0)) << row.name;
        page.scintilla.Send(SCI_ADDTEXT, 3, (LPARAM) "int");
        EXPECT_EQ(page.Save(), row.chosen) << row.name;
        EXPECT_TRUE(asked.save) << row.name;
        EXPECT_EQ(asked.title, L"Save as") << row.name;
        if (row.chosen) {
            EXPECT_FALSE(page.modified) << row.name;
            EXPECT_EQ(std::wstring(page.path), (folder / row.expected).wstring()) << row.name;
            EXPECT_EQ(ReadBytes(folder / row.expected), "int") << row.name;
        } else {
            EXPECT_TRUE(page.modified) << row.name;
            EXPECT_EQ(page.path.GetLength(), 0) << row.name;
        }
        DestroyWindow(page.handle);
    }
    platform::ole::PlatformSetFileDialogHook(nullptr);
    OleUninitialize();
}

// Closing must not throw text away: when the file cannot be written, the
// user is told and the tab stays, with its text and its "*".
TEST_F(MyCodeEditorTest, ClosingAnEditorWhoseSaveFailsKeepsItOpen)
{
    const fs::path place = folder / "blocked";
    fs::create_directories(place);
    editor::MyCodeEditor page((place / "gone.cpp").wstring().c_str());
    Open(page, "one");
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
    // A folder where the file should be: no save can replace it, also as root.
    fs::remove(place / "gone.cpp");
    fs::create_directories(place / "gone.cpp" / "inside");
    std::vector<std::wstring> boxes;
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        boxes.push_back(call.text);
        return IDOK;
    });
    EXPECT_FALSE(page.QueryClose());
    platform::user::PlatformSetMessageBoxHook(nullptr);
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Error saving file!"}));
    EXPECT_TRUE(page.modified);
    EXPECT_EQ(page.scintilla.Send(SCI_GETLENGTH), 4);
    EXPECT_TRUE(fs::is_directory(place / "gone.cpp" / "inside"));
    DestroyWindow(page.handle);
}

TEST_F(MyCodeEditorTest, ClosingSavesAModifiedEditor)
{
    editor::MyCodeEditor page(PathOf("close.cpp").c_str());
    Open(page, "one");
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
    EXPECT_TRUE(page.QueryClose());
    EXPECT_EQ(ReadBytes(folder / "close.cpp"), "+one");

    editor::MyCodeEditor unnamed(L"");
    ASSERT_TRUE(unnamed.Create(&host, 6, 0));
    unnamed.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "a");
    EXPECT_TRUE(unnamed.modified);
    EXPECT_TRUE(unnamed.QueryClose()) << "a save that does not happen still lets the tab close";
}

TEST_F(MyCodeEditorTest, AClickInTheFoldMarginTogglesTheFold)
{
    editor::MyCodeEditor page(PathOf("fold.cpp").c_str());
    ASSERT_TRUE(page.Create(&host, 5, 0));
    SetUpFolding(page.scintilla);
    const LRESULT braceLine = 1;
    const LRESULT bracePosition = page.scintilla.Send(SCI_POSITIONFROMLINE, braceLine);
    ASSERT_NE(page.scintilla.Send(SCI_GETFOLDEXPANDED, braceLine), 0);

    struct Row {
        int margin;
        bool expandedAfter;
    };
    static const Row rows[] = {{1, true}, {0, true}, {2, false}, {2, true}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCNotification scn{};
        scn.nmhdr.hwndFrom = page.scintilla.handle;
        scn.nmhdr.idFrom = 412;
        scn.nmhdr.code = SCN_MARGINCLICK;
        scn.position = bracePosition;
        scn.margin = rows[i].margin;
        LRESULT result = 0;
        EXPECT_TRUE(page.OnNotify(412, &scn.nmhdr, result)) << "row " << i;
        EXPECT_EQ(page.scintilla.Send(SCI_GETFOLDEXPANDED, braceLine) != 0, rows[i].expandedAfter) << "row " << i;
    }
}

// Wrapping a long file would keep the processor busy long after it opened.
TEST_F(MyCodeEditorTest, OnlyFilesUpToAMegabyteAreWrapped)
{
    struct Row {
        const char* name;
        size_t bytes;
        LRESULT wrap;
    };
    static const Row rows[] = {{"small", 1000, SC_WRAP_WORD}, {"one megabyte", 1 << 20, SC_WRAP_WORD},
                               {"bigger", (1 << 20) + 1, SC_WRAP_NONE}};
    for (const Row& row : rows) {
        editor::MyCodeEditor page(PathOf(row.name).c_str());
        std::string bytes;
        while (bytes.size() < row.bytes)
            bytes += "int x;\r\n";
        bytes.resize(row.bytes);
        Open(page, bytes);
        EXPECT_EQ(page.scintilla.Send(SCI_GETWRAPMODE), row.wrap) << row.name;
        EXPECT_EQ(page.scintilla.Send(SCI_GETLENGTH), (LRESULT)row.bytes) << row.name;
        DestroyWindow(page.handle);
    }
}

TEST_F(MyCodeEditorTest, TheControlFillsThePage)
{
    editor::MyCodeEditor page(PathOf("size.cpp").c_str());
    ASSERT_TRUE(page.Create(&host, 5, 0));
    EXPECT_EQ(GetDlgCtrlID(page.scintilla.handle), 412);
    EXPECT_EQ(GetParent(page.scintilla.handle), page.handle);
    MoveWindow(page.handle, 10, 10, 320, 240, TRUE);
    RECT rect{};
    GetWindowRect(page.scintilla.handle, &rect);
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 240);
}

TEST_F(MyCodeEditorTest, FocusOnThePageGoesToTheControl)
{
    editor::MyCodeEditor page(PathOf("focus.cpp").c_str());
    ASSERT_TRUE(page.Create(&host, 5, 0));
    SetFocus(page.handle);
    PumpMessages();
    EXPECT_EQ(GetFocus(), page.scintilla.handle);
}

}  // namespace

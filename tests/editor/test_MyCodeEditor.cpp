// The editor page: its title, the modified mark and when it changes, saving,
// closing, and how the editing control fills the page.
#include "editor/MyCodeEditor.h"

#include "platform/ole/test_hooks.h"
#include "platform/user/test_hooks.h"
#include "tests/editor/failing_disk.h"
#include "tests/support/file_bytes.h"
#include "tests/support/window_test.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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
    // Folds are worked out by the lexer, so the lexer and its "fold" property have to be set
    // before the text is styled; otherwise the brace line gets no fold point.
    control.Send(SCI_SETLEXER, SCLEX_CPP);
    control.Send(SCI_SETPROPERTY, (WPARAM) "fold", (LPARAM) "1");
    control.Send(SCI_SETTEXT, 0, (LPARAM) "int f()\r\n{\r\n\treturn 0;\r\n}\r\n");
    // Styles the whole text now, from 0 to the end (-1), instead of when it is next painted, so
    // the caller can ask for fold states at once.
    control.Send(SCI_COLOURISE, 0, (LPARAM)-1);
}

// Gives each test a visible host window, a folder for files and a record of the message boxes
// shown. The tests make their own pages, as each needs another path or starting state, and most
// load them through Open. The host's messages are logged by Recorder, and title refreshes are
// counted from that log, so a test has to clear it before the step it wants to measure.
class MyCodeEditorTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The variable has to be set by whoever runs the tests, since a path cannot be made from
        // the null that getenv gives otherwise. The folder is not emptied here, so files of
        // earlier tests and runs can still be in it; a test should use names of its own.
        folder = fs::path(std::getenv("VANTREL_TEST_TMP")) / "pages";
        fs::create_directories(folder);
        host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400});
        Recorder::Clear();
        // Every question is recorded and answered, so none waits for a person.
        platform::user::PlatformSetMessageBoxHook([this](const platform::user::MessageBoxCall& call) {
            // The hook reads the answer field when a box opens, so a test can change the answer
            // between two steps without setting a new hook.
            boxes.push_back(call);
            return answer;
        });
    }
    void TearDown() override
    {
        // The hooks and the handler hold references to the fixture or to a test's local variables,
        // so they must be gone before those are.
        platform::user::PlatformSetMessageBoxHook(nullptr);
        platform::ole::PlatformSetFileDialogHook(nullptr);
        Recorder::SetHandler(nullptr);
    }

    // An editor page on the host, with its file loaded.
    void Open(editor::MyCodeEditor& page, const std::string& bytes)
    {
        // The file is written first because LoadFile reads it from disk. Taking the path from the
        // page keeps the two from differing.
        WriteBytes(fs::path(std::wstring(page.path)), bytes);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(page.Create(&host, 5, 0));
        ASSERT_TRUE(page.LoadFile(page.path));
        // Messages still waiting from the load are handled before the log is cleared, so they are
        // not counted as a test's own title refreshes.
        PumpMessages();
        Recorder::Clear();
    }

    static std::string Text(editor::MyCodeEditor& page)
    {
        // SCI_GETTEXT ends the text with a null, so the buffer is one byte longer than the text: 6
        // for "int a". The last resize drops that byte again.
        const LRESULT length = page.scintilla.Send(SCI_GETLENGTH);
        std::string text((size_t)length + 1, '\0');
        page.scintilla.Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    }

    static std::wstring Title(editor::MyCodeEditor& page)
    {
        quarn::core::QString text;
        page.GetText(text);
        return std::wstring((const wchar_t*)text);
    }

    // Another program writes the file: other bytes, and a later time, as an
    // editor saving within the same clock tick could not be told apart.
    static void ChangeOnDisk(const fs::path& file, const std::string& bytes)
    {
        const fs::file_time_type before = fs::last_write_time(file);
        WriteBytes(file, bytes);
        // Set after the write, because writing gives the file the current time. Each call adds two
        // seconds to the time the file had, so several changes in a row all differ.
        fs::last_write_time(file, before + std::chrono::seconds(2));
    }

    // The page reports a new title to its host as WM_NOTIFY with wParam 10 and its own address as
    // lParam. Comparing the address leaves out other pages; the count starts at the last
    // Recorder::Clear.
    int TitleRefreshes(const editor::MyCodeEditor& page)
    {
        int count = 0;
        for (const auto& r : Recorder::Log()) {
            if (r.hwnd == host.handle && r.message == WM_NOTIFY && r.wParam == 10 && r.lParam == (LPARAM)&page)
                ++count;
        }
        return count;
    }

    // Builds the path and creates nothing, so a name such as "gone/file.cpp" can point into a
    // folder that does not exist.
    std::wstring PathOf(const char* name) { return (folder / name).wstring(); }

    quarn::qwin::QWindow host;
    fs::path folder;
    std::vector<platform::user::MessageBoxCall> boxes;
    // What the next box is answered with. Tests that expect a Yes/No question set IDYES or IDNO
    // before it.
    int answer = IDOK;
};

TEST_F(MyCodeEditorTest, TitlesComeFromThePath)
{
    struct Row {
        const wchar_t* path;
        bool modified;
        bool hasTitle;
        const wchar_t* text;
    };
    // A path that ends in a slash still has a title, though an empty one. Only an empty path has
    // none, and then GetText and GetTitle both answer false.
    static const Row rows[] = {
        {L"", false, false, L""},
        {L"/a/b.cpp", false, true, L"b.cpp"},
        {L"/a/b.cpp", true, true, L"b.cpp*"},
        {L"file.cpp", false, true, L"file.cpp"},
        {L"/a/dir/", false, true, L""},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The page gets no window here: the titles depend on the path and the flag alone.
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
            // This is the whole path, without the "*" even when the page is modified; the mark
            // belongs to GetText.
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
    // The page is already marked, so this second change has to leave the count at 1.
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "b");
    EXPECT_EQ(TitleRefreshes(page), 1) << "only leaving the saved state counts";
}

TEST_F(MyCodeEditorTest, SaveWritesTheFileAndClearsTheMark)
{
    editor::MyCodeEditor page(PathOf("saved.cpp").c_str());
    // The byte 0xFF cannot occur in UTF-8, so a load or save that converted the text would change
    // it and fail the comparison below.
    Open(page, "\xFF line\r\n");
    // SCI_ADDTEXT inserts at the caret, which is at 0 after a load, so the "//" ends up in front
    // of the line.
    page.scintilla.Send(SCI_ADDTEXT, 2, (LPARAM) "//");
    // Drops the refresh caused by typing, so the one counted below comes from the save.
    Recorder::Clear();
    EXPECT_TRUE(page.Save());
    EXPECT_FALSE(page.modified);
    EXPECT_EQ(TitleRefreshes(page), 1);
    EXPECT_EQ(ReadBytes(folder / "saved.cpp"), "//\xFF line\r\n");

    Recorder::Clear();
    EXPECT_TRUE(page.Save()) << "nothing to save is no failure";
    // The mark was already clear, so the second save has no new title to report.
    EXPECT_EQ(TitleRefreshes(page), 0);
}

// The mark follows the control's save point: undoing back to the text as
// it was loaded or saved clears it, and changing it again sets it again.
TEST_F(MyCodeEditorTest, TheMarkFollowsTheSavePoint)
{
    editor::MyCodeEditor page(PathOf("undo.cpp").c_str());
    Open(page, "abc");
    struct Step {
        const char* name;
        int message; // SCI_ADDTEXT adds "x"
        const wchar_t* title;
    };
    static const Step steps[] = {
        {"typed", SCI_ADDTEXT, L"undo.cpp*"},
        {"undone to the load", SCI_UNDO, L"undo.cpp"},
        {"redone", SCI_REDO, L"undo.cpp*"},
        {"undone again", SCI_UNDO, L"undo.cpp"},
    };
    for (const Step& step : steps) {
        if (step.message == SCI_ADDTEXT)
            page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "x");
        else
            page.scintilla.Send(step.message);
        EXPECT_EQ(Title(page), step.title) << step.name;
        // The page's flag is a copy of the control's own state; this catches the two drifting
        // apart on any of the steps.
        EXPECT_EQ(page.modified, page.scintilla.Send(SCI_GETMODIFY) != 0) << step.name;
    }
    // After a save the saved text is the one undo leads back to.
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "y");
    // Saving moves the save point to the text with the "y", so from here on the text as loaded
    // would count as changed.
    ASSERT_TRUE(page.Save());
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "z");
    EXPECT_EQ(Title(page), L"undo.cpp*");
    // Takes back the "z" alone. Had the two letters been joined into one step, the undo would pass
    // the saved text and the title would keep its "*".
    page.scintilla.Send(SCI_UNDO);
    EXPECT_EQ(Title(page), L"undo.cpp");
    EXPECT_TRUE(boxes.empty());
}

// Save writes whenever the user asks, also with nothing changed: here it
// puts back a file that was removed meanwhile.
TEST_F(MyCodeEditorTest, SaveWritesAlsoAnUnchangedText)
{
    editor::MyCodeEditor page(PathOf("again.cpp").c_str());
    Open(page, "abc");
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "x");
    // Back at the save point: the page counts as unchanged although it was edited.
    page.scintilla.Send(SCI_UNDO);
    ASSERT_FALSE(page.modified);
    fs::remove(folder / "again.cpp");
    // The missing file is written anew without a question, as there is nothing on disk to
    // overwrite.
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(ReadBytes(folder / "again.cpp"), "abc");
    EXPECT_TRUE(boxes.empty());
    // Closing an unchanged editor writes nothing.
    fs::remove(folder / "again.cpp");
    EXPECT_TRUE(page.QueryClose());
    EXPECT_FALSE(fs::exists(folder / "again.cpp"));
}

TEST_F(MyCodeEditorTest, AFailedSaveKeepsTheMark)
{
    editor::MyCodeEditor page(PathOf("gone/file.cpp").c_str());
    // Open is not used, because it would first try to write the file into the folder that is not
    // there.
    ASSERT_TRUE(page.Create(&host, 5, 0));
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "a");
    EXPECT_TRUE(page.modified);
    EXPECT_FALSE(page.Save());
    EXPECT_TRUE(page.modified);
}

// A save the disk refuses answers false and loses nothing: the old file
// stays byte for byte, the tab keeps its "*", and the user is told where
// and why.
TEST_F(MyCodeEditorTest, ARefusedSaveKeepsTheOldFileAndTheMarkAndSaysWhy)
{
    enum Kind { ReadOnlyFolder, FullDisk, ReadOnlyFile, RemovedFolder };
    static const struct {
        const char* name;
        Kind kind;
        const wchar_t* reason;
    } rows[] = {
        {"read-only folder and file", ReadOnlyFolder, L"Access is denied."},
        {"full disk", FullDisk, L"There is not enough space on the disk."},
        {"read-only file", ReadOnlyFile, L"Access is denied."},
        {"removed folder", RemovedFolder, L"The system cannot find the path specified."},
    };
    for (const auto& row : rows) {
        const fs::path place = folder / row.name;
        fs::create_directories(place);
        const fs::path file = place / "kept.cpp";
        const std::string old = "int old;\r\n";
        editor::MyCodeEditor page(file.wstring().c_str());
        Open(page, old);
        // 20000 lines of 15 bytes make 300000 bytes, three times what the full disk case allows,
        // so that save runs out of room midway and not at its start.
        std::string big;
        while (big.size() < 300000)
            big += "int more = 0;\r\n";
        page.scintilla.Send(SCI_ADDTEXT, big.size(), (LPARAM)big.c_str());
        boxes.clear();
        bool saved = true;
        if (row.kind == FullDisk) {
            // Lives only in this block, so the limit covers the save and not the checks or the
            // rows after it.
            vantrel::test::FileSizeLimit full(100000);
            saved = page.Save();
        } else if (row.kind == ReadOnlyFolder) {
            // A writable file in a read-only folder is written in place, so
            // the folder's file is read-only too.
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
            vantrel::test::ReadOnlyFolder readOnly(place);
            // As root without the immutable flag nothing is read-only.
            if (!readOnly.readOnly) {
                std::cerr << "no read-only folder can be made here; that case is left out\n";
                // This row skips the clean-up at the end of the loop, so its window is destroyed
                // here.
                DestroyWindow(page.handle);
                continue;
            }
            saved = page.Save();
        } else if (row.kind == ReadOnlyFile) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            saved = page.Save();
            // Writable again, so that a later run in the same folder can put its starting text
            // into the file.
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        } else {
            // The folder goes after the load, so the page still holds a path that was good when it
            // was opened.
            fs::remove_all(place);
            saved = page.Save();
        }
        EXPECT_FALSE(saved) << row.name;
        EXPECT_TRUE(page.modified) << row.name;
        EXPECT_EQ(Title(page), L"kept.cpp*") << row.name;
        if (row.kind == RemovedFolder) {
            EXPECT_FALSE(fs::exists(place)) << row.name << ": nothing made where the user did not ask";
        } else {
            EXPECT_TRUE(ReadBytes(file) == old) << row.name;
            // Only kept.cpp may be in the folder. A save that goes through a temporary file has to
            // remove it when it fails.
            EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator()), 1)
                << row.name << ": nothing left beside it";
        }
        // Stops the test if there is no box, as the lines below read boxes[0].
        ASSERT_EQ(boxes.size(), 1u) << row.name;
        EXPECT_EQ(boxes[0].text, L"Error saving file!\n" + file.wstring() + L"\n" + row.reason) << row.name;
        EXPECT_EQ(boxes[0].caption, L"Message") << row.name;
        EXPECT_EQ(boxes[0].type, (UINT)MB_OK) << row.name;
        // The editor still holds everything: 300000 bytes typed and the 10 of the old text.
        EXPECT_EQ(page.scintilla.Send(SCI_GETLENGTH), (LRESULT)(big.size() + old.size())) << row.name;
        DestroyWindow(page.handle);
    }
}

// An editor without a file asks for one; a name without an extension gets
// ".cpp", and cancelling keeps the text unsaved and marked.
TEST_F(MyCodeEditorTest, SavingWithoutAPathAsksWhereToSave)
{
    // The file dialog is a COM object, so OLE has to be initialised on this thread first; the call
    // at the end of the test balances it.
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
        // New for each row, so a row in which no dialog opened cannot pass on the call of the row
        // before.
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
        // A null path makes a page without a file, which is what leads Save to the dialog.
        editor::MyCodeEditor page(nullptr);
        ASSERT_TRUE(page.Create(&host, 5, 0)) << row.name;
        page.scintilla.Send(SCI_ADDTEXT, 3, (LPARAM) "int");
        // A cancelled dialog makes Save answer false, the same as a failed write, so callers treat
        // the text as unsaved in both cases.
        EXPECT_EQ(page.Save(), row.chosen) << row.name;
        EXPECT_TRUE(asked.save) << row.name;
        EXPECT_EQ(asked.title, L"Save as") << row.name;
        if (row.chosen) {
            EXPECT_FALSE(page.modified) << row.name;
            // The page takes over the path that was really written, with the extension added:
            // "untitled" is kept as "untitled.cpp".
            EXPECT_EQ(std::wstring(page.path), (folder / row.expected).wstring()) << row.name;
            EXPECT_EQ(ReadBytes(folder / row.expected), "int") << row.name;
        } else {
            EXPECT_TRUE(page.modified) << row.name;
            EXPECT_EQ(page.path.GetLength(), 0) << row.name;
        }
        DestroyWindow(page.handle);
    }
    // The last hook refers to variables of the loop, which are gone by now.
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
    // The folder inside keeps gone.cpp from being empty, so it cannot be removed or replaced like
    // an empty folder.
    fs::create_directories(place / "gone.cpp" / "inside");
    // False tells the caller to leave the tab open.
    EXPECT_FALSE(page.QueryClose());
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 only tests how the text begins. The reason that follows is left out of
    // the comparison.
    EXPECT_EQ(boxes[0].text.rfind(L"Error saving file!\n" + (place / "gone.cpp").wstring() + L"\n", 0), 0u)
        << std::string(boxes[0].text.begin(), boxes[0].text.end());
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
    // The save happens inside QueryClose, without a question, and true comes only after it worked.
    // The "+" was typed at the caret's place after the load, in front of "one".
    EXPECT_TRUE(page.QueryClose());
    EXPECT_EQ(ReadBytes(folder / "close.cpp"), "+one");
    EXPECT_TRUE(boxes.empty());
}

// A text made by "New file" has a name but no file: saving and closing it
// ask where, proposing its name in the folder its parent gives; a cancel or
// a failed save keeps it, and nothing is written anywhere unasked, least of
// all in the current folder.
TEST_F(MyCodeEditorTest, ANewTextIsSavedOnlyWhereTheUserChooses)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    const fs::path project = folder / "project";
    const fs::path current = folder / "current";
    fs::create_directories(project);
    fs::create_directories(current);
    // Has the same name as the new text. If the page ever used that name as a path, it would be
    // taken relative to the current folder and overwrite this file, which the end of the test
    // would show.
    vantrel::test::WriteBytes(current / "file.cpp", std::string("the user's own"));
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    fs::current_path(current);
    // The host plays the parent that knows the project. The page asks by a notification, and the
    // folder goes back in the request itself, not in the result.
    Recorder::SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == host.handle && message == WM_NOTIFY && wParam == editor::kSaveFolderWanted) {
            auto* request = reinterpret_cast<editor::SaveFolderRequest*>(lParam);
            EXPECT_EQ(request->header.code, editor::kSaveFolderCode);
            request->folder = project.wstring().c_str();
        }
        return std::nullopt;
    });

    enum Action { Save, Close };
    static const struct {
        const char* name;
        Action action;
        const char* chosen; // in project; null: cancelled
        bool done;
        bool toldError;
    } rows[] = {
        {"save cancelled", Save, nullptr, false, false},
        {"close cancelled", Close, nullptr, false, false},
        {"close into a removed folder", Close, "gone/file.cpp", false, true},
        {"save into a removed folder", Save, "gone/file.cpp", false, true},
        {"close chosen", Close, "first.cpp", true, false},
        {"save chosen", Save, "second", true, false},
    };
    for (const auto& row : rows) {
        std::vector<platform::ole::FileDialogCall> dialogs;
        platform::ole::PlatformSetFileDialogHook([&](const platform::ole::FileDialogCall& call) {
            dialogs.push_back(call);
            // Left as it is made, the answer counts as a cancelled dialog; the rows without a
            // chosen name rely on that.
            platform::ole::FileDialogAnswer chosen;
            if (row.chosen != nullptr) {
                chosen.kind = platform::ole::FileDialogAnswer::Chosen;
                chosen.paths.push_back((project / row.chosen).wstring());
            }
            return chosen;
        });
        editor::MyCodeEditor page(L"");
        // Only a proposal: it gives the title and the dialog's file name, while the path stays
        // empty until a save works.
        page.newFileName = L"file.cpp";
        ASSERT_TRUE(page.Create(&host, 5, 0)) << row.name;
        EXPECT_EQ(Title(page), L"file.cpp") << row.name;
        page.scintilla.Send(SCI_ADDTEXT, 5, (LPARAM) "int a");
        EXPECT_EQ(Title(page), L"file.cpp*") << row.name;
        boxes.clear();

        // Save and QueryClose must treat a text without a file alike, so both go through the same
        // checks.
        const bool done = row.action == Save ? page.Save() : page.QueryClose();
        EXPECT_EQ(done, row.done) << row.name;
        ASSERT_EQ(dialogs.size(), 1u) << row.name;
        EXPECT_TRUE(dialogs[0].save) << row.name;
        EXPECT_EQ(dialogs[0].fileName, L"file.cpp") << row.name;
        EXPECT_EQ(dialogs[0].folder, project.wstring()) << row.name;
        // The dialog itself has to ask before the user picks a file that exists, so this flag must
        // be among its options.
        EXPECT_NE(dialogs[0].options & FOS_OVERWRITEPROMPT, 0u) << row.name;
        // Cancelling is the user's own choice and shows no error; only a write that failed does.
        EXPECT_EQ(boxes.size(), row.toldError ? 1u : 0u) << row.name;
        if (row.toldError && !boxes.empty()) {
            EXPECT_EQ(boxes[0].text, L"Error saving file!\n" + (project / row.chosen).wstring() +
                                         L"\nThe system cannot find the path specified.")
                << row.name;
        }
        if (row.done) {
            fs::path written = project / row.chosen;
            // The same rule as the page's: "second" becomes "second.cpp", and "first.cpp" stays as
            // it is.
            if (!written.has_extension())
                written += ".cpp";
            EXPECT_EQ(ReadBytes(written), "int a") << row.name;
            EXPECT_EQ(std::wstring(page.path), written.wstring()) << row.name;
            EXPECT_EQ(Title(page), written.filename().wstring()) << row.name;
        } else {
            EXPECT_EQ(Text(page), "int a") << row.name;
            EXPECT_EQ(Title(page), L"file.cpp*") << row.name;
            // The path is not taken over from a dialog whose save failed, so the page still counts
            // as one without a file.
            EXPECT_EQ(page.path.GetLength(), 0) << row.name;
        }
        DestroyWindow(page.handle);
    }
    EXPECT_FALSE(fs::exists(project / "gone")) << "no folder made";
    // Only the file put there at the start may be in the current folder, and the next line checks
    // that its bytes are the same.
    EXPECT_EQ(std::distance(fs::directory_iterator(current), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadBytes(current / "file.cpp"), "the user's own");
    fs::current_path(previous);
    OleUninitialize();
}

// Another program changed the file since it was loaded or saved: the save
// asks first, and "No" writes nothing and keeps the text and its "*".
TEST_F(MyCodeEditorTest, AFileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo)
{
    enum Change { None, Rewritten, Removed };
    // The rows that must not ask have IDNO as their answer, so an unwanted question would also
    // stop the save and show twice. A removed file holds nothing of anyone else's, so it is
    // written without asking.
    static const struct {
        const char* name;
        Change change;
        int answer;
        bool asked;
        bool written;
    } rows[] = {
        {"unchanged", None, IDNO, false, true},
        {"rewritten, answered no", Rewritten, IDNO, true, false},
        {"rewritten, answered yes", Rewritten, IDYES, true, true},
        {"removed", Removed, IDNO, false, true},
    };
    for (const auto& row : rows) {
        const fs::path file = folder / (std::string(row.name) + ".cpp");
        editor::MyCodeEditor page(file.wstring().c_str());
        Open(page, "mine");
        page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
        if (row.change == Rewritten)
            ChangeOnDisk(file, "theirs, longer");
        else if (row.change == Removed)
            fs::remove(file);
        boxes.clear();
        answer = row.answer;

        EXPECT_EQ(page.Save(), row.written) << row.name;
        ASSERT_EQ(boxes.size(), row.asked ? 1u : 0u) << row.name;
        if (row.asked) {
            EXPECT_EQ(boxes[0].text, file.filename().wstring() + L" changed on disk. Overwrite it with the editor's text?")
                << row.name;
            EXPECT_EQ(boxes[0].type, (UINT)MB_YESNO) << row.name;
        }
        // With "No" the other program's bytes stay on disk; otherwise the "+" typed at the start
        // gives "+mine".
        EXPECT_EQ(ReadBytes(file), row.written ? "+mine" : "theirs, longer") << row.name;
        EXPECT_EQ(page.modified, !row.written) << row.name;

        // What this editor wrote itself is no change by someone else.
        boxes.clear();
        if (row.written) {
            // A save has to note the new state of the file. If the page still compared with the
            // state at the load, it would ask about its own write here.
            page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
            EXPECT_TRUE(page.Save()) << row.name;
            EXPECT_TRUE(boxes.empty()) << row.name;
        }
        DestroyWindow(page.handle);
    }
    answer = IDOK;
}

// An unchanged text whose file changed on disk is offered to be loaded
// again, once per change; a changed text is left to its save's question.
TEST_F(MyCodeEditorTest, ReloadIsOfferedOncePerChangeOfAnUnchangedText)
{
    const fs::path file = folder / "reload.cpp";
    editor::MyCodeEditor page(file.wstring().c_str());
    Open(page, "int a;\nint b;\n");
    // The first line, "int a;" with its line end, is 7 bytes long, so the caret is at the start of
    // the second line.
    page.scintilla.Send(SCI_GOTOPOS, 7);
    const std::wstring question = L"reload.cpp changed on disk. Reload it?";

    page.OfferReload();
    EXPECT_TRUE(boxes.empty()) << "nothing changed";

    ChangeOnDisk(file, "int c;\n");
    answer = IDNO;
    page.OfferReload();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, question);
    EXPECT_EQ(boxes[0].type, (UINT)MB_YESNO);
    EXPECT_EQ(Text(page), "int a;\nint b;\n");
    // The refused change is remembered, so the page does not ask again each time the offer is
    // made.
    page.OfferReload();
    EXPECT_EQ(boxes.size(), 1u) << "asked once for this change";

    // Gives the file a time two seconds past the refused change, which makes this a new one.
    ChangeOnDisk(file, "int d;\nint e;\nint f;\n");
    answer = IDYES;
    page.OfferReload();
    ASSERT_EQ(boxes.size(), 2u) << "a new change is asked about again";
    EXPECT_EQ(Text(page), "int d;\nint e;\nint f;\n");
    EXPECT_FALSE(page.modified);
    EXPECT_EQ(Title(page), L"reload.cpp");
    EXPECT_EQ(page.scintilla.Send(SCI_CANUNDO), 0) << "undo does not lead back to the old text";
    // The new text has 21 bytes, so position 7 still exists in it.
    EXPECT_EQ(page.scintilla.Send(SCI_GETCURRENTPOS), 7) << "the caret stays where it was";
    // The reloaded file is the one on disk: saving asks nothing.
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
    boxes.clear();
    // The save asks nothing only because the reload also took note of the file's new state.
    EXPECT_TRUE(page.Save());
    EXPECT_TRUE(boxes.empty());

    // A changed text is not reloaded under the user's hands.
    ChangeOnDisk(file, "int g;\n");
    // The text is changed after the file was, so both sides differ now. Reloading would lose the
    // typed "+"; the question is left to the next save.
    page.scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
    page.OfferReload();
    EXPECT_TRUE(boxes.empty());
    answer = IDOK;
}

TEST_F(MyCodeEditorTest, AClickInTheFoldMarginTogglesTheFold)
{
    editor::MyCodeEditor page(PathOf("fold.cpp").c_str());
    ASSERT_TRUE(page.Create(&host, 5, 0));
    SetUpFolding(page.scintilla);
    const LRESULT braceLine = 1;
    const LRESULT bracePosition = page.scintilla.Send(SCI_POSITIONFROMLINE, braceLine);
    // The rows below count on an open fold to start with; a closed one would turn the results of
    // both toggles around.
    ASSERT_NE(page.scintilla.Send(SCI_GETFOLDEXPANDED, braceLine), 0);

    struct Row {
        int margin;
        bool expandedAfter;
    };
    // The rows share one page and build on each other: margins 1 and 0 leave the fold open, the
    // first click in margin 2 closes it and the second opens it again.
    static const Row rows[] = {{1, true}, {0, true}, {2, false}, {2, true}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The notification is built by hand and given straight to the page, so no mouse position
        // or margin width plays a part.
        SCNotification scn{};
        scn.nmhdr.hwndFrom = page.scintilla.handle;
        scn.nmhdr.idFrom = 412;
        scn.nmhdr.code = SCN_MARGINCLICK;
        // A margin click carries a text position, not a line. This one is the start of the brace
        // line, the line whose fold is toggled.
        scn.position = bracePosition;
        scn.margin = rows[i].margin;
        LRESULT result = 0;
        // The answer is true also for the margins that toggle nothing.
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
    // The limit itself still wraps: 1 << 20 is 1048576 bytes, and a single byte more turns
    // wrapping off.
    static const Row rows[] = {{"small", 1000, SC_WRAP_WORD}, {"one megabyte", 1 << 20, SC_WRAP_WORD},
                               {"bigger", (1 << 20) + 1, SC_WRAP_NONE}};
    for (const Row& row : rows) {
        editor::MyCodeEditor page(PathOf(row.name).c_str());
        std::string bytes;
        while (bytes.size() < row.bytes)
            bytes += "int x;\r\n";
        // Cuts the 8-byte lines to the exact size. The biggest file ends in a lone "i", the one
        // byte past the limit.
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
    // The same id that the control's notifications carry to OnNotify.
    EXPECT_EQ(GetDlgCtrlID(page.scintilla.handle), 412);
    EXPECT_EQ(GetParent(page.scintilla.handle), page.handle);
    // MoveWindow sends the size message before it returns, so the control can be measured without
    // pumping messages.
    MoveWindow(page.handle, 10, 10, 320, 240, TRUE);
    RECT rect{};
    GetWindowRect(page.scintilla.handle, &rect);
    // GetWindowRect gives screen coordinates, so only the differences are compared: the full 320
    // by 240, with no border left around the control.
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 240);
}

TEST_F(MyCodeEditorTest, FocusOnThePageGoesToTheControl)
{
    editor::MyCodeEditor page(PathOf("focus.cpp").c_str());
    ASSERT_TRUE(page.Create(&host, 5, 0));
    SetFocus(page.handle);
    // Also covers a page that passes the focus on by a posted message.
    PumpMessages();
    EXPECT_EQ(GetFocus(), page.scintilla.handle);
}

}  // namespace

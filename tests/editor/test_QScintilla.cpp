// The editing component's host: its window, and files loaded and saved byte
// for byte whatever their line ends and encoding.
#include "editor/QScintilla.h"

#include "tests/editor/failing_disk.h"
#include "tests/support/file_bytes.h"
#include "tests/support/small_disk.h"
#include "tests/support/window_test.h"

#include "tools/TemporarySibling.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


namespace {

using vantrel::test::FileSizeLimit;
using vantrel::test::ReadOnlyFolder;
using vantrel::test::Recorder;
using vantrel::test::WindowTest;

namespace fs = std::filesystem;

using vantrel::test::ReadBytes;
using vantrel::test::WriteBytes;

// Bytes of every value, repeated to the length asked.
std::string Pattern(size_t length)
{
    std::string bytes;
    bytes.reserve(length);
    // Index 60 gives CR and index 61 gives LF, so a CR LF pair comes every 61 bytes, and index 0
    // is a lone LF. The other bytes step by 7, which shares no factor with 256, so the steps run
    // through all byte values.
    for (size_t i = 0; i < length; ++i)
        bytes.push_back(i % 61 == 60 ? '\r' : i % 61 == 0 ? '\n' : (char)(i * 7 % 256));
    return bytes;
}

class QScintillaTest : public WindowTest {
protected:
    void SetUp() override
    {
        // VANTREL_TEST_TMP must be set, because a path cannot be built from a null pointer. The
        // folder is shared by the tests and not emptied here, so a test that counts entries or
        // creates links clears its own subfolder first.
        folder = fs::path(std::getenv("VANTREL_TEST_TMP")) / "editor";
        fs::create_directories(folder);
        // The host window has to exist before the editor is created as its child. The id 412 is
        // read back in the first test.
        host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400});
        ASSERT_TRUE(editor.Create(&host, 412, WS_VSCROLL | WS_HSCROLL));
        ASSERT_NE(editor.handle, nullptr);
    }

    std::wstring Wide(const fs::path& path) { return path.wstring(); }

    // Members are destroyed in reverse order, so the editor object goes before the host it was
    // created in.
    quarn::qwin::QWindow host;
    editor::QScintilla editor;
    fs::path folder;
};

TEST_F(QScintillaTest, CreatesAVisibleChildScintillaWindow)
{
    wchar_t name[32] = {};
    GetClassNameW(editor.handle, name, 32);
    EXPECT_STREQ(name, L"Scintilla");
    EXPECT_EQ(GetParent(editor.handle), host.handle);
    EXPECT_EQ(GetDlgCtrlID(editor.handle), 412);
    const LONG_PTR style = GetWindowLongPtrW(editor.handle, GWL_STYLE);
    // The mask leaves out WS_HSCROLL, which SetUp also asks for, so this check says nothing about
    // that style.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL);
    EXPECT_EQ(editor.Send(SCI_GETTABWIDTH), 4);
}

TEST_F(QScintillaTest, FilesRoundTripByteForByte)
{
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The row with zero bytes passes its length, 6, because a string built from the bare literal
    // would end at the first zero. 0x20000 is 131072, exactly one load block; 300000 bytes take
    // two full blocks and a partial one.
    static const Row rows[] = {
        {"empty", ""},
        {"crlf", "int main()\r\n{\r\n\treturn 0;\r\n}\r\n"},
        {"mixed line ends", "a\nb\r\nc\rd\n\r"},
        {"invalid utf8", std::string("ok \xFF\xFE bad \xC3 lone \x80 cont \xED\xA0\x80 surrogate\r\n")},
        {"zero bytes", std::string("a\0b\0\0c", 6)},
        {"one block", Pattern(0x20000)},
        {"three blocks", Pattern(300000)},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const fs::path source = folder / ("source" + std::to_string(i));
        const fs::path copy = folder / ("copy" + std::to_string(i));
        WriteBytes(source, row.bytes);
        ASSERT_TRUE(editor.LoadFile(Wide(source).c_str())) << row.name;
        // The document's length is counted in bytes, so equality here means that loading neither
        // converted line ends nor replaced invalid sequences.
        EXPECT_EQ(editor.Send(SCI_GETLENGTH), (LRESULT)row.bytes.size()) << row.name;
        EXPECT_EQ(editor.Send(SCI_GETCURRENTPOS), 0) << row.name;
        EXPECT_EQ(editor.Send(SCI_GETMODIFY), 0) << row.name;
        ASSERT_TRUE(editor.SaveFile(Wide(copy).c_str())) << row.name;
        // Comparing inside EXPECT_TRUE makes a failure print the row's name rather than up to
        // 300000 raw bytes.
        EXPECT_TRUE(ReadBytes(copy) == row.bytes) << row.name;
    }
}

TEST_F(QScintillaTest, LoadingReplacesTheDocument)
{
    // The old text is longer than the new file, so a load that wrote over it without clearing
    // would leave a tail and a length above 3.
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "old text that is longer");
    const fs::path path = folder / "short.txt";
    WriteBytes(path, "new");
    ASSERT_TRUE(editor.LoadFile(Wide(path).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETLENGTH), 3);
}

TEST_F(QScintillaTest, TheModifiedMarkFollowsEditsAndSaves)
{
    const fs::path path = folder / "marked.cpp";
    WriteBytes(path, "x\r\n");
    ASSERT_TRUE(editor.LoadFile(Wide(path).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 0);
    EXPECT_EQ(editor.Send(SCI_CANUNDO), 0) << "loading is not an edit";
    // Loading leaves the caret at 0 and SCI_ADDTEXT inserts there, which is why the saved file
    // reads "abx" and not "xab".
    editor.Send(SCI_ADDTEXT, 2, (LPARAM) "ab");
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1);
    ASSERT_TRUE(editor.SaveFile(Wide(path).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 0);
    EXPECT_EQ(ReadBytes(path), "abx\r\n");
}

TEST_F(QScintillaTest, FilesThatCannotBeOpenedFail)
{
    // The parent folder does not exist, so the same path fails both for reading and for creating a
    // file.
    const fs::path missing = folder / "no such folder" / "file.cpp";
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "kept");
    EXPECT_FALSE(editor.LoadFile(Wide(missing).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETLENGTH), 4) << "a failed load leaves the document alone";
    // SCI_SETTEXT above made the document modified. A load that failed after setting a save point
    // would turn this to 0.
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1);
    EXPECT_FALSE(editor.SaveFile(Wide(missing).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1) << "a failed save is not a save point";
}

// What the control received, recorded in front of its own procedure.
struct Received {
    UINT message;
    WPARAM wParam;
};
std::vector<Received> received;
// A window procedure is a plain function without room for a test object, so the log and the
// original procedure live at namespace scope.
WNDPROC controlProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    received.push_back({message, wParam});
    return CallWindowProcW(controlProc, hwnd, message, wParam, lParam);
}

TEST_F(QScintillaTest, AFileIsLoadedInBlocks)
{
    const fs::path path = folder / "blocks.cpp";
    std::string bytes;
    while (bytes.size() < 300000)
        bytes += "int line_" + std::to_string(bytes.size()) + " = 0;\r\n";
    // The loop stops at the first whole line that reaches 300000, so the text is cut to the exact
    // length that the block sizes below rely on.
    bytes.resize(300000);
    WriteBytes(path, bytes);
    // The call returns the procedure it replaces, and RecordingProc passes each message on to it;
    // without that the control would not take the text. Clearing the log afterwards leaves the
    // messages of the load alone.
    controlProc = (WNDPROC)SetWindowLongPtrW(editor.handle, GWLP_WNDPROC, (LONG_PTR)&RecordingProc);
    received.clear();
    ASSERT_TRUE(editor.LoadFile(Wide(path).c_str()));
    // The original procedure goes back before the save, so the log holds nothing from later calls.
    SetWindowLongPtrW(editor.handle, GWLP_WNDPROC, (LONG_PTR)controlProc);
    std::vector<WPARAM> blocks;
    for (const Received& r : received) {
        if (r.message == SCI_ADDTEXT)
            blocks.push_back(r.wParam);
    }
    // The wParam of SCI_ADDTEXT is the byte count. Two blocks of 131072 make 262144, which leaves
    // 37856 of the 300000 bytes for the last one.
    EXPECT_EQ(blocks, (std::vector<WPARAM>{131072, 131072, 300000 - 2 * 131072}));
    const fs::path copy = folder / "blocks copy.cpp";
    ASSERT_TRUE(editor.SaveFile(Wide(copy).c_str()));
    EXPECT_TRUE(ReadBytes(copy) == bytes) << "CR LF and every byte kept";
}

std::vector<std::string> FolderEntries(const fs::path& path)
{
    // A directory iterator skips "." and ".." but promises no order, so a caller that compares
    // several names must sort them first.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    return names;
}

// A folder that takes no new file cannot hold the temporary file of a
// save; its writable file is written in place, and nothing is left beside.
TEST_F(QScintillaTest, ASaveIntoAReadOnlyFolderWritesTheFileInPlace)
{
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    const fs::path path = locked / "kept.cpp";
    WriteBytes(path, "old text\r\n");
    ASSERT_TRUE(editor.LoadFile(Wide(path).c_str()));
    editor.Send(SCI_ADDTEXT, 3, (LPARAM) "new");
    {
        // The file is written and loaded before the folder is locked, so the save is the one step
        // that meets the read-only folder. The block ends before the folder is listed.
        ReadOnlyFolder readOnly(locked);
        if (!readOnly.readOnly)
            GTEST_SKIP() << "no folder can be made read-only here";
        EXPECT_TRUE(editor.SaveFile(Wide(path).c_str()));
    }
    EXPECT_EQ(ReadBytes(path), "newold text\r\n");
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 0);
    EXPECT_EQ(FolderEntries(locked), std::vector<std::string>{"kept.cpp"});
}

// Every name of a file with several hard links shows the saved text.
TEST_F(QScintillaTest, ASaveOfAFileWithSeveralLinksReachesEveryName)
{
    const fs::path linked = folder / "linked";
    // A b.cpp left by an earlier run would make create_hard_link throw, and any stray file would
    // upset the count of two entries.
    fs::remove_all(linked);
    fs::create_directories(linked);
    WriteBytes(linked / "a.cpp", "int old;\n");
    fs::create_hard_link(linked / "a.cpp", linked / "b.cpp");
    ASSERT_TRUE(editor.LoadFile(Wide(linked / "a.cpp").c_str()));
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "int saved;\n");
    ASSERT_TRUE(editor.SaveFile(Wide(linked / "a.cpp").c_str()));
    // The text is read through the name that was not saved. Renaming a new file over a.cpp would
    // leave "int old;" in b.cpp and bring the link count down to 1.
    EXPECT_EQ(ReadBytes(linked / "b.cpp"), "int saved;\n");
    EXPECT_EQ(fs::hard_link_count(linked / "a.cpp"), 2u);
    EXPECT_EQ(FolderEntries(linked).size(), 2u);
}

// On a disk without a free file slot the save goes in place, where the room
// for the whole text is taken first: a text too big for the disk leaves the
// old file whole and the editor modified.
TEST_F(QScintillaTest, ASaveInPlaceOntoAFullDiskKeepsTheOldFile)
{
    const fs::path small = folder / "small";
    vantrel::test::SmallDisk disk(small, 256 * 1024, 2);
    if (!disk.mounted)
        GTEST_SKIP() << "no file system can be mounted here";
    const fs::path path = small / "f.cpp";
    WriteBytes(path, "old\n");
    ASSERT_TRUE(editor.LoadFile(Wide(path).c_str()));
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "fits\n");
    // A short save has to succeed first. It shows that this disk can be written at all, so the
    // failure below comes from the size of the text.
    ASSERT_TRUE(editor.SaveFile(Wide(path).c_str()));
    EXPECT_EQ(ReadBytes(path), "fits\n");
    // 1 << 20 is 1048576 bytes, four times the 256 * 1024 given to the disk.
    const std::string big(1 << 20, 'x');
    editor.Send(SCI_SETTEXT, 0, (LPARAM)big.c_str());
    EXPECT_FALSE(editor.SaveFile(Wide(path).c_str()));
    // The error code is read right after the failed save, since later calls may overwrite it.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DISK_FULL);
    EXPECT_EQ(ReadBytes(path), "fits\n");
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1);
}

TEST_F(QScintillaTest, ASaveOntoAFullDiskKeepsTheOldFile)
{
    const fs::path path = folder / "full.cpp";
    const std::string old = "the old file\r\n";
    WriteBytes(path, old);
    std::string big;
    while (big.size() < 400000)
        big += "int value = 1;\r\n";
    editor.Send(SCI_SETTEXT, 0, (LPARAM)big.c_str());
    {
        // The text is at least 400000 bytes, twice this limit, so it cannot be written whole. The
        // limit is confined to this block, and the save after it must succeed.
        FileSizeLimit full(200000);
        EXPECT_FALSE(editor.SaveFile(Wide(path).c_str()));
    }
    EXPECT_TRUE(ReadBytes(path) == old);
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1);
    EXPECT_EQ(FolderEntries(folder / ""), FolderEntries(folder)) << "listing twice is stable";
    for (const std::string& name : FolderEntries(folder))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " was left behind";
    ASSERT_TRUE(editor.SaveFile(Wide(path).c_str())) << "with room again the save succeeds";
    EXPECT_TRUE(ReadBytes(path) == big);
}

// The editor's own cut: the selection, or the caret line with its line end.
TEST_F(QScintillaTest, TheLineCutTakesTheSelectionOrTheCaretLine)
{
    struct Row {
        const char* name;
        const char* text;
        Sci_Position anchor;
        Sci_Position caret;
        const char* after;
        const char* clipboard;
    };
    // Positions are byte offsets: in "one\r\ntwo\r\nthree" the second line starts at 5, so caret 6
    // is inside "two". The clipboard gets CR LF after a cut line even when the document has LF
    // there or, on the last line, no line end at all.
    static const Row rows[] = {
        {"a selection", "one two three", 4, 7, "one  three", "two"},
        {"a selection made backwards", "one two three", 7, 4, "one  three", "two"},
        {"the caret line with CR LF", "one\r\ntwo\r\nthree", 6, 6, "one\r\nthree", "two\r\n"},
        {"the first line", "one\r\ntwo\r\n", 0, 0, "two\r\n", "one\r\n"},
        {"an empty line", "one\r\n\r\ntwo", 5, 5, "one\r\ntwo", "\r\n"},
        {"a file with LF ends keeps the next line whole", "one\ntwo\nthree", 5, 5, "one\nthree", "two\r\n"},
        {"the last line", "one\r\ntwo", 6, 6, "one\r\n", "two\r\n"},
        {"a line followed by its line end only", "one\r\n", 1, 1, "", "one\r\n"},
    };
    for (const Row& row : rows) {
        editor.Send(SCI_SETEOLMODE, SC_EOL_CRLF);
        editor.Send(SCI_SETTEXT, 0, (LPARAM)row.text);
        editor.Send(SCI_SETSEL, (WPARAM)row.anchor, row.caret);
        EXPECT_EQ(SendMessageW(editor.handle, editor::kCutSelectionOrLine, 0, 0), 0) << row.name;
        // The extra byte takes the terminating zero that SCI_GETTEXT writes; pop_back removes it
        // again before the comparison.
        std::string text((size_t)editor.Send(SCI_GETLENGTH) + 1, '\0');
        editor.Send(SCI_GETTEXT, text.size(), (LPARAM)text.data());
        text.pop_back();
        EXPECT_EQ(text, row.after) << row.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.clipboard) << row.name;
    }
}

TEST_F(QScintillaTest, TheLineCutLeavesProtectedAndReadOnlyTextAlone)
{
    struct Row {
        const char* name;
        bool readOnly;
        bool protectedText;
        Sci_Position anchor;
        Sci_Position caret;
    };
    static const Row rows[] = {
        {"read-only, nothing selected", true, false, 2, 2},
        {"read-only, a selection", true, false, 0, 2},
        {"protected, nothing selected", false, true, 2, 2},
        {"protected, a selection", false, true, 0, 2},
    };
    for (const Row& row : rows) {
        // Both locks are lifted before SCI_SETTEXT, because the previous row's lock would
        // otherwise keep the new text out. They are set again only once the text is in place.
        editor.Send(SCI_SETREADONLY, 0);
        editor.Send(SCI_STYLESETCHANGEABLE, 0, 1);
        editor.Send(SCI_SETTEXT, 0, (LPARAM) "keep\r\nme\r\n");
        // Protection belongs to a style and not to a range of text, so the text is styled before
        // style 0 is made unchangeable.
        editor.Send(SCI_COLOURISE, 0, (LPARAM)-1);
        editor.Send(SCI_STYLESETCHANGEABLE, 0, row.protectedText ? 0 : 1);
        editor.Send(SCI_SETREADONLY, row.readOnly ? 1 : 0);
        editor.Send(SCI_SETSEL, (WPARAM)row.anchor, row.caret);
        SendMessageW(editor.handle, editor::kCutSelectionOrLine, 0, 0);
        // "keep\r\nme\r\n" is 4 + 2 + 2 + 2 = 10 bytes; any cut would make it shorter.
        EXPECT_EQ(editor.Send(SCI_GETLENGTH), 10) << row.name;
    }
    editor.Send(SCI_SETREADONLY, 0);
    editor.Send(SCI_STYLESETCHANGEABLE, 0, 1);
}

TEST_F(QScintillaTest, TheLineCutWithSeveralSelectionsCutsTheNonEmptyOnes)
{
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "abc def ghi");
    editor.Send(2572 /* SCI_SETSELECTION */, 1, 1);
    // The first selection is a bare caret at 1; this one runs from anchor 4 to caret 8 and covers
    // "def ". Only those four bytes go, and the line of the bare caret is not cut although a
    // single caret would take it.
    editor.Send(SCI_ADDSELECTION, 8, 4);
    SendMessageW(editor.handle, editor::kCutSelectionOrLine, 0, 0);
    std::string text((size_t)editor.Send(SCI_GETLENGTH) + 1, '\0');
    editor.Send(SCI_GETTEXT, text.size(), (LPARAM)text.data());
    text.pop_back();
    EXPECT_EQ(text, "abc ghi");
}

TEST_F(QScintillaTest, KeywordsAreSetForTheLexer)
{
    editor.Send(SCI_SETLEXER, SCLEX_CPP);
    EXPECT_EQ(editor.SetKeywords(0, "int return"), 0);
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "int x");
    // Styles are read back below, so the whole text is lexed now, -1 meaning up to its end.
    // Otherwise it might not be styled yet, as no painting is awaited.
    editor.Send(SCI_COLOURISE, 0, (LPARAM)-1);
    // Style 5 is the lexer's style of the first keyword list.
    EXPECT_EQ(editor.Send(SCI_GETSTYLEAT, 0), 5);
    // Position 4 is the "x", which is in no keyword list and so must get another style than "int".
    EXPECT_EQ(editor.Send(SCI_GETSTYLEAT, 4), 11);
}

}  // namespace

namespace {

// The editor's text from the caret on, after a new line, "x" and another.
void TypeTwoLines(editor::QScintilla& control)
{
    // The caret goes to the end first, since loading leaves it at the start. SCI_NEWLINE inserts
    // the line end of the current mode, while SCI_ADDTEXT puts in its bytes as given.
    control.Send(2318 /* SCI_DOCUMENTEND */);
    control.Send(2329 /* SCI_NEWLINE */);
    control.Send(SCI_ADDTEXT, 1, (LPARAM) "x");
    control.Send(2329 /* SCI_NEWLINE */);
}

} // namespace

// Each file keeps the line end it was loaded with, so new lines never mix
// a second kind into it: the first line end decides, a file without one
// takes the platform's (LF here).
TEST_F(QScintillaTest, NewLinesEndAsTheFilesFirstLineEnd)
{
    struct Row {
        const char* name;
        std::string bytes;
        int mode;
        const char* eol;
    };
    // In the row astride two blocks, 131071 letters put the CR in the last byte of the first block
    // and the LF in the first byte of the next. Judging the CR by its block alone would give
    // SC_EOL_CR. The lone CR at the end is the opposite case: nothing follows, so it must count as
    // CR.
    static const Row rows[] = {
        {"CR LF", "int a;\r\nint b;\r\n", SC_EOL_CRLF, "\r\n"},
        {"LF", "int a;\nint b;\n", SC_EOL_LF, "\n"},
        {"CR", "int a;\rint b;\r", SC_EOL_CR, "\r"},
        {"the first decides", "a\nb\r\nc\r", SC_EOL_LF, "\n"},
        {"CR LF astride two blocks", std::string(0x1FFFF, 'a') + "\r\nb", SC_EOL_CRLF, "\r\n"},
        {"a lone CR at the end", "abc\r", SC_EOL_CR, "\r"},
        {"no line end", "int a;", SC_EOL_LF, "\n"},
        {"empty", "", SC_EOL_LF, "\n"},
    };
    // Each expected mode differs from at least one of these two, so a load that left the mode
    // alone would fail in one of the passes.
    static const int before[] = {SC_EOL_CRLF, SC_EOL_CR};
    for (int previous : before) {
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row& row = rows[i];
            editor.Send(SCI_SETEOLMODE, (WPARAM)previous);
            const fs::path path = folder / ("eol" + std::to_string(i) + ".cpp");
            WriteBytes(path, row.bytes);
            ASSERT_TRUE(editor.LoadFile(Wide(path).c_str())) << row.name;
            EXPECT_EQ(editor.Send(SCI_GETEOLMODE), row.mode) << row.name << " after mode " << previous;
            TypeTwoLines(editor);
            ASSERT_TRUE(editor.SaveFile(Wide(path).c_str())) << row.name;
            // Just the typed line ends follow the mode; those already in the file, mixed ones
            // included, must come back unchanged.
            EXPECT_TRUE(ReadBytes(path) == row.bytes + row.eol + "x" + row.eol) << row.name;
        }
    }
}

// Only files are loaded. A FIFO kept the open waiting for a writer for
// ever and a device gave text without end; they are refused at once with
// a reason, and the document stays as it was. Should a load wait in spite
// of that, a writer opens the FIFO after a while so the test ends failing
// instead of hanging.
TEST_F(QScintillaTest, OnlyFilesAreLoaded)
{
    const fs::path fifo = folder / "fifo";
    // mkfifo fails if the name exists, as it would after an earlier run; removing a missing file
    // is no error.
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::thread rescue([&] {
        std::unique_lock<std::mutex> guard(lock);
        // The predicate is tested before waiting and after each wake-up, so an early notification
        // or a spurious one does no harm. It is still false after 20 seconds only if the loads
        // have not ended, and then opening the write end releases a reader stuck in its open.
        if (!done.wait_for(guard, std::chrono::seconds(20), [&] { return finished; })) {
            const int writer = ::open(fifo.c_str(), O_WRONLY);
            if (writer >= 0)
                ::close(writer);
        }
    });
    struct Row {
        const char* name;
        fs::path path;
        DWORD error;
    };
    const Row rows[] = {
        {"FIFO", fifo, ERROR_NOT_SUPPORTED},
        {"/dev/zero", "/dev/zero", ERROR_NOT_SUPPORTED},
        {"/dev/urandom", "/dev/urandom", ERROR_NOT_SUPPORTED},
        {"folder", folder, ERROR_ACCESS_DENIED},
    };
    for (const Row& row : rows) {
        editor.Send(SCI_SETTEXT, 0, (LPARAM) "kept");
        // The first three rows expect the same code, so without this reset an error left by one
        // row could pass for the next row's.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(editor.LoadFile(Wide(row.path).c_str())) << row.name;
        EXPECT_EQ(GetLastError(), row.error) << row.name;
        EXPECT_EQ(editor.Send(SCI_GETLENGTH), 4) << row.name << ": the document is left alone";
    }
    {
        // The flag changes under the lock, so the change cannot fall between the thread's test of
        // it and its going to sleep, where the notification would be lost.
        std::lock_guard<std::mutex> guard(lock);
        finished = true;
    }
    done.notify_one();
    // The thread must be joined before it is destroyed, or the program is terminated. The checks
    // in the loop are EXPECT and not ASSERT, so a failing row still gets here.
    rescue.join();
}

// A save killed half-way leaves its temporary file beside the file; opening
// the file removes what ended processes left there, beside the file a link
// leads to, and keeps what a running process may still be writing.
TEST_F(QScintillaTest, OpeningAFileRemovesWhatEndedSavesLeft)
{
    const fs::path real = folder / "leftovers" / "real";
    const fs::path work = folder / "leftovers" / "work";
    fs::remove_all(folder / "leftovers");
    fs::create_directories(real);
    fs::create_directories(work);
    WriteBytes(real / "main.cpp", "int main() {}\n");
    fs::create_symlink(real / "main.cpp", work / "main.cpp");
    // The child gives the test a process id whose process has ended. It leaves with _exit, which
    // skips the exit handlers and buffered output copied from the test program.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // existing.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The names come from the same function that the tools provide for such files, so the test
    // holds no copy of their format.
    auto sibling = [](DWORD process, unsigned number) {
        const quarn::core::QString name = tools::TemporarySiblingName(L"main.cpp", process, number);
        return std::string(fs::path(std::wstring((const wchar_t*)name)).string());
    };
    const std::string ended = sibling((DWORD)child, 1);
    // This process is running, so a file under its id stands for a save still in progress and has
    // to survive the load.
    const std::string running = sibling(GetCurrentProcessId(), 1);
    WriteBytes(real / ended, std::string(100000, 'h'));
    WriteBytes(real / running, "r");
    // The file is opened through the link in "work" while both leftovers lie in "real", so
    // cleaning beside the link alone would remove nothing.
    ASSERT_TRUE(editor.LoadFile(Wide(work / "main.cpp").c_str()));
    std::vector<std::string> left = FolderEntries(real);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"main.cpp", running};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// The editing component's host: its window, and files loaded and saved byte
// for byte whatever their line ends and encoding.
#include "editor/QScintilla.h"

#include "tests/support/window_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using vantrel::test::Recorder;
using vantrel::test::WindowTest;

namespace fs = std::filesystem;

// A file that can't be opened comes back as an empty string, the same as an empty file. The stream
// buffer iterators take each byte as it is, where formatted reading would skip blanks and line
// ends.
std::string ReadBytes(const fs::path& path)
{
    // Without the binary flag, Windows would turn CR LF into LF on reading and hide the
    // differences these tests look for.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Truncation drops what an earlier run left in the file. The stream closes when the function
    // returns, so the bytes are on file before the editor opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}

// Bytes of every value, repeated to the length asked.
std::string Pattern(size_t length)
{
    std::string bytes;
    bytes.reserve(length);
    // A CR at index 60 is followed by an LF at index 61, so every 61 bytes a CR LF pair turns up.
    // The other bytes step by 7, which shares no factor with 256, so the steps run through all the
    // byte values.
    for (size_t i = 0; i < length; ++i)
        bytes.push_back(i % 61 == 60 ? '\r' : i % 61 == 0 ? '\n' : (char)(i * 7 % 256));
    return bytes;
}

class QScintillaTest : public WindowTest {
protected:
    void SetUp() override
    {
        // VANTREL_TEST_TMP must be set before the tests run, as the result of getenv goes straight
        // into a path.
        folder = fs::path(std::getenv("VANTREL_TEST_TMP")) / "editor";
        fs::create_directories(folder);
        host.handle = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400});
        ASSERT_TRUE(editor.Create(&host, 412, WS_VSCROLL | WS_HSCROLL));
        ASSERT_NE(editor.handle, nullptr);
    }

    std::wstring Wide(const fs::path& path) { return path.wstring(); }

    // Declared before the editor, so the host is destroyed after it.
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
    // Create was given only the scroll bar styles, so it has to add the child, visible and clip
    // styles itself. WS_HSCROLL was asked for as well but is left out of this check.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL);
    // Scintilla starts with a tab width of 8, so the 4 has to be set by the time Create returns.
    EXPECT_EQ(editor.Send(SCI_GETTABWIDTH), 4);
}

TEST_F(QScintillaTest, FilesRoundTripByteForByte)
{
    struct Row {
        const char* name;
        // A std::string carries its own length, which the row with zero bytes needs: its 6 bytes
        // would end after the "a" in a plain C string.
        std::string bytes;
    };
    // The last two rows sit at and beyond a block of 0x20000 = 131072 bytes: 300000 is two full
    // blocks and 37856 bytes more.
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
        EXPECT_EQ(editor.Send(SCI_GETLENGTH), (LRESULT)row.bytes.size()) << row.name;
        EXPECT_EQ(editor.Send(SCI_GETCURRENTPOS), 0) << row.name;
        EXPECT_EQ(editor.Send(SCI_GETMODIFY), 0) << row.name;
        ASSERT_TRUE(editor.SaveFile(Wide(copy).c_str())) << row.name;
        // Comparing inside EXPECT_TRUE prints only the row's name on a mismatch, not up to 300000
        // raw bytes.
        EXPECT_TRUE(ReadBytes(copy) == row.bytes) << row.name;
    }
}

TEST_F(QScintillaTest, LoadingReplacesTheDocument)
{
    // These 23 characters would show in the length if loading appended to the old text (26) or
    // only wrote over its start (23).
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
    // Loading leaves the caret at 0, so the two letters land in front of the x and the saved file
    // reads "abx".
    editor.Send(SCI_ADDTEXT, 2, (LPARAM) "ab");
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1);
    ASSERT_TRUE(editor.SaveFile(Wide(path).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 0);
    EXPECT_EQ(ReadBytes(path), "abx\r\n");
}

TEST_F(QScintillaTest, FilesThatCannotBeOpenedFail)
{
    // The parent folder doesn't exist, so the same path fails for reading and for creating the
    // file.
    const fs::path missing = folder / "no such folder" / "file.cpp";
    // Setting the text marks the document as modified, so the 1 read after the failed load shows
    // that no save point was set on the way.
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "kept");
    EXPECT_FALSE(editor.LoadFile(Wide(missing).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETLENGTH), 4) << "a failed load leaves the document alone";
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1);
    EXPECT_FALSE(editor.SaveFile(Wide(missing).c_str()));
    EXPECT_EQ(editor.Send(SCI_GETMODIFY), 1) << "a failed save is not a save point";
}

TEST_F(QScintillaTest, KeywordsAreSetForTheLexer)
{
    editor.Send(SCI_SETLEXER, SCLEX_CPP);
    EXPECT_EQ(editor.SetKeywords(0, "int return"), 0);
    editor.Send(SCI_SETTEXT, 0, (LPARAM) "int x");
    // Styling normally follows painting; asking for it from 0 to the end (-1) makes the styles
    // readable at once.
    editor.Send(SCI_COLOURISE, 0, (LPARAM)-1);
    // Style 5 is the lexer's style of the first keyword list.
    EXPECT_EQ(editor.Send(SCI_GETSTYLEAT, 0), 5);
    EXPECT_EQ(editor.Send(SCI_GETSTYLEAT, 4), 11);
}

}  // namespace

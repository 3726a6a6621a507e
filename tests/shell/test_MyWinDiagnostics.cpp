// The last build's diagnostics in the real main window, from real clang and
// lld builds: margin symbols and squiggles in the files open and opened
// later, the hover text, a jump from the Output panel that lands on the
// same statement after lines were added above it, a new build that clears
// the old marks, and F8 / Shift+F8 across files.
#include "editor/MyCodeEditor.h"
#include "editor/SymbolMargin.h"
#include "resources/resource.h"
#include "tests/shell/main_window_test.h"
#include "tools/DiscoverToolChain.h"
#include "tools/RunningBuilds.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using editor::MyCodeEditor;
using vantrel::MyApp;

namespace {

namespace fs = std::filesystem;

// An error in a header, a warning, and an error with its two notes.
const char kMain[] =
    "#include \"h.h\"\n"   // 1
    "int f(int);\n"        // 2
    "int f(double);\n"     // 3
    "int g()\n"            // 4
    "{\n"                  // 5
    "    int unused = 3;\n" // 6
    "    return 0;\n"      // 7
    "}\n"                  // 8
    "int main()\n"         // 9
    "{\n"                  // 10
    "    return f(1u);\n"  // 11
    "}\n";
const char kHeader[] = "inline int twice(int v) { return v * 2 }\n";

constexpr LPARAM kErrorBit = 1 << editor::kErrorMarker;
constexpr LPARAM kWarningBit = 1 << editor::kWarningMarker;
constexpr LPARAM kNoteBit = 1 << editor::kNoteMarker;

class MyWinDiagnosticsTest : public vantrel::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MyApp& app = MyApp::Instance();
        if (!app.toolchains.found)
            tools::DiscoverToolChain(app.toolchains);
        ASSERT_TRUE(app.toolchains.found) << "clang is needed for these tests";
        Write("main.cpp", kMain);
        Write("h.h", kHeader);
    }
    void TearDown() override
    {
        EXPECT_TRUE(vantrel::test::PumpUntil([] { return tools::WaitForBuilders(0); }, 20000));
        MainWindowTest::TearDown();
    }

    void Write(const char* name, const std::string& text) { std::ofstream(folder.Path(name), std::ios::binary) << text; }
    std::wstring PathOf(const char* name) const { return folder.Wide(name); }

    std::string Log() { return OutputText(); }

    MyCodeEditor* Open(const char* name)
    {
        EXPECT_TRUE(window.tabs.OpenFile(PathOf(name).c_str(), 0, 0)) << name;
        return window.tabs.FindEditor(PathOf(name).c_str());
    }

    // Compiles the active editor's file and waits for the build's end.
    void CompileActiveFile()
    {
        SendMessageW(window.handle, WM_COMMAND, IDM_COMPILE_FILE, 0);
        ASSERT_TRUE(vantrel::test::PumpUntil(
            [&] {
                const std::string log = Log();
                return log.find("Compilation failed...") != std::string::npos ||
                       log.find("Build failed...") != std::string::npos ||
                       log.find("Build successful...") != std::string::npos;
            },
            60000))
            << Log();
        EXPECT_TRUE(vantrel::test::PumpUntil([] { return tools::WaitForBuilders(0); }, 20000));
        // The editors hear of new messages at most every 100 ms.
        Pump(250);
    }

    // The build's markers only: clangd's live ones may be there too.
    static LPARAM MarkersOn(MyCodeEditor* editor, int line)
    {
        const LPARAM build = (1 << editor::kErrorMarker) | (1 << editor::kWarningMarker) | (1 << editor::kNoteMarker);
        return editor->scintilla.Send(SCI_MARKERGET, (WPARAM)(line - 1)) & build;
    }

    // The squiggle of the indicator at the 1-based line and column: its
    // text, or empty when there is none.
    static std::string Squiggled(MyCodeEditor* editor, int indicator, int line, int column)
    {
        editor::QScintilla& text = editor->scintilla;
        const Sci_Position at = text.Send(SCI_POSITIONFROMLINE, (WPARAM)(line - 1)) + column - 1;
        if (text.Send(SCI_INDICATORVALUEAT, (WPARAM)indicator, at) == 0)
            return "";
        const Sci_Position start = text.Send(SCI_INDICATORSTART, (WPARAM)indicator, at);
        const Sci_Position end = text.Send(SCI_INDICATOREND, (WPARAM)indicator, at);
        std::string word((size_t)(end - start) + 1, '\0');
        Sci_TextRange range{{(Sci_PositionCR)start, (Sci_PositionCR)end}, word.data()};
        text.Send(SCI_GETTEXTRANGE, 0, (LPARAM)&range);
        word.resize((size_t)(end - start));
        return word;
    }

    static int CaretLine(MyCodeEditor* editor)
    {
        return (int)editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)editor->scintilla.Send(SCI_GETCURRENTPOS)) + 1;
    }
    static int CaretColumn(MyCodeEditor* editor)
    {
        const Sci_Position caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
        return (int)(caret - editor->scintilla.Send(SCI_POSITIONFROMLINE,
                                                   (WPARAM)editor->scintilla.Send(SCI_LINEFROMPOSITION, caret))) +
               1;
    }

    // The number of the log line holding the text.
    int LogLineWith(const std::string& text)
    {
        const std::string log = Log();
        const size_t at = log.find(text);
        EXPECT_NE(at, std::string::npos) << text << " in\n" << log;
        return at == std::string::npos ? -1 : (int)window.output.text.Send(SCI_LINEFROMPOSITION, (WPARAM)at);
    }

    void DoubleClickLogLine(int line)
    {
        SCNotification scn = {};
        scn.nmhdr.hwndFrom = window.output.text.handle;
        scn.nmhdr.idFrom = vantrel::MyOutput::kTextId;
        scn.nmhdr.code = SCN_DOUBLECLICK;
        scn.line = line;
        SendMessageW(window.output.handle, WM_NOTIFY, vantrel::MyOutput::kTextId, (LPARAM)&scn);
        Pump(50);
    }

    // The log line the Output panel's selection starts on.
    int SelectedLogLine()
    {
        editor::QScintilla& text = window.output.text;
        return (int)text.Send(SCI_LINEFROMPOSITION, (WPARAM)text.Send(SCI_GETSELECTIONSTART));
    }

    void InsertAtTop(MyCodeEditor* editor, const char* text)
    {
        editor->scintilla.Send(SCI_INSERTTEXT, 0, (LPARAM)text);
        Pump(20);
    }

    testing_files::TempFolder folder;
};

TEST_F(MyWinDiagnosticsTest, ABuildMarksItsMessagesInTheEditors)
{
    MyCodeEditor* main = Open("main.cpp");
    ASSERT_NE(main, nullptr);
    CompileActiveFile();

    // Each reported line carries its severity's symbol (a note's line that
    // also has a worse one shows the worse), and nothing else is marked.
    static const struct {
        int line;
        LPARAM markers;
    } kLines[] = {{1, 0}, {2, kNoteBit}, {3, kNoteBit}, {4, 0}, {6, kWarningBit}, {7, 0}, {11, kErrorBit}};
    for (const auto& row : kLines)
        EXPECT_EQ(MarkersOn(main, row.line), row.markers) << "line " << row.line << "\n" << Log();
    // Squiggles from the column to the token's end.
    EXPECT_EQ(Squiggled(main, editor::kWarningIndicator, 6, 9), "unused");
    EXPECT_EQ(Squiggled(main, editor::kErrorIndicator, 11, 12), "f");
    EXPECT_EQ(Squiggled(main, editor::kNoteIndicator, 2, 5), "f");
    EXPECT_EQ(Squiggled(main, editor::kErrorIndicator, 11, 5), "");

    // The header, opened after the build, gets its mark on opening; the
    // column past the last token squiggles the character before it.
    MyCodeEditor* header = Open("h.h");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(MarkersOn(header, 1), kErrorBit);
    EXPECT_EQ(Squiggled(header, editor::kErrorIndicator, 1, 39), " ");

    // Resting on a squiggle shows its message; on the margin symbol too.
    window.tabs.OpenFile(PathOf("main.cpp").c_str(), 0, 0);
    SCNotification rest = {};
    rest.nmhdr.hwndFrom = main->scintilla.handle;
    rest.nmhdr.idFrom = MyCodeEditor::kScintillaId;
    rest.nmhdr.code = SCN_DWELLSTART;
    rest.position = main->scintilla.Send(SCI_POSITIONFROMLINE, 5) + 9;
    SendMessageW(main->handle, WM_NOTIFY, MyCodeEditor::kScintillaId, (LPARAM)&rest);
    EXPECT_EQ(main->scintilla.Send(SCI_CALLTIPACTIVE), 1);
    rest.nmhdr.code = SCN_DWELLEND;
    SendMessageW(main->handle, WM_NOTIFY, MyCodeEditor::kScintillaId, (LPARAM)&rest);
    EXPECT_EQ(main->scintilla.Send(SCI_CALLTIPACTIVE), 0);
    rest.nmhdr.code = SCN_DWELLSTART;
    rest.position = -1;
    rest.x = (int)main->scintilla.Send(SCI_GETMARGINWIDTHN, 0) + 4;
    rest.y = (int)main->scintilla.Send(SCI_POINTYFROMPOSITION, 0, main->scintilla.Send(SCI_POSITIONFROMLINE, 10)) + 2;
    SendMessageW(main->handle, WM_NOTIFY, MyCodeEditor::kScintillaId, (LPARAM)&rest);
    EXPECT_EQ(main->scintilla.Send(SCI_CALLTIPACTIVE), 1);

    // Lines added above: the marks move, and a double click on the message
    // lands on the same statement, at the start of its line.
    InsertAtTop(main, "// one\n// two\n");
    EXPECT_EQ(MarkersOn(main, 13), kErrorBit);
    EXPECT_EQ(MarkersOn(main, 11), 0);
    DoubleClickLogLine(LogLineWith("main.cpp:11:12: error"));
    EXPECT_EQ(window.ActiveEditor(), main);
    EXPECT_EQ(CaretLine(main), 13);
    EXPECT_EQ(CaretColumn(main), 1);

    // The header closes and opens again: its mark stays where edits put it.
    InsertAtTop(header, "\n\n\n");
    const int headerTab = window.tabs.IndexOfPage(header);
    ASSERT_TRUE(window.tabs.OpenFile(PathOf("h.h").c_str(), 0, 0));
    window.tabs.CloseTab(headerTab);
    Pump(20);
    header = Open("h.h");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(MarkersOn(header, 4), kErrorBit);
    EXPECT_EQ(MarkersOn(header, 1), 0);

    // A new build of the file drops the old marks; the fixed file has none.
    window.tabs.OpenFile(PathOf("main.cpp").c_str(), 0, 0);
    Write("h.h", "inline int twice(int v) { return v * 2; }\n");
    main->scintilla.Send(SCI_SETTEXT, 0, (LPARAM) "#include \"h.h\"\nint main()\n{\n    return twice(1);\n}\n");
    CompileActiveFile();
    for (int line = 1; line <= 13; ++line)
        EXPECT_EQ(MarkersOn(main, line), 0) << "line " << line << "\n" << Log();
    EXPECT_EQ(main->scintilla.Send(SCI_INDICATORALLONFOR, (WPARAM)main->scintilla.Send(SCI_POSITIONFROMLINE, 3) + 11) &
                  0x1C00,
              0);
    EXPECT_EQ(MarkersOn(header, 4), 0);
    EXPECT_TRUE(window.output.diagnostics.Entries().empty());
}

// lld places an undefined symbol on the line that uses it.
TEST_F(MyWinDiagnosticsTest, ALinkerErrorMarksTheLineThatUsesTheSymbol)
{
    Write("link.cpp", "int missing(int);\nint main()\n{\n    return missing(2);\n}\n");
    MyCodeEditor* link = Open("link.cpp");
    ASSERT_NE(link, nullptr);
    CompileActiveFile();
    EXPECT_EQ(MarkersOn(link, 4), kErrorBit) << Log();
    EXPECT_EQ(Squiggled(link, editor::kErrorIndicator, 4, 12), "missing");
    // The place line jumps too, though it names no column.
    InsertAtTop(link, "\n");
    window.tabs.OpenFile(PathOf("main.cpp").c_str(), 0, 0);
    DoubleClickLogLine(LogLineWith(">>> referenced by link.cpp:4"));
    EXPECT_EQ(window.ActiveEditor(), link);
    EXPECT_EQ(CaretLine(link), 5);
    EXPECT_EQ(CaretColumn(link), 1);
}

// F8 visits the messages' tokens in the order reported, opening the header as
// needed and selecting each one's line in the Output panel; Shift+F8 goes
// back; both go round the ends.
TEST_F(MyWinDiagnosticsTest, F8AndShiftF8WalkTheMessagesAcrossFiles)
{
    MyCodeEditor* main = Open("main.cpp");
    ASSERT_NE(main, nullptr);
    CompileActiveFile();
    InsertAtTop(main, "// added\n");

    struct Stop {
        UINT command;
        const char* file;
        int line;
        int column;
        const char* logLine;
    };
    static const Stop kStops[] = {
        {IDM_NEXT_ERROR, "h.h", 1, 39, "h.h:1:39: error"},
        {IDM_NEXT_ERROR, "main.cpp", 7, 9, "main.cpp:6:9: warning"},
        {IDM_NEXT_ERROR, "main.cpp", 12, 12, "main.cpp:11:12: error"},
        {IDM_NEXT_ERROR, "main.cpp", 3, 5, "main.cpp:2:5: note"},
        {IDM_NEXT_ERROR, "main.cpp", 4, 5, "main.cpp:3:5: note"},
        {IDM_NEXT_ERROR, "h.h", 1, 39, "h.h:1:39: error"},
        {IDM_PREVIOUS_ERROR, "main.cpp", 4, 5, "main.cpp:3:5: note"},
        {IDM_PREVIOUS_ERROR, "main.cpp", 3, 5, "main.cpp:2:5: note"},
    };
    for (size_t i = 0; i < std::size(kStops); ++i) {
        const Stop& stop = kStops[i];
        SendMessageW(window.handle, WM_COMMAND, stop.command, 0);
        Pump(20);
        MyCodeEditor* active = window.ActiveEditor();
        ASSERT_NE(active, nullptr) << "stop " << i;
        EXPECT_EQ(std::wstring((const wchar_t*)active->path), PathOf(stop.file)) << "stop " << i;
        EXPECT_EQ(CaretLine(active), stop.line) << "stop " << i;
        EXPECT_EQ(CaretColumn(active), stop.column) << "stop " << i;
        EXPECT_EQ(SelectedLogLine(), LogLineWith(stop.logLine)) << "stop " << i;
    }
    // The keys reach the commands.
    vantrel::test::KeyStroke(window.handle, VK_F8, 0);
    Pump(50);
    EXPECT_EQ(CaretLine(window.ActiveEditor()), 4);
    EXPECT_EQ(SelectedLogLine(), LogLineWith("main.cpp:3:5: note"));
}

}  // namespace

// Breakpoints on a real main window: a click in the symbol margin or F9
// sets one, it moves with lines typed above it, and it comes back from the
// solution's breakpoints file after a restart with its condition, while the
// solution file keeps its bytes.
#include "shell/MyApp.h"
#include "shell/MyBreakpointDialog.h"
#include "shell/MyWin.h"

#include "editor/DebugMarkers.h"
#include "editor/MyCodeEditor.h"
#include "resources/resource.h"

#include "platform/shell/command_line.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using vantrel::MyWin;

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<int> Lines(editor::MyCodeEditor& editor)
{
    std::vector<int> lines;
    for (const editor::BreakpointLine& entry : editor::BreakpointLines(editor.scintilla))
        lines.push_back(entry.line);
    return lines;
}

class MyDebuggerTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        vantrel::MyApp::Instance().settings.showStartPage = false;
        const char* base = std::getenv("VANTREL_TEST_TMP");
        folder = fs::path(base != nullptr ? base : "/tmp") /
                 ("debugger-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        source = folder / "main.cpp";
        Write(source, "int main()\n{\n    int a = 1;\n    return a;\n}\n");
        solution = folder / "Demo.xsln";
        Write(solution, std::string("\x08\0\0\0D\0e\0m\0o\0", 12));
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr);
        window.debugger.LoadBreakpoints(solution.wstring().c_str());
    }

    editor::MyCodeEditor& Open()
    {
        EXPECT_TRUE(window.tabs.OpenFile(source.wstring().c_str(), 0, 0));
        editor::MyCodeEditor* editor = window.tabs.FindEditor(source.wstring().c_str());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    // The margin's click, as the component reports it.
    void ClickMargin(editor::MyCodeEditor& editor, int line)
    {
        SCNotification click = {};
        click.nmhdr.hwndFrom = editor.scintilla.handle;
        click.nmhdr.idFrom = editor::MyCodeEditor::kScintillaId;
        click.nmhdr.code = SCN_MARGINCLICK;
        click.margin = editor::kSymbolMargin;
        click.position = editor.scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)(line - 1));
        SendMessageW(editor.handle, WM_NOTIFY, editor::MyCodeEditor::kScintillaId, (LPARAM)&click);
    }

    fs::path folder;
    fs::path source;
    fs::path solution;
    MyWin window;
};

}  // namespace

TEST_F(MyDebuggerTest, AMarginClickOrF9SetsABreakpointThatMovesWithTheText)
{
    editor::MyCodeEditor& editor = Open();
    ClickMargin(editor, 3);
    EXPECT_EQ(Lines(editor), std::vector<int>{3});
    EXPECT_EQ(Read(fs::path(solution.string() + ".breakpoints")), "3\t0\t" + source.string() + "\t\n");

    // F9 on the caret's line: a second one, then off again.
    editor.scintilla.Send(SCI_GOTOLINE, 3);
    SendMessageW(window.handle, WM_COMMAND, IDM_TOGGLE_BREAKPOINT, 0);
    EXPECT_EQ(Lines(editor), (std::vector<int>{3, 4}));
    SendMessageW(window.handle, WM_COMMAND, IDM_TOGGLE_BREAKPOINT, 0);
    EXPECT_EQ(Lines(editor), std::vector<int>{3});

    // Two lines typed above: the breakpoint is on its statement still.
    editor.scintilla.Send(SCI_INSERTTEXT, 0, (LPARAM) "// one\n// two\n");
    EXPECT_EQ(Lines(editor), std::vector<int>{5});
    ClickMargin(editor, 5);
    EXPECT_TRUE(Lines(editor).empty());
}

TEST_F(MyDebuggerTest, BreakpointsComeBackAfterARestartWithTheirConditions)
{
    const std::string solutionBytes = Read(solution);
    {
        editor::MyCodeEditor& editor = Open();
        ClickMargin(editor, 3);
        editor.scintilla.Send(SCI_INSERTTEXT, 0, (LPARAM) "// added\n");
        ASSERT_TRUE(editor.Save());
        window.debugger.SaveBreakpoints();
    }
    const fs::path file = solution.string() + ".breakpoints";
    EXPECT_EQ(Read(file), "4\t0\t" + source.string() + "\t\n");
    EXPECT_EQ(Read(solution), solutionBytes) << "the solution file keeps its bytes";

    // A condition and a hit count written by an earlier run, then the
    // file opened afresh: the marker says it is conditional.
    Write(file, "4\t2\t" + source.string() + "\ta == 1\n");
    window.tabs.CloseTab(0);
    window.debugger.LoadBreakpoints(solution.wstring().c_str());
    editor::MyCodeEditor& reopened = Open();
    const std::vector<editor::BreakpointLine> lines = editor::BreakpointLines(reopened.scintilla);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, 4);
    EXPECT_TRUE(lines[0].conditional);
    window.debugger.SaveBreakpoints();
    EXPECT_EQ(Read(file), "4\t2\t" + source.string() + "\ta == 1\n");
}

TEST_F(MyDebuggerTest, BadLinesOfTheBreakpointsFileAreSkipped)
{
    const fs::path file = solution.string() + ".breakpoints";
    Write(file, "garbage\n0\t0\t" + source.string() + "\t\n-3\t0\tx\t\n2\t0\t" + source.string() +
                    "\t\n99\t0\t" + source.string() + "\t\n\t\t\t\n");
    window.debugger.LoadBreakpoints(solution.wstring().c_str());
    // Line 99 is past the text and is not shown.
    EXPECT_EQ(Lines(Open()), std::vector<int>{2});
}

TEST(BreakpointHitCount, OnlyPlainNumbersAreTaken)
{
    static const struct {
        const wchar_t* text;
        bool ok;
        int count;
    } rows[] = {
        {L"", true, 0},         {L"  ", true, 0},      {L"0", true, 0},        {L"3", true, 3},
        {L" 12 ", true, 12},    {L"1000000", true, 1000000}, {L"1000001", false, 0}, {L"-1", false, 0},
        {L"2x", false, 0},      {L"1 2", false, 0},    {L"99999999999999999999", false, 0},
    };
    for (const auto& row : rows) {
        int count = -7;
        EXPECT_EQ(vantrel::ParseHitCount(row.text, count), row.ok) << "\"" << std::wstring(row.text) << "\"";
        if (row.ok) {
            EXPECT_EQ(count, row.count) << "\"" << std::wstring(row.text) << "\"";
        }
    }
}

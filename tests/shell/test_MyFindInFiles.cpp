// Find in files in the real main window: Ctrl+Shift+F opens the dialog, the
// search runs in the solution's files or in a folder, its results fill the
// Output panel, and a real double click on a result opens the file at its
// line. Paths hold a blank, as users' folders do.
#include "editor/MyCodeEditor.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"

#include "tests/files/TempFolder.h"
#include "tests/shell/dialog_script.h"
#include "tests/shell/main_window_test.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vantrel::MyApp;
using vantrel::MyWin;
using vantrel::test::DialogScript;
using vantrel::test::Press;

namespace {

namespace fs = std::filesystem;

// Scintilla's messages for where a position is drawn, which the program
// itself never sends.
constexpr UINT kPointXFromPosition = 2164;
constexpr UINT kPointYFromPosition = 2165;
constexpr UINT kTextHeight = 2279;

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void Retype(HWND dialog, int id, const std::string& text)
{
    HWND edit = GetDlgItem(dialog, id);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    vantrel::test::TypeText(edit, text.c_str());
}

class MyFindInFilesTest : public vantrel::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteFile(Project() / "main.cpp", "int main() {\n    return helper_value;\n}\n");
        WriteFile(Project() / "util.h", "int helper_value = 1;\n");
        WriteFile(Project() / "extra.cpp", "int other = helper_value;\n");
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        MyApp::Instance().solution.Close();
    }

    fs::path Project() const { return folder.Path() / "my dir" / "App"; }

    // A solution of one project listing util.h and main.cpp, not extra.cpp.
    void OpenSolution()
    {
        tools::Solution& solution = MyApp::Instance().solution;
        solution.name = L"Test";
        solution.folder = (folder.Path() / "my dir").wstring().c_str();
        solution.filePath = (folder.Path() / "my dir" / "Test.xsln").wstring().c_str();
        auto* project = new tools::Project(L"App");
        project->folder = Project().wstring().c_str();
        project->headerFiles.Add(new tools::MyFileItem(L"util.h", (Project() / "util.h").wstring().c_str()));
        project->sourceFiles.Add(new tools::MyFileItem(L"main.cpp", (Project() / "main.cpp").wstring().c_str()));
        solution.projects.Add(project);
        solution.defaultProject = 0;
    }

    std::vector<std::wstring> LogLines()
    {
        const LRESULT length = window.output.text.Send(SCI_GETLENGTH);
        std::string text((size_t)length + 1, '\0');
        window.output.text.Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)text.data());
        text.resize((size_t)length);
        std::vector<std::wstring> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(Wide(text.substr(start, end - start)));
            start = end + 1;
        }
        return lines;
    }

    std::wstring Wide(const std::string& text) const
    {
        std::string expanded;
        for (char c : text)
            expanded += c == '@' ? folder.Path().string() : std::string(1, c);
        return testing_files::TempFolder::Widen(expanded);
    }

    // A real double click on the start of the Output panel's line.
    void DoubleClickLine(int line)
    {
        HWND text = window.output.text.handle;
        const LRESULT position = window.output.text.Send(SCI_POSITIONFROMLINE, (WPARAM)line);
        const int x = (int)window.output.text.Send(kPointXFromPosition, 0, position) + 8;
        const int y = (int)window.output.text.Send(kPointYFromPosition, 0, position) +
                      (int)window.output.text.Send(kTextHeight, (WPARAM)line) / 2;
        vantrel::test::DoubleClick(text, x, y);
        Pump();
    }

    testing_files::TempFolder folder;
};

}  // namespace

TEST_F(MyFindInFilesTest, CtrlShiftFSearchesAndADoubleClickOpensTheResult)
{
    static const struct {
        const char* name;
        bool solution;
        // The "Look in" entries the dialog offers.
        int places;
        std::vector<std::string> lines;
        // The result line double-clicked, and the file and line it opens.
        int clicked;
        const char* file;
        int line;
    } rows[] = {
        {"the solution's files", true, 2,
         {"Searching for \"helper_value\" in 2 files...", "@/my dir/App/util.h:1:5: int helper_value = 1;",
          "@/my dir/App/main.cpp:2:12:     return helper_value;", "2 matches in 2 files."},
         2, "main.cpp", 2},
        {"a folder, without a solution", false, 1,
         {"Searching for \"helper_value\" in @/my dir...", "@/my dir/App/extra.cpp:1:13: int other = helper_value;",
          "@/my dir/App/main.cpp:2:12:     return helper_value;", "@/my dir/App/util.h:1:5: int helper_value = 1;",
          "3 matches in 3 files."},
         3, "util.h", 1},
    };
    for (const auto& row : rows) {
        MyApp::Instance().solution.Close();
        if (row.solution)
            OpenSolution();
        int places = 0;
        bool folderOn = false;
        // The script goes with the dialog, before the search is waited for.
        {
            DialogScript script({
                [&](HWND d) {
                    places = (int)SendDlgItemMessageW(d, IDC_LOOK_IN, CB_GETCOUNT, 0, 0);
                    folderOn = IsWindowEnabled(GetDlgItem(d, IDC_FIND_FOLDER)) != FALSE;
                    Retype(d, IDC_FIND_TEXT, "helper_value");
                },
                [&](HWND d) {
                    if (!row.solution)
                        Retype(d, IDC_FIND_FOLDER, (folder.Path() / "my dir").string());
                },
                [](HWND) { Press(VK_RETURN); },
            });
            vantrel::test::KeyStroke(window.handle, 'F', MK_CONTROL | MK_SHIFT);
            Pump();
            EXPECT_TRUE(vantrel::test::PumpUntil([&] { return script.Done(); }, 10000)) << row.name;
        }
        EXPECT_EQ(places, row.places) << row.name;
        EXPECT_EQ(folderOn, !row.solution) << row.name << ": the folder applies only to a folder search";

        std::vector<std::wstring> expected;
        for (const std::string& line : row.lines)
            expected.push_back(Wide(line));
        EXPECT_TRUE(vantrel::test::PumpUntil([&] { return LogLines() == expected; }, 20000))
            << row.name << ": " << testing::PrintToString(LogLines());
        EXPECT_TRUE(IsWindowVisible(window.output.handle)) << row.name;
        Pump(300);

        DoubleClickLine(row.clicked);
        editor::MyCodeEditor* editor = window.ActiveEditor();
        ASSERT_NE(editor, nullptr) << row.name;
        EXPECT_EQ(std::wstring((const wchar_t*)editor->path), (Project() / row.file).wstring()) << row.name;
        const LRESULT caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
        EXPECT_EQ(editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret), row.line - 1) << row.name;
        EXPECT_TRUE(boxes.empty()) << row.name;
    }
}

// Find with no text, or in a folder that is not there, says why and keeps
// the dialog open; Cancel then leaves the Output panel as it was.
TEST_F(MyFindInFilesTest, AChoiceThatCannotBeSearchedKeepsTheDialogOpen)
{
    window.output.Write(L"kept\n");
    Pump();
    bool stillOpen = false;
    DialogScript script({
        [](HWND d) { Retype(d, IDC_FIND_TEXT, ""); },
        [](HWND) { Press(VK_RETURN); },
        [&](HWND d) { Retype(d, IDC_FIND_TEXT, "x"); },
        [&](HWND d) { Retype(d, IDC_FIND_FOLDER, (folder.Path() / "missing").string()); },
        [](HWND) { Press(VK_RETURN); },
        [&](HWND d) {
            stillOpen = vantrel::test::WindowText(d) == L"Find in Files";
            Press(VK_ESCAPE);
        },
    });
    SendMessageW(window.handle, WM_COMMAND, IDM_FIND_IN_FILES, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(std::wstring(boxes[0].text), L"Type the text to find.");
    EXPECT_EQ(std::wstring(boxes[1].text), L"Choose a folder that exists.");
    EXPECT_EQ(LogLines(), std::vector<std::wstring>{L"kept"});
}

// The project commands in the real main window: files chosen in the open
// dialog (answered through the platform's hook) and files dropped on a
// project through Qt join it, saved at once and shown in the explorer; the
// Add new item dialog driven by keys makes a file or a class pair and
// opens it, and never replaces a file; a solution is made from a folder.
#include "resources/resource.h"
#include "shell/MyWinCommands.h"
#include "tools/Solution.h"

#include "platform/ole/test_hooks.h"
#include "tests/files/TempFolder.h"
#include "tests/shell/dialog_script.h"
#include "tests/shell/drop_files.h"
#include "tests/shell/main_window_test.h"
#include "tests/tools/FileBytes.h"


#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vantrel::MyApp;
using namespace testfiles;

namespace {

namespace fs = std::filesystem;
using vantrel::test::DialogScript;

// Joins the items' names in array order, so one comparison checks the names, their number and
// their order. An empty array gives an empty string.
std::string Names(const quarn::core::QObArray<tools::MyFileItem>& items)
{
    std::string out;
    for (size_t i = 0; i < items.GetCount(); ++i)
        out += (i ? "," : "") + Text(items[i]->name);
    return out;
}

// The solution Demo at the temporary folder with its project App1 (main.cpp
// and test.cpp), made as New Project makes it, and open.
class ProjectCommandsTest : public vantrel::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(solution().AddNewProject(L"Demo", L"App1", Q(temp.Path()), false));
        // The solution was changed directly and not by a command of the window, so the explorer
        // has to be told.
        window.explorer.Refresh();
        // Stands in for the system's file dialog: each call is recorded, and the answer is read
        // from chosen at the time of the call. An empty chosen means the user cancelled.
        platform::ole::PlatformSetFileDialogHook([this](const platform::ole::FileDialogCall& call) {
            dialogs.push_back(call);
            platform::ole::FileDialogAnswer answer;
            answer.kind = chosen.empty() ? platform::ole::FileDialogAnswer::Cancelled
                                         : platform::ole::FileDialogAnswer::Chosen;
            for (const fs::path& path : chosen)
                answer.paths.push_back(path.wstring());
            return answer;
        });
    }
    void TearDown() override
    {
        // The hook holds this fixture, so it is removed first. The solution belongs to the shared
        // app and is closed last, or the next test would start with it open.
        platform::ole::PlatformSetFileDialogHook(nullptr);
        MainWindowTest::TearDown();
        solution().Close();
    }

    static tools::Solution& solution() { return MyApp::Instance().solution; }
    tools::Project& app() { return *solution().projects[0]; }
    fs::path Demo(const std::string& name = "") const { return temp.Path("Demo") / name; }

    // Calls the command's handler directly, so a modal dialog runs and closes inside this call;
    // its script must be ready before. The assertion stops only this helper, not the test that
    // called it.
    void Run(UINT command)
    {
        vantrel::CommandHandler handler = vantrel::FindCommand(command);
        ASSERT_NE(handler, nullptr) << command;
        handler(window);
        Pump();
    }

    void Drop(const std::vector<fs::path>& paths, POINT client)
    {
        vantrel::test::DropFiles(window.handle, paths, client);
        Pump();
    }

    // The main window's client point over the middle of the explorer's
    // root item of that index.
    POINT OverRootItem(int index)
    {
        HWND tree = window.explorer.tree.handle;
        HTREEITEM item = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
        for (int i = 0; i < index; ++i)
            item = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item);
        RECT r = {};
        // TVM_GETITEMRECT reads the item's handle from the first bytes of the rectangle it then
        // fills. TRUE asks for the label alone, so the middle is on the text.
        std::memcpy(&r, &item, sizeof item);
        SendMessageW(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&r);
        POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        MapWindowPoints(tree, window.handle, &at, 1);
        return at;
    }

    testing_files::TempFolder temp;
    std::vector<platform::ole::FileDialogCall> dialogs;
    std::vector<fs::path> chosen;
};

}  // namespace

TEST_F(ProjectCommandsTest, ChosenFilesInsideAndOutsideTheFolderJoinTheProjectAndAreSaved)
{
    Touch(Demo("App1/util.cpp"));
    Touch(Demo("App1/util.h"));
    Touch(Demo("lib/extra.c"));
    Touch(Demo("notes.txt"));
    // Three of the five can join. notes.txt is not a kind of file the project takes, and main.cpp
    // is in it already; the rest are sorted by extension into headers and sources.
    chosen = {Demo("App1/util.cpp"), Demo("lib/extra.c"), Demo("App1/util.h"), Demo("notes.txt"),
              Demo("App1/main.cpp")};
    Run(IDM_ADD_EXISTING_ITEM);

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].options & FOS_ALLOWMULTISELECT, 0u);
    EXPECT_EQ(fs::path(dialogs[0].folder), Demo("App1"));
    EXPECT_EQ(Names(app().headerFiles), "util.h");
    // Names are kept relative to the project's folder App1: Demo/lib/extra.c becomes
    // ../lib/extra.c. New ones go after the old, in the order chosen.
    EXPECT_EQ(Names(app().sourceFiles), "main.cpp,test.cpp,util.cpp,../lib/extra.c");
    // Reads the project file itself, where each list is a count and then its names: 1 and util.h,
    // then 4 and the sources. No save was asked for.
    EXPECT_EQ(ReadBytes(Demo("App1/App1.xpro")), Int32(1) + String("util.h") + Int32(4) + String("main.cpp") +
                                                     String("test.cpp") + String("util.cpp") +
                                                     String("../lib/extra.c"));
    // One message names what was left out, and why.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"notes.txt"), std::wstring::npos);
    EXPECT_NE(boxes[0].text.find(L"Already in the project:"), std::wstring::npos);
    EXPECT_TRUE(IsWindowVisible(window.explorer.handle));

    // File > Add does the same; cancelling changes nothing.
    chosen.clear();
    // The second recorded dialog shows that this command ran too, though four sources remain.
    Run(IDM_ADD);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(app().sourceFiles.GetCount(), 4u);
}

TEST_F(ProjectCommandsTest, FilesDroppedOnAProjectJoinItAndElsewhereOpen)
{
    // The tree must be on screen, or its items have no place to drop on.
    window.ShowPane(window.explorer);
    Pump();
    Touch(Demo("lib/x.c"));
    Touch(Demo("lib/x.h"));
    // Root items: the solution, then App1.
    Drop({Demo("lib/x.c"), Demo("lib/x.h")}, OverRootItem(1));
    EXPECT_EQ(Names(app().sourceFiles), "main.cpp,test.cpp,../lib/x.c");
    EXPECT_EQ(Names(app().headerFiles), "../lib/x.h");
    EXPECT_EQ(window.tabs.GetCount(), 0);

    Touch(Demo("other.cpp"));
    // The solution's own item is no project, so the file opens in a tab and the project keeps its
    // three sources.
    Drop({Demo("other.cpp")}, OverRootItem(0));
    EXPECT_EQ(app().sourceFiles.GetCount(), 3u);
    EXPECT_EQ(window.tabs.GetCount(), 1);
}

TEST_F(ProjectCommandsTest, AddNewItemMakesTheFileFromItsTemplateAndOpensIt)
{
    // On disk but not in the project: the refusal comes from the file's existence, and its text is
    // compared at the end.
    Touch(Demo("App1/taken.h"), "keep\n");
    static const struct {
        const char* what;
        UINT command;
        // Counted from the kind the dialog starts on: two presses reach the header from the C++
        // source, while the class command starts on the class itself.
        int kindDowns; // Down presses in the kind list
        const char* typed;
        std::vector<const char*> made; // in the project folder
        const char* refusal;           // part of the message, or null
    } rows[] = {
        {"a C++ source", IDM_ADD_NEW_ITEM, 0, "calc", {"calc.cpp"}, nullptr},
        {"a C source", IDM_ADD_NEW_ITEM, 1, "tool", {"tool.c"}, nullptr},
        {"a header with its extension", IDM_ADD_NEW_ITEM, 2, "defs.hpp", {"defs.hpp"}, nullptr},
        {"a class", IDM_CLASS_WIZARD, 0, "Shape", {"Shape.h", "Shape.cpp"}, nullptr},
        {"an existing file", IDM_ADD_NEW_ITEM, 2, "taken", {}, "already exists"},
        {"a name with a folder", IDM_ADD_NEW_ITEM, 0, "sub/x", {}, "cannot hold"},
        {"a class that is no identifier", IDM_CLASS_WIZARD, 0, "2d", {}, "class name"},
    };
    for (const auto& row : rows) {
        boxes.clear();
        // The rows add to the same project and window, so each is judged by what it adds, not by
        // totals.
        const size_t before = app().headerFiles.GetCount() + app().sourceFiles.GetCount();
        const int tabsBefore = window.tabs.GetCount();
        std::wstring caption;
        std::vector<DialogScript::Step> steps = {
            [&](HWND d) {
                caption = vantrel::test::WindowText(d);
                SetFocus(GetDlgItem(d, IDC_ITEM_KIND));
                for (int i = 0; i < row.kindDowns; ++i)
                    vantrel::test::Press(VK_DOWN);
                SetFocus(GetDlgItem(d, IDC_ITEM_NAME));
                vantrel::test::TypeText(GetFocus(), row.typed);
            },
            [](HWND) { vantrel::test::Press(VK_RETURN); },
        };
        // A refused name leaves the dialog open after its message, and Run would not return
        // without the Escape.
        if (row.refusal != nullptr)
            steps.push_back([](HWND) { vantrel::test::Press(VK_ESCAPE); });
        DialogScript script(steps);
        Run(row.command);
        Pump(300);
        EXPECT_TRUE(script.Done()) << row.what;
        EXPECT_EQ(caption, L"Add new item") << row.what;
        const size_t after = app().headerFiles.GetCount() + app().sourceFiles.GetCount();
        // A class makes two files, so Shape adds 2; a refused row adds 0.
        EXPECT_EQ(after - before, row.made.size()) << row.what;
        EXPECT_EQ(window.tabs.GetCount() - tabsBefore, (int)row.made.size()) << row.what;
        for (const char* name : row.made) {
            EXPECT_TRUE(fs::exists(Demo("App1") / name)) << row.what << ": " << name;
            EXPECT_NE(app().FindFile(Q(Demo("App1") / name)), nullptr) << row.what << ": " << name;
        }
        if (row.refusal != nullptr) {
            ASSERT_EQ(boxes.size(), 1u) << row.what;
            EXPECT_NE(boxes[0].text.find(std::wstring(row.refusal, row.refusal + std::strlen(row.refusal))), std::wstring::npos)
                << row.what;
        } else {
            EXPECT_TRUE(boxes.empty()) << row.what;
        }
    }
    EXPECT_EQ(ReadText(Demo("App1/tool.c")), "#include <stdio.h>\n\n");
    // 19 is the length of the include line with its newline; what follows it is not checked.
    EXPECT_EQ(ReadText(Demo("App1/Shape.cpp")).substr(0, 19), "#include \"Shape.h\"\n");
    EXPECT_EQ(ReadText(Demo("App1/taken.h")), "keep\n");
    // Saved as it changed.
    tools::Project loaded(L"App1");
    // A second project object reads the file from disk, so the lists show what was saved and not
    // what is in memory.
    ASSERT_TRUE(loaded.Load(Q(Demo("App1"))));
    EXPECT_EQ(Names(loaded.headerFiles), "defs.hpp,Shape.h");
    EXPECT_EQ(Names(loaded.sourceFiles), "main.cpp,test.cpp,calc.cpp,tool.c,Shape.cpp");
}

TEST_F(ProjectCommandsTest, ASolutionIsMadeFromAFolderOfSources)
{
    const fs::path sources = temp.Path("mycalc");
    Touch(sources / "src/main.c", "int main(void) { return 0; }\n");
    Touch(sources / "include/calc.h");
    chosen = {sources};
    Run(IDM_NEW_FROM_SOURCES);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].options & FOS_PICKFOLDERS, 0u);
    EXPECT_EQ(dialogs[0].title, L"New project from existing sources");
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(solution().IsOpen());
    EXPECT_EQ(Text(solution().name), "mycalc");
    EXPECT_TRUE(fs::exists(sources / "mycalc.xsln"));
    // The project gets a folder of its own inside the sources, so its paths go up one level first:
    // src/main.c becomes ../src/main.c.
    EXPECT_EQ(Names(solution().projects[0]->sourceFiles), "../src/main.c");
    EXPECT_TRUE(fs::exists(Demo("Demo.xsln"))) << "the solution that was open is kept";

    // Again: refused, said why, and the new solution stays open.
    Run(IDM_NEW_FROM_SOURCES);
    // boxes was empty before, and chosen still names the same folder, so this message comes from
    // meeting the mycalc.xsln made above.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"mycalc.xsln\" already exists"), std::wstring::npos);
    EXPECT_TRUE(solution().IsOpen());
}

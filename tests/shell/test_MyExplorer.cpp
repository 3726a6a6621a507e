// The Solution Explorer inside a real main window with the real tree
// control: the tree of the Demo solution, the bold default project, the
// context menus (read from the popup the platform was asked to show), and
// a double click opening a file in a tab and then selecting that tab.
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/SelectTheme.h"
#include "editor/MyCodeEditor.h"
#include "resources/resource.h"

#include "platform/shell/command_line.h"
#include "platform/user/system_class.h"
#include "platform/user/test_hooks.h"
#include "tests/files/TempFolder.h"
#include "tests/support/window_test.h"
#include "tests/tools/FileBytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using vantrel::MyApp;
using vantrel::MyWin;

namespace {

class MyExplorerTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // Static storage keeps the name and the argument array valid after SetUp returns, and the
        // null entry ends the array as argv requires.
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        vantrel::SelectTheme(1);
        MyApp::Instance().settings.explorerVisible = true;
        // Only the explorer's own tabs are counted here.
        MyApp::Instance().settings.showStartPage = false;
        // The theme and both settings are in place before this call, so the main window is created
        // with the explorer visible and no start page. A start page tab would upset the tab counts
        // of 1 and 2 checked below.
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr);
        ShowWindow(window.handle, SW_SHOW);
        SetWindowPos(window.handle, nullptr, 0, 0, 1000, 700, SWP_NOZORDER);

        // The files must exist on disk, because the double click test opens them in an editor.
        for (const char* file : {"main.cpp", "test.cpp"})
            std::ofstream(temp.Path(file)) << "int main() {}\n";
        tools::Solution& solution = MyApp::Instance().solution;
        // The solution belongs to the singleton and outlives a test, so projects left from before
        // are dropped first.
        solution.projects.RemoveAll();
        solution.name = L"Demo";
        solution.folder = temp.Wide().c_str();
        auto* app = new tools::Project(L"App1");
        app->filePath = temp.Wide("App1.xpro").c_str();
        // The item name is the full path without the folder and one separator. For a folder "/t/x"
        // of length 4, "/t/x/main.cpp" is cut at 5 and leaves "main.cpp", which is the text the
        // tree is expected to show.
        for (const char* file : {"main.cpp", "test.cpp"})
            app->sourceFiles.Add(new tools::MyFileItem(temp.Wide(file).substr(temp.Wide().size() + 1).c_str(),
                                                       temp.Wide(file).c_str()));
        solution.projects.Add(app);
        solution.defaultProject = 0;
    }
    void TearDown() override
    {
        // The hook is cleared even if a test ended early. The window goes before the projects are
        // removed, so no tree is left showing entries whose projects are gone.
        platform::user::PlatformSetPopupMenuHook(nullptr);
        window.Destroy();
        tools::Solution& solution = MyApp::Instance().solution;
        solution.projects.RemoveAll();
        solution.defaultProject = -1;
    }

    HWND Tree() { return window.explorer.tree.handle; }

    HTREEITEM Next(HTREEITEM item, UINT how)
    {
        // The meaning of item depends on how: TVGN_ROOT needs none, TVGN_NEXT gives its next
        // sibling and TVGN_CHILD its first child. The result is null when there is no such item.
        return (HTREEITEM)SendMessageW(Tree(), TVM_GETNEXTITEM, how, (LPARAM)item);
    }

    std::wstring Text(HTREEITEM item)
    {
        // The caller supplies the buffer for TVM_GETITEMW. It starts zeroed, so a failed query
        // gives an empty string, and a text longer than 127 characters would be cut.
        WCHAR buffer[128] = {};
        TVITEMW get = {};
        get.mask = TVIF_TEXT;
        get.hItem = item;
        get.pszText = buffer;
        get.cchTextMax = 128;
        SendMessageW(Tree(), TVM_GETITEMW, 0, (LPARAM)&get);
        return buffer;
    }

    bool Bold(HTREEITEM item)
    {
        // The message can return state bits beyond the requested mask, so the bold bit is masked
        // out again here.
        return (SendMessageW(Tree(), TVM_GETITEMSTATE, (WPARAM)item, TVIS_BOLD) & TVIS_BOLD) != 0;
    }

    // TVI_ROOT is a special value and not the handle of an item, so it can't be asked for its
    // children. The first top item has to be fetched with TVGN_ROOT instead.
    HTREEITEM First(HTREEITEM parent) { return parent == TVI_ROOT ? Next(nullptr, TVGN_ROOT) : Next(parent, TVGN_CHILD); }

    std::vector<std::wstring> Children(HTREEITEM parent)
    {
        std::vector<std::wstring> out;
        for (HTREEITEM item = First(parent); item != nullptr; item = Next(item, TVGN_NEXT))
            out.push_back(Text(item));
        return out;
    }

    HTREEITEM Find(HTREEITEM parent, const std::wstring& text)
    {
        // One level is searched and the first match wins. Callers reach deeper items by chaining,
        // for example App1, then "Source files", then "main.cpp".
        for (HTREEITEM item = First(parent); item != nullptr; item = Next(item, TVGN_NEXT)) {
            if (Text(item) == text)
                return item;
        }
        return nullptr;
    }

    // The popup shown when the item gets a right click, entry by entry
    // ("-" for a separator, else the text and its command number); empty
    // when none was shown. The menu answers chosen.
    std::vector<std::wstring> MenuFor(HTREEITEM item, UINT chosen = 0)
    {
        std::vector<std::wstring> entries;
        platform::user::PlatformSetPopupMenuHook([&](const platform::user::PopupMenuCall& call) -> UINT {
            for (int i = 0; i < GetMenuItemCount(call.menu); ++i) {
                WCHAR text[64] = {};
                GetMenuStringW(call.menu, i, text, 64, MF_BYPOSITION);
                entries.push_back(text[0] == 0 ? std::wstring(L"-")
                                               : text + (L"=" + std::to_wstring(GetMenuItemID(call.menu, i))));
            }
            EXPECT_EQ(call.owner, window.handle);
            return chosen;
        });
        RECT r = {};
        std::memcpy(&r, &item, sizeof item); // the item goes in, the rectangle comes out
        EXPECT_TRUE(SendMessageW(Tree(), TVM_GETITEMRECT, TRUE, (LPARAM)&r));
        POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(Tree(), &at);
        SetCursorPos(at.x, at.y);
        POINT now = {};
        GetCursorPos(&now);
        EXPECT_EQ(now.x, at.x);
        EXPECT_EQ(now.y, at.y);
        NMHDR click = {Tree(), 222, (UINT)NM_RCLICK};
        SendMessageW(window.explorer.handle, WM_NOTIFY, 222, (LPARAM)&click);
        platform::user::PlatformSetPopupMenuHook(nullptr);
        return entries;
    }

    // Fills the tree and opens App1's "Source files" filter.
    HTREEITEM ShowSources()
    {
        EXPECT_TRUE(window.explorer.Refresh());
        HTREEITEM app = Find(TVI_ROOT, L"App1");
        SendMessageW(Tree(), TVM_EXPAND, TVE_EXPAND, (LPARAM)app);
        HTREEITEM sources = Find(app, L"Source files");
        SendMessageW(Tree(), TVM_EXPAND, TVE_EXPAND, (LPARAM)sources);
        return sources;
    }

    void DoubleClick(HTREEITEM item)
    {
        // The double click header names no item either, so the item is made the current selection
        // before the notification is sent. The cursor isn't moved, unlike in MenuFor.
        SendMessageW(Tree(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)item);
        NMHDR click = {Tree(), 222, (UINT)NM_DBLCLK};
        SendMessageW(window.explorer.handle, WM_NOTIFY, 222, (LPARAM)&click);
    }

    testing_files::TempFolder temp;
    MyWin window;
};

}  // namespace

TEST_F(MyExplorerTest, TheDemoSolutionShowsTwoTopItemsTheBoldDefaultAndTheFilters)
{
    ASSERT_TRUE(window.explorer.Refresh());
    // The project is a sibling of the solution item and not its child, which is why the solution's
    // own child list is expected to be empty further down.
    EXPECT_EQ(Children(TVI_ROOT), (std::vector<std::wstring>{L"Solution 'Demo'", L"App1"}));
    HTREEITEM solution = Next(nullptr, TVGN_ROOT);
    HTREEITEM app = Find(TVI_ROOT, L"App1");
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(Bold(solution));
    EXPECT_TRUE(Bold(app));
    EXPECT_TRUE(Children(solution).empty());
    EXPECT_EQ(Children(app), (std::vector<std::wstring>{L"Header Files", L"Resource files", L"Source files"}));
    EXPECT_TRUE(Children(Find(app, L"Header Files")).empty());
    EXPECT_TRUE(Children(Find(app, L"Resource files")).empty());
    EXPECT_EQ(Children(Find(app, L"Source files")), (std::vector<std::wstring>{L"main.cpp", L"test.cpp"}));

    // A refresh rebuilds rather than adds.
    ASSERT_TRUE(window.explorer.Refresh());
    EXPECT_EQ(Children(TVI_ROOT).size(), 2u);
    EXPECT_EQ(SendMessageW(Tree(), TVM_GETBKCOLOR, 0, 0), (LRESULT)RGB(252, 252, 252));
}

TEST_F(MyExplorerTest, ADefaultProjectOutOfRangeMakesNothingBold)
{
    // With one project the sole valid index is 0. The values tried are the first index past the
    // end, one far past it, and the -1 that TearDown uses for no default.
    for (int index : {1, 7, -1}) {
        MyApp::Instance().solution.defaultProject = index;
        ASSERT_TRUE(window.explorer.Refresh());
        for (HTREEITEM item = Next(nullptr, TVGN_ROOT); item != nullptr; item = Next(item, TVGN_NEXT)) {
            EXPECT_FALSE(Bold(item)) << "default " << index;
        }
    }
}

TEST_F(MyExplorerTest, TheSolutionItsProjectsAndTheirFilesHaveContextMenus)
{
    ASSERT_TRUE(window.explorer.Refresh());
    vantrel::test::PumpMessages();
    HTREEITEM app = Find(TVI_ROOT, L"App1");
    SendMessageW(Tree(), TVM_EXPAND, TVE_EXPAND, (LPARAM)app);
    HTREEITEM sources = Find(app, L"Source files");
    SendMessageW(Tree(), TVM_EXPAND, TVE_EXPAND, (LPARAM)sources);
    vantrel::test::PumpMessages();

    EXPECT_EQ(MenuFor(app), (std::vector<std::wstring>{L"Compile project=32900", L"Build project=32901", L"-",
                                                       L"Add new item=156", L"Add existing item=157",
                                                       L"Add class=155"}));
    EXPECT_EQ(MenuFor(Next(nullptr, TVGN_ROOT)),
              (std::vector<std::wstring>{L"Compile solution=32835", L"Build solution=32835", L"Add class=155", L"-",
                                         L"Add new project=32826", L"Add existing project=32903",
                                         L"Add class=155"}));
    EXPECT_EQ(MenuFor(Find(sources, L"main.cpp")),
              (std::vector<std::wstring>{L"Open=32905", L"-", L"Remove from project=32902"}));
    EXPECT_TRUE(MenuFor(sources).empty());
    // A dismissed menu changes nothing.
    EXPECT_EQ(Children(TVI_ROOT).size(), 2u);
    EXPECT_EQ(MyApp::Instance().solution.projects.GetCount(), 1u);
}

// The chosen entry acts on the item right-clicked, not on the selected one.
TEST_F(MyExplorerTest, RemoveFromProjectAsksAndKeepsTheFileOnDisk)
{
    HTREEITEM sources = ShowSources();
    SendMessageW(Tree(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)Find(sources, L"main.cpp"));
    std::vector<std::wstring> questions;
    int answer = IDNO;
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        questions.push_back(call.text);
        EXPECT_EQ(call.type & MB_YESNO, (UINT)MB_YESNO);
        return answer;
    });
    MenuFor(Find(sources, L"test.cpp"), IDM_REMOVE_FROM_PROJECT);
    tools::Project& app = *MyApp::Instance().solution.projects[0];
    EXPECT_EQ(app.sourceFiles.GetCount(), 2u) << "No removed it";

    answer = IDYES;
    MenuFor(Find(sources, L"test.cpp"), IDM_REMOVE_FROM_PROJECT);
    platform::user::PlatformSetMessageBoxHook(nullptr);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[1].find(L"\"test.cpp\" from the project \"App1\""), std::wstring::npos);
    ASSERT_EQ(app.sourceFiles.GetCount(), 1u);
    EXPECT_EQ(app.sourceFiles[0]->name, L"main.cpp");
    EXPECT_TRUE(std::filesystem::exists(temp.Path("test.cpp")));
    // Saved at once, and shown.
    using namespace testfiles;
    EXPECT_EQ(ReadBytes(temp.Path("App1.xpro")),
              Int32(0) + Int32(1) + String("main.cpp"));
    EXPECT_EQ(Children(Find(Find(TVI_ROOT, L"App1"), L"Source files")), (std::vector<std::wstring>{L"main.cpp"}));

    // Delete on the selected file asks the same.
    answer = IDYES;
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        questions.push_back(call.text);
        return answer;
    });
    HTREEITEM main = Find(Find(Find(TVI_ROOT, L"App1"), L"Source files"), L"main.cpp");
    SendMessageW(Tree(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)main);
    SetFocus(Tree());
    vantrel::test::KeyStroke(Tree(), VK_DELETE);
    vantrel::test::PumpMessages();
    platform::user::PlatformSetMessageBoxHook(nullptr);
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(app.sourceFiles.GetCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(temp.Path("main.cpp")));
}

TEST_F(MyExplorerTest, ADoubleClickOpensTheFileAndThenSelectsItsTab)
{
    HTREEITEM sources = ShowSources();

    DoubleClick(Find(sources, L"main.cpp"));
    ASSERT_EQ(window.tabs.GetCount(), 1);
    DoubleClick(Find(sources, L"test.cpp"));
    ASSERT_EQ(window.tabs.GetCount(), 2);
    EXPECT_EQ(window.tabs.GetSelectedIndex(), 1);
    DoubleClick(Find(sources, L"main.cpp"));
    EXPECT_EQ(window.tabs.GetCount(), 2);
    EXPECT_EQ(window.tabs.GetSelectedIndex(), 0);
    auto* editor = dynamic_cast<editor::MyCodeEditor*>(window.tabs.GetSelectedPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(std::wstring((const wchar_t*)editor->path), temp.Wide("main.cpp"));

    // A filter and the solution (its folder) open nothing.
    DoubleClick(sources);
    DoubleClick(Next(nullptr, TVGN_ROOT));
    EXPECT_EQ(window.tabs.GetCount(), 2);
}

// The real Enter key on the focused tree, through the program's loop.
TEST_F(MyExplorerTest, EnterOnAFileOpensItAsADoubleClickDoes)
{
    HTREEITEM sources = ShowSources();
    SendMessageW(Tree(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)Find(sources, L"test.cpp"));
    SetFocus(Tree());
    vantrel::test::PumpMessages();
    vantrel::test::KeyStroke(Tree(), VK_RETURN, 0);
    vantrel::test::PumpMessages();
    ASSERT_EQ(window.tabs.GetCount(), 1);
    auto* editor = dynamic_cast<editor::MyCodeEditor*>(window.tabs.GetSelectedPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(std::wstring((const wchar_t*)editor->path), temp.Wide("test.cpp"));
}

TEST_F(MyExplorerTest, TheCaptionsCloseButtonHidesTheExplorer)
{
    RECT client = {};
    GetClientRect(window.explorer.handle, &client);
    // The point is 10 pixels in from the right edge and 10 down from the top of the explorer's
    // client area, where the close button is expected. A button release alone is sent, so the
    // explorer must act on it without a press before it.
    SendMessageW(window.explorer.handle, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 10, 10));
    EXPECT_FALSE(MyApp::Instance().settings.explorerVisible);
    EXPECT_FALSE(IsWindowVisible(window.explorer.handle));
}

// A solution whose project file is damaged: the user is told once which
// project and why, the project shows greyed with the reason as its tip, and
// closing the solution writes its file back with the project in it.
TEST_F(MyExplorerTest, AProjectThatCannotBeLoadedStaysUnavailable)
{
    using namespace testfiles;
    const std::filesystem::path folder = temp.Path("Damaged");
    const Bytes solutionBytes = String("Damaged") + Int32(0) + Int32(2) + String("App1") + String("Broken");
    WriteBytes(folder / "Damaged.xsln", solutionBytes);
    WriteBytes(folder / "App1" / "App1.xpro", Int32(0) + Int32(1) + String("main.cpp"));
    const Bytes broken = Int32(3) + String("a.h");
    WriteBytes(folder / "Broken" / "Broken.xpro", broken);
    const std::wstring brokenPath = (folder / "Broken" / "Broken.xpro").wstring();

    std::vector<platform::user::MessageBoxCall> boxes;
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        boxes.push_back(call);
        return IDOK;
    });
    MyApp::Instance().solution.defaultProject = -1;
    const bool opened = window.OpenSolution(Q(folder / "Damaged.xsln"));
    platform::user::PlatformSetMessageBoxHook(nullptr);
    ASSERT_TRUE(opened);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(brokenPath + L"\nThe project file is damaged."), std::wstring::npos) << "names the file and why";
    EXPECT_EQ(boxes[0].text.find(L"App1"), std::wstring::npos) << "names only the project that failed";

    EXPECT_EQ(Children(TVI_ROOT),
              (std::vector<std::wstring>{L"Solution 'Damaged'", L"App1", L"Broken (unavailable)"}));
    HTREEITEM item = Find(TVI_ROOT, L"Broken (unavailable)");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Children(item).empty());
    TVITEMEXW state = {};
    state.mask = TVIF_STATEEX;
    state.hItem = item;
    SendMessageW(Tree(), TVM_GETITEMW, 0, (LPARAM)&state);
    EXPECT_EQ(state.uStateEx, static_cast<UINT>(TVIS_EX_DISABLED)) << "greyed";

    // The tip the tree shows over it, as the pointer would ask.
    auto* widget = dynamic_cast<QTreeWidget*>(platform::user::WindowWidget(Tree()));
    ASSERT_NE(widget, nullptr);
    RECT r = {};
    std::memcpy(&r, &item, sizeof item);
    ASSERT_TRUE(SendMessageW(Tree(), TVM_GETITEMRECT, TRUE, (LPARAM)&r));
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QHelpEvent help(QEvent::ToolTip, at, widget->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(widget->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdWString(), L"The project file is damaged.");
    QToolTip::hideText();

    MyApp::Instance().solution.Close();
    EXPECT_EQ(ReadBytes(folder / "Damaged.xsln"), solutionBytes);
    EXPECT_EQ(ReadBytes(folder / "Broken" / "Broken.xpro"), broken);
}

// The document tabs on a real window with real editors: one tab per file,
// the caret placed by line and column, a load that fails leaving the tabs
// as they were, title refreshes, and middle-click closing with real input.
#include "shell/MyTabContainer.h"
#include "shell/SelectTheme.h"
#include "editor/MyCodeEditor.h"

#include "tests/files/TempFolder.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <fstream>

using editor::MyCodeEditor;
using vantrel::MyTabContainer;

namespace {

class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"MyTabContainerTestHost"; }
};

// Gives each test an empty tab container filling a 900 by 500 host, and a temporary folder with
// three readable files and one directory named like a source file.
class MyTabContainerTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        vantrel::SelectTheme(1);
        host.Create(nullptr, 0, WS_POPUP | WS_VISIBLE);
        MoveWindow(host.handle, 0, 0, 900, 500, TRUE);
        ASSERT_TRUE(tabs.Create(&host, 0, 0));
        MoveWindow(tabs.handle, 0, 0, 900, 500, TRUE);
        std::string text;
        for (int i = 1; i <= 30; ++i)
            text += "int line" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
        // Two of the names differ only in case. The file system must tell them apart, or the
        // second would overwrite the first and the tests would see one file.
        for (const char* name : {"main.cpp", "Main.cpp", "util.h"})
            std::ofstream(temp.Path(name)) << text;
        std::filesystem::create_directories(temp.Path("folder.cpp"));
    }
    void TearDown() override
    {
        // The container is a child of the host, so it goes first, while its parent window still
        // exists.
        tabs.Destroy();
        host.Destroy();
    }

    std::wstring Path(const char* name) { return temp.Wide(name); }

    // Gives null when the page is not a code editor. The callers use the result unchecked, so they
    // must pass the index of a tab that holds a file.
    MyCodeEditor* Editor(int index) { return dynamic_cast<MyCodeEditor*>(tabs.GetPage(index)); }

    int CaretLine(int index)
    {
        editor::QScintilla& s = Editor(index)->scintilla;
        return (int)s.Send(SCI_LINEFROMPOSITION, (WPARAM)s.Send(SCI_GETCURRENTPOS));
    }

    testing_files::TempFolder temp;
    Host host;
    MyTabContainer tabs;
};

}  // namespace

TEST_F(MyTabContainerTest, ItIsCreatedWithWidthLimitCloseBoxesAndDragging)
{
    // The whole value is compared, so an extra flag fails as well as a missing one: 13 is 8 + 4 +
    // 1, three bits.
    EXPECT_EQ(tabs.flags, 13);
}

TEST_F(MyTabContainerTest, OneTabPerFileTellingCaseApart)
{
    ASSERT_TRUE(tabs.OpenFile(Path("main.cpp").c_str(), 0, 0));
    ASSERT_TRUE(tabs.OpenFile(Path("util.h").c_str(), 0, 0));
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    // Opening it again selects its tab.
    ASSERT_TRUE(tabs.OpenFile(Path("main.cpp").c_str(), 0, 0));
    EXPECT_EQ(tabs.GetCount(), 2);
    EXPECT_EQ(tabs.GetSelectedIndex(), 0);
    // Main.cpp is another file here.
    ASSERT_TRUE(tabs.OpenFile(Path("Main.cpp").c_str(), 0, 0));
    EXPECT_EQ(tabs.GetCount(), 3);
    // The tab shows the bare file name; the full path is kept in the long title, which tells files
    // of the same name apart.
    EXPECT_STREQ((const wchar_t*)tabs.tabs[0]->title, L"main.cpp");
    EXPECT_STREQ((const wchar_t*)tabs.tabs[0]->longTitle, Path("main.cpp").c_str());
    EXPECT_STREQ((const wchar_t*)Editor(2)->path, Path("Main.cpp").c_str());
}

TEST_F(MyTabContainerTest, BackslashesBecomeThisPlatformsSeparator)
{
    std::wstring windowsStyle = Path("util.h");
    for (auto& c : windowsStyle)
        c = c == L'/' ? L'\\' : c;
    ASSERT_TRUE(tabs.OpenFile(windowsStyle.c_str(), 0, 0));
    EXPECT_STREQ((const wchar_t*)Editor(0)->path, Path("util.h").c_str());
    // The same file in its usual spelling must find the tab opened above, so the search has to
    // work on the converted path; otherwise the count would be 2.
    ASSERT_TRUE(tabs.OpenFile(Path("util.h").c_str(), 0, 0));
    EXPECT_EQ(tabs.GetCount(), 1);
}

TEST_F(MyTabContainerTest, LineAndColumnPlaceTheCaretAndColumnZeroDoesNot)
{
    struct Row {
        const char* name;
        int line, column, caretLine;
    };
    // Both numbers must be above 0 for the caret to move. With either at 0 it stays on the first
    // line, where the last row also puts it.
    static const Row rows[] = {
        {"line 12 column 5", 12, 5, 11},
        {"line 12 column 0", 12, 0, 0},
        {"line 0 column 5", 0, 5, 0},
        {"line 1 column 1", 1, 1, 0},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(tabs.OpenFile(Path("main.cpp").c_str(), row.line, row.column)) << row.name;
        EXPECT_EQ(CaretLine(0), row.caretLine) << row.name;
        tabs.CloseTab(0);
    }
}

TEST_F(MyTabContainerTest, AFileThatDoesNotLoadLeavesTheOtherTabs)
{
    ASSERT_TRUE(tabs.OpenFile(Path("main.cpp").c_str(), 0, 0));
    ASSERT_TRUE(tabs.OpenFile(Path("util.h").c_str(), 0, 0));
    // Moves the selection away from the last tab, so the index 1 expected below comes from the
    // failed opens and is not left over from opening util.h.
    tabs.SelectTab(0);
    // A folder exists but cannot be read as a file.
    EXPECT_FALSE(tabs.OpenFile(Path("folder.cpp").c_str(), 0, 0));
    EXPECT_FALSE(tabs.OpenFile(Path("missing.cpp").c_str(), 0, 0));
    // Stops the test if a tab is missing, because the lines below use the editors at 0 and 1
    // without a check.
    ASSERT_EQ(tabs.GetCount(), 2);
    EXPECT_STREQ((const wchar_t*)Editor(0)->path, Path("main.cpp").c_str());
    EXPECT_STREQ((const wchar_t*)Editor(1)->path, Path("util.h").c_str());
    // As after closing the last tab, the selection is the last tab.
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    EXPECT_TRUE(IsWindowVisible(Editor(1)->handle));
}

TEST_F(MyTabContainerTest, APagesTitleChangeShowsAtOnceAndKeepsTheTooltip)
{
    ASSERT_TRUE(tabs.OpenFile(Path("main.cpp").c_str(), 0, 0));
    // Setting the field alone does not touch the tab. The notification carries the page in lParam,
    // and the container finds the tab that belongs to it.
    Editor(0)->modified = true;
    SendMessageW(tabs.handle, WM_NOTIFY, MyTabContainer::kTitleChanged, (LPARAM)Editor(0));
    EXPECT_STREQ((const wchar_t*)tabs.tabs[0]->title, L"main.cpp*");
    EXPECT_STREQ((const wchar_t*)tabs.tabs[0]->longTitle, Path("main.cpp").c_str());
    // Cleared without a notification: a refresh from here on would drop the star, so the star
    // still being there at the end shows that neither call below refreshed this tab.
    Editor(0)->modified = false;
    // Out of range and unknown pages change nothing.
    tabs.RefreshTitle(5);
    SendMessageW(tabs.handle, WM_NOTIFY, MyTabContainer::kTitleChanged, (LPARAM)&host);
    EXPECT_STREQ((const wchar_t*)tabs.tabs[0]->title, L"main.cpp*");
}

// The middle button closes the tab under its release, wherever it went
// down; released outside every tab it closes nothing.
TEST_F(MyTabContainerTest, AMiddleClickClosesTheTabUnderTheRelease)
{
    using namespace vantrel::test;
    struct Row {
        const char* name;
        int downTab;
        int upTab;  // -1: below the strip
        int closed; // the index of the tab that goes, -1 none
    };
    // The second row tells the two tabs apart: pressed on 0 and released on 2, it is 2 that
    // closes.
    static const Row rows[] = {
        {"down and up on tab 1", 1, 1, 1},
        {"down on 0, up on 2", 0, 2, 2},
        {"released outside every tab", 1, -1, -1},
    };
    for (const Row& row : rows) {
        // Each row begins without tabs, so the three files take the indexes 0 to 2 again whatever
        // the row before closed.
        while (tabs.GetCount() > 0)
            tabs.CloseTab(0);
        for (const char* name : {"main.cpp", "Main.cpp", "util.h"})
            ASSERT_TRUE(tabs.OpenFile(Path(name).c_str(), 0, 0));
        PumpMessages();
        auto centre = [&](int index) {
            const RECT r = tabs.tabs[index]->rect;
            return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        };
        const POINT down = centre(row.downTab);
        // Both points are worked out before the press, while all three tabs exist. The fallback
        // lies in the page area, well inside the container but on no tab.
        const POINT up = row.upTab >= 0 ? centre(row.upTab) : POINT{450, 300};
        // Paths are copied into strings of their own because an editor may be gone after the
        // click.
        std::vector<std::wstring> before;
        for (int i = 0; i < tabs.GetCount(); ++i)
            before.push_back((const wchar_t*)Editor(i)->path);

        MouseDown(tabs.handle, down.x, down.y, 3);
        PumpMessages();
        // Checked between press and release: the capture is what brings the release to the
        // container even when the pointer is over the page below the strip.
        EXPECT_TRUE(tabs.middlePressed) << row.name;
        EXPECT_EQ(GetCapture(), tabs.handle) << row.name;
        MouseMove(tabs.handle, up.x, up.y);
        MouseUp(tabs.handle, up.x, up.y, 3);
        PumpMessages();
        EXPECT_FALSE(tabs.middlePressed) << row.name;
        EXPECT_NE(GetCapture(), tabs.handle) << row.name;

        // For the row released on tab 2 this leaves main.cpp and Main.cpp, in that order.
        if (row.closed >= 0)
            before.erase(before.begin() + row.closed);
        // Equal counts are required before the loop, which uses one index for both the tabs and
        // the expected paths.
        ASSERT_EQ(tabs.GetCount(), (int)before.size()) << row.name;
        for (int i = 0; i < tabs.GetCount(); ++i)
            EXPECT_EQ(std::wstring((const wchar_t*)Editor(i)->path), before[i]) << row.name << " tab " << i;
    }
}

// A page that refuses to close keeps its tab, also under a middle click.
TEST_F(MyTabContainerTest, APageThatRefusesToCloseKeepsItsTab)
{
    // Refuses every request to close, and supplies a title of its own since it has no file to take
    // one from.
    class Stubborn : public quarn::qwin::QPanel {
    public:
        bool QueryClose() override { return false; }
        bool GetText(quarn::core::QString& text) override
        {
            text = L"stubborn";
            return true;
        }
    };
    ASSERT_TRUE(tabs.AddTab(new Stubborn, L"", 0));
    vantrel::test::PumpMessages();
    const RECT r = tabs.tabs[0]->rect;
    // Press and release hit the same point near the tab's left edge, a click that would close a
    // willing page; the tab stays only because the page is asked first.
    vantrel::test::MouseDown(tabs.handle, r.left + 10, r.top + 5, 3);
    vantrel::test::MouseUp(tabs.handle, r.left + 10, r.top + 5, 3);
    vantrel::test::PumpMessages();
    EXPECT_EQ(tabs.GetCount(), 1);
}

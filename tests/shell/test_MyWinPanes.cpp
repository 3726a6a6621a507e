// The main window's panes on a real window: what creation makes, how a
// resize and a minimise lay them out, the two splitter drags with real
// mouse input, the panes' requests carried to the tabs, the toolbar's
// choices and the close sequence.
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/OpenAtLineNotify.h"
#include "shell/SelectTheme.h"
#include "editor/MyCodeEditor.h"
#include "tools/BuildLog.h"

#include "platform/shell/command_line.h"
#include "platform/user/test_hooks.h"
#include "tests/files/TempFolder.h"
#include "tests/shell/dialog_script.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <fstream>

using vantrel::MyApp;
using vantrel::MyWin;

namespace {

// Gives each test a main window of its own, built on the one MyApp instance that all the tests
// share. SetUp puts the layout settings back to known values before the window is created; a test
// that changes the solution's active entries puts them back itself.
class MyWinPanesTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        vantrel::SelectTheme(1);
        // The settings outlive a window, so a width of 5 left by the splitter test would otherwise
        // reach the next one. With both sizes at 0 the window takes its defaults, which the tests'
        // numbers rest on: an explorer 120 wide, and tabs that end 147 above the client area's
        // bottom.
        settings().explorerWidth = 0;
        settings().outputTop = 0;
        settings().explorerVisible = true;
        settings().outputVisible = true;
        settings().openFiles.RemoveAll();
        // The start page has tests of its own (test_MyBrowser.cpp).
        settings().showStartPage = false;
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr);
        ShowWindow(window.handle, SW_SHOW);
        SetWindowPos(window.handle, nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
        vantrel::test::PumpMessages();
    }
    void TearDown() override { window.Destroy(); }

    static vantrel::AppSettings& settings() { return MyApp::Instance().settings; }

    // Takes the pane's screen rectangle and maps it to the main window's client area, the same
    // coordinates as Client(), the mouse positions and the stored sizes.
    RECT Placed(quarn::qwin::QWindow& pane)
    {
        RECT r = {};
        GetWindowRect(pane.handle, &r);
        window.ScreenToClientRect(r);
        return r;
    }

    RECT Client()
    {
        RECT r = {};
        GetClientRect(window.handle, &r);
        return r;
    }

    MyWin window;
};

}  // namespace

TEST_F(MyWinPanesTest, CreationMakesTheFivePanesAndInstallsTheLog)
{
    for (HWND pane : {window.toolbar.handle, window.tabs.handle, window.explorer.handle, window.output.handle,
                      window.statusBar.handle}) {
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(GetParent(pane), window.handle);
    }
    // The panes' requests arrive as WM_NOTIFY with these ids, and the window tells them apart by
    // the id, so neither can change on one side alone.
    EXPECT_EQ(GetDlgCtrlID(window.explorer.handle), 222);
    EXPECT_EQ(GetDlgCtrlID(window.output.handle), 413);
    EXPECT_EQ(tools::theLogger, &window.output);
    EXPECT_EQ(window.view, &window.tabs);

    const RECT c = Client();
    const RECT tabs = Placed(window.tabs);
    // The tabs start after the explorer's 120 and a 5 pixel splitter, and 3 below the toolbar,
    // which ends at 36.
    EXPECT_EQ(tabs.left, 125);
    EXPECT_EQ(tabs.top, 39);
    // 147 is 25, the distance from the bottom at which the tabs end when the output pane is
    // hidden, plus 122 for that pane and its splitter.
    EXPECT_EQ(tabs.bottom, c.bottom - 147);
    EXPECT_EQ(Placed(window.statusBar).top, c.bottom - 22);
    EXPECT_EQ(Placed(window.toolbar).bottom, 36);
}

TEST_F(MyWinPanesTest, MinimisedKeepsTheLayoutAndAResizeRestoresTheOutputHeight)
{
    const RECT before = Placed(window.tabs);
    SendMessageW(window.handle, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    // The width is 0 here and the height is not: one empty dimension is enough for the layout to
    // be left alone.
    SendMessageW(window.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 500));
    const RECT after = Placed(window.tabs);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(after.right, before.right);

    // A stored top of 200 does not last through a real resize: the output pane goes back to its
    // default distance from the bottom.
    settings().outputTop = 200;
    const RECT c = Client();
    SendMessageW(window.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    EXPECT_EQ(settings().outputTop, c.bottom - 147);
}

// Real drags: the explorer splitter to x = 2 stops at 5, the output one to
// y = 10 stops at 41.
TEST_F(MyWinPanesTest, TheSplittersDragWithinTheirLimits)
{
    using namespace vantrel::test;
    const RECT explorer = Placed(window.explorer);
    const int y = (explorer.top + explorer.bottom) / 2;
    // With the explorer's right edge at 120 the press lands at 122, inside the 5 pixel gap before
    // the tabs at 125. No pane covers the gap, so the main window itself gets the press.
    MouseDown(window.handle, explorer.right + 2, y);
    PumpMessages();
    EXPECT_TRUE(window.explorerDrag);
    MouseMove(window.handle, 2, y);
    PumpMessages();
    MouseUp(window.handle, 2, y);
    PumpMessages();
    EXPECT_FALSE(window.explorerDrag);
    EXPECT_EQ(settings().explorerWidth, 5);
    EXPECT_EQ(Placed(window.explorer).right, 5);
    EXPECT_EQ(Placed(window.tabs).left, 10);

    const RECT tabs = Placed(window.tabs);
    const int x = (tabs.left + tabs.right) / 2;
    MouseDown(window.handle, x, tabs.bottom + 2);
    PumpMessages();
    EXPECT_TRUE(window.outputDrag);
    MouseMove(window.handle, x, 10);
    PumpMessages();
    MouseUp(window.handle, x, 10);
    PumpMessages();
    // outputTop holds the bottom edge of the tabs, and the output pane starts 5 below it. With the
    // tabs' top at 39, the limit of 41 leaves them 2 pixels high.
    EXPECT_EQ(settings().outputTop, 41);
    EXPECT_EQ(Placed(window.tabs).bottom, 41);
    EXPECT_EQ(Placed(window.output).top, 46);
}

// Command 153 toggles the output pane and 152 the explorer, and the room of a hidden pane goes to
// the tabs.
TEST_F(MyWinPanesTest, TheCaptionsCloseButtonsToggleTheirPanes)
{
    const RECT c = Client();
    SendMessageW(window.handle, WM_COMMAND, 153, 0);
    EXPECT_FALSE(settings().outputVisible);
    EXPECT_FALSE(IsWindowVisible(window.output.handle));
    EXPECT_EQ(Placed(window.tabs).bottom, c.bottom - 25);
    SendMessageW(window.handle, WM_COMMAND, 152, 0);
    EXPECT_FALSE(settings().explorerVisible);
    EXPECT_EQ(Placed(window.tabs).left, 3);
    SendMessageW(window.handle, WM_COMMAND, 152, 0);
    EXPECT_TRUE(IsWindowVisible(window.explorer.handle));
    // Hiding did not lose the width: shown again, the pane takes the stored one, and the
    // splitter's 5 are added.
    EXPECT_EQ(Placed(window.tabs).left, settings().explorerWidth + 5);
}

TEST_F(MyWinPanesTest, ThePanesRequestsOpenFilesInTheTabs)
{
    testing_files::TempFolder temp;
    std::ofstream(temp.Path("main.cpp")) << "int main()\n{\n    return 0;\n}\n";
    std::ofstream(temp.Path("util.h")) << "#pragma once\n";

    // The explorer's message carries a plain pointer to the path in place of a notification
    // header, so the window must go by the id in wParam before it reads lParam. SendMessageW
    // returns after the handler is done, so a local string will do.
    quarn::core::QString header = temp.Wide("util.h").c_str();
    SendMessageW(window.handle, WM_NOTIFY, 222, (LPARAM)&header);
    // A null path asks nothing.
    SendMessageW(window.handle, WM_NOTIFY, 222, 0);
    ASSERT_EQ(window.tabs.GetCount(), 1);

    vantrel::OpenAtLineNotify request = {};
    request.header.hwndFrom = window.output.handle;
    request.header.idFrom = 413;
    request.header.code = vantrel::NOTIFY_OPEN_AT_LINE;
    request.line = 3;
    request.column = 5;
    request.path = temp.Wide("main.cpp").c_str();
    SendMessageW(window.handle, WM_NOTIFY, 413, (LPARAM)&request);
    ASSERT_EQ(window.tabs.GetCount(), 2);
    auto* editor = dynamic_cast<editor::MyCodeEditor*>(window.tabs.GetSelectedPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)editor->scintilla.Send(SCI_GETCURRENTPOS)), 2);
}

TEST_F(MyWinPanesTest, TheToolbarsChoicesSetTheActiveConfigurationAndPlatform)
{
    tools::Solution& solution = MyApp::Instance().solution;
    solution.activeConfiguration = 0;
    solution.activePlatform = 0;
    SendMessageW(window.handle, vantrel::MSG_SELECT_CONFIGURATION, 1, (LPARAM)L"Release");
    EXPECT_EQ(solution.activeConfiguration, 1);
    SendMessageW(window.handle, vantrel::MSG_SELECT_PLATFORM, 2, (LPARAM)L"arm");
    EXPECT_EQ(solution.activePlatform, 2);
    // Through the toolbar's own list: "Release" is index 1.
    solution.activeConfiguration = 0;
    // CB_SETCURSEL changes the choice without telling the parent, so the test sends the
    // CBN_SELCHANGE that a user's click would cause.
    SendMessageW(window.toolbar.configurations.handle, CB_SETCURSEL, 1, 0);
    SendMessageW(window.toolbar.handle, WM_COMMAND, MAKEWPARAM(1, CBN_SELCHANGE),
                 (LPARAM)window.toolbar.configurations.handle);
    EXPECT_EQ(solution.activeConfiguration, 1);
    // "Configure" opens the Configuration Manager; left with Esc, it keeps
    // both, and the lists show the active entries again.
    std::vector<std::wstring> captions;
    // Set up before the messages are sent, since each of them returns only when its dialog has
    // closed. There is one step for each of the two dialogs.
    vantrel::test::DialogScript script({
        [&](HWND d) { captions.push_back(vantrel::test::WindowText(d)); vantrel::test::KeyStroke(d, VK_ESCAPE); },
        [&](HWND d) { captions.push_back(vantrel::test::WindowText(d)); vantrel::test::KeyStroke(d, VK_ESCAPE); },
    });
    // An index of -1 marks the entry that is no configuration; it must not be stored as the active
    // one.
    SendMessageW(window.handle, vantrel::MSG_SELECT_CONFIGURATION, (WPARAM)-1, (LPARAM)L"Configure");
    SendMessageW(window.handle, vantrel::MSG_SELECT_PLATFORM, (WPARAM)-1, (LPARAM)L"Configure");
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Configuration Manager", L"Configuration Manager"}));
    EXPECT_EQ(solution.activeConfiguration, 1);
    EXPECT_EQ(solution.activePlatform, 2);
    EXPECT_EQ(SendMessageW(window.toolbar.configurations.handle, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window.toolbar.platforms.handle, CB_GETCURSEL, 0, 0), 2);
    solution.activeConfiguration = 0;
    solution.activePlatform = 0;
}

// "Configure" in the toolbar's list opens the Configuration Manager; what
// OK there makes active, the toolbar's lists show.
TEST_F(MyWinPanesTest, ConfigureOpensTheManagerWhoseChoiceTheToolbarShows)
{
    tools::Solution& solution = MyApp::Instance().solution;
    solution.activeConfiguration = 0;
    solution.activePlatform = 0;
    // From the active entry 0, one Down in the control 1001 moves to 1, and Return accepts it.
    vantrel::test::DialogScript script({
        [](HWND d) { SetFocus(GetDlgItem(d, 1001)); },
        [](HWND) { vantrel::test::KeyStroke(GetFocus(), VK_DOWN); },
        [](HWND) { vantrel::test::KeyStroke(GetFocus(), VK_RETURN); },
    });
    // The toolbar's list with its last entry, "Configure", chosen.
    const LRESULT configure = SendMessageW(window.toolbar.configurations.handle, CB_GETCOUNT, 0, 0) - 1;
    SendMessageW(window.toolbar.configurations.handle, CB_SETCURSEL, (WPARAM)configure, 0);
    SendMessageW(window.toolbar.handle, WM_COMMAND, MAKEWPARAM(1, CBN_SELCHANGE),
                 (LPARAM)window.toolbar.configurations.handle);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(solution.activeConfiguration, 1) << "Release";
    EXPECT_EQ(SendMessageW(window.toolbar.configurations.handle, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window.toolbar.platforms.handle, CB_GETCURSEL, 0, 0), 0);
    solution.activeConfiguration = 0;
}

// Closing saves the editors and remembers their paths in tab order; an
// editor that cannot be saved keeps the window open.
TEST_F(MyWinPanesTest, CloseSavesTheEditorsAndRemembersTheirFiles)
{
    testing_files::TempFolder temp;
    for (const char* name : {"a.cpp", "b.cpp"})
        std::ofstream(temp.Path(name)) << "int x;\n";
    ASSERT_TRUE(window.tabs.OpenFile(temp.Wide("a.cpp").c_str(), 0, 0));
    ASSERT_TRUE(window.tabs.OpenFile(temp.Wide("b.cpp").c_str(), 0, 0));
    // An old entry, to show that a close that succeeds replaces the list and does not add to it:
    // three entries would remain otherwise, not two.
    settings().openFiles.Add(new quarn::core::QString(L"/stale/path.cpp"));

    // b.cpp changed, and its folder can no longer be written.
    auto* b = dynamic_cast<editor::MyCodeEditor*>(window.tabs.GetPage(1));
    // A read-only document ignores SCI_APPENDTEXT, so the flag is cleared first. The 6 is the
    // length of the text in bytes.
    b->scintilla.Send(SCI_SETREADONLY, 0);
    b->scintilla.Send(SCI_APPENDTEXT, 6, (LPARAM) "int y;");
    // No folder can be made in /proc, so the save fails even for a user who may write anywhere.
    b->path = L"/proc/no-such-folder/b.cpp";
    std::vector<std::wstring> boxes;
    platform::user::PlatformSetMessageBoxHook([&](const platform::user::MessageBoxCall& call) {
        boxes.push_back(call.text);
        return IDOK;
    });
    EXPECT_FALSE(window.OnClose());
    EXPECT_EQ(settings().openFiles.GetCount(), 1u);
    // The refused close says why.
    EXPECT_EQ(boxes, (std::vector<std::wstring>{
                         L"Error saving file!\n/proc/no-such-folder/b.cpp\nThe system cannot find the path specified."}));

    b->path = temp.Wide("b.cpp").c_str();
    ASSERT_TRUE(window.OnClose());
    ASSERT_EQ(settings().openFiles.GetCount(), 2u);
    EXPECT_EQ(std::wstring(*settings().openFiles[0]), temp.Wide("a.cpp"));
    EXPECT_EQ(std::wstring(*settings().openFiles[1]), temp.Wide("b.cpp"));
    std::ifstream saved(temp.Path("b.cpp"));
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "int x;\nint y;");
    EXPECT_EQ(boxes.size(), 1u);
    // The hook refers to the local boxes, so it must not outlast this test.
    platform::user::PlatformSetMessageBoxHook(nullptr);
    settings().openFiles.RemoveAll();
}

// The remembered files reopen at start, in order; missing ones are skipped.
TEST_F(MyWinPanesTest, TheFilesLeftOpenReopenAtStart)
{
    testing_files::TempFolder temp;
    for (const char* name : {"one.cpp", "two.cpp"})
        std::ofstream(temp.Path(name)) << "int v;\n";
    // The fixture's window was created with an empty list, and the list is read at creation, so
    // only a new window can show it at work.
    window.Destroy();
    settings().openFiles.Add(new quarn::core::QString(temp.Wide("one.cpp").c_str()));
    settings().openFiles.Add(new quarn::core::QString(temp.Wide("gone.cpp").c_str()));
    settings().openFiles.Add(new quarn::core::QString(temp.Wide("two.cpp").c_str()));
    MyWin second;
    second.Create(nullptr, 0, 0);
    // gone.cpp was never written. Of the three entries two open, at 0 and 1, with no empty tab
    // between them.
    ASSERT_EQ(second.tabs.GetCount(), 2);
    EXPECT_STREQ((const wchar_t*)second.tabs.tabs[0]->title, L"one.cpp");
    EXPECT_STREQ((const wchar_t*)second.tabs.tabs[1]->title, L"two.cpp");
    settings().openFiles.RemoveAll();
}

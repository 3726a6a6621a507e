// A theme chosen in the Options dialog on a real main window: once OK is
// pressed, every pane shows the new theme's colours at once: the tab strip
// and the window's own drawing, the explorer tree, the Output panel, and
// the open editors' styles.
#include "editor/MyCodeEditor.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/MyTheme.h"
#include "shell/MyWin.h"
#include "shell/SelectTheme.h"
#include "platform/shell/command_line.h"
#include "tests/files/TempFolder.h"
#include "tests/shell/dialog_script.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <fstream>

using editor::MyCodeEditor;
using vantrel::MyApp;
using vantrel::MyWin;
using vantrel::test::DialogScript;
using vantrel::test::Press;

namespace {

// One switch of the theme: row.to is chosen in the dialog with the arrow
// keys, from row.from, and OK pressed.
struct Switch {
    // Printed with each failed check, so the output tells which switch broke.
    const char* name;
    int from;
    int to;
    // Signed distance in the dialog's list: positive goes down, negative up. It has to agree with
    // from and to: White is 1 and Black is 3, so that switch takes 2.
    int downPresses; // in the list "Auto", "White", "Blue", "Black"
};

class MyWinThemeTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // Static, so the pointers handed to PlatformSetCommandLine stay valid after SetUp returns.
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        // The settings belong to the one MyApp instance and outlive a test, so each test puts them
        // into a known state before its window exists.
        settings().explorerVisible = true;
        settings().outputVisible = true;
        settings().showStartPage = false;
        settings().openFiles.RemoveAll();
        MyApp::Instance().solution.Close();
    }
    void TearDown() override
    {
        // Not a window when Create failed and the test stopped early.
        if (IsWindow(window.handle))
            window.Destroy();
        int code = 0;
        // Takes a quit message out of the queue, with whatever stands before it, so the next
        // test's pumping doesn't meet it.
        vantrel::test::TakeQuit(code);
    }

    static vantrel::AppSettings& settings() { return MyApp::Instance().settings; }

    // Reads what is really on the screen surface, in client coordinates, where the other checks
    // ask a control for the colour it was given.
    static COLORREF Pixel(HWND hwnd, int x, int y)
    {
        HDC dc = GetDC(hwnd);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return colour;
    }

    // A point of the tab strip right of the tabs: only its background.
    COLORREF TabStrip()
    {
        RECT client = {};
        GetClientRect(window.tabs.handle, &client);
        return Pixel(window.tabs.handle, client.right - 8, 4);
    }

    // The ASSERT lines leave only this method, which is why both tests call it last and leave the
    // cleaning up to TearDown.
    void CheckSwitch(const Switch& row)
    {
        // Both the stored choice and the active theme are set before Create, so that the window is
        // built in the old colours.
        settings().theme = row.from;
        vantrel::SelectTheme(row.from);
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr) << row.name;
        ShowWindow(window.handle, SW_SHOW);
        SetWindowPos(window.handle, nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
        const auto path = folder.Path(std::string("open") + std::to_string(row.to) + ".cpp");
        // The stream is a temporary: it is closed at the end of this statement, before OpenFile
        // reads the file.
        std::ofstream(path) << "int main() { return 0; }\n";
        ASSERT_TRUE(window.tabs.OpenFile(path.wstring().c_str(), 0, 0)) << row.name;
        // Kept across the dialog: the style checks below must look at an editor that was already
        // open when the theme changed.
        MyCodeEditor* editor = window.ActiveEditor();
        ASSERT_NE(editor, nullptr) << row.name;
        const vantrel::MyTheme& before = vantrel::ThemeForNumber(row.from);
        // Shown: the strip got its first paint.
        vantrel::test::PumpUntil([&] { return TabStrip() == before.TabStripBackground(); });
        // PumpUntil's answer is not used above; a strip that never got the old colour stops the
        // test here.
        ASSERT_EQ(TabStrip(), before.TabStripBackground()) << row.name;

        // The steps must be ready before the command is sent, since SendMessageW returns only
        // after the window has handled it.
        DialogScript script({
            [](HWND d) { SetFocus(GetDlgItem(d, IDC_THEME)); },
            [row](HWND) {
                for (int i = 0; i < std::abs(row.downPresses); ++i)
                    Press(row.downPresses > 0 ? VK_DOWN : VK_UP);
            },
            [](HWND) { Press(VK_RETURN); },
        });
        SendMessageW(window.handle, WM_COMMAND, IDM_OPTIONS, 0);
        EXPECT_TRUE(script.Done()) << row.name;
        const vantrel::MyTheme& after = vantrel::ThemeForNumber(row.to);
        vantrel::test::PumpUntil([&] { return TabStrip() == after.TabStripBackground(); });

        // Stops here if the keys chose another row, as the colours below would then be compared
        // with the wrong theme.
        ASSERT_EQ(settings().theme, row.to) << row.name;
        EXPECT_EQ(TabStrip(), after.TabStripBackground()) << row.name << ": the tab strip is drawn again";
        EXPECT_EQ((COLORREF)SendMessageW(window.explorer.tree.handle, TVM_GETBKCOLOR, 0, 0), after.EditorBackground())
            << row.name << ": the explorer tree";
        EXPECT_EQ((COLORREF)window.output.text.Send(SCI_STYLEGETBACK, STYLE_DEFAULT), after.EditorBackground())
            << row.name << ": the Output panel";
        EXPECT_EQ((COLORREF)window.output.text.Send(SCI_STYLEGETFORE, STYLE_DEFAULT), after.EditorText())
            << row.name << ": the Output panel's text";
        // Pairs a style number with the theme method that gives its text colour, so one loop can
        // check them all.
        static const struct {
            int style;
            COLORREF (vantrel::MyTheme::*fore)() const;
        } styles[] = {
            {STYLE_DEFAULT, &vantrel::MyTheme::EditorText}, {5, &vantrel::MyTheme::KeywordText},
            {11, &vantrel::MyTheme::IdentifierText},         {STYLE_LINENUMBER, &vantrel::MyTheme::LineNumberText},
        };
        for (const auto& style : styles) {
            EXPECT_EQ((COLORREF)editor->scintilla.Send(SCI_STYLEGETFORE, (WPARAM)style.style), (after.*style.fore)())
                << row.name << ": editor style " << style.style;
        }
        EXPECT_EQ((COLORREF)editor->scintilla.Send(SCI_STYLEGETBACK, 5), after.EditorBackground()) << row.name;
        EXPECT_EQ((COLORREF)editor->scintilla.Send(SCI_STYLEGETBACK, STYLE_LINENUMBER), after.FrameBackground())
            << row.name;
        EXPECT_EQ(editor->scintilla.Send(SCI_STYLEGETBOLD, 10), 1) << row.name << ": weights stay";
    }

    MyWin window;
    testing_files::TempFolder folder;
};

}  // namespace

TEST_F(MyWinThemeTest, OkRepaintsEveryPaneFromWhiteToBlack)
{
    // Two presses down from White pass Blue and end on Black.
    CheckSwitch({"White to Black", 1, 3, 2});
}

TEST_F(MyWinThemeTest, OkRepaintsEveryPaneFromBlackToWhite)
{
    CheckSwitch({"Black to White", 3, 1, -2});
}

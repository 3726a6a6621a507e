// Start-up on a real main window: the settings read, the theme and font
// chosen, the window made, centred, open to dropped files and shown; every
// message offered to its accelerators; the settings written at exit.
#include "shell/AppSettings.h"
#include "shell/MyApp.h"
#include "shell/MyAppWindows.h"
#include "shell/MyWin.h"
#include "shell/SelectTheme.h"

#include "qwin/QTheme.h"
#include "resources/resource.h"

#include "platform/shell/command_line.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using vantrel::MyApp;
using vantrel::MyWin;

namespace {

// Each case runs in a process of its own, with its own empty settings
// folder, so every start here is a first start unless the case writes one.
void WriteSettingsWithTheme(int theme)
{
    vantrel::AppSettings stored;
    stored.Load(quarn::core::QString(L"unused"));
    stored.theme = theme;
    ASSERT_TRUE(stored.Save());
}

}  // namespace

class MyAppStartupTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // The program alone on its command line: no solution to open.
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        vantrel::MyAppWindows::Attach(MyApp::Instance());
    }
    // The main window object outlives the test; its window must not. The
    // start page's browser goes on the next event round, not at exit.
    void TearDown() override
    {
        MyWin::Instance().Destroy();
        vantrel::test::PumpUntil([] { return false; }, 100);
    }
};

TEST_F(MyAppStartupTest, AFirstStartMakesTheLightThemedCentredMainWindow)
{
    MyApp& app = MyApp::Instance();
    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(app.currentTheme, &vantrel::ThemeForNumber(0));
    EXPECT_EQ(&quarn::qwin::GetCurrentTheme(), app.currentTheme);
    EXPECT_NE((HFONT)app.uiFont, nullptr);

    MyWin& window = MyWin::Instance();
    ASSERT_NE(window.handle, nullptr);
    EXPECT_TRUE(IsWindowVisible(window.handle));
    EXPECT_EQ(GetWindowLongPtrW(window.handle, GWL_EXSTYLE), (LONG_PTR)WS_EX_ACCEPTFILES);

    RECT desktop = {}, own = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window.handle, &own);
    EXPECT_EQ(own.left, desktop.left + ((desktop.right - desktop.left) - (own.right - own.left)) / 2);
    EXPECT_EQ(own.top, desktop.top + ((desktop.bottom - desktop.top) - (own.bottom - own.top)) / 2);
}

TEST_F(MyAppStartupTest, TheStoredThemeIsSelectedBeforeTheWindowExists)
{
    WriteSettingsWithTheme(3);
    MyApp& app = MyApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.currentTheme, &vantrel::ThemeForNumber(3));

    // The class brush was made from the dark frame colour.
    LOGBRUSH brush = {};
    GetObjectW((HGDIOBJ)GetClassLongPtrW(MyWin::Instance().handle, GCLP_HBRBACKGROUND), sizeof(brush), &brush);
    EXPECT_EQ(brush.lbColor, RGB(45, 45, 48));
}

TEST_F(MyAppStartupTest, MessagesGoToTheMainWindowsAcceleratorsAndExitSavesTheSettings)
{
    MyApp& app = MyApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    HWND window = MyWin::Instance().handle;

    // A key without a binding passes on to dispatch.
    MSG plain = {window, WM_KEYDOWN, VK_F6, 1};
    EXPECT_FALSE(app.PreTranslateMessage(&plain));
    MSG other = {window, WM_MOUSEMOVE, 0, 0};
    EXPECT_FALSE(app.PreTranslateMessage(&other));
    EXPECT_TRUE(IsWindow(window));

    // Alt+F4 is the Exit command: consumed, and the window closes.
    MSG altF4 = {window, WM_SYSKEYDOWN, VK_F4, (LPARAM)(1 | (KF_ALTDOWN << 16))};
    EXPECT_TRUE(app.PreTranslateMessage(&altF4));
    EXPECT_FALSE(IsWindow(window));

    app.ExitInstance();
    EXPECT_TRUE(PathFileExistsW(app.settings.settingsPath));
}

// The main window's identity and life on a real window: its class, title,
// style, size, icon, menu, accelerators and background, and how it ends.
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/SelectTheme.h"

#include "qwin/QTheme.h"
#include "resources/resource.h"

#include "platform/shell/command_line.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using vantrel::MyWin;

namespace {


// Creates the real main window for each case and checks it through the Win32 calls any program
// could use: class info, styles, menu, pixels and messages. The command line, theme and start page
// setting are all put in place before Create, because creation already depends on them. The
// closing cases then look at both the native window and the quit message, since the program's loop
// ends only when that message arrives.
class MyWinTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // The program alone on its command line: no solution to open.
        static char name[] = "vantrel";
        // Static, so the pointers stay valid after SetUp returns.
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        // The dark scheme, so the background cannot be anyone's default.
        vantrel::SelectTheme(3);
        // No browser: these cases are about the window itself.
        vantrel::MyApp::Instance().settings.showStartPage = false;
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr);
    }

    MyWin window;
};

}  // namespace

TEST_F(MyWinTest, ItsClass)
{
    WNDCLASSW wc = {};
    ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"Vantrel", &wc));
    EXPECT_EQ(wc.style, (UINT)(CS_HREDRAW | CS_VREDRAW));
    // Predefined cursors are shared, so loading the arrow again gives the same handle and the two
    // can be compared directly.
    EXPECT_EQ(wc.hCursor, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_NE(wc.hIcon, nullptr);
    EXPECT_EQ(wc.lpszMenuName, MAKEINTRESOURCEW(IDR_MAINMENU));

    // A solid brush of the theme's frame colour at registration.
    LOGBRUSH brush = {};
    ASSERT_EQ(GetObjectW(wc.hbrBackground, sizeof(brush), &brush), (int)sizeof(brush));
    EXPECT_EQ(brush.lbStyle, (UINT)BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(45, 45, 48));
}

TEST_F(MyWinTest, ItsTitleStyleAndSize)
{
    WCHAR title[32] = {};
    GetWindowTextW(window.handle, title, 32);
    EXPECT_STREQ(title, L"Vantrel");

    // Compared through a mask, since the style may hold further bits such as WS_VISIBLE.
    const LONG_PTR wanted = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    EXPECT_EQ(GetWindowLongPtrW(window.handle, GWL_STYLE) & wanted, wanted);
    EXPECT_EQ(GetWindowLongPtrW(window.handle, GWL_STYLE) & WS_CHILD, 0);

    // Four fifths of the work area each way.
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = work.right - work.left;
    const int h = work.bottom - work.top;
    RECT r = {};
    GetWindowRect(window.handle, &r);
    // Each edge is rounded down by itself, so this is not always 4 * w / 5: a width of 1366 gives
    // 1229 - 136 = 1093, not 1092.
    EXPECT_EQ(r.right - r.left, 9 * w / 10 - w / 10);
    EXPECT_EQ(r.bottom - r.top, 9 * h / 10 - h / 10);
}

TEST_F(MyWinTest, ItsMinimumTrackingSize)
{
    MINMAXINFO info = {};
    // The structure starts zeroed and is sent directly, so the limits can only come from the
    // window's handling of the message.
    SendMessageW(window.handle, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    EXPECT_EQ(info.ptMinTrackSize.x, 640);
    EXPECT_EQ(info.ptMinTrackSize.y, 480);
}

TEST_F(MyWinTest, ItsMainMenu)
{
    HMENU menu = GetMenu(window.handle);
    ASSERT_NE(menu, nullptr);
    static const wchar_t* const titles[] = {L"&File", L"&Edit", L"&View", L"&Project", L"&Build", L"&Debug", L"&Tools",
                                            L"&Help"};
    ASSERT_EQ(GetMenuItemCount(menu), (int)std::size(titles));
    for (int i = 0; i < (int)std::size(titles); ++i) {
        WCHAR text[32] = {};
        // Top-level entries that open a popup have no command id, so they are fetched by position.
        // Exit below is fetched by id, which also searches the submenus.
        GetMenuStringW(menu, i, text, 32, MF_BYPOSITION);
        EXPECT_STREQ(text, titles[i]) << "menu " << i;
    }
    WCHAR exitText[16] = {};
    GetMenuStringW(menu, IDM_EXIT, exitText, 16, MF_BYCOMMAND);
    EXPECT_STREQ(exitText, L"E&xit");
}

TEST_F(MyWinTest, TheBackgroundIsTheThemesFrameColour)
{
    HDC dc = GetDC(window.handle);
    // Handled; like every handled message it answers 0.
    SendMessageW(window.handle, WM_ERASEBKGND, (WPARAM)dc, 0);
    RECT client = {};
    GetClientRect(window.handle, &client);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(45, 45, 48));
    // The client rectangle's right and bottom are exclusive, so the last pixel is one less each
    // way.
    EXPECT_EQ(GetPixel(dc, client.right - 1, client.bottom - 1), RGB(45, 45, 48));
    ReleaseDC(window.handle, dc);
}

TEST_F(MyWinTest, TheAcceleratorsAreLoadedAtCreation)
{
    ASSERT_NE(window.accelerators, nullptr);
    ACCEL entries[32] = {};
    // Returns how many entries were copied, and only those are examined. FALT is tested as a bit
    // because fVirt also carries flags such as FVIRTKEY.
    int count = CopyAcceleratorTableW(window.accelerators, entries, 32);
    bool altF4 = false;
    for (int i = 0; i < count; ++i)
        altF4 = altF4 || (entries[i].key == VK_F4 && entries[i].cmd == IDM_EXIT && (entries[i].fVirt & FALT));
    EXPECT_TRUE(altF4);
}

TEST_F(MyWinTest, TheExitCommandClosesItAndEndsTheLoop)
{
    int code = -1;
    // The result is ignored: this takes away a quit left from before, so the one found later
    // belongs to the exit command.
    vantrel::test::TakeQuit(code);
    // Kept in a local so the check after closing does not rely on window.handle.
    HWND native = window.handle;
    SendMessageW(native, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(native));
    ASSERT_TRUE(vantrel::test::TakeQuit(code));
    EXPECT_EQ(code, 0);
}

TEST_F(MyWinTest, OtherCommandsLeaveItOpen)
{
    // An id other than IDM_EXIT must not reach the closing path.
    SendMessageW(window.handle, WM_COMMAND, IDM_ABOUT + 1, 0);
    EXPECT_TRUE(IsWindow(window.handle));
}

TEST_F(MyWinTest, ItsDestroyHandlerHidesItAndPostsTheQuit)
{
    // Shown first, or the hidden state checked below would prove nothing.
    ShowWindow(window.handle, SW_SHOW);
    ASSERT_TRUE(IsWindowVisible(window.handle));
    HWND native = window.handle;
    // Called directly, without destroying the window, so the hiding and the quit are the handler's
    // own work.
    window.OnDestroy();
    EXPECT_FALSE(IsWindowVisible(native));
    int code = -1;
    EXPECT_TRUE(vantrel::test::TakeQuit(code));
    EXPECT_EQ(code, 0);
}

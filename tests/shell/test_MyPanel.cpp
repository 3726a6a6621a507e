// The panel caption and the status bar, read back from the windows' backing
// images: the caption's colours with and without the focus, the title cut
// before the close button, the grip dots only where there is room, the hot
// close button, and the status bar's text on the caption colour.
#include "shell/MyPanel.h"
#include "shell/MyStausbar.h"
#include "shell/MyApp.h"
#include "shell/SelectTheme.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using vantrel::MyPanel;
using vantrel::MyStausbar;

namespace {

class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"MyPanelTestHost"; }
};

class MyPanelTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        vantrel::SelectTheme(1);
        if ((HFONT)vantrel::MyApp::Instance().uiFont == nullptr) {
            NONCLIENTMETRICSW metrics = {};
            metrics.cbSize = 504;
            SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 504, &metrics, 0);
            vantrel::MyApp::Instance().uiFont.Reset(CreateFontIndirectW(&metrics.lfMenuFont), DeleteObject);
        }
        host.Create(nullptr, 0, WS_POPUP | WS_VISIBLE);
        MoveWindow(host.handle, 0, 0, 600, 300, TRUE);
    }

    // Creates the panel at the width and paints it.
    void Show(MyPanel& panel, const wchar_t* title, int width)
    {
        panel.title = title;
        ASSERT_TRUE(panel.Create(&host, 5, 0));
        MoveWindow(panel.handle, 0, 0, width, 120, TRUE);
        Repaint(panel.handle);
    }

    static void Repaint(HWND window)
    {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }

    // Pixels of a colour in the rectangle's area of the window.
    static int Count(HWND window, const RECT& area, COLORREF color)
    {
        HDC dc = GetDC(window);
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += GetPixel(dc, x, y) == color;
        ReleaseDC(window, dc);
        return n;
    }

    // Pixels that differ from the colour: text is antialiased, so its
    // pixels are only near its colour.
    static int CountOther(HWND window, const RECT& area, COLORREF background)
    {
        HDC dc = GetDC(window);
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += GetPixel(dc, x, y) != background;
        ReleaseDC(window, dc);
        return n;
    }

    static COLORREF At(HWND window, int x, int y)
    {
        HDC dc = GetDC(window);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }

    Host host;
};

}  // namespace

TEST_F(MyPanelTest, AnUnfocusedCaptionKeepsThePanelColours)
{
    MyPanel panel;
    Show(panel, L"Output", 300);
    const vantrel::MyTheme& theme = vantrel::AppTheme();
    EXPECT_EQ(At(panel.handle, 0, 0), theme.TabBorder());
    EXPECT_EQ(At(panel.handle, 299, 119), theme.TabBorder());
    EXPECT_EQ(At(panel.handle, 150, 60), theme.TabStripBackground());
    EXPECT_EQ(At(panel.handle, 150, 3), theme.TabStripBackground());
    // The title's text is drawn on it, its darkest pixels in the text colour.
    EXPECT_GT(CountOther(panel.handle, RECT{2, 1, 60, 22}, theme.TabStripBackground()), 30);
    EXPECT_GT(Count(panel.handle, RECT{2, 0, 60, 22}, theme.InactiveCaptionText()), 0);
}

TEST_F(MyPanelTest, TheFocusedCaptionTakesTheActiveColours)
{
    MyPanel panel;
    panel.focused = true;
    Show(panel, L"Output", 300);
    const vantrel::MyTheme& theme = vantrel::AppTheme();
    EXPECT_EQ(At(panel.handle, 150, 3), theme.ActiveCaptionBackground());
    EXPECT_EQ(At(panel.handle, 150, 21), theme.ActiveCaptionBackground());
    EXPECT_EQ(At(panel.handle, 150, 22), theme.TabStripBackground());
    EXPECT_GT(CountOther(panel.handle, RECT{2, 0, 60, 22}, theme.ActiveCaptionBackground()), 30);
    EXPECT_GT(Count(panel.handle, RECT{2, 0, 60, 22}, theme.ActiveCaptionText()), 0);
}

// The grip runs from the title to the close button when it fits; a title
// wider than the caption is cut before the button and leaves no dots.
TEST_F(MyPanelTest, TheGripOnlyWhereTheTitleLeavesRoom)
{
    struct Row {
        const char* name;
        const wchar_t* title;
        int width;
        bool grip;
    };
    static const Row rows[] = {
        {"short title", L"Output", 300, true},
        {"long title", L"Solution Explorer of a very long solution name indeed", 120, false},
    };
    const vantrel::MyTheme& theme = vantrel::AppTheme();
    for (const Row& row : rows) {
        MyPanel panel;
        Show(panel, row.title, row.width);
        const int end = row.width - 18;
        const int dots = Count(panel.handle, RECT{2, 8, end, 13}, theme.InactiveCaptionGrip());
        if (row.grip) {
            EXPECT_GT(dots, 20) << row.name;
        } else {
            EXPECT_EQ(dots, 0) << row.name;
        }
        // Nothing of the title between its rectangle and the close button.
        EXPECT_EQ(CountOther(panel.handle, RECT{end, 1, row.width - 16, 22}, theme.TabStripBackground()), 0)
            << row.name;
        // The cut title still draws up to near its end (the ellipsis).
        if (!row.grip) {
            EXPECT_GT(CountOther(panel.handle, RECT{end - 20, 1, end, 22}, theme.TabStripBackground()), 0)
                << row.name;
        }
    }
}

TEST_F(MyPanelTest, TheCloseButtonLightsUnderTheMouseAndGoesBackWhenItLeaves)
{
    MyPanel panel;
    Show(panel, L"Output", 300);
    const vantrel::MyTheme& theme = vantrel::AppTheme();
    // The plain cross: grey diagonals in (286, 7)-(294, 15).
    EXPECT_EQ(At(panel.handle, 286, 7), RGB(202, 202, 202));
    EXPECT_EQ(At(panel.handle, 293, 14), RGB(202, 202, 202));
    EXPECT_EQ(At(panel.handle, 293, 7), RGB(202, 202, 202));

    SendMessageW(panel.handle, WM_MOUSEMOVE, 0, MAKELPARAM(290, 10));
    EXPECT_TRUE(panel.closeHot);
    EXPECT_EQ(At(panel.handle, 284, 5), theme.ActiveCaptionGrip());
    EXPECT_EQ(At(panel.handle, 286, 7), RGB(252, 252, 252));

    SendMessageW(panel.handle, WM_MOUSEMOVE, 0, MAKELPARAM(100, 10));
    EXPECT_FALSE(panel.closeHot);
    vantrel::test::PumpMessages();
    EXPECT_EQ(At(panel.handle, 284, 5), theme.TabStripBackground());
    EXPECT_EQ(At(panel.handle, 286, 7), RGB(202, 202, 202));
}

TEST_F(MyPanelTest, AClickActivatesAndLosingTheFocusDeactivates)
{
    MyPanel panel;
    Show(panel, L"Output", 300);
    EXPECT_EQ(SendMessageW(panel.handle, WM_MOUSEACTIVATE, (WPARAM)host.handle, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_ACTIVATE);
    EXPECT_TRUE(panel.focused);
    panel.closeHot = true;
    SendMessageW(panel.handle, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(panel.focused);
    EXPECT_FALSE(panel.closeHot);
}

TEST_F(MyPanelTest, TheStatusBarShowsReadyOnTheCaptionColour)
{
    for (int number : {1, 2, 3}) {
        vantrel::SelectTheme(number);
        const vantrel::MyTheme& theme = vantrel::AppTheme();
        MyStausbar bar;
        ASSERT_TRUE(bar.Create(&host, 0, 0));
        MoveWindow(bar.handle, 0, 0, 400, 22, TRUE);
        Repaint(bar.handle);
        EXPECT_STREQ((const wchar_t*)bar.text, L"Ready");
        EXPECT_EQ(At(bar.handle, 1, 1), theme.ActiveCaptionBackground()) << "theme " << number;
        EXPECT_EQ(At(bar.handle, 399, 21), theme.ActiveCaptionBackground()) << "theme " << number;
        // The text sits 4 pixels in, in the caption's text colour.
        EXPECT_EQ(CountOther(bar.handle, RECT{0, 0, 4, 22}, theme.ActiveCaptionBackground()), 0)
            << "theme " << number;
        EXPECT_GT(CountOther(bar.handle, RECT{4, 2, 60, 20}, theme.ActiveCaptionBackground()), 30)
            << "theme " << number;
    }
}

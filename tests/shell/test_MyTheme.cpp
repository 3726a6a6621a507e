// The three palettes as the main window paints them, and which scheme each
// theme number picks.
#include "shell/MyApp.h"
#include "shell/MyTheme.h"
#include "shell/MyThemeBlack.h"
#include "shell/MyThemeBlue.h"
#include "shell/MyWin.h"
#include "shell/SelectTheme.h"

#include "qwin/QTabContainer.h"
#include "qwin/QTheme.h"
#include "platform/shell/command_line.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using vantrel::MyTheme;
using vantrel::MyThemeBlack;
using vantrel::MyThemeBlue;

namespace {

// A palette built on the dark one that only changes the tab text.
class DarkWithRedTabs : public MyThemeBlack {
public:
    COLORREF TabText() const override { return RGB(255, 0, 0); }
};

}  // namespace

// What the palettes do on screen: the main window paints its frame and a
// themed pane (an empty tab container) its strip in the selected scheme's
// colours, read back from the windows' own pixels after a real repaint, and
// each scheme looks like itself.
class MyThemePaintTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // The program alone on its command line: no solution to open.
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        vantrel::SelectTheme(0);
        // The start page would cover the panes whose colours are read.
        vantrel::MyApp::Instance().settings.showStartPage = false;
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr);
        ShowWindow(window.handle, SW_SHOW);
        ASSERT_TRUE(pane.Create(&window, 7, 0));
        MoveWindow(pane.handle, 0, 0, 200, 100, TRUE);
    }
    void TearDown() override { window.Destroy(); }

    // Selects the theme, repaints the window and answers the colour of one
    // of its client pixels once the repaint has reached it.
    COLORREF PaintedAfter(int themeNumber, HWND painted, COLORREF (MyTheme::*colour)() const)
    {
        vantrel::SelectTheme(themeNumber);
        InvalidateRect(painted, nullptr, TRUE);
        const COLORREF wanted = (vantrel::ThemeForNumber(themeNumber).*colour)();
        RECT client = {};
        GetClientRect(painted, &client);
        COLORREF seen = CLR_INVALID;
        vantrel::test::PumpUntil([&] {
            HDC dc = GetDC(painted);
            seen = GetPixel(dc, client.right / 2, client.bottom - 1);
            ReleaseDC(painted, dc);
            return seen == wanted;
        });
        return seen;
    }
    COLORREF Frame(int themeNumber) { return PaintedAfter(themeNumber, window.handle, &MyTheme::FrameBackground); }
    COLORREF Strip(int themeNumber) { return PaintedAfter(themeNumber, pane.handle, &MyTheme::TabStripBackground); }

    vantrel::MyWin window;
    quarn::qwin::QTabContainer pane;
};

int Luminance(COLORREF colour)
{
    return (GetRValue(colour) * 299 + GetGValue(colour) * 587 + GetBValue(colour) * 114) / 1000;
}

TEST_F(MyThemePaintTest, TheMainWindowPaintsTheSelectedSchemesFrame)
{
    static const struct {
        int number;
        const char* scheme;
    } kRows[] = {{0, "Auto"}, {1, "White"}, {2, "Blue"}, {3, "Black"}, {2, "Blue again"}};
    for (const auto& row : kRows) {
        const MyTheme& scheme = vantrel::ThemeForNumber(row.number);
        EXPECT_EQ(Frame(row.number), scheme.FrameBackground()) << "theme " << row.number << " (" << row.scheme << ")";
        EXPECT_EQ(Strip(row.number), scheme.TabStripBackground())
            << "pane, theme " << row.number << " (" << row.scheme << ")";
    }

    const COLORREF white = Frame(1);
    const COLORREF blue = Frame(2);
    const COLORREF black = Frame(3);
    EXPECT_NE(white, blue);
    EXPECT_NE(blue, black);
    EXPECT_GT(Luminance(white), 200) << "the light scheme is light";
    EXPECT_GT(Luminance(blue), 200) << "the blue scheme is light";
    EXPECT_LT(Luminance(black), 80) << "the dark scheme is dark";
    // Blue is the blue one.
    EXPECT_GT(GetBValue(blue), GetRValue(blue));
    EXPECT_LT(Luminance(Strip(3)), 80) << "the dark scheme's pane is dark";
    EXPECT_GT(Luminance(Strip(1)), 200) << "the light scheme's pane is light";
}

TEST(MyTheme, TheDarkInactiveCaptionTextFollowsItsTabText)
{
    DarkWithRedTabs theme;
    EXPECT_EQ(theme.InactiveCaptionText(), RGB(255, 0, 0));
}

TEST(SelectTheme, EachNumberPicksItsScheme)
{
    struct Case {
        int number;
        const char* scheme;
    };
    static const Case cases[] = {
        {0, "White"}, {1, "White"}, {2, "Blue"}, {3, "Black"}, {4, "Blue"}, {7, "Blue"}, {-1, "Blue"},
    };
    MyTheme& white = vantrel::ThemeForNumber(1);
    MyTheme& blue = vantrel::ThemeForNumber(2);
    MyTheme& black = vantrel::ThemeForNumber(3);
    EXPECT_NE(dynamic_cast<MyThemeBlue*>(&blue), nullptr);
    EXPECT_NE(dynamic_cast<MyThemeBlack*>(&black), nullptr);
    EXPECT_EQ(dynamic_cast<MyThemeBlue*>(&white), nullptr);
    EXPECT_EQ(dynamic_cast<MyThemeBlack*>(&white), nullptr);

    for (const Case& c : cases) {
        MyTheme* expected = std::string(c.scheme) == "White" ? &white : std::string(c.scheme) == "Blue" ? &blue
                                                                                                        : &black;
        vantrel::SelectTheme(c.number);
        EXPECT_EQ(&quarn::qwin::GetCurrentTheme(), expected) << "theme number " << c.number;
        EXPECT_EQ(vantrel::MyApp::Instance().currentTheme, expected) << "theme number " << c.number;
    }
}

TEST(SelectTheme, AutoAndWhiteAreTheSameColours)
{
    EXPECT_EQ(&vantrel::ThemeForNumber(0), &vantrel::ThemeForNumber(1));
}

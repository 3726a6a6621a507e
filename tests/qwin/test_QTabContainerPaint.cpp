// The tab strip's painting, read back from the window's image: the theme's
// colours in their places, the hover look drawn at once, titles kept inside
// their tabs, and the bare background when there is no tab.
#include "qwin/QTheme.h"

#include <algorithm>
#include <cstdlib>

#include "tests/qwin/tab_container_fixture.h"

using quarn::qwin::QTabContainer;
using quarn::qwin::QTheme;
using namespace vantrel::test;

namespace {

// Single pixels of the painted container are read back and compared with the current theme's
// colours, or with the fixed grey and red of the close box's X, which do not depend on the theme.
// A test that needs a certain theme sets it before Make, so the container is built and drawn with
// it; the others run with the built-in one, which TearDown puts back. Title text has no exact
// colour to compare because its edges may be blended, so IsText judges by distance. Mouse steps
// need PumpMessages before the pixels are read.
constexpr COLORREF kGrey = RGB(202, 202, 202);
constexpr COLORREF kRed = RGB(219, 68, 55);
constexpr int kCloseAndLimit = QTabContainer::kWidthLimit | QTabContainer::kCloseBoxes;

// A dark palette whose every colour differs from the built-in one's.
class NightTheme : public QTheme {
public:
    COLORREF TabStripBackground() const override { return RGB(45, 45, 48); }
    COLORREF TabBorder() const override { return RGB(60, 60, 61); }
    COLORREF HotTabFill() const override { return RGB(64, 64, 128); }
    COLORREF HotTabBorder() const override { return RGB(70, 70, 150); }
    COLORREF SelectedTabFill() const override { return RGB(80, 40, 120); }
    COLORREF SelectedTabBorder() const override { return RGB(90, 90, 90); }
    COLORREF TabText() const override { return RGB(250, 250, 250); }
};

// SetCurrentTheme is given a pointer, so both themes live as long as the program and not just for
// one test.
QTheme builtIn;
NightTheme night;

struct ThemeCase {
    const char* name;
    QTheme* theme;
};

const ThemeCase themes[] = {{"built-in", &builtIn}, {"night", &night}};

// Restores the built-in colours whatever a test did.
class PaintTest : public TabContainerTest {
protected:
    void TearDown() override
    {
        // The base fixture finishes first, and only then is the theme changed under whatever it
        // was using.
        TabContainerTest::TearDown();
        quarn::qwin::SetCurrentTheme(nullptr);
    }

    // Whether the pixel is the title's colour rather than a fill or a border:
    // nearer the text colour than the fill's.
    static bool IsText(COLORREF pixel, const QTheme& theme)
    {
        // The sum of the differences in red, green and blue, 0 for equal colours and 765 at most.
        auto distance = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                   std::abs(GetBValue(a) - GetBValue(b));
        };
        // The limit is half the distance from strip background to text. In the night theme that is
        // 612 / 2 = 306: the selected fill is 510 away from the text and does not count, while a
        // half-faded edge of a letter beyond the midpoint does.
        return distance(pixel, theme.TabText()) < distance(theme.TabStripBackground(), theme.TabText()) / 2;
    }
};

struct Spot {
    const char* what;
    int x, y;
    // A pointer to the theme's method instead of a colour, so one table serves both themes. The
    // methods are virtual, so calling through it reaches NightTheme's override.
    COLORREF (QTheme::*color)() const;
};

// Three 160-pixel tabs with close boxes in 800 x 300, the last selected.
const Spot spots[] = {
    {"the strip right of the tabs", 700, 10, &QTheme::TabStripBackground},
    {"inside tab 0", 10, 15, &QTheme::TabStripBackground},
    {"tab 0's left border", 3, 12, &QTheme::TabBorder},
    {"tab 1's top border", 240, 3, &QTheme::TabBorder},
    {"the selected tab's left border", 320, 12, &QTheme::SelectedTabBorder},
    {"the selected tab's raised top", 400, 2, &QTheme::SelectedTabBorder},
    {"inside the selected tab", 330, 10, &QTheme::SelectedTabFill},
    {"the frame's top line", 700, 22, &QTheme::SelectedTabBorder},
    {"the frame is open under the selected tab", 400, 22, &QTheme::SelectedTabFill},
    {"the band", 700, 23, &QTheme::SelectedTabFill},
    {"the band over tab 0's bottom", 10, 24, &QTheme::SelectedTabFill},
    {"the frame's left side", 0, 150, &QTheme::SelectedTabBorder},
    {"the frame's right side", 799, 150, &QTheme::SelectedTabBorder},
    {"the frame's bottom", 400, 299, &QTheme::SelectedTabBorder},
};

}  // namespace

TEST_F(PaintTest, TheStripTakesTheCurrentThemesColours)
{
    for (const ThemeCase& t : themes) {
        quarn::qwin::SetCurrentTheme(t.theme);
        Make(kCloseAndLimit, 3);
        for (const Spot& s : spots)
            EXPECT_EQ(Pixel(s.x, s.y), (t.theme->*s.color)()) << t.name << ": " << s.what;
        // The close boxes' X, grey while the mouse is elsewhere.
        EXPECT_EQ(Pixel(151, 13), kGrey) << t.name << ": tab 0's close box";
        // The selected tab reaches one pixel further right and up, and its X moves along: the
        // centre is (470, 12), where an unselected tab 2 would have (469, 13).
        EXPECT_EQ(Pixel(470, 12), kGrey) << t.name << ": the selected tab's close box";
        // The title, left of the close box.
        int text = 0;
        // Stops before the close box at 145. The grey X is only 144 away from the night theme's
        // text colour and would count as text.
        for (int x = 5; x < 143; ++x) {
            for (int y = 5; y < 22; ++y)
                text += IsText(Pixel(x, y), *t.theme);
        }
        EXPECT_GT(text, 10) << t.name << ": tab 0's title";
    }
}

TEST_F(PaintTest, HoveringDrawsTheHotTabAtOnceAndLeavingTakesItAway)
{
    Make(kCloseAndLimit, 3);
    const QTheme& theme = quarn::qwin::GetCurrentTheme();
    MouseMove(container->handle, 50, 12);
    PumpMessages();
    EXPECT_EQ(Pixel(10, 15), theme.HotTabFill());
    EXPECT_EQ(Pixel(3, 12), theme.HotTabBorder());
    EXPECT_EQ(Pixel(151, 13), kGrey) << "the box turns red only under the mouse";
    // The container is now waiting to be told that the mouse has left, which is what ends the
    // hover look further down.
    EXPECT_TRUE(container->tracking);

    MouseMove(container->handle, 150, 12);
    PumpMessages();
    EXPECT_EQ(Pixel(151, 13), kRed);

    MouseMove(container->handle, 470, 12);
    PumpMessages();
    EXPECT_EQ(Pixel(470, 12), kRed) << "the selected tab's box";
    EXPECT_EQ(Pixel(151, 13), kGrey);
    // Only one tab is hot at a time, so tab 0 must have been repainted when the mouse went to tab
    // 2.
    EXPECT_EQ(Pixel(10, 15), theme.TabStripBackground());

    // Onto the empty strip: the look stays until the mouse leaves.
    MouseMove(container->handle, 700, 12);
    PumpMessages();
    EXPECT_EQ(Pixel(470, 12), kRed);
    // Sent by hand in place of the system's own notice, so the real cursor position does not
    // matter.
    SendMessageW(container->handle, WM_MOUSELEAVE, 0, 0);
    PumpMessages();
    EXPECT_EQ(Pixel(470, 12), kGrey);
    EXPECT_FALSE(container->tracking);
}

TEST_F(PaintTest, APressedCloseBoxStopsTheHover)
{
    Make(kCloseAndLimit, 3);
    const QTheme& theme = quarn::qwin::GetCurrentTheme();
    MouseDown(container->handle, 150, 12);
    PumpMessages();
    // The button is still down from the press on tab 0's box, and 240 lies in the middle of tab 1.
    MouseMove(container->handle, 240, 12);
    PumpMessages();
    EXPECT_EQ(Pixel(170, 15), theme.TabStripBackground()) << "tab 1 is not drawn hot";
    // Released away from the pressed box, which closes nothing and ends the capture.
    MouseUp(container->handle, 240, 12);
    PumpMessages();
}

TEST_F(PaintTest, TitlesStayInsideTheirTabs)
{
    // Forty tabs are 9 pixels wide each. A close box starts 18 pixels before its tab's right edge,
    // so with boxes no column is left for a title; without them a few pixels of each can show.
    struct TitleCase {
        const char* name;
        int count;
        int width;
        int flags;
        bool ink;  // whether any of the titles has room to show
    };
    static const TitleCase cases[] = {
        {"40 tabs in 400 pixels", 40, 400, QTabContainer::kWidthLimit, true},
        {"40 tabs with close boxes leave no room", 40, 400, kCloseAndLimit, false},
        {"3 tabs", 3, 800, kCloseAndLimit, true},
    };
    const QTheme& theme = quarn::qwin::GetCurrentTheme();
    for (const TitleCase& c : cases) {
        Make(c.flags, c.count, c.width);
        int text = 0;
        for (int x = 0; x < c.width; ++x) {
            for (int y = 0; y < 25; ++y) {
                if (!IsText(Pixel(x, y), theme))
                    continue;
                ++text;
                bool inside = false;
                for (int i = 0; i < c.count && !inside; ++i) {
                    RECT r = container->tabs[i]->rect;
                    // Drops the border and the pixel next to it, so ink there fails. A tab 9 wide
                    // keeps 5 columns.
                    InflateRect(&r, -2, -2);
                    const POINT pt = {x, y};
                    inside = PtInRect(&r, pt) != FALSE;
                }
                EXPECT_TRUE(inside) << c.name << ": title ink at " << x << ", " << y;
            }
        }
        // Keeps the loop from passing emptily: where titles have room, some ink must have been
        // found.
        EXPECT_EQ(text > 0, c.ink) << c.name;
    }
}

TEST_F(PaintTest, ALongTitleEndsWithAnEllipsisInsideItsTab)
{
    Make(kCloseAndLimit, 0);
    container->AddTab(new TestPage, L"a_rather_long_file_name_that_cannot_fit.cpp", 100);
    PumpMessages();
    const QTheme& theme = quarn::qwin::GetCurrentTheme();
    // The text area is (4, 4, 146, 23) for the selected tab (2, 2, 164, 25).
    int rightmost = -1;
    // The search covers the whole width and not just the tab, so that text running past the tab
    // would be caught.
    for (int x = 0; x < 800; ++x) {
        for (int y = 0; y < 25; ++y) {
            if (IsText(Pixel(x, y), theme))
                rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_LT(rightmost, 146) << "nothing runs into the close box";
    EXPECT_GT(rightmost, 130) << "the cut title fills its room";
    // The ellipsis: three dots, ink with gaps, in the last ten columns.
    int runs = 0;
    bool inRun = false;
    // Counts groups of neighbouring inked columns. A column counts as inked if any row from 4 to
    // 22 has text in it.
    for (int x = rightmost - 10; x <= rightmost; ++x) {
        bool ink = false;
        for (int y = 4; y < 23; ++y)
            ink = ink || IsText(Pixel(x, y), theme);
        // Adds one only where a group begins: ink, gap, ink, gap, ink gives 3, however wide each
        // dot is.
        runs += ink && !inRun;
        inRun = ink;
    }
    EXPECT_EQ(runs, 3) << "three dots end the title";
}

TEST_F(PaintTest, WithoutTabsTheWholeWindowIsTheStripBackground)
{
    for (const ThemeCase& t : themes) {
        quarn::qwin::SetCurrentTheme(t.theme);
        Make(0, 0);
        InvalidateRect(container->handle, nullptr, TRUE);
        PumpMessages();
        const COLORREF background = t.theme->TabStripBackground();
        // Chosen where a container with tabs draws something else: (400, 22) is on the row of the
        // frame's top line, (0, 150) on its left side and (799, 299) in its bottom corner.
        static const POINT points[] = {{0, 0}, {400, 12}, {400, 22}, {0, 150}, {400, 150}, {799, 299}};
        for (const POINT& p : points)
            EXPECT_EQ(Pixel(p.x, p.y), background) << t.name << " at " << p.x << ", " << p.y;

        // Closing the last tab wipes the strip it drew.
        Add(100);
        PumpMessages();
        // Makes sure that a tab was really painted; otherwise finding the background after the
        // close would prove nothing.
        ASSERT_EQ(Pixel(20, 10), t.theme->SelectedTabFill()) << t.name;
        container->CloseTab(0);
        // No InvalidateRect this time: closing the tab has to bring about the repaint by itself.
        PumpMessages();
        for (const POINT& p : points)
            EXPECT_EQ(Pixel(p.x, p.y), background) << t.name << " after the last close, at " << p.x << ", " << p.y;
    }
}

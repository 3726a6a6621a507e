// The three palettes side by side, and which scheme each theme number picks.
#include "shell/MyApp.h"
#include "shell/MyTheme.h"
#include "shell/MyThemeBlack.h"
#include "shell/MyThemeBlue.h"
#include "shell/SelectTheme.h"

#include <gtest/gtest.h>

using vantrel::MyTheme;
using vantrel::MyThemeBlack;
using vantrel::MyThemeBlue;

namespace {

using Colour = COLORREF (MyTheme::*)() const;

struct PaletteRow {
    const char* name;
    Colour colour;
    COLORREF white;
    COLORREF blue;
    COLORREF black;
};

const PaletteRow kPalettes[] = {
    {"FrameBackground", &MyTheme::FrameBackground, RGB(238, 238, 242), RGB(219, 231, 245), RGB(45, 45, 48)},
    {"ToolbarBackground", &MyTheme::ToolbarBackground, RGB(238, 238, 242), RGB(219, 231, 245), RGB(45, 45, 48)},
    {"TabStripBackground", &MyTheme::TabStripBackground, RGB(238, 238, 238), RGB(219, 231, 245), RGB(45, 45, 48)},
    {"TabBorder", &MyTheme::TabBorder, RGB(200, 200, 200), RGB(167, 176, 186), RGB(60, 60, 60)},
    {"HotTabFill", &MyTheme::HotTabFill, RGB(207, 230, 253), RGB(207, 230, 253), RGB(64, 64, 128)},
    {"HotTabBorder", &MyTheme::HotTabBorder, RGB(100, 165, 230), RGB(100, 165, 230), RGB(60, 60, 60)},
    {"SelectedTabFill", &MyTheme::SelectedTabFill, RGB(252, 252, 252), RGB(252, 252, 252), RGB(64, 64, 128)},
    {"SelectedTabBorder", &MyTheme::SelectedTabBorder, RGB(167, 176, 186), RGB(167, 176, 186), RGB(60, 60, 60)},
    {"ToolbarHotFill", &MyTheme::ToolbarHotFill, RGB(207, 230, 253), RGB(207, 230, 253), RGB(64, 64, 128)},
    {"ToolbarHotBorder", &MyTheme::ToolbarHotBorder, RGB(100, 165, 230), RGB(100, 165, 230), RGB(64, 64, 128)},
    {"ToolbarPressedFill", &MyTheme::ToolbarPressedFill, RGB(201, 224, 247), RGB(201, 224, 247),
     RGB(201, 224, 247)},
    {"TabText", &MyTheme::TabText, RGB(0, 0, 0), RGB(0, 0, 0), RGB(200, 200, 200)},
    {"TooltipBackground", &MyTheme::TooltipBackground, RGB(255, 255, 255), RGB(255, 255, 255),
     RGB(255, 255, 255)},
    {"TooltipText", &MyTheme::TooltipText, RGB(130, 130, 130), RGB(130, 130, 130), RGB(130, 130, 130)},
    {"EditorBackground", &MyTheme::EditorBackground, RGB(252, 252, 252), RGB(252, 252, 252), RGB(30, 30, 30)},
    {"EditorText", &MyTheme::EditorText, RGB(20, 20, 20), RGB(20, 20, 20), RGB(250, 250, 250)},
    {"LineNumberText", &MyTheme::LineNumberText, RGB(43, 145, 175), RGB(43, 145, 175), RGB(200, 200, 200)},
    {"KeywordText", &MyTheme::KeywordText, RGB(0, 38, 255), RGB(0, 38, 255), RGB(86, 156, 214)},
    {"TypeKeywordText", &MyTheme::TypeKeywordText, RGB(43, 145, 175), RGB(43, 145, 175), RGB(86, 156, 214)},
    {"SelectionBackground", &MyTheme::SelectionBackground, RGB(173, 214, 255), RGB(173, 214, 255),
     RGB(38, 79, 120)},
    {"CaretLineBackground", &MyTheme::CaretLineBackground, RGB(232, 236, 255), RGB(232, 236, 255),
     RGB(80, 80, 80)},
    {"StringText", &MyTheme::StringText, RGB(163, 21, 21), RGB(163, 21, 21), RGB(212, 135, 80)},
    {"CommentText", &MyTheme::CommentText, RGB(0, 128, 0), RGB(87, 166, 74), RGB(87, 166, 74)},
    {"PreprocessorText", &MyTheme::PreprocessorText, RGB(160, 0, 80), RGB(160, 0, 80), RGB(150, 150, 150)},
    {"IdentifierText", &MyTheme::IdentifierText, RGB(20, 20, 20), RGB(20, 20, 20), RGB(220, 220, 220)},
    {"RegexText", &MyTheme::RegexText, RGB(0, 128, 128), RGB(0, 128, 128), RGB(189, 99, 197)},
    {"NumberText", &MyTheme::NumberText, RGB(0, 128, 128), RGB(0, 128, 128), RGB(120, 120, 180)},
    {"OperatorText", &MyTheme::OperatorText, RGB(0, 0, 128), RGB(0, 0, 128), RGB(90, 150, 40)},
    {"ActiveCaptionBackground", &MyTheme::ActiveCaptionBackground, RGB(0, 122, 204), RGB(0, 122, 204),
     RGB(0, 122, 204)},
    {"ActiveCaptionText", &MyTheme::ActiveCaptionText, RGB(255, 255, 255), RGB(255, 255, 255),
     RGB(255, 255, 255)},
    {"ActiveCaptionGrip", &MyTheme::ActiveCaptionGrip, RGB(89, 168, 222), RGB(89, 168, 222), RGB(89, 168, 222)},
    {"InactiveCaptionText", &MyTheme::InactiveCaptionText, RGB(10, 10, 10), RGB(10, 10, 10), RGB(200, 200, 200)},
    {"InactiveCaptionGrip", &MyTheme::InactiveCaptionGrip, RGB(204, 206, 219), RGB(204, 206, 219),
     RGB(204, 206, 219)},
};

// A palette built on the dark one that only changes the tab text.
class DarkWithRedTabs : public MyThemeBlack {
public:
    COLORREF TabText() const override { return RGB(255, 0, 0); }
};

}  // namespace

TEST(MyTheme, ThePalettes)
{
    const MyTheme white;
    const MyThemeBlue blue;
    const MyThemeBlack black;
    for (const PaletteRow& row : kPalettes) {
        EXPECT_EQ((white.*row.colour)(), row.white) << row.name << " (White)";
        EXPECT_EQ((blue.*row.colour)(), row.blue) << row.name << " (Blue)";
        EXPECT_EQ((black.*row.colour)(), row.black) << row.name << " (Black)";
    }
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

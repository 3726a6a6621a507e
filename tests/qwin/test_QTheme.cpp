// The current theme: the built-in colours until a theme is set.
#include "qwin/QTheme.h"

#include <gtest/gtest.h>

using quarn::qwin::GetCurrentTheme;
using quarn::qwin::QTheme;
using quarn::qwin::SetCurrentTheme;

namespace {

class DarkFrame : public QTheme {
public:
    COLORREF FrameBackground() const override { return RGB(1, 2, 3); }
};

}  // namespace

// Each case runs in a process of its own, so nothing has set a theme here.
TEST(QTheme, BeforeAnyThemeIsSetTheBuiltInColoursAnswer)
{
    EXPECT_EQ(GetCurrentTheme().FrameBackground(), RGB(219, 231, 245));
    EXPECT_EQ(GetCurrentTheme().TabText(), RGB(0, 0, 0));
    // The same built-in object every time.
    EXPECT_EQ(&GetCurrentTheme(), &GetCurrentTheme());
}

TEST(QTheme, TheThemeLastSetAnswersAndNullGoesBackToTheBuiltIn)
{
    QTheme& builtIn = GetCurrentTheme();
    DarkFrame dark;
    SetCurrentTheme(&dark);
    EXPECT_EQ(&GetCurrentTheme(), &dark);
    EXPECT_EQ(GetCurrentTheme().FrameBackground(), RGB(1, 2, 3));
    // Colours the theme does not change stay the library's.
    EXPECT_EQ(GetCurrentTheme().TabBorder(), RGB(167, 176, 186));

    SetCurrentTheme(nullptr);
    EXPECT_EQ(&GetCurrentTheme(), &builtIn);
}

#include "shell/SelectTheme.h"

#include "shell/MyApp.h"
#include "shell/MyThemeBlack.h"
#include "shell/MyThemeBlue.h"

namespace vantrel {

namespace {

MyTheme whiteTheme;
MyThemeBlue blueTheme;
MyThemeBlack blackTheme;

}  // namespace

MyTheme& ThemeForNumber(int number)
{
    switch (number) {
    case 0:
    case 1:
        return whiteTheme;
    case 3:
        return blackTheme;
    default:
        return blueTheme;
    }
}

void SelectTheme(int number)
{
    MyTheme& theme = ThemeForNumber(number);
    MyApp::Instance().currentTheme = &theme;
    quarn::qwin::SetCurrentTheme(&theme);
}

MyTheme& AppTheme()
{
    // SelectTheme is the only writer, and it stores one of the schemes above.
    auto* theme = static_cast<MyTheme*>(MyApp::Instance().currentTheme);
    return theme != nullptr ? *theme : whiteTheme;
}

}  // namespace vantrel

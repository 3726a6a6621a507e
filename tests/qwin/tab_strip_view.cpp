// Shows a tab strip of four tabs in one of the IDE's schemes, for looking at
// it (under Xvfb, with a screenshot). Not a test: it runs until the time
// given has passed.
//   qwin_tab_strip_view white|blue|black [seconds]
#include "qwin/QPanel.h"
#include "qwin/QTabContainer.h"
#include "qwin/QTheme.h"
#include "shell/MyTheme.h"
#include "shell/MyThemeBlack.h"
#include "shell/MyThemeBlue.h"

#include "tests/support/window_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class Frame : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"TabStripViewFrame"; }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        QWindow::PreCreateWindow(cs);
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.x = 0;
        cs.y = 0;
        cs.cx = 640;
        cs.cy = 160;
        return true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    static vantrel::MyTheme white;
    static vantrel::MyThemeBlue blue;
    static vantrel::MyThemeBlack black;
    const char* scheme = argc > 1 ? argv[1] : "blue";
    const unsigned seconds = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 30;
    quarn::qwin::QTheme* theme = std::strcmp(scheme, "white") == 0   ? static_cast<quarn::qwin::QTheme*>(&white)
                                 : std::strcmp(scheme, "black") == 0 ? static_cast<quarn::qwin::QTheme*>(&black)
                                                                     : static_cast<quarn::qwin::QTheme*>(&blue);

    vantrel::test::StartWindows();
    quarn::qwin::SetCurrentTheme(theme);
    Frame frame;
    frame.Create(nullptr, 0, 0);
    quarn::qwin::QTabContainer tabs;
    tabs.Create(&frame, 1, quarn::qwin::QTabContainer::kWidthLimit | quarn::qwin::QTabContainer::kCloseBoxes |
                               quarn::qwin::QTabContainer::kDraggable);
    MoveWindow(tabs.handle, 0, 0, 640, 160, TRUE);
    static const wchar_t* const titles[] = {L"main.cpp", L"util.cpp*", L"a_rather_long_header_name.h",
                                            L"Start Page"};
    for (int i = 0; i < 4; ++i)
        tabs.AddTab(new quarn::qwin::QPanel, titles[i], i);
    tabs.SelectTab(1);
    std::printf("tab strip shown in %s\n", scheme);
    std::fflush(stdout);
    vantrel::test::PumpUntil([] { return false; }, seconds * 1000);
    return 0;
}

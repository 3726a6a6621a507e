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
        // The base fills in its values first; those below then replace them.
        QWindow::PreCreateWindow(cs);
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.x = 0;
        cs.y = 0;
        // The tab container is given the same 640 by 160 below, so it fills this borderless
        // window.
        cs.cx = 640;
        cs.cy = 160;
        return true;
    }
};

// A page with a file's name for its tab and the file's path for its tooltip.
class Document : public quarn::qwin::QPanel {
public:
    // Only the pointers are kept, so both texts must outlive the page; the string literals passed
    // in main do.
    Document(const wchar_t* name, const wchar_t* path) : name(name), path(path) {}
    bool GetText(quarn::core::QString& text) override
    {
        text = name;
        return true;
    }
    bool GetTitle(quarn::core::QString& title) override
    {
        title = path;
        return true;
    }
    const wchar_t* name;
    const wchar_t* path;
};

}  // namespace

int main(int argc, char** argv)
{
    static vantrel::MyTheme white;
    static vantrel::MyThemeBlue blue;
    static vantrel::MyThemeBlack black;
    const char* scheme = argc > 1 ? argv[1] : "blue";
    // Text that is not a number gives 0, which leaves no time to look.
    const unsigned seconds = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 30;
    // Any name other than white or black gives blue.
    quarn::qwin::QTheme* theme = std::strcmp(scheme, "white") == 0   ? static_cast<quarn::qwin::QTheme*>(&white)
                                 : std::strcmp(scheme, "black") == 0 ? static_cast<quarn::qwin::QTheme*>(&black)
                                                                     : static_cast<quarn::qwin::QTheme*>(&blue);

    vantrel::test::StartWindows();
    // Chosen before a window exists, so that the first painting already uses it.
    quarn::qwin::SetCurrentTheme(theme);
    Frame frame;
    frame.Create(nullptr, 0, 0);
    quarn::qwin::QTabContainer tabs;
    // Switches on the width limit, the close boxes and dragging together, so one picture shows the
    // strip with all of them.
    tabs.Create(&frame, 1, quarn::qwin::QTabContainer::kWidthLimit | quarn::qwin::QTabContainer::kCloseBoxes |
                               quarn::qwin::QTabContainer::kDraggable);
    MoveWindow(tabs.handle, 0, 0, 640, 160, TRUE);
    tabs.AddTab(new Document(L"main.cpp", L"/home/user/projects/hello/main.cpp"), quarn::core::QString(), 0);
    tabs.AddTab(new Document(L"util.cpp*", L"/home/user/projects/hello/util.cpp"), quarn::core::QString(), 0);
    // The long name gives the width limit something to act on beside the short ones.
    tabs.AddTab(new Document(L"a_rather_long_header_name.h", L"/home/user/projects/hello/a_rather_long_header_name.h"),
                quarn::core::QString(), 0);
    // A plain panel has no name of its own to offer as a Document does, so its tab text is passed
    // here.
    tabs.AddTab(new quarn::qwin::QPanel, L"Start Page", -1);
    // Moves the selection back among the documents, away from the page added last.
    tabs.SelectTab(1);
    std::printf("tab strip shown in %s\n", scheme);
    // Flushed so that a script waiting to take the picture sees the line while the window is still
    // open.
    std::fflush(stdout);
    // The condition is never true, so the time limit alone ends this, 30000 ms by default;
    // messages are handled meanwhile and the strip can be used.
    vantrel::test::PumpUntil([] { return false; }, seconds * 1000);
    return 0;
}

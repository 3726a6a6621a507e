// Shows one of the IDE's dialogs over a frame in one of its schemes, for
// looking at it (under Xvfb, with a screenshot). Not a test: the dialog
// ends when the time given has passed.
//   shell_dialog_view white|blue|black options|config|newproject|about [seconds] [more]
// "more" shows the About box's details, and the New Project dialog with a
// solution open.
#include "qwin/QGraphics.h"
#include "qwin/QTheme.h"
#include "shell/MyAboutBox.h"
#include "shell/MyApp.h"
#include "shell/MyConfigManagerDialog.h"
#include "shell/MyNewProjectDialog.h"
#include "shell/MyOptionsDialog.h"
#include "shell/SelectTheme.h"
#include "tools/DiscoverToolChain.h"

#include "tests/support/window_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned seconds = 30;

// The IDE's frame colour behind the dialog.
class Backdrop : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"ShellDialogViewBackdrop"; }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        QWindow::PreCreateWindow(cs);
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.x = 0;
        cs.y = 0;
        cs.cx = 1000;
        cs.cy = 700;
        return true;
    }
    bool OnEraseBkgnd(quarn::qwin::QGraphics& g) override
    {
        RECT r = {};
        GetClientRect(handle, &r);
        g.FillSolid(r, quarn::qwin::GetCurrentTheme().FrameBackground());
        return true;
    }
};

// Ends whatever modal loop runs when the time is up.
void CALLBACK EndView(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HWND active = GetActiveWindow();
    if (active != nullptr)
        PostMessageW(active, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageW(active, TDM_CLICK_BUTTON, IDOK, 0);
    EndDialog(active, IDCANCEL);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* scheme = argc > 1 ? argv[1] : "white";
    const char* which = argc > 2 ? argv[2] : "options";
    seconds = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 30;
    const bool more = argc > 4 && std::strcmp(argv[4], "more") == 0;
    vantrel::test::StartWindows();
    vantrel::MyApp& app = vantrel::MyApp::Instance();
    app.settings.theme = std::strcmp(scheme, "black") == 0 ? 3 : std::strcmp(scheme, "blue") == 0 ? 2 : 1;
    app.settings.compilerParams = L"-Wall\r\n-DVIEW=1";
    app.settings.newProjectLocation = L"/home/user/projects/";
    vantrel::SelectTheme(app.settings.theme);
    Backdrop backdrop;
    backdrop.Create(nullptr, 0, 0);
    vantrel::test::PumpMessages();
    std::printf("%s dialog shown in %s\n", which, scheme);
    std::fflush(stdout);
    SetTimer(nullptr, 0, seconds * 1000, EndView);
    if (std::strcmp(which, "about") == 0) {
        // As at start-up: the details name the clang version found.
        tools::DiscoverToolChain(app.toolchains);
        vantrel::MyAboutBox about(&backdrop);
        if (more)
            about.flags |= TDF_EXPANDED_BY_DEFAULT;
        about.Show();
    } else if (std::strcmp(which, "config") == 0) {
        vantrel::MyConfigManagerDialog dialog(&backdrop, app.solution);
        dialog.DoModal();
    } else if (std::strcmp(which, "newproject") == 0) {
        // An open solution enables "Add to solution".
        if (more)
            app.solution.defaultProject = 0;
        vantrel::MyNewProjectDialog dialog(&backdrop, app.solution);
        dialog.DoModal();
    } else {
        vantrel::MyOptionsDialog dialog(&backdrop);
        dialog.DoModal();
    }
    return 0;
}

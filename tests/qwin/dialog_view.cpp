// Shows the form template dialog, or the About-style task dialog, over a
// frame in one of the IDE's schemes, for looking at them (under Xvfb, with a
// screenshot). Not a test: the dialog ends when the time given has passed.
//   qwin_dialog_view white|blue|black form|task [seconds]
#include "qwin/QDialog.h"
#include "qwin/QGraphics.h"
#include "qwin/QPaintGraphics.h"
#include "qwin/QTaskDialog.h"
#include "qwin/QTheme.h"
#include "shell/MyTheme.h"
#include "shell/MyThemeBlack.h"
#include "shell/MyThemeBlue.h"

#include "tests/support/window_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT_PTR kEndTimer = 1;
// Set by main before a dialog opens, and read when the dialog starts its timer.
unsigned seconds = 30;

// The IDE's frame colour behind the dialog.
class Backdrop : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"DialogViewBackdrop"; }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        // The base goes first, so that the style and place set below have the last word.
        QWindow::PreCreateWindow(cs);
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.x = 0;
        cs.y = 0;
        cs.cx = 900;
        cs.cy = 560;
        return true;
    }
    bool OnEraseBkgnd(quarn::qwin::QGraphics& g) override
    {
        RECT r = {};
        GetClientRect(handle, &r);
        // The colour is read from the current theme at each erase, so main has to choose the theme
        // before this window is created.
        HBRUSH brush = CreateSolidBrush(quarn::qwin::GetCurrentTheme().FrameBackground());
        FillRect(g.dc, &r, brush);
        // A new brush is made for every erase; without this each repaint would leak one.
        DeleteObject(brush);
        return true;
    }
};

class Form : public quarn::qwin::QDialog {
public:
    explicit Form(QWindow* parent) : QDialog(parent, 201) {}
    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        SetDlgItemTextW(handle, 1000, L"App1");
        SetDlgItemTextW(handle, 1001, L"App1");
        CenterOnMonitor();
        // Without a callback the timer arrives as WM_TIMER and reaches OnTimer. The interval is in
        // milliseconds: 30 seconds give 30000.
        SetTimer(handle, kEndTimer, seconds * 1000, nullptr);
        return QDialog::OnInitDialog(msg, wParam, lParam, result);
    }
    // The form has one timer, so the id is not looked at. Ending with IDCANCEL goes straight to
    // EndDialog and does not press a button.
    bool OnTimer(UINT_PTR id) override { return EndDialog(handle, IDCANCEL) != FALSE; }
};

class About : public quarn::qwin::QTaskDialog {
public:
    // The flags allow Esc to close the dialog before the time is up and place it relative to the
    // parent window, where the form centres itself on the monitor.
    explicit About(QWindow* parent)
        : QTaskDialog(parent, L"Built by the Vantrel team with care.\nThanks to everyone who tried it.\n\nDec 18 2026, 20:00:00",
                      L"Vantrel 1.0  ", L"About", L"<a href=\"https://example.org/update\">Check for update.</a>",
                      TDCBF_OK_BUTTON, TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW)
    {
    }
    bool OnCreate() override
    {
        // A task dialog is closed through its buttons, so the timer clicks OK for the user. The
        // lambda captures nothing, which lets it convert to the plain function pointer SetTimer
        // takes.
        SetTimer(handle, kEndTimer, seconds * 1000, [](HWND hwnd, UINT, UINT_PTR, DWORD) {
            SendMessageW(hwnd, TDM_CLICK_BUTTON, IDOK, 0);
        });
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
    const char* which = argc > 2 ? argv[2] : "form";
    // Text that is not a number gives 0, and the dialog then closes almost at once.
    seconds = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 30;
    // An unknown scheme falls through to blue. The casts give the branches one common type, which
    // the conditional operator needs.
    quarn::qwin::QTheme* theme = std::strcmp(scheme, "white") == 0   ? static_cast<quarn::qwin::QTheme*>(&white)
                                 : std::strcmp(scheme, "black") == 0 ? static_cast<quarn::qwin::QTheme*>(&black)
                                                                     : static_cast<quarn::qwin::QTheme*>(&blue);
    vantrel::test::StartWindows();
    quarn::qwin::SetCurrentTheme(theme);
    Backdrop backdrop;
    backdrop.Create(nullptr, 0, 0);
    // Lets the backdrop handle its pending messages before the dialog opens over it.
    vantrel::test::PumpMessages();
    std::printf("%s dialog shown in %s\n", which, scheme);
    // Output to a pipe or file is buffered; flushing lets a waiting script see the line while the
    // dialog is still up.
    std::fflush(stdout);
    // Any word other than "task" shows the form.
    if (std::strcmp(which, "task") == 0) {
        About about(&backdrop);
        about.SetMainIcon(LoadIconW(nullptr, IDI_INFORMATION));
        about.SetFooterIcon(LoadIconW(nullptr, IDI_INFORMATION));
        about.SetExpandedInformation(L"Fast, small and careful.\nMade by Orlimar.\nUse and share it under the BSD licence.\n\n"
                                     L"The compiler is built from clang 13.0.\nSee the licence file for more.\n",
                                     L"Show more", L"Hide");
        about.Show();
    } else {
        Form form(&backdrop);
        form.DoModal();
    }
    return 0;
}

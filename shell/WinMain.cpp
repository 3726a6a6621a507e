// The program's entry point, called by the platform's start-up once the
// command line is recorded and the system window classes exist.
#include <win32.h>

#include "core/QError.h"
#include "shell/MyApp.h"
#include "shell/MyAppWindows.h"
#include "shell/MyWin.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
{
    try {
        // Run answers 0 after a normal end, and -1 when start-up failed
        // before the loop, so the process then ends with a failure code.
        vantrel::MyApp& app = vantrel::MyApp::Instance();
        vantrel::MyAppWindows::Attach(app);
        const int code = app.Run();
        // Normally closed already; a window still open at this point goes
        // now, while the window system it lives in still runs.
        vantrel::MyWin::Instance().Destroy();
        vantrel::MyAppWindows::EndBuilds();
        return code;
    } catch (const quarn::core::QError& e) {
        // The application object could not be made (the OLE services did
        // not start): nothing else can run, so say why and stop.
        MessageBoxW(nullptr, e.message, L"Error", MB_ICONERROR);
        return 1;
    }
}

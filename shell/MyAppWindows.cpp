#include "shell/ToolchainText.h"
#include "shell/MyAppWindows.h"

#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/SelectTheme.h"
#include "tools/ActiveTools.h"
#include "tools/CompileDatabase.h"
#include "tools/DebugSession.h"
#include "tools/ErrorBox.h"
#include "tools/RunningBuilds.h"
#include "tools/UiThread.h"

namespace vantrel {

namespace {

// The size Windows gives the non-client metrics, which this platform keeps.
constexpr UINT kNonClientMetricsSize = 504;
// Builders whose tools have ended finish within moments; one that does not
// (a debugger session's pause) keeps the exit waiting no longer than this.
constexpr DWORD kBuilderExitWaitMs = 3000;

// The settings writer and the new project's files report here.
void ShowErrorMessageBox(const quarn::core::QString& message)
{
    MessageBoxW(GetActiveWindow(), message, L"Error", MB_ICONERROR);
}

struct DebugRequest {
    const quarn::core::QString* lldbPath;
    const quarn::core::QString* exePath;
    const quarn::core::QString* folder;
    bool started;
};

void StartDebugOnUi(void* data)
{
    auto* request = static_cast<DebugRequest*>(data);
    request->started = MyWin::Instance().debugger.Start(*request->lldbPath, *request->exePath, *request->folder);
}

// A Debug build hands its program to the window's interactive session.
bool StartDebugSession(const quarn::core::QString& lldbPath, const quarn::core::QString& exePath,
                       const quarn::core::QString& folder)
{
    DebugRequest request{&lldbPath, &exePath, &folder, false};
    tools::CallOnUiThread(StartDebugOnUi, &request);
    return request.started;
}

// The builders' changes to the solution run on the user-interface thread;
// once the main window is gone nothing is changed any more.
void RunOnMainWindow(tools::UiWork work, void* data)
{
    HWND window = MyWin::Instance().handle;
    if (window != nullptr && IsWindow(window))
        SendMessageW(window, MSG_RUN_ON_UI_THREAD, reinterpret_cast<WPARAM>(work), reinterpret_cast<LPARAM>(data));
}

}  // namespace

void MyAppWindows::Attach(MyApp& app)
{
    static MyAppWindows windows;
    tools::SetErrorBoxHandler(ShowErrorMessageBox);
    tools::SetUiCaller(RunOnMainWindow);
    tools::SetDebugStarter(StartDebugSession);
    app.AttachWindows(&windows);
}

bool MyAppWindows::Open(MyApp& app)
{
    SelectTheme(app.settings.theme);

    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = kNonClientMetricsSize;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0);
    app.uiFont.Reset(CreateFontIndirectW(&metrics.lfMenuFont), DeleteObject);

    MyWin& mainWindow = MyWin::Instance();
    mainWindow.Create(nullptr, 0, 0);
    if (mainWindow.handle == nullptr)
        return false;
    if (!mainWindow.placementRestored)
        mainWindow.CenterWindow(nullptr);
    SetWindowLongPtrW(mainWindow.handle, GWL_EXSTYLE, WS_EX_ACCEPTFILES);
    ShowWindow(mainWindow.handle, app.session.maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    return true;
}

void MyAppWindows::ToolchainChecked(MyApp&)
{
    // Said once, at start, rather than only by every build that then fails.
    const quarn::core::QString missing = MissingToolchainText();
    if (missing.GetLength() > 0)
        MessageBoxW(MyWin::Instance().handle, missing, L"Toolchain", MB_OK | MB_ICONWARNING);
}

void MyAppWindows::ToolchainFound(MyApp& app)
{
    tools::RefreshCompileDatabase(app.solution);
}

bool MyAppWindows::PreTranslateMessage(MSG* msg)
{
    return MyWin::Instance().PreTranslateMessage(msg);
}

void MyAppWindows::EndBuilds()
{
    tools::EndAllTools();
    const ULONGLONG until = GetTickCount64() + kBuilderExitWaitMs;
    MSG msg;
    // What the builders send (a last line for the Output panel, a change to
    // the solution) is handled, so none waits for ever; nothing else is, as
    // the windows are gone.
    while (!tools::WaitForBuilders(5) && GetTickCount64() < until)
        PeekMessageW(&msg, nullptr, 0, 0, PM_QS_SENDMESSAGE | PM_NOREMOVE);
}

}  // namespace vantrel

// The application's start-up and its look at every message. The object
// itself, its construction and its shut-down are in MyApp.cpp.
#include "shell/MyApp.h"

#include "shell/MyWin.h"
#include "shell/SelectTheme.h"
#include "tools/DiscoverToolChain.h"

namespace vantrel {

namespace {

// The settings file's name, also beside the executable when the
// application-data folder is unavailable.
constexpr const wchar_t* kSettingsFile = L"vtr.sconf";
// The size Windows gives the non-client metrics, which this platform keeps.
constexpr UINT kNonClientMetricsSize = 504;

}  // namespace

bool MyApp::InitInstance()
{
    WCHAR fallback[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, fallback, MAX_PATH + 1);
    PathRemoveFileSpecW(fallback);
    PathAppendW(fallback, kSettingsFile);
    settings.Load(quarn::core::QString(fallback));

    SetCurrentProcessExplicitAppUserModelID(L"Vantrel");
    SelectTheme(settings.theme);

    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = kNonClientMetricsSize;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0);
    uiFont = CreateFontIndirectW(&metrics.lfMenuFont);

    MyWin& mainWindow = MyWin::Instance();
    mainWindow.Create(nullptr, 0, 0);
    // Without a main window nothing could ever end the loop.
    if (mainWindow.handle == nullptr)
        return false;
    mainWindow.CenterWindow(nullptr);
    SetWindowLongPtrW(mainWindow.handle, GWL_EXSTYLE, WS_EX_ACCEPTFILES);
    ShowWindow(mainWindow.handle, SW_SHOW);

    tools::DiscoverToolChain(toolchains);
    return true;
}

bool MyApp::PreTranslateMessage(MSG* msg)
{
    return MyWin::Instance().PreTranslateMessage(msg);
}

}  // namespace vantrel

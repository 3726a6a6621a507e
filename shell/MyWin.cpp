#include "shell/MyWin.h"

#include "core/ErrorText.h"
#include "core/QError.h"
#include "qwin/QGraphics.h"
#include "qwin/QTheme.h"
#include "resources/resource.h"

namespace vantrel {

using quarn::core::GetErrorText;
using quarn::core::QError;
using quarn::qwin::GetCurrentTheme;
using quarn::qwin::QGraphics;

namespace {

constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;

}  // namespace

MyWin& MyWin::Instance()
{
    static MyWin mainWindow;
    return mainWindow;
}

const wchar_t* MyWin::ClassName()
{
    return L"Vantrel";
}

bool MyWin::PreRegisterClass(WNDCLASSW& wc)
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(module, MAKEINTRESOURCEW(IDI_VANTREL));
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAINMENU);
    wc.lpszClassName = ClassName();
    // The class keeps the brush of the theme current at its registration;
    // no brush is made when the class exists already.
    WNDCLASSW existing = {};
    if (!GetClassInfoW(module, wc.lpszClassName, &existing))
        wc.hbrBackground = CreateSolidBrush(GetCurrentTheme().FrameBackground());
    return true;
}

bool MyWin::PreCreateWindow(CREATESTRUCTW& cs)
{
    QMainFrame::PreCreateWindow(cs);
    cs.lpszName = L"Vantrel";
    cs.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = work.right - work.left;
    const int h = work.bottom - work.top;
    cs.x = w / 10;
    cs.y = h / 10;
    cs.cx = 9 * w / 10 - w / 10;
    cs.cy = 9 * h / 10 - h / 10;
    return true;
}

bool MyWin::OnCreate()
{
    try {
        LoadAccelerators(IDR_ACCELERATORS);
        return true;
    } catch (const QError& e) {
        ShowMessageBox(e.message, L"Message", MB_OK);
    } catch (...) {
        ShowMessageBox(GetErrorText(0), L"Message", MB_OK);
    }
    return false;
}

bool MyWin::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
    return true;
}

bool MyWin::OnEraseBkgnd(QGraphics& g)
{
    RECT client = {};
    GetClientRect(handle, &client);
    g.FillSolid(client, GetCurrentTheme().FrameBackground());
    return true;
}

bool MyWin::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    // "E&xit" in the menu and Alt+F4 in the accelerator table.
    if (id == IDM_EXIT)
        Close();
    return true;
}

bool MyWin::OnClose()
{
    // The editors and the list of open files join the close sequence when
    // the document tabs exist; until then the remembered files stay as
    // they were read.
    return true;
}

bool MyWin::OnDestroy()
{
    ShowWindow(handle, SW_HIDE);
    PostQuitMessage(0);
    return true;
}

}  // namespace vantrel

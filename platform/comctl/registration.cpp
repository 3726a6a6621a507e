// The common controls' initialisation calls. The classes themselves are
// registered when the window system starts (platform/user/system_classes.cpp).
#include "platform/comctl/comctl_private.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    // The classes exist from the start of the window system.
    return picce != nullptr && picce->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

void InitCommonControls() {}

HRESULT SetWindowTheme(HWND hwnd, LPCWSTR, LPCWSTR)
{
    // Qt draws the controls in its own style; themes change nothing here.
    return IsWindow(hwnd) ? S_OK : E_INVALIDARG;
}

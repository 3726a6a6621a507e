// Visual styles: there is one look here, so choosing a control's style
// sheet is accepted and changes nothing. Callers use it to switch a
// control's own drawing off so that the colours they set apply, which is
// how the controls here draw anyway.
#include <win32.h>

HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList)
{
    (void)hwnd;
    (void)pszSubAppName;
    (void)pszSubIdList;
    return S_OK;
}

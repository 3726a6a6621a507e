// Registers the control classes with the window system before the program
// creates its first window.
#include "platform/comctl/comctl_private.h"

namespace platform::comctl {

namespace {

void RegisterCommonControlClasses()
{
    RegisterButton();
    RegisterEdit();
    RegisterStatic();
    RegisterComboBox();
    RegisterComboBoxEx();
    RegisterTooltip();
    RegisterTreeView();
    RegisterListView();
}

const bool registered = (platform::user::AddSystemClassRegistrar(&RegisterCommonControlClasses), true);

} // namespace

} // namespace platform::comctl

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

// Named in the library's link options so the linker keeps this file, and
// with it the registrar above.
extern "C" void VantrelCommonControls() {}

/*
 * Gives a dialog its icon and place, then returns the framework's own answer; the dialog's window
 * must already exist, as the icon is sent to it.
 */
#include "shell/MyBaseDialog.h"

#include "qwin/LoadIconResource.h"
#include "resources/resource.h"

namespace vantrel {

bool MyBaseDialog::StartUp(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HICON icon = quarn::qwin::LoadIconResource(IDI_VANTREL, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    SendMessageW(handle, WM_SETICON, ICON_SMALL, (LPARAM)icon);
    CenterOnMonitor();
    return IDialog::OnInitDialog(msg, wParam, lParam, result);
}

}  // namespace vantrel

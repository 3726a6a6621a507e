#include "qwin/QDialog.h"

namespace quarn::qwin {

bool QDialog::OnOK()
{
    if (!OnClose() || !Exchange(false))
        return false;
    return EndDialog(handle, IDOK) != FALSE;
}

bool QDialog::OnCancel()
{
    if (!OnClose())
        return false;
    return EndDialog(handle, IDCANCEL) != FALSE;
}

INT_PTR QDialog::DoModal()
{
    return IDialog::DoModal();
}

}  // namespace quarn::qwin

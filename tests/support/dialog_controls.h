// What the recording class answers when it stands in for a dialog's
// controls: fields take characters, id -1 is a label, OK the default push
// button, Cancel and Help push buttons.
#pragma once

#include "tests/support/window_test.h"

namespace vantrel::test {

inline std::optional<LRESULT> DialogControlAnswers(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_GETDLGCODE)
        return std::nullopt;
    switch (GetDlgCtrlID(hwnd)) {
    case -1:
        return DLGC_STATIC;
    case IDOK:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case IDCANCEL:
    case IDHELP:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    default:
        return DLGC_WANTCHARS | DLGC_HASSETSEL;
    }
}

} // namespace vantrel::test

// The usual dialog: OK reads the controls back and ends with IDOK, Cancel
// ends with IDCANCEL; both only when OnClose allows it.
#pragma once

#include "qwin/IDialog.h"

namespace quarn::qwin {

class QDialog : public IDialog {
public:
    using IDialog::IDialog;

    bool OnOK() override;
    bool OnCancel() override;
    virtual INT_PTR DoModal();
};

}  // namespace quarn::qwin

// The IDE's dialogs that share one start-up step: the program's icon as
// the dialog's small icon, centred on the monitor, then the framework's
// initialisation.
#pragma once

#include "qwin/QDialog.h"

namespace vantrel {

class MyBaseDialog : public quarn::qwin::QDialog {
public:
    using QDialog::QDialog;

protected:
    // Called by the dialogs from their OnInitDialog once their controls are
    // prepared; answers what IDialog's OnInitDialog answers.
    bool StartUp(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

}  // namespace vantrel

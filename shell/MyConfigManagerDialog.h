// The Configuration Manager: the solution's configurations and platforms,
// the active ones selected. OK makes the entries chosen the active ones;
// Esc and the close box leave them as they were.
#pragma once

#include "qwin/QCombo.h"
#include "qwin/QDialog.h"

namespace tools {
class Solution;
}

namespace vantrel {

class MyConfigManagerDialog : public quarn::qwin::QDialog {
public:
    MyConfigManagerDialog(quarn::qwin::QWindow* owner, tools::Solution& solution);

    // The toolbar lists' "Configure" entry: runs the dialog; true when OK
    // changed the active configuration or platform, so the caller shows
    // the new choice in the toolbar's lists.
    static bool Run(quarn::qwin::QWindow* owner, tools::Solution& solution);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Exchange(bool toControls) override;
    bool OnDestroy() override;

    quarn::qwin::QCombo configurationList;
    quarn::qwin::QCombo platformList;

private:
    tools::Solution& solution;
};

}  // namespace vantrel

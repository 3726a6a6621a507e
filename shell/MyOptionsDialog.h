// The Options dialog: the colour theme and the extra compiler and linker
// parameters. OK stores them in the settings; the theme takes effect for
// everything drawn afterwards, the parameters at the next build.
#pragma once

#include "qwin/QCombo.h"
#include "qwin/QEdit.h"
#include "shell/MyBaseDialog.h"

namespace vantrel {

class MyOptionsDialog : public MyBaseDialog {
public:
    explicit MyOptionsDialog(quarn::qwin::QWindow* owner);

    // The "Options..." command: runs the dialog and, after OK, has the
    // owner's frame recomputed and redrawn in the chosen theme.
    static INT_PTR Run(quarn::qwin::QWindow* owner);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Exchange(bool toControls) override;
    bool OnDestroy() override;

    quarn::qwin::QCombo themeList;
    quarn::qwin::QEdit compilerEdit;
    quarn::qwin::QEdit linkerEdit;
    quarn::qwin::QCombo launcherList;
    quarn::qwin::QEdit hostsEdit;
    quarn::qwin::QEdit jobsEdit;

private:
    void FillThemeList();
    void FillLauncherList();
    // The launcher choice, hosts and jobs into the build settings, which
    // are written at once.
    void StoreLauncher();
};

}  // namespace vantrel

// The Breakpoint dialog: the condition under which a breakpoint stops and
// the hit from which on it stops.
#pragma once

#include "qwin/QEdit.h"
#include "shell/MyBaseDialog.h"

namespace vantrel {

using quarn::core::QString;

class MyBreakpointDialog : public MyBaseDialog {
public:
    MyBreakpointDialog(quarn::qwin::QWindow* owner, const QString& condition, int hitCount);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Exchange(bool toControls) override;
    bool OnDestroy() override;

    // After IDOK: what was typed; a hit count of 0 stops at every hit.
    QString condition;
    int hitCount;

private:
    quarn::qwin::QEdit conditionEdit;
    quarn::qwin::QEdit hitsEdit;
};

// The hit count typed: digits only, up to a million; false for anything else.
bool ParseHitCount(const QString& text, int& count);

}  // namespace vantrel

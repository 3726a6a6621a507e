// The Go to Line dialog: asks for a line, and optionally a column, of the
// text; OK keeps it open until what was typed names a line the text has.
#pragma once

#include "editor/GoToLine.h"
#include "qwin/QEdit.h"
#include "shell/MyBaseDialog.h"

namespace vantrel {

class MyGoToLineDialog : public MyBaseDialog {
public:
    // Lines count from 1; the field starts with the current line, selected.
    MyGoToLineDialog(quarn::qwin::QWindow* owner, long lineCount, long currentLine);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Exchange(bool toControls) override;
    bool OnDestroy() override;

    // After IDOK: where to go.
    editor::LinePlace place;

private:
    void RefuseInput();

    long lineCount;
    long currentLine;
    quarn::qwin::QEdit lineEdit;
};

}  // namespace vantrel

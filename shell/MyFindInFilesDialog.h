// The Find in files dialog: the text, match case and whole word, and where
// to look: every file of the open solution, or every file under a folder
// (typed, or chosen with Browse...). Find checks the choice first and keeps
// the dialog open, saying why, when it cannot be searched.
#pragma once

#include "qwin/QButton.h"
#include "qwin/QCombo.h"
#include "qwin/QEdit.h"
#include "shell/MyBaseDialog.h"

namespace vantrel {

struct FindInFilesChoice {
    quarn::core::QString text;
    bool matchCase = false;
    bool wholeWord = false;
    // Under folder, rather than in the solution's files.
    bool inFolder = false;
    quarn::core::QString folder;
};

class MyFindInFilesDialog : public MyBaseDialog {
public:
    // The dialog shows the choice and, after Find, holds the new one.
    // Without an open solution only a folder is offered.
    MyFindInFilesDialog(quarn::qwin::QWindow* owner, FindInFilesChoice& choice, bool solutionOpen);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnButton(int id) override;
    bool Exchange(bool toControls) override;
    bool OnDestroy() override;

    quarn::qwin::QEdit textEdit;
    quarn::qwin::QButton matchCaseBox;
    quarn::qwin::QButton wholeWordBox;
    quarn::qwin::QCombo lookInList;
    quarn::qwin::QEdit folderEdit;
    quarn::qwin::QButton browseButton;

private:
    bool FolderChosen();
    void ShowLookIn();
    void Browse();
    void Refuse(const wchar_t* text, HWND control);

    FindInFilesChoice& choice;
    bool solutionOpen;
};

}  // namespace vantrel

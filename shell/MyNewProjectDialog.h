// The New Project dialog: project categories and templates to look at, the
// project's and the solution's names, the location, and whether the
// project joins the open solution. The location is remembered in the
// settings. Every new project is the same console program.
#pragma once

#include "files/QPathStr.h"
#include "qwin/QButton.h"
#include "qwin/QComboBox.h"
#include "qwin/QEdit.h"
#include "qwin/QImageList.h"
#include "qwin/QListCtrl.h"
#include "qwin/QTreeControl.h"
#include "shell/MyBaseDialog.h"

namespace tools {
class Solution;
}

namespace vantrel {

class MyNewProjectDialog : public MyBaseDialog {
public:
    // The solution decides whether "Add to solution" can be checked.
    MyNewProjectDialog(quarn::qwin::QWindow* owner, const tools::Solution& solution);

    // The "New Project" command: runs the dialog and, after OK, makes the
    // project in the solution; a refusal or failure is told in a message
    // box. True when the caller must refresh the explorer: the project was
    // made, or the solution that was open got closed on the way.
    static bool Run(quarn::qwin::QWindow* owner, tools::Solution& solution);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Exchange(bool toControls) override;
    bool OnButton(int id) override;
    bool OnDestroy() override;

    quarn::qwin::QTreeControl templateTree;
    quarn::qwin::QListCtrl templateList;
    quarn::qwin::QImageList templateImages;
    quarn::qwin::QEdit nameEdit;
    quarn::qwin::QEdit solutionNameEdit;
    quarn::qwin::QComboBox locationBox;
    quarn::qwin::QButton addToSolutionBox;
    quarn::qwin::QButton addToSvnBox;
    bool addToSolution = false;
    bool addToSvn = false;
    quarn::core::QString projectName;
    quarn::core::QString solutionName;
    quarn::files::QPathStr location;

private:
    const tools::Solution& solution;

    void FillCategories();
    void FillTemplates();
    void Browse();
    void AddToSolutionChanged();
};

}  // namespace vantrel

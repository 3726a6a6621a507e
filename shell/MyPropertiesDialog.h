// The Project Properties dialog: what the project makes (a program, a
// static or a shared library), the C and C++ standards, the projects it
// depends on, and for every configuration or for one of them the include
// folders, definitions, extra compiler and linker flags and libraries;
// then the folder and the arguments Run starts the program with. OK
// writes the project's settings file; a cycle of dependencies is refused.
#pragma once

#include "qwin/QCombo.h"
#include "qwin/QEdit.h"
#include "shell/MyBaseDialog.h"
#include "tools/ProjectSettings.h"
#include "tools/Solution.h"

namespace vantrel {

class MyPropertiesDialog : public MyBaseDialog {
public:
    // Shows the settings given; OK writes them to path.
    MyPropertiesDialog(quarn::qwin::QWindow* owner, const tools::Solution& solution, const tools::Project& project,
                       const tools::ProjectSettings& settings);

    // The "Properties..." command on the project: reads its settings file
    // and shows the dialog; a file with refused lines is named with them
    // in a message and left as it is. Answers IDOK when OK wrote it.
    static INT_PTR Run(quarn::qwin::QWindow* owner, const tools::Solution& solution, const tools::Project& project);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnButton(int id) override;
    bool Exchange(bool toControls) override;
    bool OnDestroy() override;

    // What the dialog shows, and after OK what it wrote.
    tools::ProjectSettings settings;

private:
    void FillLists();
    void FillDependencies();
    // The per-configuration fields from and to the settings of a scope.
    void ShowScope(int scope);
    void KeepScope(int scope);
    int ChosenScope();
    void ReadDependencies();
    void BrowseRunFolder();
    bool Refuse(const quarn::core::QString& text, int control);

    const tools::Solution& solution;
    const tools::Project& project;
    // The scope the per-configuration fields show.
    int shownScope = tools::AllConfigurations;
    quarn::qwin::QCombo kindList;
    quarn::qwin::QCombo cStandardList;
    quarn::qwin::QCombo cxxStandardList;
    quarn::qwin::QCombo configurationList;
    HWND dependsList = nullptr;
};

}  // namespace vantrel

// The Add new item dialog: the kind (a C++ source, a C source, a header, or
// a class's header and source pair) and the name. Add makes the files in
// the project's folder and lists them; a name that cannot be used, or a
// file that is there already, keeps the dialog open and says why. Nothing
// on disk is ever replaced.
#pragma once

#include "core/QObArray.h"
#include "qwin/QCombo.h"
#include "qwin/QEdit.h"
#include "shell/MyBaseDialog.h"
#include "tools/Project.h"

namespace vantrel {

class MyAddItemDialog : public MyBaseDialog {
public:
    enum Kind { CppSource, CSource, Header, Class };

    MyAddItemDialog(quarn::qwin::QWindow* owner, tools::Project& project, Kind kind);

    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Exchange(bool toControls) override;
    bool OnDestroy() override;

    // The file name of the typed name: as typed when it ends with a
    // source's or a header's extension, else with the kind's.
    static quarn::core::QString FileNameFor(Kind kind, const quarn::core::QString& typed);

    // After Add: the files made, in the order they were made.
    quarn::core::QObArray<quarn::core::QString> made;

    quarn::qwin::QCombo kindList;
    quarn::qwin::QEdit nameEdit;

private:
    bool MakeFiles(Kind kind, const quarn::core::QString& typed);
    void Refuse(const quarn::core::QString& text);

    tools::Project& project;
    Kind kind;
};

}  // namespace vantrel

// The Solution Explorer: a captioned pane on the left of the main window
// that shows the open solution as a tree of its projects, their three
// filters and their files. A double click asks the parent to open the
// selected item's file; a right click shows the item's context menu.
#pragma once

#include "qwin/QTreeControl.h"
#include "shell/MyPanel.h"
#include "tools/Project.h"

namespace vantrel {

class MyExplorer : public MyPanel {
public:
    static constexpr int kTreeId = 222;

    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;

    // Rebuilds the tree from the application's solution; a project that could
    // not be loaded shows greyed, with the reason as its tip.
    bool Refresh();
    // Takes the colours of the current theme.
    void ApplyTheme();
    // Removes every item.
    void Clear();
    // The project of the selected item (the project itself, one of its
    // filters or files); null when the selection is in none.
    tools::Project* SelectedProject();

    quarn::qwin::QTreeControl tree;

private:
    HTREEITEM Insert(HTREEITEM parent, const wchar_t* text, LPARAM param);
    void InsertUnavailable(tools::Project& project);
    void OnGetInfoTip(NMTVGETINFOTIPW& tip);
    void OnRightClick();
    void OnDoubleClick();
};

}  // namespace vantrel

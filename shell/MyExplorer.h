// The Solution Explorer: a captioned pane on the left of the main window
// that shows the open solution as a tree of its projects, their three
// filters and their files. A double click asks the parent to open the
// selected item's file; a right click shows the item's context menu, whose
// command goes to the parent for that item. Files dropped on a project join
// it; Delete takes the selected file out of its project.
#pragma once

#include "qwin/QTreeControl.h"
#include "shell/MyPanel.h"
#include "tools/Project.h"

namespace vantrel {

class MyWin;

class MyExplorer : public MyPanel {
public:
    static constexpr int kTreeId = 222;

    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;
    bool OnDropFiles(HDROP drop) override;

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

    // The project a project command acts on: the one whose context menu
    // is up, else the selected item's, else the default project; null when
    // there is none.
    tools::Project* TargetProject();
    // The file a file command acts on: the one whose context menu is up,
    // else the selected one; null when neither is a file.
    tools::MyFileItem* TargetFile();
    // The project that lists the file, or null.
    static tools::Project* ProjectOf(const tools::MyFileItem* file);
    // Opens the project's item, and its filters, and selects the file's
    // item when one is given.
    void Reveal(const tools::Project* project, const tools::MyFileItem* file);

    quarn::qwin::QTreeControl tree;

private:
    HTREEITEM Insert(HTREEITEM parent, const wchar_t* text, LPARAM param);
    tools::ITreeItem* ItemAt(HTREEITEM item);
    // The project the tree item belongs to: itself, or its filter's.
    tools::Project* ProjectAt(HTREEITEM item);
    HTREEITEM FindItem(HTREEITEM first, const tools::ITreeItem* wanted);
    void InsertUnavailable(tools::Project& project);
    void OnGetInfoTip(NMTVGETINFOTIPW& tip);
    void OnRightClick();
    void OnDoubleClick();
    void OnKeyDown(const NMTVKEYDOWN& key);

    // The main window, when that is the parent.
    MyWin* owner = nullptr;
    // The item whose context menu is up; null otherwise.
    tools::ITreeItem* contextItem = nullptr;
};

}  // namespace vantrel

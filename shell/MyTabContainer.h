// The document tabs: one tab per open file (opening it again selects its
// tab), titles refreshed when a page says so, and a tab closed by a middle
// click.
#pragma once

#include "editor/NavigationHistory.h"
#include "qwin/QTabContainer.h"

namespace editor {
class MyCodeEditor;
}

namespace vantrel {

using quarn::core::QString;

class MyTabContainer : public quarn::qwin::QTabContainer {
public:
    // The WM_NOTIFY wParam with which a page announces a new title.
    static constexpr WPARAM kTitleChanged = 10;
    // The WM_NOTIFY wParam with which the tabs tell their parent that the
    // current page or its caret changed.
    static constexpr WPARAM kPageChanged = 12;
    // Told to the parent (lParam: the editor): a file was loaded into a new
    // editor, or an editor's breakpoints changed (editor::kBreakpointsChanged).
    static constexpr WPARAM kEditorLoaded = 15;
    static constexpr int kFlags = kWidthLimit | kCloseBoxes | kDraggable;

    // The style is ignored; the tabs always take the flags above.
    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;
    bool OnMButtonDown(UINT keys, POINT& pt) override;
    bool OnMButtonUp(UINT keys, POINT& pt) override;
    void OnSelectionChanged() override;

    // Opens the file in a new tab or selects the tab showing it; with a
    // line and a column (both non-zero) the caret goes to that 1-based
    // line. False when the file does not exist or cannot be loaded; the
    // tabs are then as they were.
    bool OpenFile(const QString& path, int line, int column);
    int IndexOfPage(quarn::qwin::QPanel* page);
    void RefreshTitle(int index);
    // The code editor showing exactly this path, or null.
    editor::MyCodeEditor* FindEditor(const QString& path);
    // Where a new text is first proposed to be saved: the open solution's
    // default project folder; empty without one.
    QString ProposedSaveFolder();

    // Navigation history: a jump records the active editor's place
    // before and after it; switching tabs records both pages' places.
    void RecordPlace();
    void NavigateBack();
    void NavigateForward();

    bool middlePressed = false;
    editor::NavigationHistory history;

private:
    // Takes a tab away without asking its page, which is deleted.
    void DropTab(int index);
    bool OpenFileAt(const QString& path, int line, int column);
    // The caret's place when the page is a code editor.
    bool PlaceOf(quarn::qwin::QPanel* page, editor::NavigationPlace& place);
    // Reopens or selects the place's document and puts the caret there,
    // clamped to the text. False when the document is gone.
    bool GoToPlace(const editor::NavigationPlace& place);

    // The page last shown and its caret's place, kept so a switch away,
    // even by closing the page, records where the caret was.
    quarn::qwin::QPanel* shownPage = nullptr;
    editor::NavigationPlace shownPlace;
    bool shownIsEditor = false;
    // Set while a jump is under way, so its tab switch is not recorded twice.
    bool navigating = false;
};

}  // namespace vantrel

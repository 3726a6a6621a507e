// The find bar of a code editor: a strip below the text with the text to
// find, the next and previous buttons, match case, whole word and regular
// expression, the number of matches, and (for replacing) a second row with
// the replacement, Replace and Replace all. It searches as the user types;
// Enter finds the next match, Shift+Enter the previous, Esc closes the bar
// and gives the focus back to the text.
#pragma once

#include "editor/TextFinder.h"

#include "qwin/QButton.h"
#include "qwin/QEdit.h"
#include "qwin/QStatic.h"

namespace editor {

class MyCodeEditor;

class MyFindBar : public quarn::qwin::QWindow {
public:
    // The bar's control ids.
    enum ControlId {
        kFindEdit = 101,
        kReplaceEdit,
        kPrevious,
        kNext,
        kMatchCase,
        kWholeWord,
        kRegex,
        kCount,
        kClose,
        kReplace,
        kReplaceAll,
        kFindLabel,
        kReplaceLabel,
    };

    explicit MyFindBar(MyCodeEditor& editor);
    ~MyFindBar() override;

    const wchar_t* ClassName() override;
    bool PreRegisterClass(WNDCLASSW& wc) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnPaint(quarn::qwin::QPaintGraphics& g) override;
    bool OnEraseBkgnd(quarn::qwin::QGraphics& g) override;
    bool OnDestroy() override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnCtlColorEdit(quarn::qwin::QGraphics& g, LRESULT& result) override;
    bool OnCtlColorStatic(quarn::qwin::QGraphics& g, int controlId, LRESULT& result) override;
    bool OnCtlColorBtn(quarn::qwin::QGraphics& g, int controlId, LRESULT& result) override;
    // Enter, Shift+Enter, Esc and Tab while the focus is in the bar.
    bool PreTranslateMessage(MSG* msg) override;

    // Shows the bar (with the replace row or without), the selection as the
    // text to find when it is on one line, and the focus in the find field.
    void Open(bool replace);
    // Hides the bar; the text gets the focus.
    void Hide();
    bool IsOpen() const;
    bool ReplaceShown() const { return replaceShown; }
    // F3 and Shift+F3: the next or previous match of what was last looked
    // for (the selection when nothing was yet).
    void FindAgain(bool forward);
    // The height the bar takes below the text.
    int Height() const;
    // Gives the controls the current theme's colours.
    void ApplyTheme();

    SearchQuery Query();
    // The count field's text.
    quarn::core::QString CountText();

    quarn::qwin::QEdit findEdit;
    quarn::qwin::QEdit replaceEdit;

private:
    void MakeControls();
    void Layout();
    void SearchAsTyped();
    void Find(bool forward);
    void Replace();
    void ReplaceAll();
    void ShowOutcome(FindResult result);
    void FocusNext(HWND from, bool forward);
    void MakeBrushes();
    std::string ReplacementText();

    MyCodeEditor& editor;
    TextFinder finder;
    quarn::qwin::QStatic findLabel;
    quarn::qwin::QStatic replaceLabel;
    quarn::qwin::QStatic countLabel;
    quarn::qwin::QButton previousButton{L"Previous"};
    quarn::qwin::QButton nextButton{L"Next"};
    quarn::qwin::QButton matchCaseBox{L"Match case"};
    quarn::qwin::QButton wholeWordBox{L"Whole word"};
    quarn::qwin::QButton regexBox{L"Regular expression"};
    quarn::qwin::QButton closeButton{L"\u00D7"};
    quarn::qwin::QButton replaceButton{L"Replace"};
    quarn::qwin::QButton replaceAllButton{L"Replace all"};
    bool replaceShown = false;
    // Where searching as one types starts: the selection's start when the
    // bar opened or the last match Enter moved to.
    Sci_Position searchStart = 0;
    HBRUSH fieldBrush = nullptr;
    HBRUSH barBrush = nullptr;
};

}  // namespace editor

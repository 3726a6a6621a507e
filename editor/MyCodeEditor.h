// A document tab's page: one editing control, the file's path and whether
// the text changed since it was loaded or saved (the "*" of the tab title).
#pragma once

#include "editor/QScintilla.h"
#include "editor/SelectionHighlighter.h"

#include "qwin/QPanel.h"

namespace editor {

using quarn::core::QString;

class MyCodeEditor : public quarn::qwin::QPanel {
public:
    // The path may be a bare name; the file is not read here.
    explicit MyCodeEditor(const wchar_t* path);

    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnSetFocus(HWND lost) override;
    bool GetText(QString& text) override;
    bool GetTitle(QString& title) override;
    bool QueryClose() override;
    bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnDestroy() override;

    virtual bool Save();
    virtual bool SaveAs();

    // The control id of the editing control.
    static constexpr int kScintillaId = 412;

    QString path;
    QScintilla scintilla;
    bool modified = false;
    char lastOpened = 0;
    bool pendingClose = false;

    // The editing aids, run from the control's notifications
    // (EditingAids.cpp; completion in WordCompletion.cpp).
    void OnCharAdded(int ch);
    void AutoIndent();
    void AutoComplete();
    void BraceMatch();
    void HighlightSelection(int updated);

private:
    // Tells the tab container to show the title again.
    void RefreshTitle();

    // Marks the selection's occurrences a slice at a time, so a huge
    // document never holds up typing.
    SelectionHighlighter highlighter{scintilla};
    bool highlightTimer = false;
};

}  // namespace editor

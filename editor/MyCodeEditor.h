// A document tab's page: one editing control, the file's path and whether
// the text changed since it was loaded or saved (the "*" of the tab title).
#pragma once

#include "editor/QScintilla.h"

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

    virtual bool Save();
    virtual bool SaveAs();

    // The control id of the editing control.
    static constexpr int kScintillaId = 412;

    QString path;
    QScintilla scintilla;
    bool modified = false;
    char lastOpened = 0;
    bool pendingClose = false;

private:
    // Tells the tab container to show the title again.
    void RefreshTitle();
};

}  // namespace editor

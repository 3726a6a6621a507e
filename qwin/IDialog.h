// The base of every dialog: the modal run over a template resource, the
// initialisation and data-exchange hooks, the routing of OK, Cancel and
// Help to virtual operations, centring on the monitor, and the anchors
// that keep chosen controls attached to the right or bottom edge.
#pragma once

#include "core/QArray.h"
#include "qwin/QWindow.h"

namespace quarn::qwin {

class IDialog : public QWindow {
public:
    // Which edges a control keeps its distance to. Right alone moves the
    // control with the right edge; left and right stretch it. The same
    // holds for bottom and top and bottom.
    enum AnchorEdge { AnchorLeft = 1, AnchorRight = 2, AnchorTop = 4, AnchorBottom = 8 };

    struct ANCHOR {
        int id;
        int flags;
        // The control's rectangle at first, then the distances kept.
        RECT rect;
    };

    IDialog(QWindow* parent, int templateId);

    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnSize(UINT type, int cx, int cy) override;

    virtual bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // true: fill the controls from the data; false: read them back (false
    // from that keeps the dialog open).
    virtual bool Exchange(bool toControls);
    virtual bool OnButton(int id);
    virtual bool OnHelp(HELPINFO* info);
    virtual bool OnHelpButton();
    virtual bool OnOK() = 0;
    virtual bool OnCancel() = 0;

    // The dialog's end code: IDOK, IDCANCEL, or -1 when it could not be made.
    INT_PTR DoModal();
    void CenterOnMonitor();

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    QWindow* parent;
    int templateId;
    quarn::core::QArray<ANCHOR> anchors;

private:
    void RecordAnchors();
    RECT ControlRect(HWND control);
};

}  // namespace quarn::qwin

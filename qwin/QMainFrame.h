// The top-level frame: one view filling the client area and one accelerator
// table, which turns matching keys into WM_COMMAND to the frame wherever the
// keyboard focus is.
#pragma once

#include "qwin/QWindow.h"

namespace quarn::qwin {

class QMainFrame : public QWindow {
public:
    ~QMainFrame() override;

    const wchar_t* ClassName() override;
    bool PreRegisterClass(WNDCLASSW& wc) override;
    bool PreTranslateMessage(MSG* msg) override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnDestroy() override;
    bool OnEraseBkgnd(QGraphics& g) override;
    bool OnSetFocus(HWND lost) override;

    virtual bool LoadAccelerators(UINT id);
    // Destroys the current view's window (not the object) and creates the
    // new view's window when the frame already exists.
    void SetView(QWindow* newView);

    QWindow* view = nullptr;
    HACCEL accelerators = nullptr;
};

}  // namespace quarn::qwin

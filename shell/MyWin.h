// The one top-level window of the IDE. It exists as an object for the whole
// run; start-up creates its native window, and destroying that window ends
// the message loop.
#pragma once

#include "qwin/QMainFrame.h"

namespace vantrel {

class MyWin : public quarn::qwin::QMainFrame {
public:
    // The process's main window object; its native window is made by the
    // application's start-up.
    static MyWin& Instance();

    const wchar_t* ClassName() override;
    bool PreRegisterClass(WNDCLASSW& wc) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    bool OnCreate() override;
    bool OnGetMinMaxInfo(MINMAXINFO* info) override;
    bool OnEraseBkgnd(quarn::qwin::QGraphics& g) override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;
    bool OnClose() override;
    bool OnDestroy() override;
};

}  // namespace vantrel

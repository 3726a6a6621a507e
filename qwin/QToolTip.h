// The tooltip window: a handle on the platform's tooltip control, which
// shows a tool's text while the mouse rests over it.
#pragma once

#include "qwin/QWindow.h"

namespace quarn::qwin {

class QToolTip : public QWindow {
public:
    const wchar_t* ClassName() override;

    // With a non-zero id the tool is the area of the owner known by that id;
    // with id 0 the tool is the owner window itself. The tooltip copies the
    // text. Answers what the control answered.
    LRESULT AddTool(HWND owner, QString text, const RECT* area, UINT id);
};

}  // namespace quarn::qwin

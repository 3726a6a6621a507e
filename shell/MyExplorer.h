// The Solution Explorer: a captioned pane on the left of the main window
// that shows the open solution as a tree.
#pragma once

#include "shell/MyPanel.h"

namespace vantrel {

class MyExplorer : public MyPanel {
public:
    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;

    // Rebuilds the tree from the application's solution.
    bool Refresh();
};

}  // namespace vantrel

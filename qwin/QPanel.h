// A child panel: the page type of the tab container. The container asks its
// pages whether they may close and for their titles.
#pragma once

#include "qwin/QWindow.h"

namespace quarn::qwin {

class QPanel : public QWindow {
public:
    const wchar_t* ClassName() override;
    bool PreRegisterClass(WNDCLASSW& wc) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;

    virtual bool QueryClose();
    virtual bool GetTitle(QString& title);
};

}  // namespace quarn::qwin

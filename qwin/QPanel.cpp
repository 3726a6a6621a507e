/*
 * Sets up a child panel window whose default close and title answers derived panels can override.
 */
#include "qwin/QPanel.h"

namespace quarn::qwin {

const wchar_t* QPanel::ClassName()
{
    return L"QP";
}

bool QPanel::PreRegisterClass(WNDCLASSW& wc)
{
    QWindow::PreRegisterClass(wc);
    // Windows accepts a system colour index plus one in place of a brush.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    return true;
}

bool QPanel::PreCreateWindow(CREATESTRUCTW& cs)
{
    QWindow::PreCreateWindow(cs);
    // Replaces the style outright, so bits set earlier are dropped.
    cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return true;
}

bool QPanel::QueryClose()
{
    return OnClose();
}

bool QPanel::GetTitle(QString& title)
{
    return GetText(title);
}

}  // namespace quarn::qwin

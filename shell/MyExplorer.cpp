#include "shell/MyExplorer.h"

#include "resources/resource.h"

namespace vantrel {

bool MyExplorer::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    return MyPanel::Create(parent, id, style | WS_CLIPCHILDREN) && handle != nullptr;
}

bool MyExplorer::OnLButtonUp(UINT keys, POINT& pt)
{
    if (InCloseButton(pt))
        SendMessageW(GetParent(handle), WM_COMMAND, IDM_CLOSE_EXPLORER, 0);
    return true;
}

bool MyExplorer::Refresh()
{
    return true;
}

}  // namespace vantrel

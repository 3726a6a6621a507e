#include "qwin/QTreeControl.h"

namespace quarn::qwin {

namespace {

// The bits every such control gets, whatever the caller asks.
constexpr DWORD kAddedStyle = WS_CHILD | WS_VISIBLE;

}  // namespace

const wchar_t* QTreeControl::ClassName()
{
    return WC_TREEVIEWW;
}

bool QTreeControl::Create(QWindow* parent, int id, DWORD style)
{
    return CreateControl(ClassName(), nullptr, style | kAddedStyle, RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id),
                         nullptr, nullptr);
}

}  // namespace quarn::qwin

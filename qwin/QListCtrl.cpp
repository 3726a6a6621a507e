#include "qwin/QListCtrl.h"

namespace quarn::qwin {

namespace {

// The bits every such control gets, whatever the caller asks.
constexpr DWORD kAddedStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | LVS_SHAREIMAGELISTS;

}  // namespace

const wchar_t* QListCtrl::ClassName()
{
    return WC_LISTVIEWW;
}

bool QListCtrl::Create(QWindow* parent, int id, DWORD style)
{
    return CreateControl(ClassName(), L"", style | kAddedStyle, RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id),
                         nullptr, nullptr);
}

}  // namespace quarn::qwin

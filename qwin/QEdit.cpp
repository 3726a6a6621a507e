#include "qwin/QEdit.h"

namespace quarn::qwin {

namespace {

// The bits every such control gets, whatever the caller asks.
constexpr DWORD kAddedStyle = WS_CHILD | WS_VISIBLE;

}  // namespace

const wchar_t* QEdit::ClassName()
{
    return WC_EDITW;
}

bool QEdit::Create(QWindow* parent, int id, DWORD style)
{
    return CreateControl(ClassName(), L"", style | kAddedStyle, RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id),
                         nullptr, nullptr);
}

}  // namespace quarn::qwin

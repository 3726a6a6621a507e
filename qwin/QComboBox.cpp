#include "qwin/QComboBox.h"

namespace quarn::qwin {

namespace {

// The bits every such control gets, whatever the caller asks.
constexpr DWORD kAddedStyle = WS_CHILD | WS_VISIBLE;

}  // namespace

const wchar_t* QComboBox::ClassName()
{
    return WC_COMBOBOXEXW;
}

bool QComboBox::Create(QWindow* parent, int id, DWORD style)
{
    return CreateControl(ClassName(), L"", style | kAddedStyle, RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id),
                         nullptr, nullptr);
}

}  // namespace quarn::qwin

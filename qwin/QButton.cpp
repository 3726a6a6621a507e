#include "qwin/QButton.h"

namespace quarn::qwin {

QButton::QButton(const wchar_t* caption) : text(caption != nullptr ? caption : L"") {}

const wchar_t* QButton::ClassName()
{
    return WC_BUTTONW;
}

bool QButton::Create(QWindow* parent, int id, DWORD style)
{
    CreateControl(ClassName(), text, style | WS_CHILD | WS_VISIBLE, bounds, parent, static_cast<UINT>(id), nullptr,
                  nullptr);
    SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
    return handle != nullptr;
}

bool QButton::IsChecked() const
{
    return SendMessageW(handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void QButton::SetChecked(bool checked) const
{
    SendMessageW(handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace quarn::qwin

#include "qwin/QStatic.h"

namespace quarn::qwin {

const wchar_t* QStatic::ClassName()
{
    return WC_STATICW;
}

bool QStatic::Create(QWindow* parent, int id, DWORD style)
{
    return CreateControl(ClassName(), L"", style | WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, parent,
                         static_cast<UINT>(id), nullptr, nullptr);
}

}  // namespace quarn::qwin

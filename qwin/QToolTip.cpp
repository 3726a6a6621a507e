/*
 * Registers tools with the platform's tooltip control, in one of two forms chosen by the id.
 */
#include "qwin/QToolTip.h"

namespace quarn::qwin {

const wchar_t* QToolTip::ClassName()
{
    return TOOLTIPS_CLASSW;
}

LRESULT QToolTip::AddTool(HWND owner, QString text, const RECT* area, UINT id)
{
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(TTTOOLINFOW);
    // The control subclasses the tool's window to see its mouse messages, so the owner need not
    // relay them.
    info.uFlags = TTF_SUBCLASS;
    if (id != 0) {
        info.hwnd = owner;
        info.uId = id;
    } else {
        info.uFlags |= TTF_IDISHWND;
        info.hwnd = GetParent(owner);
        info.uId = reinterpret_cast<UINT_PTR>(owner);
    }
    if (area != nullptr)
        info.rect = *area;
    info.hinst = GetModuleHandleW(nullptr);
    info.lpszText = const_cast<LPWSTR>(static_cast<const wchar_t*>(text));
    return SendMessageW(handle, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace quarn::qwin

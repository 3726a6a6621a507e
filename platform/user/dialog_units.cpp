// Dialog units: a horizontal unit is a quarter of the dialog font's average
// character width, a vertical unit an eighth of its height. The average
// width is measured over the 52 Latin letters, rounded, as Windows does.
#include "platform/user/dialog_private.h"

#include "win32/errors.h"
#include "win32/kernel.h"

namespace platform::user {

int ScaleDialogUnits(int value, int unit, int divisor)
{
    const long long product = static_cast<long long>(value) * unit;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

SIZE DialogBaseUnitsOf(HFONT font)
{
    static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE units{8, 16};
    HDC dc = GetDC(nullptr);
    if (dc == nullptr)
        return units;
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    TEXTMETRICW metrics{};
    if (GetTextExtentPoint32W(dc, letters, 52, &extent) && extent.cx > 0)
        units.cx = (extent.cx / 26 + 1) / 2;
    if (GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0)
        units.cy = metrics.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return units;
}

} // namespace platform::user

using namespace platform::user;

LONG GetDialogBaseUnits()
{
    static const SIZE units = DialogBaseUnitsOf(nullptr);
    return static_cast<LONG>(MAKELONG(units.cx, units.cy));
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    DialogState* state = DialogStateOf(hDlg);
    if (state == nullptr || lpRect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const SIZE u = state->units;
    lpRect->left = ScaleDialogUnits(lpRect->left, u.cx, 4);
    lpRect->right = ScaleDialogUnits(lpRect->right, u.cx, 4);
    lpRect->top = ScaleDialogUnits(lpRect->top, u.cy, 8);
    lpRect->bottom = ScaleDialogUnits(lpRect->bottom, u.cy, 8);
    return TRUE;
}

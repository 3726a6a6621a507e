// Window longs (the procedure, the user data, the id, the styles and the
// extra bytes) and window text.
#include "platform/user/user_private.h"

#include "win32/kernel.h"

#include <cstring>

namespace platform::user {

namespace {

// Works for GWL_STYLE and GWL_EXSTYLE alike: announces the change, stores what the window
// procedure left in the structure, brings the native window into line, then reports the result.
// Only SetWindowLongPtrW calls it.
void ChangeStyle(Window& window, int index, DWORD value)
{
    const HWND hwnd = window.handle;
    // The structure goes out by address, so a WM_STYLECHANGING handler can rewrite styleNew. The
    // code below therefore stores change.styleNew and not value.
    STYLESTRUCT change{index == GWL_STYLE ? window.style : window.exStyle, value};
    Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The handler may have destroyed the window, so the handle is looked up again before the
    // window is written to.
    if (!LookupWindow(hwnd))
        return;
    if (index == GWL_STYLE) {
        // Read again rather than taken from styleOld, because the handler may itself have changed
        // the style. The XOR leaves just the flipped bits, so a change that touches neither
        // WS_VISIBLE nor WS_DISABLED makes no native call.
        const DWORD old = window.style;
        window.style = change.styleNew;
        if (window.native) {
            if ((old ^ window.style) & WS_VISIBLE)
                window.native->SetVisible((window.style & WS_VISIBLE) != 0);
            if ((old ^ window.style) & WS_DISABLED)
                window.native->SetEnabled((window.style & WS_DISABLED) == 0);
        }
    } else {
        window.exStyle = change.styleNew;
        if (window.native)
            window.native->SetAcceptDrops((window.exStyle & WS_EX_ACCEPTFILES) != 0);
    }
    Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
}

} // namespace

} // namespace platform::user

using namespace platform::user;

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return 0;
    if (nIndex >= 0) {
        // The whole value must lie inside the extra bytes. With 16 extra bytes and an 8-byte
        // LONG_PTR, index 8 is the last that fits, since 8 + 8 = 16; index 9 is refused.
        if (static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > window->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG_PTR value = 0;
        // Copied bytewise because the index may be any offset, not just a multiple of the value's
        // size.
        std::memcpy(&value, window->extra.data() + nIndex, sizeof(value));
        return value;
    }
    switch (nIndex) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
        // One index serves two relations: a child answers with its parent, any other window with
        // its owner.
        return reinterpret_cast<LONG_PTR>(IsChildWindow(*window) ? window->parent : window->owner);
    case GWLP_ID:
        return static_cast<LONG_PTR>(window->id);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA:
        return window->userData;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return 0;
    // Cleared first because a previous value of 0 is a valid result; the caller tells it from a
    // failure by the last error, which the read below sets for a bad index.
    SetLastError(ERROR_SUCCESS);
    const LONG_PTR old = GetWindowLongPtrW(hWnd, nIndex);
    if (nIndex >= 0) {
        // The read above made the same range check and has already set ERROR_INVALID_INDEX.
        if (static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > window->extra.size())
            return 0;
        std::memcpy(window->extra.data() + nIndex, &dwNewLong, sizeof(dwNewLong));
        return old;
    }
    switch (nIndex) {
    case GWLP_WNDPROC:
        window->proc = reinterpret_cast<WNDPROC>(dwNewLong);
        break;
    case GWLP_HINSTANCE:
        window->instance = reinterpret_cast<HINSTANCE>(dwNewLong);
        break;
    // Sets the owner only. For a child nothing is stored, yet the current parent is still
    // returned.
    case GWLP_HWNDPARENT:
        if (!IsChildWindow(*window))
            window->owner = reinterpret_cast<HWND>(dwNewLong);
        break;
    case GWLP_ID:
        window->id = static_cast<UINT_PTR>(dwNewLong);
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        ChangeStyle(*window, nIndex, static_cast<DWORD>(dwNewLong));
        break;
    case GWLP_USERDATA:
        window->userData = dwNewLong;
        break;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return old;
}

LONG GetWindowLongW(HWND hWnd, int nIndex)
{
    // Pointers do not fit a LONG on 64-bit Windows either.
    if (nIndex == GWLP_WNDPROC || nIndex == GWLP_HINSTANCE || nIndex == GWLP_HWNDPARENT) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // Extra bytes are handled here and not passed on, because the width differs: with 4 extra
    // bytes, index 0 is valid for a LONG but too short for an 8-byte LONG_PTR.
    if (nIndex >= 0) {
        WindowPtr window = WindowOf(hWnd);
        if (!window)
            return 0;
        if (static_cast<size_t>(nIndex) + sizeof(LONG) > window->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG value = 0;
        std::memcpy(&value, window->extra.data() + nIndex, sizeof(value));
        return value;
    }
    // Styles fit in 32 bits, but an id or user data stored through the pointer version loses its
    // upper half here.
    return static_cast<LONG>(GetWindowLongPtrW(hWnd, nIndex));
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong)
{
    if (nIndex == GWLP_WNDPROC || nIndex == GWLP_HINSTANCE || nIndex == GWLP_HWNDPARENT) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    if (nIndex >= 0) {
        WindowPtr window = WindowOf(hWnd);
        if (!window)
            return 0;
        if (static_cast<size_t>(nIndex) + sizeof(LONG) > window->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG old = 0;
        std::memcpy(&old, window->extra.data() + nIndex, sizeof(old));
        std::memcpy(window->extra.data() + nIndex, &dwNewLong, sizeof(dwNewLong));
        return old;
    }
    // The LONG is sign-extended on the way, so -1 as user data is stored as -1 at full width. A
    // style with its top bit set survives, as the cast to DWORD drops the extension again.
    return static_cast<LONG>(SetWindowLongPtrW(hWnd, nIndex, dwNewLong));
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The text is not stored here: the window procedure receives WM_SETTEXT and its result decides
    // success.
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount)
{
    if (lpString == nullptr || nMaxCount <= 0 || !IsWindow(hWnd))
        return 0;
    // Terminated before the message goes out, so a procedure that ignores WM_GETTEXT leaves an
    // empty string and not old buffer contents.
    lpString[0] = 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthW(HWND hWnd)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString)
{
    // A missing control gives a null handle, which SetWindowTextW turns down with
    // ERROR_INVALID_WINDOW_HANDLE.
    return SetWindowTextW(GetDlgItem(hDlg, nIDDlgItem), lpString);
}

UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax)
{
    // Emptied here as well, because GetWindowTextW returns before touching the buffer when the
    // control does not exist.
    if (lpString != nullptr && cchMax > 0)
        lpString[0] = 0;
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(hDlg, nIDDlgItem), lpString, cchMax));
}

// The subset this window manager supports, by what the program uses:
//   classes: RegisterClassW/ExW, GetClassInfoW/ExW, UnregisterClassW, class
//     longs; system classes with Qt widgets (system_class.h).
//   windows: creation (WM_GETMINMAXINFO for top-levels, WM_NCCREATE,
//     WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY, showing),
//     destruction, the tree, window longs, text, message-only windows.
//   geometry: SetWindowPos (every SWP_ flag but SWP_ASYNCWINDOWPOS and
//     SWP_DEFERERASE, which change nothing here), MoveWindow, ShowWindow
//     (children are not minimized or maximized), the deferred batch,
//     coordinates, monitors; borders: WS_BORDER, WS_EX_CLIENTEDGE,
//     WS_EX_STATICEDGE; a top-level's caption and frame belong to the window
//     manager, outside the window rectangle.
//   messages: the queue, sending across threads, timers, WM_PAINT from the
//     queue; default processing of the messages listed in defwnd.cpp and
//     below.
//   input: keys with US virtual-key codes and scan codes, mouse buttons,
//     wheels, double clicks (CS_DBLCLKS), capture, focus, activation,
//     TrackMouseEvent (TME_HOVER, TME_LEAVE, TME_CANCEL, TME_QUERY), the
//     standard cursors.
//   dialogs: DIALOG and DIALOGEX templates (DS_SETFONT, DS_FIXEDSYS,
//     DS_MODALFRAME, DS_CENTER, DS_ABSALIGN, DS_CONTROL, DS_NOFAILCREATE),
//     modal and modeless, IsDialogMessageW (Tab, arrows in a group, Enter,
//     Esc, mnemonics), DM_GETDEFID/DM_SETDEFID, WM_NEXTDLGCTL, WM_HELP on F1.
//   menus, accelerators, message boxes, icons (PNG and DIB), bitmaps,
//   system metrics and parameters listed in system_metrics.cpp.
// Anything else is reported once on standard error in debug builds.
#include "platform/user/user_private.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace platform::user {

namespace {

// Messages whose default processing is to answer 0 and do nothing.
const UINT quietDefaults[] = {
    WM_NULL,          WM_CREATE,         WM_DESTROY,       WM_MOVE,           WM_SIZE,
    WM_SETFOCUS,      WM_KILLFOCUS,      WM_ENABLE,        WM_SHOWWINDOW,     WM_ACTIVATEAPP,
    WM_GETMINMAXINFO, WM_NCDESTROY,      WM_COMMAND,       WM_NOTIFY,         WM_TIMER,
    WM_PARENTNOTIFY,  WM_CAPTURECHANGED, WM_MOUSEHOVER,    WM_MOUSELEAVE,     WM_ENTERMENULOOP,
    WM_EXITMENULOOP,  WM_INITMENU,       WM_INITMENUPOPUP, WM_STYLECHANGING,  WM_STYLECHANGED,
    WM_SETFONT,       WM_GETFONT,        WM_GETDLGCODE,    WM_DROPFILES,      WM_CHILDACTIVATE,
    WM_SYSCOLORCHANGE, WM_THEMECHANGED,  WM_DISPLAYCHANGE, WM_SETTINGCHANGE,  WM_ENDSESSION,
    WM_NCPAINT,       WM_HSCROLL,        WM_VSCROLL,       WM_MENUSELECT,     WM_ENTERIDLE,
    WM_UNINITMENUPOPUP, WM_MOVING,       WM_SIZING,        WM_ENTERSIZEMOVE,  WM_EXITSIZEMOVE,
    WM_NCMOUSEMOVE,   WM_NCLBUTTONDOWN,  WM_NCLBUTTONUP,   WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN,
    WM_NCRBUTTONUP,   WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONUP,   WM_NCMBUTTONDBLCLK,
    WM_NCMOUSEHOVER,  WM_NCMOUSELEAVE,   WM_DEVICECHANGE,  WM_HOTKEY,         WM_IME_SETCONTEXT,
    WM_IME_NOTIFY,    WM_HELP,           WM_DRAWITEM,      WM_MEASUREITEM,    WM_DELETEITEM,
    WM_COMPAREITEM,   WM_COPYDATA,       WM_INPUTLANGCHANGE, WM_INPUTLANGCHANGEREQUEST, WM_CANCELJOURNAL,
    WM_DPICHANGED,    WM_DWMCOMPOSITIONCHANGED, WM_CLIPBOARDUPDATE, WM_POWERBROADCAST, WM_COMPACTING,
    WM_CHANGEUISTATE, WM_UPDATEUISTATE,  WM_QUERYUISTATE,  WM_GETOBJECT,      WM_MENUCHAR,
    WM_PALETTECHANGED, WM_QUERYNEWPALETTE, WM_PALETTEISCHANGING, WM_FONTCHANGE, WM_TIMECHANGE,
    WM_SYNCPAINT,     WM_PRINT,          WM_PRINTCLIENT,   WM_INITDIALOG,     WM_NEXTDLGCTL,
};

} // namespace

bool KnownDefaultMessage(UINT message)
{
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        return true;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        return true;
    return std::find(std::begin(quietDefaults), std::end(quietDefaults), message) != std::end(quietDefaults);
}

} // namespace platform::user

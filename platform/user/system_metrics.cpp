// System parameters and metrics: Windows 10's values where this platform has
// no equivalent, the screens' where it has; the menu and message fonts are
// the platform's.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

#include <algorithm>
#include <cstring>

namespace platform::user {

namespace {

// Answers queries about the desktop's look and size. Both public functions switch on the requested
// index: screen sizes come from qt::Screens at each call, fonts pass through LogFontOf, and the
// other values are fixed numbers. SystemParametersInfoW takes its scroll bar sizes from
// GetSystemMetrics, but repeats other metrics as literals that have to be kept in step by hand. An
// index neither switch knows goes to ReportUnsupported.
LOGFONTW LogFontOf(const qt::FontDescription& font)
{
    LOGFONTW log{};
    // A negative lfHeight asks GDI for a character height instead of a cell height, so a 12 pixel
    // font becomes -12.
    log.lfHeight = -font.pixelSize;
    log.lfWeight = font.weight;
    log.lfItalic = font.italic ? 1 : 0;
    log.lfCharSet = DEFAULT_CHARSET;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // The face name field is a fixed array; _TRUNCATE cuts a longer family name to fit and still
    // terminates it.
    wcsncpy_s(log.lfFaceName, font.family.c_str(), _TRUNCATE);
    return log;
}

// Joins the bounds of the screens into one rectangle. A 1920x1080 screen at the origin with a
// 1280x1024 one to its left gives {-1280,0,1920,1080}. At least one screen must exist, because the
// union starts from the first.
RECT VirtualScreen()
{
    const std::vector<qt::Screen> screens = qt::Screens();
    RECT all = screens.front().bounds;
    // The running union is both source and destination, which works because UnionRect reads its
    // inputs before storing.
    for (const qt::Screen& screen : screens)
        UnionRect(&all, &all, &screen.bounds);
    return all;
}

} // namespace

} // namespace platform::user

using namespace platform::user;

// The action decides what pvParam points to, so each case casts it differently. A null pointer
// gives FALSE, but only the non-client metrics case also sets the last error for it. uiParam and
// fWinIni are not read.
BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    switch (uiAction) {
    case SPI_GETWORKAREA:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<RECT*>(pvParam) = qt::Screens().front().workArea;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* metrics = static_cast<NONCLIENTMETRICSW*>(pvParam);
        // Windows accepts the size with iPaddedBorderWidth and the older one without.
        const UINT withoutPadding = sizeof(NONCLIENTMETRICSW) - sizeof(int);
        // The caller must set cbSize before the call, since it tells which of the two layouts the
        // buffer has.
        if (metrics == nullptr || (metrics->cbSize != sizeof(NONCLIENTMETRICSW) && metrics->cbSize != withoutPadding)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // This size is both written back as cbSize and used as the length of the copy, so the
        // caller's value survives.
        const UINT size = metrics->cbSize;
        const LOGFONTW menu = LogFontOf(qt::MenuFont());
        const LOGFONTW message = LogFontOf(qt::MessageFont());
        NONCLIENTMETRICSW filled{};
        filled.cbSize = size;
        filled.iBorderWidth = 1;
        filled.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        filled.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        filled.iCaptionWidth = 36;
        // GetSystemMetrics answers one more for the caption and the menu: SM_CYCAPTION is 23
        // against 22 here, SM_CYMENU 20 against 19.
        filled.iCaptionHeight = 22;
        filled.lfCaptionFont = message;
        filled.iSmCaptionWidth = 22;
        filled.iSmCaptionHeight = 22;
        filled.lfSmCaptionFont = message;
        filled.iMenuWidth = 19;
        filled.iMenuHeight = 19;
        filled.lfMenuFont = menu;
        filled.lfStatusFont = message;
        filled.lfMessageFont = message;
        filled.iPaddedBorderWidth = 4;
        // Copying only the stated size protects callers with the older structure: the copy stops
        // before iPaddedBorderWidth, the last member, and does not write past their buffer.
        std::memcpy(metrics, &filled, size);
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<LOGFONTW*>(pvParam) = LogFontOf(qt::MessageFont());
        return TRUE;
    // Both times are in milliseconds.
    case SPI_GETMOUSEHOVERTIME:
    case SPI_GETMENUSHOWDELAY:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 400;
        return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 4;
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
    case SPI_GETWHEELSCROLLCHARS:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 3;
        return TRUE;
    case SPI_GETBORDER:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<int*>(pvParam) = 1;
        return TRUE;
    // These three share a BOOL result, and only the keyboard cues answer FALSE.
    case SPI_GETKEYBOARDCUES:
    case SPI_GETFONTSMOOTHING:
    case SPI_GETCLIENTAREAANIMATION:
        if (pvParam == nullptr)
            return FALSE;
        *static_cast<BOOL*>(pvParam) = uiAction == SPI_GETKEYBOARDCUES ? FALSE : TRUE;
        return TRUE;
    default:
        ReportUnsupported("SystemParametersInfoW action", uiAction);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

// Zero is ambiguous here: some metrics really are 0, and an unknown index also gives 0 after being
// reported. The last error is not set in either case.
int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN: {
        const RECT b = qt::Screens().front().bounds;
        return b.right - b.left;
    }
    case SM_CYSCREEN: {
        const RECT b = qt::Screens().front().bounds;
        return b.bottom - b.top;
    }
    case SM_CXFULLSCREEN: {
        const RECT w = qt::Screens().front().workArea;
        return w.right - w.left;
    }
    case SM_CYFULLSCREEN: {
        const RECT w = qt::Screens().front().workArea;
        // Takes off 23, the same number SM_CYCAPTION returns, so a work area 1040 high gives 1017.
        return w.bottom - w.top - 23;
    }
    // The virtual screen's origin can be negative, when a screen lies left of or above the one at
    // the origin.
    case SM_XVIRTUALSCREEN:
        return VirtualScreen().left;
    case SM_YVIRTUALSCREEN:
        return VirtualScreen().top;
    case SM_CXVIRTUALSCREEN: {
        const RECT v = VirtualScreen();
        return v.right - v.left;
    }
    case SM_CYVIRTUALSCREEN: {
        const RECT v = VirtualScreen();
        return v.bottom - v.top;
    }
    case SM_CXMAXTRACK:
        // Derived from the virtual screen, so it grows with added screens: a total width of 3200
        // gives 3212.
        return GetSystemMetrics(SM_CXVIRTUALSCREEN) + 12;
    case SM_CYMAXTRACK:
        return GetSystemMetrics(SM_CYVIRTUALSCREEN) + 12;
    case SM_CXMAXIMIZED: {
        const RECT w = qt::Screens().front().workArea;
        // A maximized window is larger than the work area: 1920 wide gives 1936.
        return w.right - w.left + 16;
    }
    case SM_CYMAXIMIZED: {
        const RECT w = qt::Screens().front().workArea;
        return w.bottom - w.top + 16;
    }
    case SM_CMONITORS:
        return static_cast<int>(qt::Screens().size());
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return 17;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXPADDEDBORDER:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 20;
    // This 36 and the 22 below are repeated as caption sizes in SPI_GETNONCLIENTMETRICS; change
    // them together.
    case SM_CXSIZE:
        return 36;
    case SM_CYSIZE:
    case SM_CYSMCAPTION:
        return 22;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 136;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 39;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 15;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_SWAPBUTTON:
    case SM_DEBUG:
    case SM_REMOTESESSION:
    case SM_MENUDROPALIGNMENT:
    case SM_CYKANJIWINDOW:
        return 0;
    default:
        ReportUnsupported("GetSystemMetrics index", static_cast<unsigned>(nIndex));
        return 0;
    }
}

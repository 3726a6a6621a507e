// The colour scheme: each operation answers one colour. Drawing code asks the
// current theme at the moment it draws, so a new theme shows at the next
// paint. These are the colours used while no theme has been set.
#pragma once

#include <win32.h>

namespace quarn::qwin {

class QTheme {
public:
    virtual ~QTheme() = default;
    virtual COLORREF FrameBackground() const { return RGB(219, 231, 245); }
    virtual COLORREF ToolbarBackground() const { return RGB(219, 231, 245); }
    virtual COLORREF TabStripBackground() const { return RGB(219, 231, 245); }
    virtual COLORREF TabBorder() const { return RGB(167, 176, 186); }
    virtual COLORREF HotTabFill() const { return RGB(207, 230, 253); }
    virtual COLORREF HotTabBorder() const { return RGB(100, 165, 230); }
    virtual COLORREF SelectedTabFill() const { return RGB(252, 252, 252); }
    virtual COLORREF SelectedTabBorder() const { return RGB(167, 176, 186); }
    virtual COLORREF ToolbarHotFill() const { return RGB(207, 230, 253); }
    virtual COLORREF ToolbarHotBorder() const { return RGB(100, 165, 230); }
    virtual COLORREF ToolbarPressedFill() const { return RGB(167, 176, 186); }
    virtual COLORREF TabText() const { return RGB(0, 0, 0); }
    virtual COLORREF TooltipBackground() const { return RGB(255, 255, 255); }
    virtual COLORREF TooltipText() const { return RGB(130, 130, 130); }
};

// The theme last set, or the built-in one above before any was set.
QTheme& GetCurrentTheme();
// Nothing is repainted; windows use the new colours when they next draw.
// A null theme goes back to the built-in one.
void SetCurrentTheme(QTheme* theme);

}  // namespace quarn::qwin

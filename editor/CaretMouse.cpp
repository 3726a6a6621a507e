/*
 * Takes over left-button gestures before the component sees them: one kind of press adds a caret,
 * the other starts a rectangular selection. A flag set by that press, with the mouse captured,
 * carries the rectangle through the moves until the release or the loss of capture. Messages
 * outside a gesture return false.
 */
#include "editor/CaretMouse.h"

namespace editor {

namespace {

// The component's margins are numbered 0 to this one.
constexpr int kLastMargin = 4;

bool AltIsDown()
{
    // A mouse message's wParam has bits for Ctrl and Shift but none for Alt.
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

}  // namespace

Sci_Position CaretMouse::PositionAt(LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    LRESULT margins = 0;
    for (int margin = 0; margin <= kLastMargin; ++margin)
        margins += control.Send(SCI_GETMARGINWIDTHN, (WPARAM)margin);
    // With margins 40 and 18 wide, x = 57 is still margin and x = 58 is text.
    if (x < margins)
        return -1;
    return control.Send(SCI_POSITIONFROMPOINT, (WPARAM)x, y);
}

bool CaretMouse::OnMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        const bool ctrl = (wParam & MK_CONTROL) != 0;
        const bool shift = (wParam & MK_SHIFT) != 0;
        const bool alt = AltIsDown();
        // Exactly one of Ctrl and Alt must be down; equal values mean neither or both.
        if (shift || ctrl == alt)
            return false;
        const Sci_Position at = PositionAt(lParam);
        if (at < 0)
            return false;
        SetFocus(control.handle);
        if (ctrl) {
            control.Send(SCI_ADDSELECTION, (WPARAM)at, at);
            return true;
        }
        control.Send(SCI_SETRECTANGULARSELECTIONANCHOR, (WPARAM)at);
        control.Send(SCI_SETRECTANGULARSELECTIONCARET, (WPARAM)at);
        selectingRectangle = true;
        SetCapture(control.handle);
        return true;
    }
    case WM_MOUSEMOVE:
        if (!selectingRectangle)
            return false;
        if (const Sci_Position at = PositionAt(lParam); at >= 0)
            control.Send(SCI_SETRECTANGULARSELECTIONCARET, (WPARAM)at);
        return true;
    case WM_LBUTTONUP:
        if (!selectingRectangle)
            return false;
        // Cleared first, because ReleaseCapture itself sends WM_CAPTURECHANGED.
        selectingRectangle = false;
        ReleaseCapture();
        return true;
    case WM_CAPTURECHANGED:
        selectingRectangle = false;
        return false;
    default:
        return false;
    }
}

}  // namespace editor

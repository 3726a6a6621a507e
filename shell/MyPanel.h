// A docked side pane: a 22-pixel caption with the pane's title, a dotted
// grip and a close button, drawn in theme colours and showing whether the
// pane holds the keyboard focus. The explorer and the Output panel are
// panels; what fills the body is theirs.
#pragma once

#include "qwin/QControl.h"

namespace vantrel {

using quarn::core::QString;

class MyPanel : public quarn::qwin::QControl {
public:
    // The caption's geometry in client coordinates, for a client width R.
    static constexpr int kCaptionHeight = 22;
    static RECT CaptionRect(int width) { return RECT{0, 0, width, kCaptionHeight}; }
    static RECT TitleRect(int width) { return RECT{2, 0, width - 18, kCaptionHeight}; }
    static RECT CloseButtonRect(int width) { return RECT{width - 16, 5, width - 4, 17}; }
    // The body below the caption, one pixel in from the border.
    static RECT BodyRect(int width, int height) { return RECT{1, kCaptionHeight + 1, width - 1, height - 1}; }

    bool OnPaint(quarn::qwin::QPaintGraphics& g) override;
    bool OnMouseMove(UINT keys, POINT& pt) override;
    bool OnMouseActivate(HWND top, UINT hitTest, UINT mouseMessage, LRESULT& result) override;
    bool OnKillFocus(HWND gaining) override;

    // Whether the point lies in the caption's close button.
    bool InCloseButton(POINT pt) const;
    // Loses the active look: no focus, no hot close button, repainted.
    void ShowUnfocused();

    QString title;
    bool focused = false;
    bool closeHot = false;

private:
    void DrawCaption(HDC dc, int width);
    void DrawGrip(HDC dc, int width);
};

// The close button's cross in the given colour (the button shrunk by 2).
void DrawCloseCross(HDC dc, const RECT& button, COLORREF color);

}  // namespace vantrel

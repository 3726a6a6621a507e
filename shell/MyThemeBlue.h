// The light-blue scheme: the light one with blue surfaces and a softer
// comment green.
#pragma once

#include "shell/MyTheme.h"

namespace vantrel {

class MyThemeBlue : public MyTheme {
public:
    COLORREF FrameBackground() const override { return RGB(219, 231, 245); }
    COLORREF ToolbarBackground() const override { return RGB(219, 231, 245); }
    COLORREF TabStripBackground() const override { return RGB(219, 231, 245); }
    COLORREF TabBorder() const override { return RGB(167, 176, 186); }
    COLORREF CommentText() const override { return RGB(87, 166, 74); }
};

}  // namespace vantrel

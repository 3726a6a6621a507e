// The dark scheme.
#pragma once

#include "shell/MyTheme.h"

namespace vantrel {

// Replaces the light colours of MyTheme with dark ones, one override per colour. A colour not
// overridden here keeps its light value: the pressed toolbar fill, the tooltip pair, the active
// caption's colours and the inactive caption's grip. The status strip paints with the active
// caption's colours, so it stays blue with white text in this scheme too. A new colour in MyTheme
// needs an override here if its light value does not suit a dark surface.
class MyThemeBlack : public MyTheme {
public:
    // Frame, toolbar and tab strip share one grey and run together; change the three alike to keep
    // that.
    COLORREF FrameBackground() const override { return RGB(45, 45, 48); }
    COLORREF ToolbarBackground() const override { return RGB(45, 45, 48); }
    COLORREF TabStripBackground() const override { return RGB(45, 45, 48); }
    COLORREF TabBorder() const override { return RGB(60, 60, 60); }
    COLORREF HotTabFill() const override { return RGB(64, 64, 128); }
    // All three tab borders are the same, so hot and selected tabs stand out by their fill alone.
    COLORREF HotTabBorder() const override { return RGB(60, 60, 60); }
    COLORREF SelectedTabFill() const override { return RGB(64, 64, 128); }
    COLORREF SelectedTabBorder() const override { return RGB(60, 60, 60); }
    COLORREF ToolbarHotFill() const override { return RGB(64, 64, 128); }
    // Equal to the fill, so a hot button shows no separate edge.
    COLORREF ToolbarHotBorder() const override { return RGB(64, 64, 128); }
    COLORREF TabText() const override { return RGB(200, 200, 200); }

    COLORREF EditorBackground() const override { return RGB(30, 30, 30); }
    COLORREF EditorText() const override { return RGB(250, 250, 250); }
    COLORREF LineNumberText() const override { return RGB(200, 200, 200); }
    COLORREF KeywordText() const override { return RGB(86, 156, 214); }
    // Same as the keywords, which the light scheme tells apart.
    COLORREF TypeKeywordText() const override { return RGB(86, 156, 214); }
    COLORREF SelectionBackground() const override { return RGB(38, 79, 120); }
    // Lighter than the editor background, 80 against 30, yet dark enough for the text at 250.
    COLORREF CaretLineBackground() const override { return RGB(80, 80, 80); }
    COLORREF DebugLineBackground() const override { return RGB(92, 80, 16); }
    COLORREF StringText() const override { return RGB(212, 135, 80); }
    COLORREF CommentText() const override { return RGB(87, 166, 74); }
    COLORREF PreprocessorText() const override { return RGB(150, 150, 150); }
    COLORREF IdentifierText() const override { return RGB(220, 220, 220); }
    COLORREF RegexText() const override { return RGB(189, 99, 197); }
    COLORREF NumberText() const override { return RGB(120, 120, 180); }
    COLORREF OperatorText() const override { return RGB(90, 150, 40); }
    COLORREF OutputErrorText() const override { return RGB(244, 108, 108); }
    COLORREF OutputWarningText() const override { return RGB(230, 180, 60); }
    // Dimmer than the editor text, 150 against 250, to keep the notes quiet.
    COLORREF OutputNoteText() const override { return RGB(150, 150, 150); }
    COLORREF ErrorMark() const override { return RGB(250, 90, 90); }
    COLORREF WarningMark() const override { return RGB(235, 185, 50); }
    COLORREF NoteMark() const override { return RGB(90, 165, 250); }
    COLORREF MarkTipBackground() const override { return RGB(60, 60, 64); }
    COLORREF MarkTipText() const override { return RGB(240, 240, 240); }
    // Follows the tab text, so a palette derived from this one that changes
    // the tab text changes this too.
    COLORREF InactiveCaptionText() const override { return TabText(); }
};

}  // namespace vantrel

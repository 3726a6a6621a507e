// The light scheme ("Auto" and "White"), and the colours of the IDE's own
// surfaces that every scheme answers besides the library's.
#pragma once

#include "qwin/QTheme.h"

namespace vantrel {

class MyTheme : public quarn::qwin::QTheme {
public:
    COLORREF FrameBackground() const override { return RGB(238, 238, 242); }
    COLORREF ToolbarBackground() const override { return RGB(238, 238, 242); }
    // Also the fill of a whole side panel, behind its body and its unfocused caption.
    COLORREF TabStripBackground() const override { return RGB(238, 238, 238); }
    // Also the outline of the side panels.
    COLORREF TabBorder() const override { return RGB(200, 200, 200); }
    COLORREF HotTabFill() const override { return RGB(207, 230, 253); }
    COLORREF HotTabBorder() const override { return RGB(100, 165, 230); }
    COLORREF SelectedTabFill() const override { return RGB(252, 252, 252); }
    COLORREF SelectedTabBorder() const override { return RGB(167, 176, 186); }
    COLORREF ToolbarHotFill() const override { return RGB(207, 230, 253); }
    COLORREF ToolbarHotBorder() const override { return RGB(100, 165, 230); }
    // Shown only while the pressed toolbar button is under the pointer as well.
    COLORREF ToolbarPressedFill() const override { return RGB(201, 224, 247); }
    COLORREF TabText() const override { return RGB(0, 0, 0); }
    COLORREF TooltipBackground() const override { return RGB(255, 255, 255); }
    COLORREF TooltipText() const override { return RGB(130, 130, 130); }

    virtual COLORREF EditorBackground() const { return RGB(252, 252, 252); }
    virtual COLORREF EditorText() const { return RGB(20, 20, 20); }
    virtual COLORREF LineNumberText() const { return RGB(43, 145, 175); }
    virtual COLORREF KeywordText() const { return RGB(0, 38, 255); }
    virtual COLORREF TypeKeywordText() const { return RGB(43, 145, 175); }
    virtual COLORREF SelectionBackground() const { return RGB(173, 214, 255); }
    virtual COLORREF CaretLineBackground() const { return RGB(232, 236, 255); }
    // The line where the debugged program stopped.
    virtual COLORREF DebugLineBackground() const { return RGB(255, 238, 140); }
    virtual COLORREF StringText() const { return RGB(163, 21, 21); }
    virtual COLORREF CommentText() const { return RGB(0, 128, 0); }
    virtual COLORREF PreprocessorText() const { return RGB(160, 0, 80); }
    virtual COLORREF IdentifierText() const { return RGB(20, 20, 20); }
    virtual COLORREF RegexText() const { return RGB(0, 128, 128); }
    virtual COLORREF NumberText() const { return RGB(0, 128, 128); }
    virtual COLORREF OperatorText() const { return RGB(0, 0, 128); }
    // The Output panel's messages by kind; each stays readable on the
    // editor background, the notes quieter than plain text.
    virtual COLORREF OutputErrorText() const { return RGB(192, 26, 38); }
    virtual COLORREF OutputWarningText() const { return RGB(150, 90, 0); }
    virtual COLORREF OutputNoteText() const { return RGB(110, 110, 110); }
    // The build's marks in the editor: margin symbols and squiggles, and the
    // hover text that tells what they mean.
    virtual COLORREF ErrorMark() const { return RGB(218, 30, 40); }
    virtual COLORREF WarningMark() const { return RGB(220, 150, 0); }
    virtual COLORREF NoteMark() const { return RGB(30, 115, 215); }
    virtual COLORREF MarkTipBackground() const { return RGB(255, 255, 240); }
    virtual COLORREF MarkTipText() const { return RGB(20, 20, 20); }
    virtual COLORREF ActiveCaptionBackground() const { return RGB(0, 122, 204); }
    virtual COLORREF ActiveCaptionText() const { return RGB(255, 255, 255); }
    virtual COLORREF ActiveCaptionGrip() const { return RGB(89, 168, 222); }
    virtual COLORREF InactiveCaptionText() const { return RGB(10, 10, 10); }
    virtual COLORREF InactiveCaptionGrip() const { return RGB(204, 206, 219); }
};

}  // namespace vantrel

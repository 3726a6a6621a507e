// The strip across the top of the main window: a row of icon buttons with
// tooltips and hot tracking, drawn in the theme's colours. A click sends the
// button's command to the parent.
#pragma once

#include "core/QObArray.h"
#include "qwin/QCombo.h"
#include "qwin/QControl.h"
#include "qwin/QImageList.h"
#include "qwin/QToolTip.h"

namespace vantrel {

using quarn::core::QString;

struct MyToolbarButton {
    RECT rect;
    QString tooltip;
    int command;
    int image;
    QString unused;
};

class MyToolbar : public quarn::qwin::QControl {
public:
    static constexpr int kHeight = 36;
    static constexpr int kButtonSize = 32;
    static constexpr int kIconSize = 24;

    const wchar_t* ClassName() override;
    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnPaint(quarn::qwin::QPaintGraphics& g) override;
    bool OnLButtonDown(UINT keys, POINT& pt) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;
    bool OnMouseMove(UINT keys, POINT& pt) override;
    bool OnMouseLeave() override;
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override;

    // The first button whose rectangle holds the point, or -1.
    int ButtonAt(POINT pt) const;
    // The solution's configurations and platforms, the active ones selected.
    void FillLists();

    int pressed = -1;
    int hot = -1;
    quarn::qwin::QImageList images;
    quarn::qwin::QToolTip tooltip;
    quarn::core::QObArray<MyToolbarButton> buttons;
    quarn::qwin::QCombo configurations;
    quarn::qwin::QCombo platforms;
    HWND owner = nullptr;

private:
    void Build();
    void CreateToolTip();
    void DestroyImages();
    // Tells the owner which item of the list was chosen.
    void SendChoice(quarn::qwin::QCombo& list, UINT message);
};

}  // namespace vantrel

// The library's own tab control: a strip of tabs along the top edge, drawn
// in the current theme's colours, over one page window at a time. The pages
// are panels the container creates as its children and owns. Options: a
// width limit, close boxes, dragging tabs to reorder them, and keeping the
// last tab.
#pragma once

#include "core/QObArray.h"
#include "qwin/QControl.h"
#include "qwin/QTab.h"
#include "qwin/QToolTip.h"

namespace quarn::qwin {

class QPanel;

class QTabContainer : public QControl {
public:
    // The flags given to Create.
    static constexpr int kWidthLimit = 1;   // tabs at most 160 pixels wide
    static constexpr int kCloseBoxes = 4;   // a close box on every tab
    static constexpr int kDraggable = 8;    // tabs can be dragged to reorder them
    static constexpr int kKeepLastTab = 16; // the last tab stays; clicks ignored below two tabs

    QTabContainer() = default;
    ~QTabContainer() override;

    // The flags above, also passed on as the low bits of the window style.
    bool Create(QWindow* parent, int id, DWORD flags) override;
    const wchar_t* ClassName() override;
    bool PreRegisterClass(WNDCLASSW& wc) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;

    bool OnSize(UINT type, int cx, int cy) override;
    bool OnEraseBkgnd(QGraphics& g) override;
    bool OnPaint(QPaintGraphics& g) override;
    bool OnLButtonDown(UINT keys, POINT& pt) override;
    bool OnLButtonUp(UINT keys, POINT& pt) override;
    bool OnLButtonDblClk(UINT keys, POINT& pt) override;
    bool OnMouseMove(UINT keys, POINT& pt) override;
    bool OnSetFocus(HWND lost) override;

    // Creates the page as a child with the id and selects its new tab. An
    // empty title takes the page's own text and title. False when the page
    // could not be created; the page then stays the caller's.
    bool AddTab(QPanel* page, QString title, int id);
    void SelectTab(int index);
    // Asks the page first; the tab to its left, or the new first tab, takes
    // the selection when the selected one closes.
    void CloseTab(int index);
    // Gives the tooltip the colours of the current theme; the strip asks
    // the theme whenever it paints.
    void ApplyTheme();
    QPanel* GetPage(int index);
    int GetSelectedIndex();
    QPanel* GetSelectedPage();
    int GetCount();

    // After the selected tab changed, a tab was added, or one closed.
    virtual void OnSelectionChanged() {}

    void Layout();
    // Where tab index belongs, with the top at the margin.
    RECT TabRect(int index);
    bool HitTest(POINT pt, int& index, bool& onCloseBox);
    void Draw(QGraphics& target, int hotIndex, bool closeBoxHot);
    // Draws at once through a client-area context, outside WM_PAINT.
    void Redraw(int hotIndex, bool closeBoxHot);

    int flags = 0;
    // Valid whenever tabs exist; 0 when there are none.
    int selected = 0;
    quarn::core::QObArray<QTab> tabs;
    HFONT font = nullptr;
    LOGFONTW logFont = {};
    QToolTip tooltip;
    float scale = 1.0f;
    int stripHeight = 25;
    int margin = 3;
    int selectedExtra = 1;
    int closeOffset = 18;
    int closeSize = 12;
    bool dragging = false;
    int dragIndex = -1;
    POINT dragStart = {};
    bool closePressed = false;
    int closePressedIndex = -1;
    // The last click closed a tab; the double click it may start does not.
    bool closedByClick = false;

private:
    void MakeFont();
    void CreateToolTip();
    void SetToolTipColours();
    void RegisterTools();
    int TabWidth(const RECT& client);
    RECT CloseBoxRect(const RECT& tab);
    void ShowPage(int index, int command);
    void DrawTab(QGraphics& g, const QTab& tab, bool closeBoxRed);
    void Drag(POINT pt);
    bool SwapDragged(int dx);
};

}  // namespace quarn::qwin

#include "shell/MyToolbar.h"

#include "qwin/LoadIconResource.h"
#include "qwin/QMemoryGraphics.h"
#include "qwin/QObjectGuard.h"
#include "qwin/QPaintGraphics.h"
#include "qwin/QSelectGuard.h"
#include "resources/resource.h"
#include "shell/SelectTheme.h"

namespace vantrel {

using quarn::qwin::QObjectGuard;
using quarn::qwin::QSelectGuard;

namespace {

struct ButtonRow {
    int command;
    UINT icon;
    const wchar_t* tooltip;
};

// The buttons from left to right; the image index is the row's.
const ButtonRow kButtons[] = {
    {11, IDI_TB_PREV, L"Prev"},
    {22, IDI_TB_NEXT, L"Next"},
    {IDM_NEW_FILE, IDI_TB_NEW_SOURCE, L"New source"},
    {IDM_NEW_PROJECT, IDI_TB_NEW_PROJECT, L"New Project"},
    {IDM_OPEN_FILE, IDI_TB_OPEN, L"Open file"},
    {IDM_SAVE, IDI_TB_SAVE, L"Save"},
    {IDM_SAVE_ALL, IDI_TB_SAVE_ALL, L"Save All"},
    {IDM_CUT, IDI_TB_CUT, L"Cut"},
    {IDM_COPY, IDI_TB_COPY, L"Copy"},
    {IDM_PASTE, IDI_TB_PASTE, L"Paste"},
    {IDM_UNDO, IDI_TB_UNDO, L"Undo"},
    {IDM_REDO, IDI_TB_REDO, L"Redo"},
    {110, IDI_TB_INDENT_MORE, L"Indent++"},
    {32793, IDI_TB_INDENT_LESS, L"Indent--"},
    {32794, IDI_TB_COMMENT, L"Comment"},
    {113, IDI_TB_UNCOMMENT, L"Uncomment"},
    {IDM_OPTIONS, IDI_TB_OPTIONS, L"Options"},
    // "Run\tF5": build, then run.
    {IDM_RUN, IDI_TB_BUILD, L"Build"},
};

constexpr int kImageCapacity = 18;
constexpr int kImageGrowth = 1;
constexpr int kIconInset = 4;
constexpr UINT kToolTipDelayMs = 120;

RECT Empty()
{
    return RECT{0, 0, 0, 0};
}

}  // namespace

MyToolbar::~MyToolbar()
{
    DestroyImages();
}

const wchar_t* MyToolbar::ClassName()
{
    return L"MYTB";
}

bool MyToolbar::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    owner = parent != nullptr ? parent->handle : nullptr;
    if (!QControl::Create(parent, id, style | WS_CLIPCHILDREN) || handle == nullptr)
        return false;
    Build();
    return true;
}

void MyToolbar::DestroyImages()
{
    if (images != nullptr)
        ImageList_Destroy(images);
    images = nullptr;
}

void MyToolbar::CreateToolTip()
{
    tooltip.CreateControl(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_USEVISUALSTYLE, Empty(), this, 0,
                          GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(tooltip.handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(tooltip.handle, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(kToolTipDelayMs, 0));
}

void MyToolbar::Build()
{
    DestroyImages();
    buttons.RemoveAll();
    tooltip.Destroy();

    CreateToolTip();
    images = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32, kImageCapacity, kImageGrowth);

    int i = 0;
    for (const ButtonRow& row : kButtons) {
        if (images != nullptr) {
            HICON icon = quarn::qwin::LoadIconResource(row.icon, kIconSize, kIconSize);
            ImageList_ReplaceIcon(images, -1, icon);
            if (icon != nullptr)
                DestroyIcon(icon);
        }
        auto* button = new MyToolbarButton{RECT{kButtonSize * i, 0, kButtonSize * i + kButtonSize, kButtonSize},
                                           row.tooltip, row.command, i, QString()};
        buttons.Add(button);
        tooltip.AddTool(handle, button->tooltip, &button->rect, (UINT)(i + 1));
        ++i;
    }
}

bool MyToolbar::OnPaint(quarn::qwin::QPaintGraphics& g)
{
    const MyTheme& theme = AppTheme();
    RECT client = {};
    GetClientRect(handle, &client);
    RECT area = {};
    g.GetPaintRect(area);
    quarn::qwin::QMemoryGraphics memory(g, area);
    memory.FillSolid(client, theme.ToolbarBackground());

    const int imageCount = images != nullptr ? ImageList_GetImageCount(images) : 0;
    for (size_t i = 0; i < buttons.GetCount(); ++i) {
        const MyToolbarButton& button = *buttons[i];
        if ((int)i == hot) {
            if ((int)i == pressed) {
                memory.FillSolid(button.rect, theme.ToolbarPressedFill());
            } else {
                QObjectGuard pen(CreatePen(PS_SOLID, 1, theme.ToolbarHotBorder()));
                QObjectGuard brush(CreateSolidBrush(theme.ToolbarHotFill()));
                QSelectGuard selectedPen(memory.dc, pen.object);
                QSelectGuard selectedBrush(memory.dc, brush.object);
                memory.Rectangle(button.rect);
            }
        }
        if (button.image < imageCount)
            ImageList_Draw(images, button.image, memory.dc, button.rect.left + kIconInset,
                           button.rect.top + kIconInset, ILD_NORMAL);
    }
    return true;
}

int MyToolbar::ButtonAt(POINT pt) const
{
    for (size_t i = 0; i < buttons.GetCount(); ++i) {
        if (PtInRect(&buttons[i]->rect, pt))
            return (int)i;
    }
    return -1;
}

bool MyToolbar::OnLButtonDown(UINT keys, POINT& pt)
{
    const int index = ButtonAt(pt);
    if (index >= 0) {
        pressed = index;
        InvalidateRect(handle, nullptr, TRUE);
        SetCapture(handle);
    }
    return true;
}

bool MyToolbar::OnLButtonUp(UINT keys, POINT& pt)
{
    ReleaseCapture();
    const int wasPressed = pressed;
    pressed = -1;
    InvalidateRect(handle, nullptr, TRUE);
    const int index = ButtonAt(pt);
    if (index >= 0 && index == wasPressed)
        SendMessageW(GetParent(handle), WM_COMMAND, (WPARAM)buttons[index]->command, 0);
    return true;
}

bool MyToolbar::OnMouseMove(UINT keys, POINT& pt)
{
    QControl::OnMouseMove(keys, pt);
    const int index = ButtonAt(pt);
    if (index >= 0 && index == hot)
        return true;
    if (index >= 0) {
        RECT old = hot >= 0 ? buttons[hot]->rect : Empty();
        RECT both = {};
        UnionRect(&both, &old, &buttons[index]->rect);
        InvalidateRect(handle, &both, TRUE);
        hot = index;
    } else if (hot >= 0) {
        hot = -1;
        InvalidateRect(handle, nullptr, TRUE);
    }
    return true;
}

bool MyToolbar::OnMouseLeave()
{
    if (hot >= 0) {
        hot = -1;
        InvalidateRect(handle, nullptr, TRUE);
    }
    tracking = false;
    return true;
}

}  // namespace vantrel

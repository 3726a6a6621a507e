/*
 * Builds a strip of icon buttons and two drop-down lists, paints it and turns mouse input into
 * commands. Create runs Build once the native window exists, and Build fills the button array that
 * painting, hit testing and tooltips share. The mouse handlers keep their state in the indexes hot
 * and pressed and invalidate the strip, and OnPaint reads both to choose a button's background. A
 * click goes to the parent as WM_COMMAND, while a choice in a list goes to the owner as a message
 * that carries the entry's item data.
 */
#include "shell/MyToolbar.h"

#include "qwin/LoadIconResource.h"
#include "qwin/QMemoryGraphics.h"
#include "qwin/QObjectGuard.h"
#include "qwin/QPaintGraphics.h"
#include "qwin/QSelectGuard.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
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
    {IDM_PREV, IDI_TB_PREV, L"Prev"},
    {IDM_NEXT, IDI_TB_NEXT, L"Next"},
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
    {IDM_INDENT, IDI_TB_INDENT_MORE, L"Indent++"},
    {IDM_OUTDENT, IDI_TB_INDENT_LESS, L"Indent--"},
    {IDM_COMMENT, IDI_TB_COMMENT, L"Comment"},
    {IDM_UNCOMMENT, IDI_TB_UNCOMMENT, L"Uncomment"},
    {IDM_OPTIONS, IDI_TB_OPTIONS, L"Options"},
    // "Run\tF5": build, then run.
    {IDM_RUN, IDI_TB_BUILD, L"Build"},
};

// One slot for each of the 18 rows of kButtons.
constexpr int kImageCapacity = 18;
constexpr int kImageGrowth = 1;
// Centres the icon in its button: (32 - 24) / 2 = 4 pixels on each side.
constexpr int kIconInset = 4;
constexpr UINT kToolTipDelayMs = 120;
constexpr int kConfigurationList = 1;
constexpr int kPlatformList = 2;
// The item data of the lists' last entry.
constexpr LPARAM kConfigure = -1;

// Each entry's data is the index it got; "Configure" ends the list.
void AddEntry(quarn::qwin::QCombo& list, const wchar_t* name)
{
    // The lists are created without CBS_SORT, so a new entry goes to the end and its index matches
    // the solution's array: three names get 0, 1 and 2.
    const LRESULT index = SendMessageW(list.handle, CB_ADDSTRING, 0, (LPARAM)name);
    SendMessageW(list.handle, CB_SETITEMDATA, (WPARAM)index, (LPARAM)index);
}

void FinishList(quarn::qwin::QCombo& list, int active)
{
    const LRESULT last = SendMessageW(list.handle, CB_ADDSTRING, 0, (LPARAM)L"Configure");
    SendMessageW(list.handle, CB_SETITEMDATA, (WPARAM)last, kConfigure);
    // An active index of -1 leaves the list with nothing selected.
    SendMessageW(list.handle, CB_SETCURSEL, (WPARAM)active, 0);
}

RECT Empty()
{
    return RECT{0, 0, 0, 0};
}

}  // namespace

const wchar_t* MyToolbar::ClassName()
{
    return L"MYTB";
}

bool MyToolbar::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    owner = parent != nullptr ? parent->handle : nullptr;
    // WS_CLIPCHILDREN keeps the strip's own painting off the two lists, which are its child
    // windows.
    if (!QControl::Create(parent, id, style | WS_CLIPCHILDREN) || handle == nullptr)
        return false;
    // Needs the window: the lists become its children and the tooltip's tools are registered with
    // its handle.
    Build();
    return true;
}

void MyToolbar::DestroyImages()
{
    if (images.list != nullptr)
        ImageList_Destroy(images.list);
    images.list = nullptr;
}

void MyToolbar::CreateToolTip()
{
    tooltip.CreateControl(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_USEVISUALSTYLE, Empty(), this, 0,
                          GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(tooltip.handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // TTDT_AUTOMATIC derives the other times from this one: the tip appears after 120 ms, stays
    // for ten times that and comes back on the next button after a fifth, 24 ms.
    SendMessageW(tooltip.handle, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(kToolTipDelayMs, 0));
}

void MyToolbar::Build()
{
    DestroyImages();
    buttons.RemoveAll();
    tooltip.Destroy();

    CreateToolTip();
    images.list = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32, kImageCapacity, kImageGrowth);

    configurations.Create(this, kConfigurationList, CBS_DROPDOWNLIST);
    platforms.Create(this, kPlatformList, CBS_DROPDOWNLIST);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    configurations.SetFont((HFONT)font, false);
    platforms.SetFont((HFONT)font, false);
    FillLists();
    // The buttons take 18 * 32 = 576 pixels, so the lists start just right of them; the second
    // follows 5 pixels after the first ends at 700.
    MoveWindow(configurations.handle, 580, 5, 120, 24, TRUE);
    MoveWindow(platforms.handle, 705, 5, 80, 24, TRUE);

    int i = 0;
    for (const ButtonRow& row : kButtons) {
        if (images.list != nullptr) {
            HICON icon = quarn::qwin::LoadIconResource(row.icon, kIconSize, kIconSize);
            // -1 appends the icon instead of replacing an image. The image list keeps its own
            // copy, so the icon can be destroyed at once.
            ImageList_ReplaceIcon(images.list, -1, icon);
            if (icon != nullptr)
                DestroyIcon(icon);
        }
        // Row 2, for example, covers x from 64 up to but not including 96, so neighbours share no
        // pixel.
        auto* button = new MyToolbarButton{RECT{kButtonSize * i, 0, kButtonSize * i + kButtonSize, kButtonSize},
                                           row.tooltip, row.command, i, QString()};
        buttons.Add(button);
        tooltip.AddTool(handle, button->tooltip, &button->rect, (UINT)(i + 1));
        ++i;
    }
}

// Empties both lists before filling them, so it can be called again; MyWin does so after the
// Configuration Manager, to take the selection off "Configure".
void MyToolbar::FillLists()
{
    const tools::Solution& solution = MyApp::Instance().solution;
    SendMessageW(configurations.handle, CB_RESETCONTENT, 0, 0);
    SendMessageW(platforms.handle, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < solution.configurations.GetCount(); ++i)
        AddEntry(configurations, solution.configurations[i]->name);
    for (size_t i = 0; i < solution.platforms.GetCount(); ++i)
        AddEntry(platforms, solution.platforms[i]->name);
    // Comes after the names, because an entry put in front of them would shift their indexes.
    FinishList(configurations, solution.activeConfiguration);
    FinishList(platforms, solution.activePlatform);
}

bool MyToolbar::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    if (code != CBN_SELCHANGE)
        return true;
    if (id == kConfigurationList)
        SendChoice(configurations, MSG_SELECT_CONFIGURATION);
    else if (id == kPlatformList)
        SendChoice(platforms, MSG_SELECT_PLATFORM);
    return true;
}

void MyToolbar::SendChoice(quarn::qwin::QCombo& list, UINT message)
{
    // The position is only a way to the item data, which is what the owner gets: the index for a
    // name, -1 for "Configure".
    const LRESULT index = SendMessageW(list.handle, CB_GETCURSEL, 0, 0);
    const LRESULT data = SendMessageW(list.handle, CB_GETITEMDATA, (WPARAM)index, 0);
    QString text;
    list.GetItemText((int)index, text);
    // SendMessageW returns only when the owner is done, so the local text lives long enough.
    SendMessageW(owner, message, (WPARAM)data, (LPARAM)(const wchar_t*)text);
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

    const int imageCount = images.list != nullptr ? ImageList_GetImageCount(images.list) : 0;
    for (size_t i = 0; i < buttons.GetCount(); ++i) {
        const MyToolbarButton& button = *buttons[i];
        // Only the button under the mouse gets a background, so a held button looks pressed only
        // while the mouse is on it.
        if ((int)i == hot) {
            if ((int)i == pressed) {
                memory.FillSolid(button.rect, theme.ToolbarPressedFill());
            } else {
                // The select guards are declared after the pen and brush and so end first; a GDI
                // object must leave the device context before it is deleted.
                QObjectGuard pen(CreatePen(PS_SOLID, 1, theme.ToolbarHotBorder()));
                QObjectGuard brush(CreateSolidBrush(theme.ToolbarHotFill()));
                QSelectGuard selectedPen(memory.dc, pen.object);
                QSelectGuard selectedBrush(memory.dc, brush.object);
                memory.Rectangle(button.rect);
            }
        }
        // Without an image list the count is 0 and the buttons are drawn without icons.
        if (button.image < imageCount)
            ImageList_Draw(images.list, button.image, memory.dc, button.rect.left + kIconInset,
                           button.rect.top + kIconInset, ILD_NORMAL);
    }
    return true;
}

int MyToolbar::ButtonAt(POINT pt) const
{
    for (size_t i = 0; i < buttons.GetCount(); ++i) {
        // Left and top edges count as inside, right and bottom ones do not: x = 32 belongs to
        // button 1.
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
        // With the capture the release arrives here even when the mouse has left the strip, so
        // pressed is reset.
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
    // A press released on another button or outside sends nothing. pressed is already -1 here, so
    // it does not stay set while the command runs.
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
        // UnionRect ignores an empty rectangle, so with no hot button before, only the new one is
        // repainted. Going from button 0 to button 2 repaints x from 0 to 96.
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
    // No further move arrives once the mouse is outside, so the highlight is taken off here.
    if (hot >= 0) {
        hot = -1;
        InvalidateRect(handle, nullptr, TRUE);
    }
    tracking = false;
    return true;
}

}  // namespace vantrel

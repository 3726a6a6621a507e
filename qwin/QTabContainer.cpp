// The tab container's life: creation with its font and tooltip, adding,
// selecting and closing tabs, and handing the focus to the page.
#include "qwin/QTabContainer.h"

#include "qwin/QPanel.h"
#include "qwin/QTheme.h"

#include <utility>

namespace quarn::qwin {

namespace {

// How soon the tooltip of a tab shows, in milliseconds.
constexpr int kToolTipDelayMs = 120;

}  // namespace

QTabContainer::~QTabContainer()
{
    tooltip.Destroy();
    // Empty the strip before the pages go, so that messages their
    // destruction sends back here see no half-deleted tab.
    {
        quarn::core::QObArray<QTab> closing(std::move(tabs));
    }
    if (font != nullptr)
        DeleteObject(font);
    font = nullptr;
    Destroy();
}

bool QTabContainer::Create(QWindow* parent, int id, DWORD options)
{
    flags = static_cast<int>(options);
    const bool created = QWindow::Create(parent, id, options);
    MakeFont();
    CreateToolTip();
    return created;
}

const wchar_t* QTabContainer::ClassName()
{
    return L"QTAB";
}

bool QTabContainer::PreRegisterClass(WNDCLASSW& wc)
{
    QWindow::PreRegisterClass(wc);
    // The class is registered once; a brush made for a class that exists
    // already would never be used nor freed.
    WNDCLASSW existing = {};
    if (!GetClassInfoW(GetModuleHandleW(nullptr), wc.lpszClassName, &existing))
        wc.hbrBackground = CreateSolidBrush(GetCurrentTheme().TabStripBackground());
    return true;
}

bool QTabContainer::PreCreateWindow(CREATESTRUCTW& cs)
{
    QWindow::PreCreateWindow(cs);
    cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    return true;
}

void QTabContainer::MakeFont()
{
    LOGFONTW wanted = {};
    wanted.lfHeight = -MulDiv(-12, static_cast<int>(scale * 96), 72);
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(wanted.lfFaceName, LF_FACESIZE, L"Segoe UI");
    if (font != nullptr && wanted.lfHeight == logFont.lfHeight)
        return;
    if (font != nullptr)
        DeleteObject(font);
    logFont = wanted;
    font = CreateFontIndirectW(&logFont);
}

void QTabContainer::CreateToolTip()
{
    tooltip.CreateControl(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_USEVISUALSTYLE, RECT{}, this, 0,
                          GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(tooltip.handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SendMessageW(tooltip.handle, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(kToolTipDelayMs, 0));
    // Without the style sheet the colours below apply.
    SetWindowTheme(tooltip.handle, L"", L"");
    SetToolTipColours();
    RECT margins = {4, 2, 4, 2};
    SendMessageW(tooltip.handle, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
}

void QTabContainer::SetToolTipColours()
{
    QTheme& theme = GetCurrentTheme();
    SendMessageW(tooltip.handle, TTM_SETTIPBKCOLOR, theme.TooltipBackground(), 0);
    SendMessageW(tooltip.handle, TTM_SETTIPTEXTCOLOR, theme.TooltipText(), 0);
}

void QTabContainer::ApplyTheme()
{
    if (tooltip.handle != nullptr)
        SetToolTipColours();
}

void QTabContainer::ShowPage(int index, int command)
{
    ShowWindow(tabs[index]->page->handle, command);
}

bool QTabContainer::AddTab(QPanel* page, QString title, int id)
{
    // Room first, so that a tab once created always finds its place.
    if (!tabs.Grow())
        return false;
    if (!page->Create(this, id, 0))
        return false;
    QTab* tab = new QTab;
    tab->id = id;
    tab->page = page;
    if (title.GetLength() > 0) {
        tab->title = title;
        tab->longTitle = title;
    } else {
        page->GetText(tab->title);
        page->GetTitle(tab->longTitle);
    }
    const int previous = GetCount() > 0 ? selected : -1;
    tabs.Add(tab);
    ShowWindow(page->handle, SW_SHOW);
    SetFocus(page->handle);
    if (previous >= 0)
        ShowPage(previous, SW_HIDE);
    selected = GetCount() - 1;
    Layout();
    OnSelectionChanged();
    return true;
}

void QTabContainer::SelectTab(int index)
{
    if (index == selected || index < 0 || index >= GetCount())
        return;
    ShowPage(index, SW_SHOW);
    ShowPage(selected, SW_HIDE);
    SetFocus(tabs[index]->page->handle);
    selected = index;
    Layout();
    OnSelectionChanged();
}

void QTabContainer::CloseTab(int index)
{
    // Out of range covers the Close command with no tab open.
    if (index < 0 || index >= GetCount())
        return;
    if ((flags & kKeepLastTab) && GetCount() < 2)
        return;
    QTab* tab = tabs[index];
    if (!tab->page->QueryClose())
        return;
    QPanel* page = tab->page;
    tab->page = nullptr;
    tabs.RemoveAt(index, 1);
    if (selected > 0 && selected >= index)
        --selected;
    if (GetCount() > 0) {
        ShowPage(selected, SW_SHOW);
        SetFocus(tabs[selected]->page->handle);
    }
    page->Destroy();
    delete page;
    // A new tooltip drops the closed tab's tool and takes the theme's
    // colours as they are now.
    tooltip.Destroy();
    CreateToolTip();
    Layout();
    OnSelectionChanged();
}

QPanel* QTabContainer::GetPage(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return tabs[index]->page;
}

int QTabContainer::GetSelectedIndex()
{
    return selected;
}

QPanel* QTabContainer::GetSelectedPage()
{
    return GetPage(selected);
}

int QTabContainer::GetCount()
{
    return static_cast<int>(tabs.GetCount());
}

bool QTabContainer::OnSize(UINT type, int cx, int cy)
{
    if (GetCount() > 0)
        Layout();
    return true;
}

bool QTabContainer::OnSetFocus(HWND lost)
{
    if (GetCount() == 0)
        return false;
    SetFocus(tabs[selected]->page->handle);
    return true;
}

}  // namespace quarn::qwin

// Shows every control on a light or a dark parent, for looking at them
// (under Xvfb, with a screenshot). Not a test: it runs until the time given
// has passed. The pointer resting on the "OK" button shows a tooltip.
//   platform_comctl_view light|dark [seconds]
#include "tests/support/window_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Set once at the start of main, before any window exists, because the brush and the window
// procedure depend on it.
bool dark = false;
HBRUSH background = nullptr;

COLORREF Back()
{
    return dark ? RGB(30, 30, 30) : GetSysColor(COLOR_BTNFACE);
}

// Answers the controls' colour requests in dark mode and paints the parent's background in both
// modes. In light mode colour requests go on to DefWindowProcW, which gives the system colours.
LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (!dark)
            break;
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(220, 220, 220));
        SetBkColor(reinterpret_cast<HDC>(wParam), message == WM_CTLCOLORSTATIC ? Back() : RGB(45, 45, 48));
        // Labels and check boxes that ask as statics get the parent's own brush and so blend into
        // it. The other controls get a lighter back colour that sets them off.
        return reinterpret_cast<LRESULT>(message == WM_CTLCOLORSTATIC ? background : nullptr);
    case WM_ERASEBKGND: {
        RECT rect{};
        GetClientRect(hwnd, &rect);
        FillRect(reinterpret_cast<HDC>(wParam), &rect, background);
        // Nonzero says the background is done. The window class has no brush of its own, so this
        // fill is what covers the area between the controls.
        return 1;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Creates one child and gives it the GUI font, which a control doesn't take by itself. The id goes
// through INT_PTR so that -1, used for labels nobody looks up, widens to pointer size with its
// sign.
HWND Make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h)
{
    HWND hwnd = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return hwnd;
}

HTREEITEM Insert(HWND tree, HTREEITEM parent, const wchar_t* text, bool bold = false)
{
    // pszText isn't const, so the text is handed over in a writable copy. It only has to last
    // until SendMessageW returns, as the tree stores its own.
    std::wstring copy = text;
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    // The state fields count only when TVIF_STATE is in the mask, so for plain items the values
    // set below are ignored.
    insert.item.mask = TVIF_TEXT | (bold ? TVIF_STATE : 0);
    insert.item.pszText = copy.data();
    insert.item.state = bold ? TVIS_BOLD : 0;
    insert.item.stateMask = TVIS_BOLD;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

} // namespace

int main(int argc, char** argv)
{
    // Anything but exactly "dark", or no argument at all, gives the light view.
    dark = argc > 1 && std::strcmp(argv[1], "dark") == 0;
    // Without a second argument the view stays for 30 seconds. Text that isn't a number reads as 0
    // and ends it at once.
    const unsigned seconds = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 30;
    vantrel::test::StartWindows();
    // Has to follow the choice of dark, which Back reads, and come before the window, whose first
    // erase uses the brush.
    background = CreateSolidBrush(Back());

    WNDCLASSW wc{};
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"ControlsView";
    RegisterClassW(&wc);
    HWND top = CreateWindowExW(0, L"ControlsView", L"Controls", WS_POPUP | WS_VISIBLE, 0, 0, 760, 460, nullptr,
                               nullptr, wc.hInstance, nullptr);

    HWND tree = Make(top, WC_TREEVIEWW, nullptr, TVS_HASBUTTONS | TVS_LINESATROOT | TVS_FULLROWSELECT, 222, 10, 10,
                     220, 260);
    SendMessageW(tree, TVM_SETITEMHEIGHT, 20, 0);
    if (dark)
        SendMessageW(tree, TVM_SETBKCOLOR, 0, RGB(30, 30, 30));
    Insert(tree, TVI_ROOT, L"Solution 'Demo'");
    // The returned handle is the parent for the items below, so the tree has to be filled from the
    // top down.
    HTREEITEM project = Insert(tree, TVI_ROOT, L"App1", true);
    Insert(tree, project, L"Header Files");
    Insert(tree, project, L"Resource files");
    HTREEITEM sources = Insert(tree, project, L"Source files");
    HTREEITEM mainCpp = Insert(tree, sources, L"main.cpp");
    Insert(tree, sources, L"test.cpp");
    // An item can be expanded only once it has children, so this follows the inserts.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(project));
    // "Source files" was never expanded; selecting an item inside it opens it, which makes
    // main.cpp visible.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(mainCpp));

    HWND list = Make(top, WC_LISTVIEWW, L"", LVS_ICON | LVS_SINGLESEL | LVS_NOLABELWRAP | LVS_ALIGNLEFT, 1004, 240,
                     10, 250, 260);
    HIMAGELIST images = ImageList_Create(32, 32, ILC_COLOR32, 10, 1);
    // The icon from LoadIconW is shared and must not be destroyed; the copy belongs to this code.
    // The image list takes its own picture of it each time, so the copy can go right after the
    // loop.
    HICON icon = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    // Index -1 appends, giving images 0 to 3, one for each of the four list items below.
    for (int i = 0; i < 4; ++i)
        ImageList_ReplaceIcon(images, -1, icon);
    DestroyIcon(icon);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    if (dark)
        SendMessageW(list, LVM_SETBKCOLOR, 0, RGB(30, 30, 30));
    const wchar_t* names[] = {L"Win32 Console App", L"Win32  Lib", L"Ecosystem module", L"Win32  Lib"};
    for (int i = 0; i < 4; ++i) {
        std::wstring text = names[i];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.iImage = i;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }

    Make(top, WC_STATICW, L"Theme:", 0, -1, 500, 14, 60, 16);
    // The height of 200 includes the opened list; the closed box is lower.
    HWND theme = Make(top, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST, 1001, 560, 10, 180, 200);
    for (const wchar_t* name : {L"Auto", L"White", L"Blue", L"Black"})
        SendMessageW(theme, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // The box doesn't sort, so index 3 is the fourth string added, "Black". Before the strings are
    // in, there would be nothing to select.
    SendMessageW(theme, CB_SETCURSEL, 3, 0);
    Make(top, WC_STATICW, L"Compiler params:", 0, -1, 500, 50, 200, 16);
    // A multi-line edit breaks lines at "\r\n"; a lone "\n" would not do.
    Make(top, WC_EDITW, L"-O2\r\n-Wall", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER, 1000, 500, 70, 240,
         80);
    Make(top, WC_BUTTONW, L"Add to solution", BS_AUTOCHECKBOX, 1007, 500, 160, 200, 20);
    SendMessageW(GetDlgItem(top, 1007), BM_SETCHECK, BST_CHECKED, 0);
    // Disabled on purpose, so the greyed look can be seen beside the checked box above.
    Make(top, WC_BUTTONW, L"Add to svn", BS_AUTOCHECKBOX | WS_DISABLED, 1008, 500, 184, 200, 20);

    Make(top, WC_STATICW, L"", SS_ETCHEDHORZ, -1, 10, 285, 740, 2);
    Make(top, WC_STATICW, L"&Name:", 0, -1, 10, 304, 90, 16);
    Make(top, WC_EDITW, L"App1", ES_AUTOHSCROLL | WS_BORDER, 1000, 110, 300, 300, 22);
    Make(top, WC_STATICW, L"Location:", 0, -1, 10, 334, 90, 16);
    HWND location = Make(top, WC_COMBOBOXEXW, L"", CBS_DROPDOWN | CBS_SORT, 1002, 110, 330, 300, 200);
    SetWindowTextW(location, L"/home/user/projects/");
    Make(top, WC_BUTTONW, L"Browse...", BS_PUSHBUTTON, 1006, 420, 330, 90, 24);
    // Kept in a variable because the tooltip is tied to this window below.
    HWND ok = Make(top, WC_BUTTONW, L"OK", BS_DEFPUSHBUTTON, IDOK, 560, 420, 90, 26);
    Make(top, WC_BUTTONW, L"Cancel", BS_PUSHBUTTON, IDCANCEL, 660, 420, 90, 26);

    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                               0, 0, top, nullptr, nullptr, nullptr);
    // The automatic setting derives all three delays from one number: the tip appears after 120
    // ms, stays for ten times that, 1200 ms, and reappears on a neighbouring tool after a fifth,
    // 24 ms.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(120, 0));
    SendMessageW(tip, TTM_SETTIPBKCOLOR, dark ? RGB(45, 45, 48) : RGB(255, 255, 225), 0);
    SendMessageW(tip, TTM_SETTIPTEXTCOLOR, dark ? RGB(241, 241, 241) : RGB(0, 0, 0), 0);
    RECT margin{4, 2, 4, 2};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    std::wstring text = L"Accept the new project";
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId a window handle, so the whole button is the tool and no rectangle is
    // needed. TTF_SUBCLASS lets the tooltip watch the button's mouse messages itself; otherwise
    // they would have to be relayed to it.
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.hwnd = top;
    tool.uId = reinterpret_cast<UINT_PTR>(ok);
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

    std::printf("controls shown, %s\n", dark ? "dark" : "light");
    // Output to a pipe is buffered, so without the flush a script waiting for this line before its
    // screenshot would see it only at exit.
    std::fflush(stdout);
    // The condition never holds, so the pump runs its full time, 30000 ms by default, and keeps
    // the controls painting and the tooltip working.
    vantrel::test::PumpUntil([] { return false; }, seconds * 1000);
    // Waits for the end of the pump, since the list draws from these images while messages run.
    ImageList_Destroy(images);
    return 0;
}

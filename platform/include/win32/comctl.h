// comctl declarations (filled in as the program needs them).
#pragma once

#include "win32/types.h"
#include "win32/user.h"

// ---- window class names of the system controls ----
#define WC_BUTTONW L"Button"
#define WC_BUTTON WC_BUTTONW
#define WC_EDITW L"Edit"
#define WC_EDIT WC_EDITW
#define WC_STATICW L"Static"
#define WC_STATIC WC_STATICW
#define WC_LISTBOXW L"ListBox"
#define WC_LISTBOX WC_LISTBOXW
#define WC_COMBOBOXW L"ComboBox"
#define WC_COMBOBOX WC_COMBOBOXW
#define WC_SCROLLBARW L"ScrollBar"
#define WC_SCROLLBAR WC_SCROLLBARW
#define WC_COMBOBOXEXW L"ComboBoxEx32"
#define WC_COMBOBOXEX WC_COMBOBOXEXW
#define WC_TREEVIEWW L"SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWW
#define WC_LISTVIEWW L"SysListView32"
#define WC_LISTVIEW WC_LISTVIEWW
#define WC_TABCONTROLW L"SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLW
#define WC_LINK L"SysLink"
#define TOOLTIPS_CLASSW L"tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSW
#define PROGRESS_CLASSW L"msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSW
#define UPDOWN_CLASSW L"msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSW

// ---- button styles of version 6 ----
#define BS_SPLITBUTTON 0x0000000CL
#define BS_DEFSPLITBUTTON 0x0000000DL
#define BS_COMMANDLINK 0x0000000EL
#define BS_DEFCOMMANDLINK 0x0000000FL

// ---- tree view styles ----
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

// ---- list view styles ----
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// ---- task dialogs ----
#define TDF_ENABLE_HYPERLINKS 0x0001
#define TDF_USE_HICON_MAIN 0x0002
#define TDF_USE_HICON_FOOTER 0x0004
#define TDF_ALLOW_DIALOG_CANCELLATION 0x0008
#define TDF_USE_COMMAND_LINKS 0x0010
#define TDF_USE_COMMAND_LINKS_NO_ICON 0x0020
#define TDF_EXPAND_FOOTER_AREA 0x0040
#define TDF_EXPANDED_BY_DEFAULT 0x0080
#define TDF_VERIFICATION_FLAG_CHECKED 0x0100
#define TDF_SHOW_PROGRESS_BAR 0x0200
#define TDF_SHOW_MARQUEE_PROGRESS_BAR 0x0400
#define TDF_CALLBACK_TIMER 0x0800
#define TDF_POSITION_RELATIVE_TO_WINDOW 0x1000
#define TDF_RTL_LAYOUT 0x2000
#define TDF_NO_DEFAULT_RADIO_BUTTON 0x4000
#define TDF_CAN_BE_MINIMIZED 0x8000
#define TDF_NO_SET_FOREGROUND 0x00010000
#define TDF_SIZE_TO_CONTENT 0x01000000
typedef int TASKDIALOG_FLAGS;

#define TDCBF_OK_BUTTON 0x0001
#define TDCBF_YES_BUTTON 0x0002
#define TDCBF_NO_BUTTON 0x0004
#define TDCBF_CANCEL_BUTTON 0x0008
#define TDCBF_RETRY_BUTTON 0x0010
#define TDCBF_CLOSE_BUTTON 0x0020
typedef int TASKDIALOG_COMMON_BUTTON_FLAGS;

// Notifications the callback receives.
#define TDN_CREATED 0
#define TDN_NAVIGATED 1
#define TDN_BUTTON_CLICKED 2
#define TDN_HYPERLINK_CLICKED 3
#define TDN_TIMER 4
#define TDN_DESTROYED 5
#define TDN_RADIO_BUTTON_CLICKED 6
#define TDN_DIALOG_CONSTRUCTED 7
#define TDN_VERIFICATION_CLICKED 8
#define TDN_HELP 9
#define TDN_EXPANDO_BUTTON_CLICKED 10

// Messages the dialog's window takes.
#define TDM_NAVIGATE_PAGE (WM_USER + 101)
#define TDM_CLICK_BUTTON (WM_USER + 102)
#define TDM_SET_MARQUEE_PROGRESS_BAR (WM_USER + 103)
#define TDM_SET_PROGRESS_BAR_STATE (WM_USER + 104)
#define TDM_SET_PROGRESS_BAR_RANGE (WM_USER + 105)
#define TDM_SET_PROGRESS_BAR_POS (WM_USER + 106)
#define TDM_SET_PROGRESS_BAR_MARQUEE (WM_USER + 107)
#define TDM_SET_ELEMENT_TEXT (WM_USER + 108)
#define TDM_CLICK_RADIO_BUTTON (WM_USER + 110)
#define TDM_ENABLE_BUTTON (WM_USER + 111)
#define TDM_ENABLE_RADIO_BUTTON (WM_USER + 112)
#define TDM_CLICK_VERIFICATION (WM_USER + 113)
#define TDM_UPDATE_ELEMENT_TEXT (WM_USER + 114)
#define TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE (WM_USER + 115)
#define TDM_UPDATE_ICON (WM_USER + 116)

#define TDE_CONTENT 0
#define TDE_EXPANDED_INFORMATION 1
#define TDE_FOOTER 2
#define TDE_MAIN_INSTRUCTION 3
#define TDIE_ICON_MAIN 0
#define TDIE_ICON_FOOTER 1

#define TD_WARNING_ICON MAKEINTRESOURCEW(-1)
#define TD_ERROR_ICON MAKEINTRESOURCEW(-2)
#define TD_INFORMATION_ICON MAKEINTRESOURCEW(-3)
#define TD_SHIELD_ICON MAKEINTRESOURCEW(-4)

// Progress bar states.
#define PBST_NORMAL 0x0001
#define PBST_ERROR 0x0002
#define PBST_PAUSED 0x0003

typedef HRESULT(CALLBACK* PFTASKDIALOGCALLBACK)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                                LONG_PTR lpRefData);

// Packed as Windows packs them: 12 and 160 bytes.
#pragma pack(push, 1)
typedef struct _TASKDIALOG_BUTTON {
    int nButtonID;
    PCWSTR pszButtonText;
} TASKDIALOG_BUTTON;

typedef struct _TASKDIALOGCONFIG {
    UINT cbSize;
    HWND hwndParent;
    HINSTANCE hInstance;
    TASKDIALOG_FLAGS dwFlags;
    TASKDIALOG_COMMON_BUTTON_FLAGS dwCommonButtons;
    PCWSTR pszWindowTitle;
    union {
        HICON hMainIcon;
        PCWSTR pszMainIcon;
    };
    PCWSTR pszMainInstruction;
    PCWSTR pszContent;
    UINT cButtons;
    const TASKDIALOG_BUTTON* pButtons;
    int nDefaultButton;
    UINT cRadioButtons;
    const TASKDIALOG_BUTTON* pRadioButtons;
    int nDefaultRadioButton;
    PCWSTR pszVerificationText;
    PCWSTR pszExpandedInformation;
    PCWSTR pszExpandedControlText;
    PCWSTR pszCollapsedControlText;
    union {
        HICON hFooterIcon;
        PCWSTR pszFooterIcon;
    };
    PCWSTR pszFooter;
    PFTASKDIALOGCALLBACK pfCallback;
    LONG_PTR lpCallbackData;
    UINT cxWidth;
} TASKDIALOGCONFIG;
#pragma pack(pop)
static_assert(sizeof(TASKDIALOG_BUTTON) == 12 && sizeof(TASKDIALOGCONFIG) == 160,
              "task dialog records keep Windows' packed layout");

// A modal task dialog: the chosen button, radio button and verification
// state are written where the pointers given are not null.
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* pTaskConfig, int* pnButton, int* pnRadioButton,
                           BOOL* pfVerificationFlagChecked);

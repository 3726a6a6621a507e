// The common controls: class names, styles, the tree view, list view,
// combo box extension and tooltip messages and records, notifications,
// image lists and visual styles.
#pragma once

#include "win32/types.h"
#include "win32/user.h"

// ---- window class names of the system controls ----
#define WC_BUTTONW L"Button"
// The names without W map straight to the wide ones, whatever UNICODE is set to, so a class name
// used through either spelling is the same wide string.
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
// These four are values of the button type in the low four bits, not separate flags: 0x0D contains
// the bits of 0x0C. Mask the style with 0x0F and compare for equality.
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
// The view is a two-bit number, not a flag: LVS_LIST (3) has the bits of both LVS_REPORT (1) and
// LVS_SMALLICON (2), and LVS_ICON is 0. Compare style & LVS_TYPEMASK with the value wanted;
// testing a single bit would take a list for a report.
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
// Zero, so it cannot be tested for: top alignment is the absence of LVS_ALIGNLEFT.
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// ---- task dialogs ----
#define TDF_ENABLE_HYPERLINKS 0x0001
// Says which member of the icon union in TASKDIALOGCONFIG holds the main icon: set, it is
// hMainIcon, a real handle; clear, it is pszMainIcon. TDF_USE_HICON_FOOTER does the same for the
// footer's union.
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

// These are bits to combine in dwCommonButtons, not the ids a click reports. Cancel is 0x0008
// here, while its id, IDCANCEL, is 2, so a result must not be compared with them.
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
// The number 109 is skipped, so the offsets cannot be worked out by counting lines; keep them
// written out.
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

// The predefined icons are small negative ids dressed as string pointers. They belong in
// pszMainIcon or pszFooterIcon, with the matching TDF_USE_HICON_ flag clear, and must be
// recognised by value before the pointer is read as text.
#define TD_WARNING_ICON MAKEINTRESOURCEW(-1)
#define TD_ERROR_ICON MAKEINTRESOURCEW(-2)
#define TD_INFORMATION_ICON MAKEINTRESOURCEW(-3)
#define TD_SHIELD_ICON MAKEINTRESOURCEW(-4)

// Progress bar states.
#define PBST_NORMAL 0x0001
// The states are plain numbers: PBST_PAUSED (3) has the bits of both others, so compare with ==.
#define PBST_ERROR 0x0002
#define PBST_PAUSED 0x0003

// By the Win32 contract lpRefData is the lpCallbackData of the configuration, which is how a plain
// function reaches its caller's state.
typedef HRESULT(CALLBACK* PFTASKDIALOGCALLBACK)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                                LONG_PTR lpRefData);

// Packed as Windows packs them: 12 and 160 bytes.
#pragma pack(push, 1)
typedef struct _TASKDIALOG_BUTTON {
    int nButtonID;
    // With packing of 1 the pointer sits at offset 4, straight after the id, where natural
    // alignment would put it at 8 and make the record 16 bytes. Read it through the member; an
    // ordinary pointer or reference to it would assume an alignment it may not have.
    PCWSTR pszButtonText;
} TASKDIALOG_BUTTON;

// The order and width of the members fix the offsets, since nothing pads them: hwndParent is at 4,
// the main icon at 36, pButtons at 64 and cxWidth at 156, which ends the record at 160. A member
// added, moved or widened shifts what follows it.
typedef struct _TASKDIALOGCONFIG {
    // The caller sets this to sizeof(TASKDIALOGCONFIG), the Win32 way of telling which form of the
    // record is passed.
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
    // The number of records pButtons points to. The array is borrowed from the caller and steps by
    // 12 bytes, the packed size. cButtons and pButtons have to be set together, as do
    // cRadioButtons and pRadioButtons.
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
    // Both members share the same eight bytes, so writing one replaces the other;
    // TDF_USE_HICON_FOOTER in dwFlags tells which was meant.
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
// 12 is a four-byte int and an eight-byte pointer, so this also stops a build with four-byte
// pointers, where the button record would come to 8.
static_assert(sizeof(TASKDIALOG_BUTTON) == 12 && sizeof(TASKDIALOGCONFIG) == 160,
              "task dialog records keep Windows' packed layout");

// A modal task dialog: the chosen button, radio button and verification
// state are written where the pointers given are not null.
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* pTaskConfig, int* pnButton, int* pnRadioButton,
                           BOOL* pfVerificationFlagChecked);

// ---- initialisation and visual styles ----
typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
// The low eight bits together, so it includes the four classes above (0x0F). ICC_STANDARD_CLASSES
// (0x4000) lies outside it and has to be asked for separately.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_STANDARD_CLASSES 0x00004000
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
void InitCommonControls();
// Visual styles are Qt's here; the call is accepted and changes nothing.
HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList);

// ---- notifications shared by the controls ----
#define NM_FIRST (0U - 0U)
// The codes count down from zero in unsigned arithmetic and wrap: this one is 0xFFFFFFFF and
// NM_CLICK is 0xFFFFFFFE. Keep them in an unsigned 32-bit value; widened from a signed int to 64
// bits they would no longer compare equal.
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_HOVER (NM_FIRST - 13)

// Neither this nor CLR_DEFAULT can be mistaken for a real colour, because RGB leaves the top byte
// zero. Check for them before taking a value apart into red, green and blue, where CLR_NONE would
// read as white and CLR_DEFAULT as black.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L
// A marker, not text: the pointer has all its bits set and means that the owner supplies the
// string on request. Compare against it before reading through a pszText.
#define LPSTR_TEXTCALLBACKW ((LPWSTR)-1L)
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#define I_CHILDRENCALLBACK (-1)

// ---- image lists ----
struct _IMAGELIST;
// A pointer to a type that is only declared here, so users can hold and compare the handle but not
// look inside, and the compiler refuses an image list where a tree item is expected.
typedef struct _IMAGELIST* HIMAGELIST;
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
// The depth values are the bits per pixel themselves (0x18 is 24, 0x20 is 32). ILC_MASK uses bit
// 0, which they leave free, so the two combine: ILC_COLOR32 | ILC_MASK is 0x21. ILC_COLORDDB fills
// the whole depth field, so compare the field rather than testing its bits.
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
// An index of -1 appends instead of replacing.
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
BOOL ImageList_Remove(HIMAGELIST himl, int i);
// An index of -1 empties the list. Code that passes an index it looked up must rule out -1 first,
// or a failed search would remove every image.
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);

// ---- the extended combo box ----
#define CBEM_SETIMAGELIST (WM_USER + 2)
// WM_USER numbers have a meaning only for one window class. WM_USER + 13, for example, is
// CBEM_GETITEMW here and TTM_GETTOOLCOUNT for a tooltip, so one handler cannot serve both classes
// by number alone.
#define CBEM_GETIMAGELIST (WM_USER + 3)
// The same number as the plain combo box message, not one of the WM_USER range; a switch that
// lists both names would have a duplicate case.
#define CBEM_DELETEITEM CB_DELETESTRING
#define CBEM_GETCOMBOCONTROL (WM_USER + 6)
#define CBEM_GETEDITCONTROL (WM_USER + 7)
#define CBEM_GETEXTENDEDSTYLE (WM_USER + 9)
#define CBEM_INSERTITEMW (WM_USER + 11)
#define CBEM_SETITEMW (WM_USER + 12)
#define CBEM_GETITEMW (WM_USER + 13)
#define CBEM_SETEXTENDEDSTYLE (WM_USER + 14)

#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEIF_OVERLAY 0x00000008
#define CBEIF_INDENT 0x00000010
#define CBEIF_LPARAM 0x00000020

// The CBEIF_ bits in mask say which of the other members count; set the bit along with the member
// it covers. iItem has no bit of its own.
typedef struct tagCOMBOBOXEXITEMW {
    UINT mask;
    INT_PTR iItem;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int iOverlay;
    int iIndent;
    LPARAM lParam;
} COMBOBOXEXITEMW, *PCOMBOBOXEXITEMW;

// ---- tree views ----
struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

// The extended styles are a separate word, set with TVM_SETEXTENDEDSTYLE, and reuse the numbers of
// the ordinary ones: 0x0002 is TVS_HASLINES in the window style. Do not mix the two sets.
#define TVS_EX_MULTISELECT 0x0002
#define TVS_EX_DOUBLEBUFFER 0x0004
#define TVS_EX_NOINDENTSTATE 0x0008
#define TVS_EX_RICHTOOLTIP 0x0010
#define TVS_EX_AUTOHSCROLL 0x0020
#define TVS_EX_FADEINOUTEXPANDOS 0x0040
#define TVS_EX_PARTIALCHECKBOXES 0x0080
#define TVS_EX_EXCLUSIONCHECKBOXES 0x0100
#define TVS_EX_DIMMEDCHECKBOXES 0x0200
#define TVS_EX_DRAWIMAGEASYNC 0x0400

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
// This bit, TVIF_STATEEX and TVIF_EXPANDEDIMAGE stand for members that only TVITEMEXW has. Set on
// a plain TVITEMW they would have the reader look past the end of the record.
#define TVIF_INTEGRAL 0x0080
#define TVIF_STATEEX 0x0100
#define TVIF_EXPANDEDIMAGE 0x0200

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
// Two four-bit numbers are kept inside the state: the overlay index in bits 8 to 11 and the state
// image index in bits 12 to 15. State image 2 is thus stored as 0x2000, and TVIS_USERMASK names
// the same bits.
#define TVIS_OVERLAYMASK 0x0F00
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// uStateEx of TVITEMEXW, with TVIF_STATEEX.
#define TVIS_EX_FLAT 0x0001
#define TVIS_EX_DISABLED 0x0002
#define TVIS_EX_ALL 0x0002

// Markers in the place of item handles. The negative number is widened to pointer size, so with 64
// bits TVI_ROOT is 0xFFFFFFFFFFFF0000 and TVI_FIRST, TVI_LAST and TVI_SORT are the next three
// values. They point at nothing and must be sorted out before a handle is followed.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

// mask (TVIF_ bits) says which members count, and stateMask does the same for the single bits of
// state. To change boldness alone, set stateMask to TVIS_BOLD; the other bits of state are then
// not meant.
typedef struct tagTVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
} TVITEMW, *LPTVITEMW;

// Begins with the members of TVITEMW in the same order and types, so the shared part lies at the
// same offsets in both. New members can only go after lParam.
typedef struct tagTVITEMEXW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
    int iIntegral;
    UINT uStateEx;
    HWND hwnd;
    int iExpandedImage;
    int iReserved;
} TVITEMEXW, *LPTVITEMEXW;

typedef struct tagTVINSERTSTRUCTW {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    // Either form may be filled in, since both begin alike. Only mask tells whether the members
    // beyond TVITEMW were set, so look at it before reading iIntegral and those after it.
    union {
        TVITEMEXW itemex;
        TVITEMW item;
    };
} TVINSERTSTRUCTW, *LPTVINSERTSTRUCTW;

// The caller fills in pt; the answer comes back in flags (TVHT_ bits) and hItem.
typedef struct tagTVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
} TVHITTESTINFO, *LPTVHITTESTINFO;

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
// The value is 0x46: icon, label and state icon. The indent, the expand button and the space right
// of the label are left out, so a hit there can still name an item in hItem without matching this
// mask.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

// Tree messages have a range of their own above the list view's: the highest list view number
// here, LVM_GETITEMTEXTW, is 0x1000 + 115 = 0x1073, short of 0x1100.
#define TV_FIRST 0x1100
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_GETITEMSTATE (TV_FIRST + 39)
#define TVM_SETEXTENDEDSTYLE (TV_FIRST + 44)
#define TVM_GETEXTENDEDSTYLE (TV_FIRST + 45)
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_GETITEMW (TV_FIRST + 62)
#define TVM_SETITEMW (TV_FIRST + 63)
#define TVM_EDITLABELW (TV_FIRST + 65)

#define TVSIL_NORMAL 0
// The value 1 is left out because it means the small icons of a list view (LVSIL_SMALL); the state
// images are 2 for both controls.
#define TVSIL_STATE 2

// Consecutive numbers, not bits, so one relation is asked for at a time. TVM_SELECTITEM takes some
// of the same values: TVGN_CARET for the selected item, TVGN_DROPHILITE for the drop target.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Equal to collapse and expand together, so a test for the TVE_EXPAND bit also matches a toggle;
// compare the low bits as a number. TVE_COLLAPSERESET is a real flag, added to TVE_COLLAPSE.
#define TVE_TOGGLE 0x0003
#define TVE_COLLAPSERESET 0x8000

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVN_FIRST (0U - 400U)
// Counted down from TVN_FIRST and wrapped like the NM_ codes: 0 - 450 is 0xFFFFFE3E. The bases lie
// apart (list views at -100, trees at -400, tooltips at -520), which keeps the codes of different
// controls distinct.
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_GETINFOTIPW (TVN_FIRST - 14)
#define TVN_GETDISPINFOW (TVN_FIRST - 52)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_DELETEITEMW (TVN_FIRST - 58)
#define TVN_BEGINLABELEDITW (TVN_FIRST - 59)
#define TVN_ENDLABELEDITW (TVN_FIRST - 60)
#define TVN_KEYDOWN (TVN_FIRST - 12)

typedef struct tagNMTREEVIEWW {
    // The header comes first in this and the other notification records, so a handler can take the
    // pointer as NMHDR, look at its code and only then cast to the full record.
    NMHDR hdr;
    // What it holds depends on the code in hdr: a TVC_ cause for selection changes, a TVE_ action
    // for expanding.
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
} NMTREEVIEWW, *LPNMTREEVIEWW;

// TVN_GETINFOTIPW (trees with TVS_INFOTIP): the parent writes the item's
// tip into pszText, at most cchTextMax units with the terminator.
#define INFOTIPSIZE 1024
typedef struct tagNMTVGETINFOTIPW {
    NMHDR hdr;
    LPWSTR pszText;
    int cchTextMax;
    HTREEITEM hItem;
    LPARAM lParam;
} NMTVGETINFOTIPW, *LPNMTVGETINFOTIPW;

// TVN_KEYDOWN: a key pressed in the tree, before the tree acts on it.
#pragma pack(push, 1)
typedef struct tagTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    // Packing puts this directly after the two-byte key, two bytes earlier than natural alignment
    // would. Copy it out rather than pointing at it.
    UINT flags;
} NMTVKEYDOWN, *LPNMTVKEYDOWN;
#pragma pack(pop)

typedef struct tagTVDISPINFOW {
    NMHDR hdr;
    TVITEMW item;
} NMTVDISPINFOW, *LPNMTVDISPINFOW;

// ---- list views ----
#define LVIF_TEXT 0x00000001
#define LVIF_IMAGE 0x00000002
#define LVIF_PARAM 0x00000004
#define LVIF_STATE 0x00000008
#define LVIF_INDENT 0x00000010

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_STATEIMAGEMASK 0xF000
// The index counts from 1, with 0 for no image, and has four bits: 2 gives 0x2000, but 16 gives
// 0x10000, outside LVIS_STATEIMAGEMASK. With LVS_EX_CHECKBOXES image 1 is the empty box and 2 the
// ticked one.
#define INDEXTOSTATEIMAGEMASK(i) ((UINT)(i) << 12)

#define LVS_EX_CHECKBOXES 0x00000004

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008

#define LVHT_NOWHERE 0x00000001
#define LVHT_ONITEMICON 0x00000002
#define LVHT_ONITEMLABEL 0x00000004
#define LVHT_ONITEMSTATEICON 0x00000008
// The value is 0x0E. The state icon is 0x08 here but 0x40 in a tree, where 0x08 is the indent, so
// hit flags must be tested with the names of their own control.
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)

// iItem and iSubItem say which cell is meant and have no mask bit; iSubItem 0 is the item itself.
// stateMask limits state to the bits it names.
typedef struct tagLVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
    int iGroupId;
    UINT cColumns;
    UINT* puColumns;
    int* piColFmt;
    int iGroup;
} LVITEMW, *LPLVITEMW;

typedef struct tagLVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
    int cxMin;
    int cxDefault;
    int cxIdeal;
} LVCOLUMNW, *LPLVCOLUMNW;

typedef struct tagLVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
    int iGroup;
} LVHITTESTINFO, *LPLVHITTESTINFO;

#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)

#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)

typedef struct tagNMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // Compare the two states to see what happened: an item has just been selected when uNewState
    // has LVIS_SELECTED and uOldState does not. uChanged holds the LVIF_ bits of what changed, so
    // check it for LVIF_STATE first.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;

// ---- tooltips ----
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
#define TTS_CLOSE 0x80
#define TTS_USEVISUALSTYLE 0x100

// Changes the meaning of uId in TOOLINFOW: with it uId is a window handle and the whole window is
// the tool; without it uId is a number the caller picks and rect gives the area.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_PARSELINKS 0x1000

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// hwnd and uId together identify a tool, so later messages about it must repeat the pair it was
// added with. cbSize is set by the caller, and lpszText can be LPSTR_TEXTCALLBACKW in place of
// text.
typedef struct tagTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
} TTTOOLINFOW, TOOLINFOW, *LPTTTOOLINFOW, *LPTOOLINFOW;

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_SETMARGIN (WM_USER + 26)
#define TTM_GETMARGIN (WM_USER + 27)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_POPUP (WM_USER + 34)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_SETTOOLINFOW (WM_USER + 54)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)
#define TTM_ENUMTOOLSW (WM_USER + 58)
#define TTM_GETCURRENTTOOLW (WM_USER + 59)

#define TTN_FIRST (0U - 520U)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)

// 72 depends on eight-byte handles and pointers: two UINTs (8), hwnd and uId (16), rect (16) and
// four eight-byte members (32).
static_assert(sizeof(TOOLINFOW) == 72, "TOOLINFOW keeps Windows' 64-bit layout");
// The 56 bytes include four of padding after mask, which bring hItem to offset 8.
static_assert(sizeof(TVITEMW) == 56, "TVITEMW keeps Windows' 64-bit layout");

/*
 * Runs the platform's task dialog from the values held in a QTaskDialog. Show turns the members
 * into a configuration and blocks in TaskDialogIndirect until the dialog closes. Meanwhile the
 * platform calls Callback, which recovers the object from the callback data and passes the
 * notification on; OnNotification records the user's choice in the members and then calls the
 * matching virtual. The window handle is set when the dialog is constructed and cleared when it is
 * destroyed, so messages to the dialog have a target only in between.
 */
#include "qwin/QTaskDialog.h"

#include "core/ExceptionText.h"

namespace quarn::qwin {

using quarn::core::CurrentExceptionText;
using quarn::core::QArray;

namespace {

constexpr DWORD kCommandLinks = TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON;

// TASKDIALOG_BUTTON holds a bare pointer to the text, so the source buttons and their texts must
// stay unchanged while the dialog uses the list.
void AddButtons(const quarn::core::QObArray<QTaskDialogButton>& from, QArray<TASKDIALOG_BUTTON>& to)
{
    for (size_t i = 0; i < from.GetCount(); ++i) {
        const auto* b = static_cast<const QTaskDialogButton*>(from[i]);
        to.Add(TASKDIALOG_BUTTON{b->id, (const wchar_t*)b->text});
    }
}

}  // namespace

QTaskDialog::QTaskDialog(QWindow* parent, QString content, QString mainInstruction, QString windowTitle,
                         QString footer, int commonButtons, int flags)
    : IDialog(parent, 0), commonButtons((DWORD)commonButtons), flags((DWORD)flags), content(content),
      mainInstruction(mainInstruction), windowTitle(windowTitle), footer(footer),
      verificationChecked((flags & TDF_VERIFICATION_FLAG_CHECKED) != 0)
{
}

// Only the information text is sent to a dialog already up; the two labels reach the platform
// through FillConfig at the next Show.
void QTaskDialog::SetExpandedInformation(QString information, QString collapsedLabel, QString expandedLabel)
{
    expandedInformation = information;
    collapsedControlText = collapsedLabel;
    expandedControlText = expandedLabel;
    SendMessageW(handle, TDM_SET_ELEMENT_TEXT, TDE_EXPANDED_INFORMATION, (LPARAM)(const wchar_t*)expandedInformation);
}

void QTaskDialog::SetMainIcon(HICON icon)
{
    // Tells the platform to read the configuration's icon union as an HICON rather than a resource
    // name. The handle is stored as given and must stay valid while the dialog shows it.
    flags |= TDF_USE_HICON_MAIN;
    mainIcon = icon;
    SendMessageW(handle, TDM_UPDATE_ICON, TDIE_ICON_MAIN, (LPARAM)icon);
}

void QTaskDialog::SetFooterIcon(HICON icon)
{
    flags |= TDF_USE_HICON_FOOTER;
    footerIcon = icon;
    SendMessageW(handle, TDM_UPDATE_ICON, TDIE_ICON_FOOTER, (LPARAM)icon);
}

// The result points into this object's strings and into both lists, so all of them must outlive
// the TaskDialogIndirect call. The lists must come in empty, because the buttons are appended to
// them.
void QTaskDialog::FillConfig(TASKDIALOGCONFIG& config, QArray<TASKDIALOG_BUTTON>& buttonList,
                             QArray<TASKDIALOG_BUTTON>& radioList)
{
    config = TASKDIALOGCONFIG{};
    config.cbSize = sizeof(TASKDIALOGCONFIG);
    // Without a parent the calling thread's active window becomes the owner; if there is none
    // either, the dialog has no owner.
    config.hwndParent = parent != nullptr ? parent->handle : GetActiveWindow();
    config.hInstance = GetModuleHandleW(nullptr);
    config.dwCommonButtons = (TASKDIALOG_COMMON_BUTTON_FLAGS)commonButtons;
    config.dwFlags = (TASKDIALOG_FLAGS)flags;
    // Command links are made of custom buttons; without any, the common
    // buttons stay ordinary.
    if (buttons.GetCount() == 0)
        config.dwFlags &= ~kCommandLinks;
    // A footer icon shows only with a footer text.
    if (footer.GetLength() == 0 && footerIcon != nullptr)
        footer = L" ";
    // Zero leaves each of these three to the platform: it works out the width and picks the
    // default buttons.
    config.cxWidth = width;
    config.nDefaultButton = defaultButton;
    config.nDefaultRadioButton = defaultRadioButton;
    config.pszWindowTitle = windowTitle;
    config.pszMainInstruction = mainInstruction;
    config.pszContent = content;
    config.pszFooter = footer;
    config.pszExpandedInformation = expandedInformation;
    config.pszExpandedControlText = expandedControlText;
    config.pszCollapsedControlText = collapsedControlText;
    config.hMainIcon = mainIcon;
    config.hFooterIcon = footerIcon;
    if (verificationText.GetLength() > 0)
        config.pszVerificationText = verificationText;
    else
        config.dwFlags &= ~TDF_VERIFICATION_FLAG_CHECKED;
    AddButtons(radioButtons, radioList);
    AddButtons(buttons, buttonList);
    // The addresses are taken only after all buttons are added, since adding may move an array's
    // storage.
    config.cRadioButtons = (UINT)radioList.GetCount();
    config.pRadioButtons = radioList.GetCount() > 0 ? &radioList[0] : nullptr;
    config.cButtons = (UINT)buttonList.GetCount();
    config.pButtons = buttonList.GetCount() > 0 ? &buttonList[0] : nullptr;
    config.pfCallback = Callback;
    config.lpCallbackData = (LONG_PTR)this;
}

int QTaskDialog::Show()
{
    TASKDIALOGCONFIG config;
    QArray<TASKDIALOG_BUTTON> buttonList;
    QArray<TASKDIALOG_BUTTON> radioList;
    FillConfig(config, buttonList, radioList);
    BOOL checked = FALSE;
    // The clicks have been writing button and radioButton during the call; on success the platform
    // stores the final choices in the same fields.
    const HRESULT result = TaskDialogIndirect(&config, &button, &radioButton, &checked);
    verificationChecked = checked == 1;
    return SUCCEEDED(result) ? button : -1;
}

HRESULT CALLBACK QTaskDialog::Callback(HWND hwnd, UINT notification, WPARAM wParam, LPARAM lParam, LONG_PTR data)
{
    auto* dialog = reinterpret_cast<QTaskDialog*>(data);
    if (dialog == nullptr)
        return S_OK;
    // An error must not unwind through the platform's dialog.
    try {
        return dialog->OnNotification(hwnd, notification, wParam, lParam);
    } catch (...) {
        ShowErrorBox(CurrentExceptionText(L"the task dialog"));
    }
    // S_OK is 0, so a button whose handler threw still closes the dialog.
    return S_OK;
}

// State is stored before the virtual is called, so an override can already read the new value from
// the members.
HRESULT QTaskDialog::OnNotification(HWND hwnd, UINT notification, WPARAM wParam, LPARAM lParam)
{
    switch (notification) {
    case TDN_CREATED:
        return OnCreate() ? 1 : 0;
    case TDN_NAVIGATED:
        return OnNavigated();
    case TDN_BUTTON_CLICKED:
        // Recorded even when the handler then keeps the dialog open, so until the end this is the
        // last button clicked.
        button = (int)wParam;
        return OnButtonClicked((int)wParam);
    case TDN_HYPERLINK_CLICKED:
        return OnHyperlinkClicked(QString((const wchar_t*)lParam));
    case TDN_TIMER:
        // wParam is the milliseconds elapsed, not a timer id. Returning 1 restarts that count,
        // while 0 lets it run on, roughly 200, 400, 600.
        return OnTimer(wParam) ? 1 : 0;
    case TDN_DESTROYED:
        // OnDestroy runs first so that an override can still use the handle.
        OnDestroy();
        handle = nullptr;
        return 0;
    case TDN_RADIO_BUTTON_CLICKED:
        radioButton = (int)wParam;
        return OnRadioButtonClicked((int)wParam);
    case TDN_DIALOG_CONSTRUCTED:
        return OnConstructed(hwnd);
    case TDN_VERIFICATION_CLICKED:
        verificationChecked = wParam == 1;
        return OnVerificationClicked(verificationChecked);
    case TDN_HELP:
        return OnHelpButton() ? 1 : 0;
    case TDN_EXPANDO_BUTTON_CLICKED:
        return OnExpandoButtonClicked(wParam != 0);
    default:
        return 0;
    }
}

// Applies what the configuration has no fields for: progress, disabled buttons and elevation
// marks. The handle must be set first, as every message here goes to it.
HRESULT QTaskDialog::OnConstructed(HWND hwnd)
{
    handle = hwnd;
    if (flags & TDF_SHOW_PROGRESS_BAR) {
        if (flags & TDF_SHOW_MARQUEE_PROGRESS_BAR) {
            // In marquee mode the two fields change meaning: a nonzero state starts the animation,
            // and the position is its update interval in milliseconds.
            SendMessageW(handle, TDM_SET_PROGRESS_BAR_MARQUEE, (WPARAM)progressState, (LPARAM)progressPos);
        } else {
            // The range goes first because a position is clamped to the current range: 250 of 500
            // sent earlier would stop at the default 100. MAKELPARAM keeps 16 bits of each bound,
            // so they must lie within 0 to 65535.
            SendMessageW(handle, TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(progressMin, progressMax));
            SendMessageW(handle, TDM_SET_PROGRESS_BAR_POS, (WPARAM)progressPos, 0);
            SendMessageW(handle, TDM_SET_PROGRESS_BAR_STATE, (WPARAM)progressState, 0);
        }
    }
    for (size_t i = 0; i < radioButtons.GetCount(); ++i) {
        const auto* b = static_cast<const QTaskDialogButton*>(radioButtons[i]);
        if (!(b->flags & QTaskDialogButton::Enabled))
            SendMessageW(handle, TDM_ENABLE_RADIO_BUTTON, (WPARAM)b->id, FALSE);
    }
    for (size_t i = 0; i < buttons.GetCount(); ++i) {
        // Enabled has to be set explicitly: a button with only Elevated has flags 2, and 2 & 1 is
        // 0, so it is disabled as well as marked.
        const auto* b = static_cast<const QTaskDialogButton*>(buttons[i]);
        if (!(b->flags & QTaskDialogButton::Enabled))
            SendMessageW(handle, TDM_ENABLE_BUTTON, (WPARAM)b->id, FALSE);
        if (b->flags & QTaskDialogButton::Elevated)
            SendMessageW(handle, TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, (WPARAM)b->id, TRUE);
    }
    if (disabledCommonButtons != 0 || elevatedCommonButtons != 0) {
        // Walks the flag bits 1, 2, 4 up to 32. A disabled mask of 8 matches at i = 3, where
        // TDCBF_CANCEL_BUTTON becomes IDCANCEL.
        for (int i = 0, flag = 1; i < CommonButtonCount(); ++i, flag <<= 1) {
            if (disabledCommonButtons & (DWORD)flag)
                SendMessageW(handle, TDM_ENABLE_BUTTON, (WPARAM)CommonButtonId(flag), FALSE);
            if (elevatedCommonButtons & (DWORD)flag)
                SendMessageW(handle, TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, (WPARAM)CommonButtonId(flag), TRUE);
        }
    }
    LRESULT result = 0;
    return OnInitDialog(WM_INITDIALOG, 0, 0, result) ? 1 : 0;
}

// Takes a single flag; a combination such as OK with Yes matches no case and gives 0.
int QTaskDialog::CommonButtonId(int flag)
{
    switch (flag) {
    case TDCBF_OK_BUTTON:
        return IDOK;
    case TDCBF_YES_BUTTON:
        return IDYES;
    case TDCBF_NO_BUTTON:
        return IDNO;
    case TDCBF_CANCEL_BUTTON:
        return IDCANCEL;
    case TDCBF_RETRY_BUTTON:
        return IDRETRY;
    case TDCBF_CLOSE_BUTTON:
        return IDCLOSE;
    default:
        return 0;
    }
}

int QTaskDialog::CommonButtonFlag(int id)
{
    switch (id) {
    case IDOK:
        return TDCBF_OK_BUTTON;
    case IDCANCEL:
        return TDCBF_CANCEL_BUTTON;
    case IDRETRY:
        return TDCBF_RETRY_BUTTON;
    case IDYES:
        return TDCBF_YES_BUTTON;
    case IDNO:
        return TDCBF_NO_BUTTON;
    case IDCLOSE:
        return TDCBF_CLOSE_BUTTON;
    default:
        return 0;
    }
}

// Bounds the bit walk in OnConstructed, so an override must agree with the flags CommonButtonId
// knows.
int QTaskDialog::CommonButtonCount()
{
    return 6;
}

HRESULT QTaskDialog::OnButtonClicked(int id)
{
    return 0;
}

HRESULT QTaskDialog::OnRadioButtonClicked(int id)
{
    return 0;
}

HRESULT QTaskDialog::OnVerificationClicked(bool checked)
{
    return 0;
}

HRESULT QTaskDialog::OnExpandoButtonClicked(bool expanded)
{
    return 0;
}

HRESULT QTaskDialog::OnHyperlinkClicked(QString href)
{
    ShellExecuteW(handle, nullptr, href, nullptr, nullptr, SW_SHOW);
    return 1;
}

HRESULT QTaskDialog::OnNavigated()
{
    return 1;
}

bool QTaskDialog::OnTimer(UINT_PTR id)
{
    return true;
}

bool QTaskDialog::OnDestroy()
{
    return true;
}

// Called at the end of OnConstructed, so an override finds the handle set and the button states
// applied.
bool QTaskDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return true;
}

bool QTaskDialog::Exchange(bool toControls)
{
    return true;
}

bool QTaskDialog::OnHelpButton()
{
    return true;
}

// A click on OK arrives at OnButtonClicked as IDOK, and that result decides whether the dialog
// closes.
bool QTaskDialog::OnOK()
{
    return true;
}

bool QTaskDialog::OnCancel()
{
    return true;
}

}  // namespace quarn::qwin

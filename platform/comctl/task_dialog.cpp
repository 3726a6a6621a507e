// TaskDialogIndirect: a modal window of the task dialog class whose widget
// is the Qt view of the page; the TDM_ messages change the view, and the
// callback hears of what happens (TDN_ notifications) from the window
// procedure. The owner is disabled while the dialog is up.
#include "platform/comctl/task_dialog_private.h"

#include "platform/comctl/classes.h"
#include "platform/kernel/report_unsupported.h"
#include "platform/user/system_class.h"

#include <algorithm>

namespace platform::comctl {

namespace {

// TaskDialogIndirect copies the configuration into a page, creates the window and waits in a modal
// loop until a button ends the run or the window is gone. The run is a local of that call, found
// again through GWLP_USERDATA, so the window must not outlive the call. User actions arrive as
// WM_COMMAND posted by the view and program requests as TDM_ messages; both reach the callback
// through Notify. ButtonClicked is the one place that marks the run as ended. RegisterTaskDialog
// has to come first, since it ties the class name to TaskDialogProc and MakeView.
constexpr const wchar_t* kClassName = L"TaskDialog";
constexpr UINT_PTR kCallbackTimer = 1;
constexpr UINT kTimerPeriod = 200;

// One running dialog: its callback and how it ended.
struct TaskRun {
    PFTASKDIALOGCALLBACK callback = nullptr;
    LONG_PTR data = 0;
    bool ended = false;
    // Has a meaning only once ended is true; a window destroyed without a press leaves it at 0.
    int button = 0;
    // Tick count from which TDN_TIMER counts its elapsed time; the callback restarts it by
    // answering S_FALSE.
    DWORD timerStart = 0;
};

// The run of the dialog being made; a dialog takes it over in WM_NCCREATE.
struct Making {
    const TaskPage* page;
    TaskRun* run;
};

TaskDialogView* ViewOf(HWND hwnd)
{
    // Null when the window has no widget or one of another kind, and callers in the window
    // procedure must check for that.
    return dynamic_cast<TaskDialogView*>(platform::user::WindowWidget(hwnd));
}

TaskRun* RunOf(HWND hwnd)
{
    return reinterpret_cast<TaskRun*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

HRESULT Notify(HWND hwnd, UINT notification, WPARAM wParam, LPARAM lParam)
{
    TaskRun* run = RunOf(hwnd);
    // Without a callback the answer is S_OK, which ButtonClicked takes as leave to close and
    // WM_TIMER as leave to go on counting.
    if (run == nullptr || run->callback == nullptr)
        return S_OK;
    return run->callback(hwnd, notification, wParam, lParam, run->data);
}

// A button pressed: the callback may keep the dialog open with S_FALSE.
// Once a button has ended the dialog, later presses (still queued, or sent
// by the callback) change nothing.
void ButtonClicked(HWND hwnd, int id)
{
    TaskRun* ended = RunOf(hwnd);
    if (ended == nullptr || ended->ended)
        return;
    if (Notify(hwnd, TDN_BUTTON_CLICKED, static_cast<WPARAM>(id), 0) == S_FALSE)
        return;
    // The run is looked up again because the callback may have destroyed the window, and then
    // there is nothing left to mark. Setting ended does not close the window; it lets the modal
    // loop in TaskDialogIndirect stop.
    if (TaskRun* run = RunOf(hwnd)) {
        run->ended = true;
        run->button = id;
    }
}

void FitToPage(HWND hwnd, TaskDialogView& view)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The width stays as it is and only the height follows the page, so longer text makes the
    // dialog taller, not wider.
    const int width = r.right - r.left;
    SetWindowPos(hwnd, nullptr, 0, 0, width, view.HeightFor(width), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void UserAction(HWND hwnd, TaskDialogView& view, TaskAction action, int value)
{
    // For radio buttons and the check box Qt has already changed the widget by now, so only the
    // callback must be told. The expando has no state of its own in Qt, so it is toggled here,
    // before the callback hears the new state.
    switch (action) {
    case TaskAction::Button:
        ButtonClicked(hwnd, value);
        break;
    case TaskAction::Radio:
        Notify(hwnd, TDN_RADIO_BUTTON_CLICKED, static_cast<WPARAM>(value), 0);
        break;
    case TaskAction::Verification:
        Notify(hwnd, TDN_VERIFICATION_CLICKED, static_cast<WPARAM>(value), 0);
        break;
    case TaskAction::Expando:
        view.ToggleExpanded();
        FitToPage(hwnd, view);
        Notify(hwnd, TDN_EXPANDO_BUTTON_CLICKED, view.Expanded() ? 1 : 0, 0);
        break;
    case TaskAction::Link: {
        // The local copy keeps the address alive for the whole callback, which gets only a pointer
        // to it.
        const std::wstring href = view.LinkAt(value);
        Notify(hwnd, TDN_HYPERLINK_CLICKED, 0, reinterpret_cast<LPARAM>(href.c_str()));
        break;
    }
    }
}

LRESULT TaskMessage(HWND hwnd, TaskDialogView& view, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TDM_CLICK_BUTTON:
        ButtonClicked(hwnd, static_cast<int>(wParam));
        return 0;
    case TDM_CLICK_RADIO_BUTTON:
        // Checking a Qt button from code emits no clicked signal, so the view posts nothing and
        // the Notify below is the single report. The same holds for the check box in
        // TDM_CLICK_VERIFICATION.
        view.CheckRadioButton(static_cast<int>(wParam));
        Notify(hwnd, TDN_RADIO_BUTTON_CLICKED, wParam, 0);
        return 0;
    case TDM_CLICK_VERIFICATION:
        view.CheckVerification(wParam != 0, lParam != 0);
        Notify(hwnd, TDN_VERIFICATION_CLICKED, wParam != 0 ? 1 : 0, 0);
        return 0;
    case TDM_ENABLE_BUTTON:
        view.EnableButton(static_cast<int>(wParam), lParam != 0);
        return 0;
    case TDM_ENABLE_RADIO_BUTTON:
        view.EnableRadioButton(static_cast<int>(wParam), lParam != 0);
        return 0;
    case TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE:
        view.SetElevation(static_cast<int>(wParam), lParam != 0);
        return 0;
    case TDM_SET_ELEMENT_TEXT:
    case TDM_UPDATE_ELEMENT_TEXT: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        // A null pointer or a resource number in place of a string gives an empty text, which
        // hides the label.
        view.SetElementText(static_cast<int>(wParam), text != nullptr && !IS_INTRESOURCE(text) ? text : L"");
        // Only the SET form resizes the window; the UPDATE form keeps the size, so the new text
        // has to do with the room there is.
        if (message == TDM_SET_ELEMENT_TEXT)
            FitToPage(hwnd, view);
        return TRUE;
    }
    case TDM_UPDATE_ICON:
        view.UpdateIcon(static_cast<int>(wParam), lParam);
        return 0;
    case TDM_SET_PROGRESS_BAR_RANGE:
        // Both ends are packed in one LPARAM, low end in the low word: 0x00640000 gives 0 to 100.
        view.SetProgressRange(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case TDM_SET_PROGRESS_BAR_POS:
        return view.SetProgressPosition(static_cast<int>(wParam));
    case TDM_SET_PROGRESS_BAR_STATE:
        view.SetProgressState(static_cast<int>(wParam));
        return TRUE;
    case TDM_SET_MARQUEE_PROGRESS_BAR:
    case TDM_SET_PROGRESS_BAR_MARQUEE:
        view.SetMarquee(wParam != 0);
        return 0;
    default:
        return 0;
    }
}

LRESULT CALLBACK TaskDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        const auto* making = static_cast<const Making*>(create->lpCreateParams);
        // Stored at the first chance so that Notify and ButtonClicked find the run in later
        // messages. Only the run is kept, as the Making struct serves creation alone.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(making->run));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    TaskDialogView* view = ViewOf(hwnd);
    if (view == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The TDM_ values form one block from TDM_NAVIGATE_PAGE to TDM_UPDATE_ICON, so a range check
    // catches them. Navigation is reported as unsupported, then falls to the default case of
    // TaskMessage, which answers 0 and leaves the page alone.
    if (message >= TDM_NAVIGATE_PAGE && message <= TDM_UPDATE_ICON) {
        if (message == TDM_NAVIGATE_PAGE)
            platform::ReportUnsupported("TDM_NAVIGATE_PAGE");
        return TaskMessage(hwnd, *view, message, wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        // The view posts with lParam 0, whereas a control's own WM_COMMAND carries its handle
        // there. The cast to short brings back negative values: -1 is posted as 0xFFFF and arrives
        // as -1.
        if (lParam == 0)
            UserAction(hwnd, *view, static_cast<TaskAction>(HIWORD(wParam)), static_cast<short>(LOWORD(wParam)));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            if (view->Cancellable())
                ButtonClicked(hwnd, IDCANCEL);
            return 0;
        }
        if (wParam == VK_RETURN) {
            // An id of 0 means there is no button to press.
            if (const int id = view->ButtonForEnter())
                ButtonClicked(hwnd, id);
            return 0;
        }
        if (wParam == VK_F1) {
            Notify(hwnd, TDN_HELP, 0, 0);
            return 0;
        }
        break;
    case WM_CLOSE:
        // The close box and Alt+F4 cancel, when cancelling is allowed.
        if (view->Cancellable())
            ButtonClicked(hwnd, IDCANCEL);
        return 0;
    case WM_TIMER:
        if (wParam == kCallbackTimer) {
            TaskRun* run = RunOf(hwnd);
            const DWORD now = GetTickCount();
            // The subtraction is unsigned, so the elapsed time stays right when the tick count
            // wraps past zero. The run is still valid after the callback because it lives in the
            // waiting TaskDialogIndirect call.
            if (run != nullptr && Notify(hwnd, TDN_TIMER, now - run->timerStart, 0) == S_FALSE)
                run->timerStart = now;
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* MakeView(HWND hwnd, const CREATESTRUCTW& create)
{
    const auto* making = static_cast<const Making*>(create.lpCreateParams);
    // Runs during CreateWindowExW, while the caller's Making is alive; the view keeps its own copy
    // of the page.
    return new TaskDialogView(hwnd, *making->page);
}

// Centred on the owner window with TDF_POSITION_RELATIVE_TO_WINDOW, else
// on the owner's monitor; kept on that monitor's work area.
POINT PlaceOf(HWND owner, const TaskPage& page, SIZE size)
{
    HMONITOR monitor = MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    RECT around = info.rcWork;
    if (owner != nullptr && (page.flags & TDF_POSITION_RELATIVE_TO_WINDOW))
        GetWindowRect(owner, &around);
    // On a work area 1920 wide, a dialog 400 wide starts at (1920 - 400) / 2 = 760.
    POINT at{around.left + ((around.right - around.left) - size.cx) / 2,
             around.top + ((around.bottom - around.top) - size.cy) / 2};
    // The outer max wins for a dialog larger than the work area. With a width of 2000 on 1920,
    // min(-40, -80) gives -80 and max(0, -80) gives 0, so the left edge with the caption's start
    // stays visible.
    at.x = std::max<LONG>(info.rcWork.left, std::min<LONG>(at.x, info.rcWork.right - size.cx));
    at.y = std::max<LONG>(info.rcWork.top, std::min<LONG>(at.y, info.rcWork.bottom - size.cy));
    return at;
}

} // namespace

void RegisterTaskDialog()
{
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TaskDialogProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    platform::user::RegisterSystemClass(wc, MakeView);
}

} // namespace platform::comctl

using namespace platform::comctl;

HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* pTaskConfig, int* pnButton, int* pnRadioButton,
                           BOOL* pfVerificationFlagChecked)
{
    // The size must match exactly, since the fields are read straight from the caller's struct.
    if (pTaskConfig == nullptr || pTaskConfig->cbSize != sizeof(TASKDIALOGCONFIG))
        return E_INVALIDARG;
    if ((pTaskConfig->cButtons != 0 && pTaskConfig->pButtons == nullptr) ||
        (pTaskConfig->cRadioButtons != 0 && pTaskConfig->pRadioButtons == nullptr))
        return E_INVALIDARG;
    const TaskPage page = TaskPage::From(*pTaskConfig);
    TaskRun run;
    run.callback = pTaskConfig->pfCallback;
    run.data = pTaskConfig->lpCallbackData;
    Making making{&page, &run};

    // A child window given as parent is replaced by its top-level window, because disabling only
    // the child would leave the rest of that window usable.
    HWND owner = IsWindow(pTaskConfig->hwndParent) ? GetAncestor(pTaskConfig->hwndParent, GA_ROOT) : nullptr;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (page.flags & TDF_CAN_BE_MINIMIZED)
        style |= WS_MINIMIZEBOX;
    // Created with no size and not visible, as the size comes from the view, which exists only
    // after creation.
    HWND hwnd = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, page.title.c_str(), style, 0, 0, 0, 0, owner, nullptr,
                                pTaskConfig->hInstance, &making);
    if (hwnd == nullptr)
        return E_FAIL;
    TaskDialogView* view = ViewOf(hwnd);
    const int width = view->PreferredWidth();
    const SIZE size{width, view->HeightFor(width)};
    const POINT at = PlaceOf(owner, page, size);
    SetWindowPos(hwnd, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    Notify(hwnd, TDN_DIALOG_CONSTRUCTED, 0, 0);
    // An owner that was already disabled, for example by another modal window, is not touched here
    // and so is not enabled at the end.
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    // The callback may have pressed a button or destroyed the window during
    // TDN_DIALOG_CONSTRUCTED; then the dialog is never shown and gets no TDN_CREATED.
    if (IsWindow(hwnd) && !run.ended) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        view->FocusDefault();
        if (page.flags & TDF_CALLBACK_TIMER) {
            run.timerStart = GetTickCount();
            SetTimer(hwnd, kCallbackTimer, kTimerPeriod, nullptr);
        }
        Notify(hwnd, TDN_CREATED, 0, 0);
    }
    platform::user::RunModalLoop([&] { return run.ended || !IsWindow(hwnd); });

    int radio = 0;
    bool verified = false;
    // The choices live in the view's widgets, so they are read before the window goes. If it is
    // already gone, 0 and FALSE are reported.
    if (IsWindow(hwnd)) {
        radio = view->CheckedRadio();
        verified = view->Verified();
    }
    // The owner is enabled before the dialog is destroyed; otherwise Windows could not activate it
    // and would bring another window to the front.
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(hwnd)) {
        Notify(hwnd, TDN_DESTROYED, 0, 0);
        DestroyWindow(hwnd);
    }
    if (pnButton != nullptr)
        *pnButton = run.ended ? run.button : 0;
    if (pnRadioButton != nullptr)
        *pnRadioButton = radio;
    if (pfVerificationFlagChecked != nullptr)
        *pfVerificationFlagChecked = verified ? TRUE : FALSE;
    return S_OK;
}

// The "Scintilla" window class: component messages go to the widget as they
// are; its notifications reach the parent as WM_NOTIFY with an
// SCNotification, and focus changes and edits as WM_COMMAND with SCEN_ codes.
#include "platform/scintilla/scintilla_class.h"
#include "platform/scintilla/scintilla_private.h"

#include "platform/user/system_class.h"

#include <win32.h>

#include <cstdio>

namespace platform::scintilla {

namespace {

// Component messages start here; below are the window messages.
constexpr UINT kFirstComponentMessage = 2000;
// Registered window messages (RegisterWindowMessageW) are none of its.
constexpr UINT kFirstRegisteredMessage = 0xC000;

UINT CodeOf(Notification::Kind kind)
{
    switch (kind) {
    case Notification::StyleNeeded: return SCN_STYLENEEDED;
    case Notification::CharAdded: return SCN_CHARADDED;
    case Notification::SavePointReached: return SCN_SAVEPOINTREACHED;
    case Notification::SavePointLeft: return SCN_SAVEPOINTLEFT;
    case Notification::ModifyAttemptReadOnly: return SCN_MODIFYATTEMPTRO;
    case Notification::DoubleClick: return SCN_DOUBLECLICK;
    case Notification::UpdateUi: return SCN_UPDATEUI;
    case Notification::Modified: return SCN_MODIFIED;
    case Notification::MarginClick: return SCN_MARGINCLICK;
    case Notification::NeedShown: return SCN_NEEDSHOWN;
    case Notification::Painted: return SCN_PAINTED;
    case Notification::Zoom: return SCN_ZOOM;
    case Notification::AutoCompleteSelection: return SCN_AUTOCSELECTION;
    case Notification::AutoCompleteCancelled: return SCN_AUTOCCANCELLED;
    case Notification::AutoCompleteCharDeleted: return SCN_AUTOCCHARDELETED;
    case Notification::AutoCompleteCompleted: return SCN_AUTOCCOMPLETED;
    case Notification::FocusIn: return SCN_FOCUSIN;
    case Notification::FocusOut: return SCN_FOCUSOUT;
    case Notification::DwellStart: return SCN_DWELLSTART;
    case Notification::DwellEnd: return SCN_DWELLEND;
    case Notification::Change: return 0;
    }
    return 0;
}

// Sends a WM_COMMAND notification to the parent, as the control does.
void Command(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    const int id = GetDlgCtrlID(hwnd);
    // The id fills the low word and the code the high word: id 5 with code 0x0300 gives
    // 0x03000005. Only 16 bits of the id fit here, while WM_NOTIFY carries the whole int in
    // idFrom.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

// The widget's signals arrive here, from inside the component: nothing may
// be thrown back into it.
void Deliver(HWND hwnd, const Notification& n)
{
    try {
        if (!IsWindow(hwnd))
            return;
        if (n.kind == Notification::Change) {
            Command(hwnd, SCEN_CHANGE);
            return;
        }
        HWND parent = GetParent(hwnd);
        if (parent == nullptr)
            return;
        SCNotification scn{};
        scn.nmhdr.hwndFrom = hwnd;
        scn.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
        scn.nmhdr.code = CodeOf(n.kind);
        scn.position = n.position;
        scn.ch = n.ch;
        scn.modifiers = n.modifiers;
        scn.modificationType = n.modificationType;
        scn.text = n.text;
        scn.length = n.length;
        scn.linesAdded = n.linesAdded;
        scn.line = n.line;
        scn.foldLevelNow = n.foldLevelNow;
        scn.foldLevelPrev = n.foldLevelPrev;
        scn.margin = n.margin;
        scn.token = n.token;
        scn.annotationLinesAdded = n.annotationLinesAdded;
        scn.updated = n.updated;
        scn.listCompletionMethod = n.listCompletionMethod;
        scn.x = n.x;
        scn.y = n.y;
        SendMessageW(parent, WM_NOTIFY, scn.nmhdr.idFrom, reinterpret_cast<LPARAM>(&scn));
    } catch (...) {
        std::fprintf(stderr, "vantrel scintilla: an exception left the parent's handler of a notification\n");
    }
}

LRESULT CALLBACK ScintillaProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // This must come before the range test below, which would send the name on unmapped. The
    // mapped name is a local, so the pointer handed over is good only until SendToEditor returns.
    if (message == SCI_STYLESETFONT && lParam != 0) {
        const std::string face = EditorFace(reinterpret_cast<const char*>(lParam));
        return SendToEditor(hwnd, message, wParam, reinterpret_cast<intptr_t>(face.c_str()));
    }
    // Takes 2000 to 0xBFFF. A lower private message, such as WM_USER (1024), goes to
    // DefWindowProcW instead.
    if (message >= kFirstComponentMessage && message < kFirstRegisteredMessage)
        return SendToEditor(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SETFOCUS:
        Command(hwnd, SCEN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        Command(hwnd, SCEN_KILLFOCUS);
        break;
    case WM_GETDLGCODE:
        // Asks a dialog to leave Tab, Enter and the arrow keys to the editor instead of moving
        // between controls with them.
        return DLGC_HASSETSEL | DLGC_WANTALLKEYS;
    case WM_SETREDRAW:
        SetEditorRedraw(hwnd, wParam != FALSE);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* MakeWidget(HWND hwnd, const CREATESTRUCTW&)
{
    return MakeEditorWidget(hwnd, &Deliver);
}

} // namespace

void RegisterScintilla()
{
    WNDCLASSW wc{};
    // Without CS_DBLCLKS a window gets no double-click messages, just a second button-down.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ScintillaProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    wc.lpszClassName = L"Scintilla";
    if (!platform::user::RegisterSystemClass(wc, &MakeWidget))
        std::fprintf(stderr, "vantrel scintilla: the \"Scintilla\" class could not be registered\n");
}

} // namespace platform::scintilla

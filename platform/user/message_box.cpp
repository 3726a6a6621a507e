// MessageBoxW: a modal box with Windows' button sets, icons and answers. Its
// owner is disabled while it is open; a test hook can answer it without
// showing anything (test_hooks.h).
#include "platform/user/user_private.h"

#include "platform/qt/message_box.h"
#include "platform/user/test_hooks.h"

#include "win32/kernel.h"

#include <atomic>
#include <mutex>

namespace platform::user {

namespace {

struct Button {
    qt::BoxButton kind;
    int id;
};

// The order matters: the default button, the escape button and the view's answer are all indexes
// into this list. It is never empty, since an unknown set falls back to OK, so callers may use
// element 0 unchecked.
std::vector<Button> ButtonsOf(UINT type)
{
    using qt::BoxButton;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {{BoxButton::Ok, IDOK}};
    case MB_OKCANCEL:
        return {{BoxButton::Ok, IDOK}, {BoxButton::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{BoxButton::Abort, IDABORT}, {BoxButton::Retry, IDRETRY}, {BoxButton::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{BoxButton::Yes, IDYES}, {BoxButton::No, IDNO}, {BoxButton::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{BoxButton::Yes, IDYES}, {BoxButton::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{BoxButton::Retry, IDRETRY}, {BoxButton::Cancel, IDCANCEL}};
    case MB_CANCELTRYCONTINUE:
        return {{BoxButton::Cancel, IDCANCEL}, {BoxButton::TryAgain, IDTRYAGAIN}, {BoxButton::Continue, IDCONTINUE}};
    default:
        ReportUnsupported("MessageBoxW button set", type & MB_TYPEMASK);
        return {{BoxButton::Ok, IDOK}};
    }
}

qt::BoxIcon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return qt::BoxIcon::Error;
    case MB_ICONQUESTION:
        return qt::BoxIcon::Question;
    case MB_ICONEXCLAMATION:
        return qt::BoxIcon::Warning;
    case MB_ICONASTERISK:
        return qt::BoxIcon::Information;
    default:
        return qt::BoxIcon::None;
    }
}

// A nonzero result is taken as the answer at once; 0 keeps the box waiting for
// PlatformAnswerMessageBox.
std::function<int(const MessageBoxCall&)> boxHook;

// Lives on the stack of its MessageBoxW call. The members are atomic because the modal loop reads
// them without waitingLock.
struct Waiting {
    std::atomic<bool> open{true};
    std::atomic<int> answer{0};
};
std::mutex waitingLock;
// Open boxes in nesting order, the innermost last; guarded by waitingLock.
std::vector<Waiting*> waiting;

// Where the default button is among the box's buttons.
size_t DefaultIndexOf(UINT type, const std::vector<Button>& buttons)
{
    // The default button number sits in bits 8 to 11: MB_DEFBUTTON2 is 0x100 and gives 1.
    // MB_DEFBUTTON3 gives 2, which is out of range for MB_YESNO, so the first button is used.
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? index : 0;
}

} // namespace

void PlatformSetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook)
{
    boxHook = std::move(hook);
}

// Returns wanted if the box has that button, otherwise its default: asking for IDCANCEL on
// MB_YESNO | MB_DEFBUTTON2 gives IDNO.
int PlatformMessageBoxButton(UINT type, int wanted)
{
    const std::vector<Button> buttons = ButtonsOf(type);
    for (const Button& button : buttons) {
        if (button.id == wanted)
            return wanted;
    }
    return buttons[DefaultIndexOf(type, buttons)].id;
}

bool PlatformAnswerMessageBox(int answer)
{
    {
        std::lock_guard<std::mutex> guard(waitingLock);
        if (waiting.empty() || !waiting.back()->open)
            return false;
        // The answer is stored before open is cleared, so the loop can't see a closed box without
        // its answer.
        waiting.back()->answer = answer;
        waiting.back()->open = false;
    }
    WakeQueue();
    return true;
}

} // namespace platform::user

using namespace platform::user;

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType)
{
    const UINT known = MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK | MB_MODEMASK | MB_SETFOREGROUND | MB_TOPMOST;
    if (uType & ~known)
        ReportUnsupported("MessageBoxW type", uType & ~known);
    // The top-level window is disabled rather than the control passed in. An invalid or null
    // handle gives a box without an owner.
    const HWND owner = IsWindow(hWnd) ? RootOf(hWnd) : nullptr;
    const MessageBoxCall call{owner, WideText(lpText), lpCaption != nullptr ? WideText(lpCaption) : L"Error", uType};
    const std::vector<Button> buttons = ButtonsOf(uType);
    const int defaultIndex = static_cast<int>(DefaultIndexOf(uType, buttons));
    // Stays -1 when there is neither a Cancel button nor a lone OK, as with MB_YESNO: no button
    // then stands for Escape.
    int escapeIndex = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].id == IDCANCEL)
            escapeIndex = static_cast<int>(i);
    }
    if ((uType & MB_TYPEMASK) == MB_OK)
        escapeIndex = 0;

    // Remembers whether this call did the disabling. A nested box on the same owner finds it
    // disabled already and leaves it so for the outer box.
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);

    int answer = 0;
    if (boxHook) {
        answer = boxHook(call);
        if (answer == 0) {
            Waiting box;
            {
                std::lock_guard<std::mutex> guard(waitingLock);
                waiting.push_back(&box);
            }
            RunModalLoop([&] { return !box.open; });
            {
                std::lock_guard<std::mutex> guard(waitingLock);
                // The pointer must leave the list before box goes out of scope. It is removed by
                // value, so other waiting boxes are untouched.
                std::erase(waiting, &box);
            }
            answer = box.open ? 0 : box.answer.load();
        }
    } else {
        qt::MessageBoxRequest request;
        if (WindowPtr window = LookupWindow(owner))
            request.owner = window->native.get();
        request.text = call.text;
        request.caption = call.caption;
        for (const Button& button : buttons)
            request.buttons.push_back(button.kind);
        request.defaultButton = defaultIndex;
        request.escapeButton = escapeIndex;
        request.icon = IconOf(uType);
        std::unique_ptr<qt::MessageBoxView> view = qt::MessageBoxView::Create(request);
        view->Open();
        // If the loop ends without the view closing, answer stays 0, which is no button's id.
        if (RunModalLoop([&] { return !view->IsOpen(); })) {
            const int index = view->Answer();
            // Turns the view's button index into a Windows id; an index outside the list, such as
            // -1, counts as the first button.
            answer = buttons[static_cast<size_t>(index >= 0 && index < static_cast<int>(buttons.size()) ? index : 0)].id;
        }
    }

    // The owner may have been destroyed while the box was open. It is enabled before it is
    // activated, because a disabled window should not take the activation.
    if (disableOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        ActivateWindow(owner, false);
    }
    return answer;
}

BOOL MessageBeep(UINT uType)
{
    return TRUE;
}

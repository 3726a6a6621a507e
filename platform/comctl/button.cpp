// The "Button" class: push and default push buttons (QPushButton), check
// boxes of every kind (QCheckBox) and radio buttons (QRadioButton). A click
// reaches the parent as BN_CLICKED; BM_SETCHECK changes the box silently.
#include "platform/comctl/comctl_private.h"
#include "platform/comctl/focus_frame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace platform::comctl {

namespace {

// What every kind of button keeps besides its Qt widget.
class ButtonState {
public:
    // The widget classes derive from both a Qt button and this class, and WidgetOf finds this side
    // of the object by dynamic_cast; that needs a polymorphic class.
    virtual ~ButtonState() = default;
    virtual QAbstractButton* Button() = 0;
    // Kept so that WM_GETFONT can answer the handle the program gave; null until WM_SETFONT.
    HFONT font = nullptr;
    UINT type = BS_PUSHBUTTON;
    // The check the program set or the user made; a plain BS_CHECKBOX keeps
    // it when clicked (only its owner changes it).
    int check = BST_UNCHECKED;
};

class PushButton : public QPushButton, public ButtonState {
public:
    QAbstractButton* Button() override { return this; }

protected:
    // The style only tints the edge of a focused button, the way it marks the
    // default one; a dotted frame inside tells them apart.
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        // The inset keeps the frame inside the edge: a 100 by 30 button gets a frame at (3, 3), 93
        // wide and 23 high.
        PaintFocusRect(*this, rect().adjusted(3, 3, -4, -4), QPalette::ButtonText);
    }
};

class CheckButton : public QCheckBox, public ButtonState {
public:
    QAbstractButton* Button() override { return this; }
};

class RadioButton : public QRadioButton, public ButtonState {
public:
    QAbstractButton* Button() override { return this; }
};

bool IsCheckBox(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadio(UINT type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

ButtonState* StateOf(HWND hwnd)
{
    return WidgetOf<ButtonState>(hwnd);
}

Qt::CheckState ToQt(int check)
{
    return check == BST_CHECKED ? Qt::Checked : check == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked;
}

// Copies state.check to the widget, never the other way. Signals are blocked meanwhile, so showing
// a check is not reported as a change.
void ShowCheck(ButtonState& state)
{
    QSignalBlocker quiet(state.Button());
    if (auto* box = dynamic_cast<QCheckBox*>(state.Button())) {
        box->setTristate(state.type == BS_3STATE || state.type == BS_AUTO3STATE);
        box->setCheckState(ToQt(state.check));
    } else {
        state.Button()->setChecked(state.check == BST_CHECKED);
    }
}

// Runs on Qt's clicked signal, when Qt has already toggled its own mark. The new check is worked
// out from state->check and ShowCheck then overwrites Qt's mark; for a plain BS_CHECKBOX this puts
// the old mark back.
void Clicked(HWND hwnd)
{
    ButtonState* state = StateOf(hwnd);
    if (state == nullptr)
        return;
    if (IsCheckBox(state->type) || IsRadio(state->type)) {
        // Windows' order: unchecked, checked, indeterminate (three-state only).
        if (state->type == BS_AUTOCHECKBOX)
            state->check = state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        else if (state->type == BS_AUTO3STATE)
            state->check = (state->check + 1) % 3;
        else if (state->type == BS_AUTORADIOBUTTON)
            state->check = BST_CHECKED;
        ShowCheck(*state);
    }
    // Sent last, so a parent that asks BM_GETCHECK while handling the click gets the new check.
    NotifyCommand(hwnd, BN_CLICKED);
}

// The window's stored text is the source, read through DefWindowProcW. The buffer holds 511
// characters and the terminator; a longer text is cut on the button.
void ApplyText(HWND hwnd, ButtonState& state)
{
    WCHAR text[512] = {};
    DefWindowProcW(hwnd, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    state.Button()->setText(DisplayText(text, true));
}

void ApplyColors(HWND hwnd, ButtonState& state)
{
    // Push buttons keep the style's face; boxes and radio buttons sit on
    // their parent's background and take its colours, as statics do.
    if (state.type == BS_PUSHBUTTON || state.type == BS_DEFPUSHBUTTON)
        return;
    // Without auto-fill Qt would not paint the background colour the parent answered.
    state.Button()->setAutoFillBackground(true);
    state.Button()->setBackgroundRole(QPalette::Window);
    ApplyColors(state.Button(), AskColors(hwnd, WM_CTLCOLORSTATIC), QPalette::WindowText, QPalette::Window);
}

// Only the low 16 bits, the button's own styles, are replaced: 0x50010000 with style 1 becomes
// 0x50010001. The widget's class is fixed at creation, so type follows only between the two push
// button kinds.
void SetStyle(HWND hwnd, ButtonState& state, DWORD style)
{
    const LONG_PTR old = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, (old & ~0xFFFFL) | (style & 0xFFFF));
    const UINT type = style & BS_TYPEMASK;
    if (auto* push = dynamic_cast<QPushButton*>(state.Button()); push != nullptr &&
        (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
        state.type = type;
        push->setDefault(type == BS_DEFPUSHBUTTON);
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonState* state = StateOf(hwnd);
    if (state == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        ApplyText(hwnd, *state);
        state->Button()->setFont(FontOf(nullptr));
        ApplyColors(hwnd, *state);
        return 0;
    case WM_SETTEXT: {
        // The default procedure stores the new text first, because ApplyText reads it back from
        // there; the other order would show the old text.
        const LRESULT answer = DefWindowProcW(hwnd, message, wParam, lParam);
        ApplyText(hwnd, *state);
        return answer;
    }
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        state->Button()->setFont(FontOf(state->font));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        ApplyColors(hwnd, *state);
        return 0;
    case BM_GETCHECK:
        return IsCheckBox(state->type) || IsRadio(state->type) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (IsCheckBox(state->type) || IsRadio(state->type)) {
            // Indeterminate is accepted only by three-state boxes. Any other nonzero value means
            // checked, so BST_INDETERMINATE sent to a BS_AUTOCHECKBOX checks it.
            state->check = wParam == BST_INDETERMINATE && (state->type == BS_3STATE || state->type == BS_AUTO3STATE)
                               ? BST_INDETERMINATE
                           : wParam == BST_UNCHECKED ? BST_UNCHECKED
                                                     : BST_CHECKED;
            ShowCheck(*state);
        }
        return 0;
    case BM_GETSTATE:
        // The check takes the low two bits and the flags lie above them: a checked box with the
        // focus answers 1 | 8 = 9.
        return (IsCheckBox(state->type) || IsRadio(state->type) ? state->check : 0) |
               (state->Button()->isDown() ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        state->Button()->setDown(wParam != FALSE);
        return 0;
    case BM_SETSTYLE:
        SetStyle(hwnd, *state, static_cast<DWORD>(wParam));
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        // click() emits the same signal as a user's click, so the check changes and the parent is
        // told through Clicked.
        if (IsWindowEnabled(hwnd))
            state->Button()->click();
        return 0;
    case WM_GETDLGCODE:
        // The dialog manager reads these codes to find the default push button and to tell push
        // buttons from radio buttons.
        if (state->type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (state->type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return IsRadio(state->type) ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_NOTIFY)
            NotifyCommand(hwnd, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        break;
    default:
        if (message >= BM_GETCHECK && message <= BM_SETIMAGE)
            ReportUnsupported("button message", message);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Chooses the widget from the style's type bits. state and widget point to the same object through
// its two base classes; the text, font and colours follow in WM_CREATE.
QWidget* MakeButton(HWND hwnd, const CREATESTRUCTW& create)
{
    UINT type = static_cast<UINT>(create.style) & BS_TYPEMASK;
    ButtonState* state = nullptr;
    QWidget* widget = nullptr;
    if (IsCheckBox(type)) {
        auto* box = new CheckButton();
        state = box;
        widget = box;
    } else if (IsRadio(type)) {
        auto* radio = new RadioButton();
        // Otherwise Qt would uncheck sibling radio buttons by itself, and their check fields would
        // no longer match what they show.
        radio->setAutoExclusive(false);
        state = radio;
        widget = radio;
    } else {
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) {
            ReportUnsupported("button type", type);
            type = BS_PUSHBUTTON;
        }
        auto* push = new PushButton();
        push->setDefault(type == BS_DEFPUSHBUTTON);
        // Qt would otherwise let a focused button in a dialog become the default by itself; here
        // the default changes only through BM_SETSTYLE.
        push->setAutoDefault(false);
        state = push;
        widget = push;
    }
    state->type = type;
    widget->setFocusPolicy(Qt::StrongFocus);
    // The lambda holds the handle, not the state, and Clicked looks the state up again on each
    // click. With widget as context, the connection ends when the widget does.
    QObject::connect(state->Button(), &QAbstractButton::clicked, widget, [hwnd] { Clicked(hwnd); });
    return widget;
}

} // namespace

void RegisterButton()
{
    RegisterControlClass(WC_BUTTONW, ButtonProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, &MakeButton);
}

} // namespace platform::comctl

// Qt's key, mouse and wheel events as the window manager's input records:
// Windows' virtual-key codes (a US keyboard's for punctuation), MK_ flags
// and desktop points.
#include "platform/qt/qt_private.h"

#include "platform/qt/text.h"

#include "win32/user.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace platform::qt {

namespace {

// Turns Qt input events into KeyInput and MouseInput records and keeps no state between calls.
// TranslateKey tries its rules in order (Break, the keypad, digits and letters, console keysyms,
// function keys, the named keys) and stops at the first that fits, so their order decides keys
// that several rules could claim. The two key tables are searched by Lookup. TranslateMouse and
// TranslateWheel share the helpers for MK_ flags and for points relative to the client widget. The
// origin of a record is left for the caller to fill in.
struct KeyEntry {
    int qtKey;
    unsigned virtualKey;
    // Windows' extended-key flag, which tells keys with the same virtual key apart: VK_HOME is
    // extended on the separate Home key and not on the keypad.
    bool extended;
};

// Searched last, after the ranges in TranslateKey. Qt reports Shift+Tab as Key_Backtab, so it
// shares VK_TAB with Tab, and the shift is seen in input.shift.
const KeyEntry namedKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE, false},     {Qt::Key_Tab, VK_TAB, false},
    {Qt::Key_Backtab, VK_TAB, false},       {Qt::Key_Backspace, VK_BACK, false},
    {Qt::Key_Return, VK_RETURN, false},     {Qt::Key_Enter, VK_RETURN, true},
    {Qt::Key_Insert, VK_INSERT, true},      {Qt::Key_Delete, VK_DELETE, true},
    {Qt::Key_Pause, VK_PAUSE, false},       {Qt::Key_Print, VK_SNAPSHOT, true},
    {Qt::Key_SysReq, VK_SNAPSHOT, true},    {Qt::Key_Clear, VK_CLEAR, false},
    {Qt::Key_Home, VK_HOME, true},          {Qt::Key_End, VK_END, true},
    {Qt::Key_Left, VK_LEFT, true},          {Qt::Key_Up, VK_UP, true},
    {Qt::Key_Right, VK_RIGHT, true},        {Qt::Key_Down, VK_DOWN, true},
    {Qt::Key_PageUp, VK_PRIOR, true},       {Qt::Key_PageDown, VK_NEXT, true},
    {Qt::Key_Shift, VK_SHIFT, false},       {Qt::Key_Control, VK_CONTROL, false},
    {Qt::Key_Meta, VK_LWIN, true},          {Qt::Key_Super_L, VK_LWIN, true},
    {Qt::Key_Super_R, VK_RWIN, true},       {Qt::Key_Alt, VK_MENU, false},
    {Qt::Key_AltGr, VK_MENU, true},         {Qt::Key_CapsLock, VK_CAPITAL, false},
    {Qt::Key_NumLock, VK_NUMLOCK, true},    {Qt::Key_ScrollLock, VK_SCROLL, false},
    {Qt::Key_Menu, VK_APPS, true},          {Qt::Key_Space, VK_SPACE, false},
    {Qt::Key_Help, VK_HELP, false},
    // US punctuation, shifted or not, on the key that types it.
    {Qt::Key_Exclam, '1', false},           {Qt::Key_At, '2', false},
    {Qt::Key_NumberSign, '3', false},       {Qt::Key_Dollar, '4', false},
    {Qt::Key_Percent, '5', false},          {Qt::Key_AsciiCircum, '6', false},
    {Qt::Key_Ampersand, '7', false},        {Qt::Key_Asterisk, '8', false},
    {Qt::Key_ParenLeft, '9', false},        {Qt::Key_ParenRight, '0', false},
    {Qt::Key_Semicolon, VK_OEM_1, false},   {Qt::Key_Colon, VK_OEM_1, false},
    {Qt::Key_Equal, VK_OEM_PLUS, false},    {Qt::Key_Plus, VK_OEM_PLUS, false},
    {Qt::Key_Comma, VK_OEM_COMMA, false},   {Qt::Key_Less, VK_OEM_COMMA, false},
    {Qt::Key_Minus, VK_OEM_MINUS, false},   {Qt::Key_Underscore, VK_OEM_MINUS, false},
    {Qt::Key_Period, VK_OEM_PERIOD, false}, {Qt::Key_Greater, VK_OEM_PERIOD, false},
    {Qt::Key_Slash, VK_OEM_2, false},       {Qt::Key_Question, VK_OEM_2, false},
    {Qt::Key_QuoteLeft, VK_OEM_3, false},   {Qt::Key_AsciiTilde, VK_OEM_3, false},
    {Qt::Key_BracketLeft, VK_OEM_4, false}, {Qt::Key_BraceLeft, VK_OEM_4, false},
    {Qt::Key_Backslash, VK_OEM_5, false},   {Qt::Key_Bar, VK_OEM_5, false},
    {Qt::Key_BracketRight, VK_OEM_6, false}, {Qt::Key_BraceRight, VK_OEM_6, false},
    {Qt::Key_Apostrophe, VK_OEM_7, false},  {Qt::Key_QuoteDbl, VK_OEM_7, false},
};

// Used when Qt marks the key as a keypad one, and searched before namedKeys because the same Qt
// code means another key there: Key_Plus is VK_ADD here and VK_OEM_PLUS there. A code missing here
// goes on to the later rules.
const KeyEntry keypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY, false}, {Qt::Key_Plus, VK_ADD, false},
    {Qt::Key_Minus, VK_SUBTRACT, false},    {Qt::Key_Period, VK_DECIMAL, false},
    {Qt::Key_Comma, VK_SEPARATOR, false},   {Qt::Key_Slash, VK_DIVIDE, true},
    {Qt::Key_Enter, VK_RETURN, true},       {Qt::Key_Home, VK_HOME, false},
    {Qt::Key_End, VK_END, false},           {Qt::Key_Left, VK_LEFT, false},
    {Qt::Key_Up, VK_UP, false},             {Qt::Key_Right, VK_RIGHT, false},
    {Qt::Key_Down, VK_DOWN, false},         {Qt::Key_PageUp, VK_PRIOR, false},
    {Qt::Key_PageDown, VK_NEXT, false},     {Qt::Key_Insert, VK_INSERT, false},
    {Qt::Key_Delete, VK_DELETE, false},     {Qt::Key_Clear, VK_CLEAR, false},
};

// The X key symbol of Break, which the Pause key types with Ctrl; Qt has
// no key code for it.
constexpr quint32 kBreakKeySym = 0xff6b;

// Ctrl+Pause is Ctrl+Break, VK_CANCEL, as on Windows, whether the key map
// gives Break (Qt then knows no key) or Pause with Ctrl.
bool IsBreak(const QKeyEvent& event)
{
    // Pause without Ctrl is no Break and gets VK_PAUSE from namedKeys later.
    if (event.key() == Qt::Key_Pause)
        return (event.modifiers() & Qt::ControlModifier) != 0;
    return event.nativeVirtualKey() == kBreakKeySym;
}

// The X key map gives Ctrl+Alt+F1..F12 the keysyms that switch to a text
// console (XF86Switch_VT_1..12); a desktop session has none to switch to,
// and here they are the function keys, so Ctrl+Alt+F5 reaches accelerators.
constexpr quint32 kSwitchVt1 = 0x1008FE01;
constexpr quint32 kSwitchVt12 = 0x1008FE0C;

// The first matching entry wins. On a miss input is left untouched, so the caller can go on to its
// next rule.
bool Lookup(const KeyEntry* table, size_t count, int key, KeyInput& input)
{
    for (size_t i = 0; i < count; ++i) {
        if (table[i].qtKey == key) {
            input.virtualKey = table[i].virtualKey;
            input.extended = table[i].extended;
            return true;
        }
    }
    return false;
}

unsigned MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The buttons are those held once the event has happened, so a press includes its own button
    // and a release doesn't. Dragging with the left button and Shift gives MK_LBUTTON | MK_SHIFT,
    // 1 | 4 = 5. Alt has no MK_ flag and is not reported here.
    unsigned keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (buttons & Qt::XButton1)
        keys |= MK_XBUTTON1;
    if (buttons & Qt::XButton2)
        keys |= MK_XBUTTON2;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

int ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 3;
    case Qt::XButton1:
        return 4;
    case Qt::XButton2:
        return 5;
    // Any other button, and no button at all, is 0.
    default:
        return 0;
    }
}

POINT LocalPoint(QWidget* client, const QPointF& global)
{
    // Relative to the client widget, not to the child that received the event, so the point may be
    // negative or beyond the client's size.
    const QPoint local = client->mapFromGlobal(global.toPoint());
    return POINT{local.x(), local.y()};
}

} // namespace

void TranslateKey(const QKeyEvent& event, KeyInput& input)
{
    input.down = event.type() == QEvent::KeyPress;
    input.autoRepeat = event.isAutoRepeat();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    input.alt = (modifiers & Qt::AltModifier) != 0;
    input.control = (modifiers & Qt::ControlModifier) != 0;
    input.shift = (modifiers & Qt::ShiftModifier) != 0;
    input.text = FromQString(event.text());
    // These stay as they are for a key that no rule knows and that types no text, so a virtualKey
    // of 0 means untranslated.
    input.virtualKey = 0;
    input.extended = false;

    const int key = event.key();
    // Comes first, as the Pause entry in namedKeys would otherwise turn Ctrl+Pause into VK_PAUSE.
    if (IsBreak(event)) {
        input.virtualKey = VK_CANCEL;
        input.extended = true;
        return;
    }
    // Must come before the digit rule, because Qt uses the same code for both fives: keypad 5
    // becomes VK_NUMPAD0 + 5, VK_NUMPAD5, where the rule below would make it a plain '5'.
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            input.virtualKey = VK_NUMPAD0 + static_cast<unsigned>(key - Qt::Key_0);
            return;
        }
        if (Lookup(keypadKeys, std::size(keypadKeys), key, input))
            return;
    }
    // Qt and Windows both number these keys by their ASCII character, upper case for letters, so
    // the code is passed on unchanged; Shift doesn't alter it.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        input.virtualKey = static_cast<unsigned>(key);
        return;
    }
    const quint32 keysym = event.nativeVirtualKey();
    if (keysym >= kSwitchVt1 && keysym <= kSwitchVt12) {
        // The keysyms run in step with the function keys: 0x1008FE05 is 4 past the first, so it
        // becomes VK_F1 + 4, which is VK_F5.
        input.virtualKey = VK_F1 + static_cast<unsigned>(keysym - kSwitchVt1);
        // The key map yields these keysyms for Ctrl+Alt, so both are set whatever modifiers the
        // event carried.
        input.control = true;
        input.alt = true;
        return;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // F1 to F24 are consecutive in both numberings, so the distance from F1 carries over.
        input.virtualKey = VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
        return;
    }
    if (Lookup(namedKeys, std::size(namedKeys), key, input))
        return;
    // A letter of another layout: it still types its character.
    if (!input.text.empty())
        input.virtualKey = VK_PACKET;
}

void TranslateMouse(const QMouseEvent& event, QWidget* client, MouseInput& input)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        input.kind = MouseInput::Press;
        break;
    case QEvent::MouseButtonRelease:
        input.kind = MouseInput::Release;
        break;
    case QEvent::MouseButtonDblClick:
        input.kind = MouseInput::DoubleClick;
        break;
    // Only a press, release or double click is told apart; any other type counts as a move.
    default:
        input.kind = MouseInput::Move;
        break;
    }
    // A move has no button of its own; the buttons held during it are in keys.
    input.button = input.kind == MouseInput::Move ? 0 : ButtonNumber(event.button());
    const QPointF global = event.globalPosition();
    input.screen = POINT{static_cast<LONG>(global.x()), static_cast<LONG>(global.y())};
    input.local = LocalPoint(client, global);
    input.keys = MouseKeys(event.buttons(), event.modifiers());
}

void TranslateWheel(const QWheelEvent& event, QWidget* client, MouseInput& input)
{
    input.kind = MouseInput::Wheel;
    input.button = 0;
    const QPointF global = event.globalPosition();
    input.screen = POINT{static_cast<LONG>(global.x()), static_cast<LONG>(global.y())};
    input.local = LocalPoint(client, global);
    input.keys = MouseKeys(event.buttons(), event.modifiers());
    // Qt measures in eighths of a degree, so a usual 15 degree notch is 120, the same as Windows'
    // WHEEL_DELTA, and needs no scaling.
    const QPoint delta = event.angleDelta();
    // Horizontal only when there is no vertical part: (-120, 0) becomes a horizontal turn of +120,
    // while (30, 120) is a vertical turn of 120 and its sideways part is dropped.
    input.horizontal = delta.y() == 0 && delta.x() != 0;
    // Windows counts a horizontal turn to the right as positive.
    input.wheelDelta = input.horizontal ? -delta.x() : delta.y();
}

} // namespace platform::qt

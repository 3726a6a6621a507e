// The keyboard: Windows' scan codes for virtual keys (a US keyboard), the
// key state as of the last retrieved message and as of now, and
// TranslateMessage's characters.
#include "platform/user/user_private.h"

#include <array>

namespace platform::user {

namespace {

// Keeps two tables of key states and answers state, scan code and character queries. NoteKey and
// NoteMouse update the live table as Qt events arrive and return a copy that travels with the
// message; ApplyKeyState later installs such a copy as the synchronous table. GetAsyncKeyState
// reads the first and GetKeyState the second. TranslateMessage posts characters for a key press,
// using the text Qt supplied or else the US layout with the synchronous table, so a message's
// snapshot must be applied before it is translated.
struct ScanEntry {
    BYTE virtualKey;
    BYTE scan;
};

// Set-1 scan codes of a US keyboard.
const ScanEntry scanCodes[] = {
    {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
    {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D},
    {VK_BACK, 0x0E}, {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
    {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B},
    {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {VK_LCONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20},
    {'F', 0x21}, {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27},
    {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29}, {VK_SHIFT, 0x2A}, {VK_LSHIFT, 0x2A}, {VK_OEM_5, 0x2B}, {'Z', 0x2C},
    {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32}, {VK_OEM_COMMA, 0x33},
    {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35}, {VK_RSHIFT, 0x36}, {VK_MULTIPLY, 0x37}, {VK_MENU, 0x38},
    {VK_LMENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B}, {VK_F2, 0x3C}, {VK_F3, 0x3D},
    {VK_F4, 0x3E}, {VK_F5, 0x3F}, {VK_F6, 0x40}, {VK_F7, 0x41}, {VK_F8, 0x42}, {VK_F9, 0x43},
    {VK_F10, 0x44}, {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46}, {VK_HOME, 0x47}, {VK_NUMPAD7, 0x47},
    {VK_UP, 0x48}, {VK_NUMPAD8, 0x48}, {VK_PRIOR, 0x49}, {VK_NUMPAD9, 0x49}, {VK_SUBTRACT, 0x4A},
    {VK_LEFT, 0x4B}, {VK_NUMPAD4, 0x4B}, {VK_CLEAR, 0x4C}, {VK_NUMPAD5, 0x4C}, {VK_RIGHT, 0x4D},
    {VK_NUMPAD6, 0x4D}, {VK_ADD, 0x4E}, {VK_END, 0x4F}, {VK_NUMPAD1, 0x4F}, {VK_DOWN, 0x50},
    {VK_NUMPAD2, 0x50}, {VK_NEXT, 0x51}, {VK_NUMPAD3, 0x51}, {VK_INSERT, 0x52}, {VK_NUMPAD0, 0x52},
    {VK_DELETE, 0x53}, {VK_DECIMAL, 0x53}, {VK_SNAPSHOT, 0x54}, {VK_OEM_102, 0x56}, {VK_F11, 0x57},
    {VK_F12, 0x58}, {VK_LWIN, 0x5B}, {VK_RWIN, 0x5C}, {VK_APPS, 0x5D}, {VK_DIVIDE, 0x35},
    {VK_RCONTROL, 0x1D}, {VK_RMENU, 0x38}, {VK_PAUSE, 0x45},
};

// Indexed by virtual key: bit 0x80 means held down, bit 1 means toggled on. Only ApplyKeyState
// writes to it.
std::array<BYTE, 256> syncState{};
// Same layout, but written by NoteKey and NoteMouse as events arrive, so it can be ahead of the
// message being handled.
std::array<BYTE, 256> asyncState{};

// What an unshifted and a shifted key types on a US keyboard.
struct CharEntry {
    BYTE virtualKey;
    wchar_t plain;
    wchar_t shifted;
};

// Letters and numeric keypad digits are absent because CharacterOf computes them.
const CharEntry characters[] = {
    {'1', L'1', L'!'}, {'2', L'2', L'@'}, {'3', L'3', L'#'}, {'4', L'4', L'$'}, {'5', L'5', L'%'},
    {'6', L'6', L'^'}, {'7', L'7', L'&'}, {'8', L'8', L'*'}, {'9', L'9', L'('}, {'0', L'0', L')'},
    {VK_OEM_1, L';', L':'}, {VK_OEM_PLUS, L'=', L'+'}, {VK_OEM_COMMA, L',', L'<'}, {VK_OEM_MINUS, L'-', L'_'},
    {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'}, {VK_OEM_3, L'`', L'~'}, {VK_OEM_4, L'[', L'{'},
    {VK_OEM_5, L'\\', L'|'}, {VK_OEM_6, L']', L'}'}, {VK_OEM_7, L'\'', L'"'}, {VK_SPACE, L' ', L' '},
    {VK_RETURN, L'\r', L'\r'}, {VK_TAB, L'\t', L'\t'}, {VK_BACK, L'\b', L'\b'}, {VK_ESCAPE, 0x1B, 0x1B},
    {VK_MULTIPLY, L'*', L'*'}, {VK_ADD, L'+', L'+'}, {VK_SUBTRACT, L'-', L'-'}, {VK_DECIMAL, L'.', L'.'},
    {VK_DIVIDE, L'/', L'/'},
};

// The mask keeps every key number inside the 256 entries.
bool Down(const std::array<BYTE, 256>& state, int key)
{
    return (state[static_cast<size_t>(key) & 0xFF] & 0x80) != 0;
}

// The character a key types given the key state, as the US layout has it.
wchar_t CharacterOf(UINT key, const std::array<BYTE, 256>& state)
{
    const bool shift = Down(state, VK_SHIFT);
    const bool control = Down(state, VK_CONTROL);
    // Letter keys have the code of the capital letter. Control is tested first and wins over Shift
    // and Caps Lock: C gives 67 - 65 + 1 = 3.
    if (key >= 'A' && key <= 'Z') {
        if (control)
            return static_cast<wchar_t>(key - 'A' + 1);
        // Shift and Caps Lock cancel each other out, so both together type a small letter, which
        // lies 32 above the capital: 65 becomes 97.
        const bool upper = shift != ((state[VK_CAPITAL] & 1) != 0);
        return static_cast<wchar_t>(upper ? key : key + 32);
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return static_cast<wchar_t>(L'0' + (key - VK_NUMPAD0));
    for (const CharEntry& entry : characters) {
        if (entry.virtualKey == key) {
            // With Control held, the keys in this table type nothing, except Enter, Backspace and
            // Escape.
            if (control && key != VK_RETURN && key != VK_BACK && key != VK_ESCAPE)
                return 0;
            return shift ? entry.shifted : entry.plain;
        }
    }
    return 0;
}

} // namespace

// A snapshot of any other size, such as an empty one, is ignored and the previous state stays.
void ApplyKeyState(const std::vector<BYTE>& state)
{
    if (state.size() == syncState.size())
        std::copy(state.begin(), state.end(), syncState.begin());
}

// The key state after a key event, kept with the message it makes.
std::vector<BYTE> NoteKey(const qt::KeyInput& input)
{
    // Changes only the held bit, so the toggle bit of Caps Lock and its like survives.
    auto set = [](int key, bool down) {
        BYTE& entry = asyncState[static_cast<size_t>(key)];
        entry = static_cast<BYTE>(down ? (entry | 0x80) : (entry & ~0x80));
    };
    set(VK_SHIFT, input.shift);
    set(VK_LSHIFT, input.shift);
    set(VK_CONTROL, input.control);
    set(VK_LCONTROL, input.control);
    set(VK_MENU, input.alt);
    set(VK_LMENU, input.alt);
    const UINT key = input.virtualKey & 0xFF;
    // Toggles flip on the first press only; counting auto-repeat would switch Caps Lock back and
    // forth while it is held.
    if (input.down && !input.autoRepeat && (key == VK_CAPITAL || key == VK_NUMLOCK || key == VK_SCROLL))
        asyncState[key] ^= 1;
    set(static_cast<int>(key), input.down);
    // The key's own press or release is written after the modifier flags and so overrides them.
    // The left-hand code has to follow the general one, or VK_SHIFT and VK_LSHIFT could disagree
    // after the same event.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        set(static_cast<int>(key == VK_SHIFT ? VK_LSHIFT : key == VK_CONTROL ? VK_LCONTROL : VK_LMENU), input.down);
    return std::vector<BYTE>(asyncState.begin(), asyncState.end());
}

// The mouse buttons and modifiers after a mouse event.
std::vector<BYTE> NoteMouse(unsigned keys)
{
    // Like its counterpart in NoteKey, this keeps the toggle bits. The mouse mask has no bit for
    // Alt, so Alt stays as the last key event left it.
    auto set = [](int key, bool down) {
        BYTE& entry = asyncState[static_cast<size_t>(key)];
        entry = static_cast<BYTE>(down ? (entry | 0x80) : (entry & ~0x80));
    };
    set(VK_LBUTTON, keys & MK_LBUTTON);
    set(VK_RBUTTON, keys & MK_RBUTTON);
    set(VK_MBUTTON, keys & MK_MBUTTON);
    set(VK_XBUTTON1, keys & MK_XBUTTON1);
    set(VK_XBUTTON2, keys & MK_XBUTTON2);
    set(VK_SHIFT, keys & MK_SHIFT);
    set(VK_CONTROL, keys & MK_CONTROL);
    return std::vector<BYTE>(asyncState.begin(), asyncState.end());
}

// Builds a mouse message's key mask from the live table. HoverDue needs this because a timer
// brings no event with keys of its own.
unsigned MouseKeysNow()
{
    unsigned keys = 0;
    if (Down(asyncState, VK_LBUTTON))
        keys |= MK_LBUTTON;
    if (Down(asyncState, VK_RBUTTON))
        keys |= MK_RBUTTON;
    if (Down(asyncState, VK_MBUTTON))
        keys |= MK_MBUTTON;
    if (Down(asyncState, VK_SHIFT))
        keys |= MK_SHIFT;
    if (Down(asyncState, VK_CONTROL))
        keys |= MK_CONTROL;
    return keys;
}

// Uses the synchronous table, so Shift and Control count as they were when the message was made.
// False means the key types nothing.
bool TypedCharacter(const MSG& message, wchar_t& character)
{
    character = CharacterOf(static_cast<UINT>(message.wParam), syncState);
    return character != 0;
}

// Control with a letter types the control character, as on Windows, even
// when the event carried the plain letter.
void ApplyControl(std::wstring& text)
{
    // Longer text is left alone, and so is text typed with Control and Alt together, the
    // combination that stands for AltGr on many layouts.
    if (text.size() != 1 || !Down(syncState, VK_CONTROL) || Down(syncState, VK_MENU))
        return;
    const wchar_t c = text[0];
    if (c >= L'a' && c <= L'z')
        text[0] = static_cast<wchar_t>(c - L'a' + 1);
    else if (c >= L'A' && c <= L'Z')
        text[0] = static_cast<wchar_t>(c - L'A' + 1);
}

} // namespace platform::user

using namespace platform::user;

SHORT GetKeyState(int nVirtKey)
{
    const BYTE state = syncState[static_cast<size_t>(nVirtKey) & 0xFF];
    // A held key sets the high bits, which makes the SHORT negative, so callers can test the sign.
    // Held and toggled gives 0xFF81, toggled only gives 1.
    return static_cast<SHORT>(((state & 0x80) ? 0xFF80 : 0) | (state & 1));
}

SHORT GetAsyncKeyState(int vKey)
{
    const BYTE state = asyncState[static_cast<size_t>(vKey) & 0xFF];
    // Only the top bit is reported; the low bit, which on Windows hints at a press since the last
    // call, is always 0 here.
    return static_cast<SHORT>((state & 0x80) ? 0x8000 : 0);
}

UINT MapVirtualKeyW(UINT uCode, UINT uMapType)
{
    switch (uMapType) {
    case MAPVK_VK_TO_VSC:
        for (const ScanEntry& entry : scanCodes) {
            if (entry.virtualKey == uCode)
                return entry.scan;
        }
        return 0;
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
        // Several keys share a scan code and the first in the table wins, so its order matters:
        // 0x47 gives VK_HOME, not VK_NUMPAD7, and 0x35 gives VK_OEM_2, not VK_DIVIDE.
        for (const ScanEntry& entry : scanCodes) {
            if (entry.scan == uCode) {
                // The plain map type does not tell left from right: 0x36 gives VK_SHIFT here, but
                // VK_RSHIFT with the EX type.
                if (uMapType == MAPVK_VSC_TO_VK) {
                    if (entry.virtualKey == VK_LSHIFT || entry.virtualKey == VK_RSHIFT)
                        return VK_SHIFT;
                    if (entry.virtualKey == VK_LCONTROL)
                        return VK_CONTROL;
                    if (entry.virtualKey == VK_LMENU)
                        return VK_MENU;
                }
                return entry.virtualKey;
            }
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        std::array<BYTE, 256> none{};
        const wchar_t c = CharacterOf(uCode, none);
        // Without Shift, CharacterOf would give the small letter, but this map type answers with
        // the capital: A gives 65, not 97.
        return (uCode >= 'A' && uCode <= 'Z') ? uCode : static_cast<UINT>(c);
    }
    default:
        ReportUnsupported("MapVirtualKeyW map type", uMapType);
        return 0;
    }
}

BOOL TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return FALSE;
    const UINT message = lpMsg->message;
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_KEYUP && message != WM_SYSKEYUP)
        return FALSE;
    // Releases count as translated but post nothing, so TRUE does not promise that a character
    // follows.
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        return TRUE;
    const UINT charMessage = message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The characters Qt says the key typed; for a message made by the program
    // itself, the US layout's.
    std::wstring text;
    if (std::shared_ptr<InputExtra> extra = ExtraOf(*lpMsg)) {
        // A copy, so turning the letter into a control character leaves the text stored with the
        // message unchanged.
        text = extra->text;
        ApplyControl(text);
    }
    // Also reached when the Qt event carried no text, so such a key still gets its character from
    // the US layout.
    if (text.empty()) {
        wchar_t c = 0;
        if (TypedCharacter(*lpMsg, c))
            text.push_back(c);
    }
    // Text of several units becomes several messages in order, each with the lParam of the key
    // press.
    for (wchar_t unit : text)
        PostMessageW(lpMsg->hwnd, charMessage, static_cast<WPARAM>(unit), lpMsg->lParam);
    return TRUE;
}

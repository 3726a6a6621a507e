// What the dialog manager's files share: a template read into plain
// records, the state each dialog keeps, and the helpers of the keyboard.
// Platform-private.
#pragma once

#include "win32/user.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform::user {

// A class, menu or text of a template: a number (ordinal) or a text.
struct TemplateName {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::wstring text;
};

struct DialogItem {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    TemplateName windowClass;
    TemplateName title;
    std::vector<BYTE> creationData; // the count word and what follows it, when any
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;
    TemplateName windowClass;
    std::wstring title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring face;
    std::vector<DialogItem> items;
};

// Reads a DLGTEMPLATE or DLGTEMPLATEEX of at most size bytes; false when it
// is cut short or malformed.
bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate& result);

// The class name a control's ordinal stands for ("Button" for 0x80 ...), or
// null for an unknown one.
LPCWSTR PredefinedClassName(WORD ordinal);

// The average character width and the height of a font, as dialog units
// count them: a horizontal unit is a quarter of the first, a vertical unit
// an eighth of the second.
SIZE DialogBaseUnitsOf(HFONT font);

// value × unit / divisor, rounded half away from zero as MulDiv rounds.
int ScaleDialogUnits(int value, int unit, int divisor);

// Registers the dialog class ("#32770"); the window system does it at start.
void RegisterDialogClass();

// Dialog state of the dialog manager (dialog.cpp).
struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE units{};
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = 0;        // set by DM_SETDEFID; 0 finds the default push button
    HWND savedFocus = nullptr; // given back when the dialog is active again
};

// The state of a dialog made by the dialog manager, or null.
DialogState* DialogStateOf(HWND dialog);

// The keyboard (dialog_keyboard.cpp).
// Moves the focus to a control as the dialog keyboard does: an edit's text
// is selected whole.
void FocusDialogControl(HWND dialog, HWND control);
// Lets the dialog's controls draw their focus marks: a dialog is worked from
// the keyboard, so the focus shows from the start.
void ShowFocusMarks(HWND dialog);
// The default push button's id as DM_GETDEFID finds it, or 0.
int FindDefaultId(HWND dialog);
// WM_GETDLGCODE of a control for a message (null: none).
UINT DialogCodeOf(HWND control, const MSG* message);

} // namespace platform::user

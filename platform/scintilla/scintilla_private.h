// What the two halves of the "Scintilla" class share: the component's widget
// (editor_widget.cpp, the only file that knows QScintilla) and the window
// class that speaks Win32 to the program (scintilla_class.cpp).
// Platform-private.
#pragma once

#include "win32/user.h"

#include <cstdint>
#include <string>

class QWidget;

namespace platform::scintilla {

// One notification of the component, as plain values; the window class turns
// it into an SCNotification for the parent.
struct Notification {
    enum Kind {
        StyleNeeded, CharAdded, SavePointReached, SavePointLeft, ModifyAttemptReadOnly, DoubleClick, UpdateUi,
        Modified, MarginClick, NeedShown, Painted, Zoom, AutoCompleteSelection, AutoCompleteCancelled,
        AutoCompleteCharDeleted, AutoCompleteCompleted, FocusIn, FocusOut, DwellStart, DwellEnd, Change
    };
    Kind kind = Change;
    intptr_t position = 0;
    int ch = 0;
    int modifiers = 0;
    int modificationType = 0;
    const char* text = nullptr;
    intptr_t length = 0;
    intptr_t linesAdded = 0;
    intptr_t line = 0;
    int foldLevelNow = 0;
    int foldLevelPrev = 0;
    int margin = 0;
    int token = 0;
    intptr_t annotationLinesAdded = 0;
    int updated = 0;
    int listCompletionMethod = 0;
    // Where the mouse rests (dwell notifications), in the widget's pixels.
    int x = 0;
    int y = 0;
};

using NotificationSink = void (*)(HWND hwnd, const Notification& notification);

// The component's widget for a new window; its notifications go to the sink
// with the window's handle.
QWidget* MakeEditorWidget(HWND hwnd, NotificationSink sink);

// Passes a component message to the window's widget unchanged; 0 when the
// window has none.
intptr_t SendToEditor(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam);

// Turns the widget's repainting off or on (WM_SETREDRAW); turned back on,
// the whole widget is repainted once.
void SetEditorRedraw(HWND hwnd, bool redraw);

// The installed face that stands in for a face name of SCI_STYLESETFONT.
std::string EditorFace(const char* face);

} // namespace platform::scintilla

// What the control files share: notifying the parent, the colours and fonts
// the program gives a control, and the registration of each class.
// Platform-private: includes Qt.
#pragma once

#include "platform/comctl/classes.h"
#include "platform/kernel/report_unsupported.h"
#include "platform/user/system_class.h"

#include <win32.h>

#include <QFont>
#include <QPixmap>
#include <QWidget>

namespace platform::comctl {

using platform::ReportUnsupported;

// The widget behind a control's window, as the class made it; null for a
// stale handle or a window of another class.
template <typename T> T* WidgetOf(HWND hwnd)
{
    return dynamic_cast<T*>(platform::user::WindowWidget(hwnd));
}

// WM_COMMAND to the parent: the control id in the low word, the code in the
// high word, the window in lParam. Nothing thrown by the parent gets back
// into Qt.
void NotifyCommand(HWND hwnd, WORD code);
// WM_NOTIFY to the parent with hwndFrom, idFrom and code filled in; the
// parent's answer (0 when it has none or threw).
LRESULT NotifyParent(HWND hwnd, UINT code, NMHDR& header);

// The Qt font of a GDI font; the stock GUI font's for null or a stale handle.
QFont FontOf(HFONT font);

// The colours a parent answers to WM_CTLCOLOR...: the text colour and the
// background (the brush's colour, else the context's background colour).
struct ControlColors {
    COLORREF text;
    COLORREF background;
};
ControlColors AskColors(HWND hwnd, UINT message);
// Puts them into the widget's palette: text on the text role, background
// on the background role.
void ApplyColors(QWidget* widget, const ControlColors& colors, QPalette::ColorRole textRole,
                 QPalette::ColorRole backgroundRole);
QColor ToQColor(COLORREF color);
COLORREF FromQColor(const QColor& color);
// A readable text colour on a background the program chose.
COLORREF ContrastingText(COLORREF background);

// Windows' prefix rule for labels: "&&" shows one '&', "&x" underlines x
// (here: shows x). With prefixes off the text is shown as it is.
QString DisplayText(const WCHAR* text, bool prefixes);

// Copies text into a caller's buffer of size units, cut to fit and always
// terminated; answers the units copied (0 for no buffer).
LRESULT CopyToBuffer(const QString& text, LPWSTR buffer, size_t size);

// Registers a control class whose windows are the factory's widgets.
void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, LPCWSTR cursor,
                          platform::user::WidgetFactory factory);

// An image of a list as Qt shows it; a null pixmap for a bad list or index.
QPixmap ImagePixmap(HIMAGELIST list, int index);
// The list's image size; empty for a bad list.
QSize ImageSize(HIMAGELIST list);

} // namespace platform::comctl

// What every control needs: notifications to the parent, the program's
// colours and fonts as Qt's, and the report of what is not supported.
#include "platform/comctl/comctl_private.h"

#include "platform/gdi/gdi_private.h"
#include "platform/qt/text.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace platform::comctl {

// Carries messages from a control to its parent window and translates fonts, colours and text
// between the Windows and Qt forms. The notifying functions and AskColors send synchronously, so
// the parent's handler has finished by the time they return, and they catch what it throws.
// AskColors lends the parent a temporary device context and reads the answer from it; ApplyColors
// then puts the result into a widget's palette. The remaining helpers convert values, fill caller
// buffers or register a class.
void NotifyCommand(HWND hwnd, WORD code)
{
    try {
        HWND parent = GetParent(hwnd);
        if (parent == nullptr || !IsWindow(hwnd))
            return;
        const int id = GetDlgCtrlID(hwnd);
        // Id 100 with code 0x300 travels as 0x03000064. Only the low 16 bits of the id fit.
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
    } catch (...) {
        std::fprintf(stderr, "vantrel comctl: an exception left the parent's handler of a command\n");
    }
}

LRESULT NotifyParent(HWND hwnd, UINT code, NMHDR& header)
{
    try {
        HWND parent = GetParent(hwnd);
        if (parent == nullptr || !IsWindow(hwnd))
            return 0;
        // Filled in before sending because the parent reads these fields to tell who is calling.
        // The header is the caller's and is lent for the length of the call, so the parent can
        // also write answers into a structure that begins with it.
        header.hwndFrom = hwnd;
        header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
        header.code = code;
        return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    } catch (...) {
        std::fprintf(stderr, "vantrel comctl: an exception left the parent's handler of a notification\n");
        return 0;
    }
}

QFont FontOf(HFONT font)
{
    LOGFONTW log{};
    // GetObjectW answers the size it wrote, so any other result means the handle is not a usable
    // font.
    if (font == nullptr || GetObjectW(font, sizeof(log), &log) != sizeof(log))
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(log), &log);
    std::wstring face;
    // Bounded by LF_FACESIZE so that a name filling the whole array without a terminator is not
    // read past its end.
    for (size_t i = 0; i < LF_FACESIZE && log.lfFaceName[i] != 0; ++i)
        face.push_back(static_cast<wchar_t>(log.lfFaceName[i]));
    QFont result(qt::ToQString(platform::gdi::SubstituteFace(face, log.lfPitchAndFamily)));
    // Negative heights are the em height in pixels, positive ones the cell.
    const LONG height = log.lfHeight < 0 ? -log.lfHeight : log.lfHeight > 0 ? log.lfHeight * 4 / 5 : 12;
    // A height of -13 gives 13 pixels, 20 gives 16 and 0 gives 12. A height of 1 would round down
    // to 0, which Qt refuses as a pixel size, hence the minimum.
    result.setPixelSize(std::max<LONG>(1, height));
    if (log.lfWeight > 0)
        result.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(log.lfWeight, 100, 900)));
    result.setItalic(log.lfItalic != 0);
    result.setUnderline(log.lfUnderline != 0);
    result.setStrikeOut(log.lfStrikeOut != 0);
    return result;
}

ControlColors AskColors(HWND hwnd, UINT message)
{
    const bool windowColored = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    ControlColors colors{GetSysColor(COLOR_WINDOWTEXT), GetSysColor(windowColored ? COLOR_WINDOW : COLOR_3DFACE)};
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return colors;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return colors;
    // The defaults go into the context first, so a parent that sets no colours leaves them to be
    // read back.
    SetTextColor(dc, colors.text);
    SetBkColor(dc, colors.background);
    try {
        const LRESULT answer = SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
        colors.text = GetTextColor(dc);
        COLORREF brush = 0;
        // A solid brush wins over the background colour set on the context; a zero answer or
        // another kind of brush falls back to that colour.
        if (answer != 0 && platform::gdi::SolidColorOf(reinterpret_cast<HBRUSH>(answer), brush))
            colors.background = brush;
        else
            colors.background = GetBkColor(dc);
    } catch (...) {
        std::fprintf(stderr, "vantrel comctl: an exception left the parent's handler of a colour request\n");
    }
    // Outside the try block, so the context is released after an exception too; the colours are
    // then still the defaults.
    DeleteDC(dc);
    return colors;
}

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF FromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

COLORREF ContrastingText(COLORREF background)
{
    // The weights add up to 1000, which keeps the result within 0 to 255. Pure red gives 76 and
    // gets light text, pure green gives 149 and gets black.
    const int luma = (GetRValue(background) * 299 + GetGValue(background) * 587 + GetBValue(background) * 114) / 1000;
    return luma < 128 ? RGB(230, 230, 230) : RGB(0, 0, 0);
}

void ApplyColors(QWidget* widget, const ControlColors& colors, QPalette::ColorRole textRole,
                 QPalette::ColorRole backgroundRole)
{
    if (widget == nullptr)
        return;
    QPalette palette = widget->palette();
    // Text is set for the active and inactive groups only, so disabled text keeps its palette
    // colour, while the background below is set for all groups.
    palette.setColor(QPalette::Active, textRole, ToQColor(colors.text));
    palette.setColor(QPalette::Inactive, textRole, ToQColor(colors.text));
    palette.setColor(backgroundRole, ToQColor(colors.background));
    widget->setPalette(palette);
}

LRESULT CopyToBuffer(const QString& text, LPWSTR buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    // One unit is kept for the terminator: "hello" into 4 units stores "hel" and answers 3. The
    // zero size refused above would make size - 1 wrap round.
    const size_t copied = std::min(static_cast<size_t>(text.size()), size - 1);
    for (size_t i = 0; i < copied; ++i)
        buffer[i] = static_cast<WCHAR>(text[static_cast<qsizetype>(i)].unicode());
    buffer[copied] = 0;
    return static_cast<LRESULT>(copied);
}

void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, LPCWSTR cursor,
                          platform::user::WidgetFactory factory)
{
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorW(nullptr, cursor);
    wc.lpszClassName = name;
    if (!platform::user::RegisterSystemClass(wc, factory))
        std::fprintf(stderr, "vantrel comctl: the \"%ls\" class could not be registered\n", name);
}

QString DisplayText(const WCHAR* text, bool prefixes)
{
    QString shown = qt::ToQString(text);
    if (!prefixes)
        return shown;
    QString result;
    result.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // "&File" becomes "File" and "A&&B" becomes "A&B". Skipping to the next character keeps
        // the second '&' from counting as a prefix; a lone '&' at the end is dropped.
        if (shown[i] == u'&' && i + 1 < shown.size()) {
            ++i;
            result.append(shown[i]);
        } else if (shown[i] != u'&') {
            result.append(shown[i]);
        }
    }
    return result;
}

} // namespace platform::comctl

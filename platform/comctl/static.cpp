// The "Static" class: labels (QLabel, with the '&' prefix rule unless
// SS_NOPREFIX), etched lines and frames, and icons. It takes the colours its
// parent answers to WM_CTLCOLORSTATIC.
#include "platform/comctl/comctl_private.h"

#include "platform/gdi/gdi_private.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdio>
#include <iterator>

namespace platform::comctl {

namespace {

// Shows static controls through a QLabel. MakeStatic turns the window style into alignment,
// wrapping or a frame once at creation, and StaticProc keeps text, font, colours and icon up to
// date as messages arrive. The window's own text stays with DefWindowProcW, and the label holds
// only a display copy that ApplyText refreshes. The font and icon handles are remembered to answer
// queries and are not destroyed here.
class StaticWidget : public QLabel {
public:
    HFONT font = nullptr;
    HICON icon = nullptr;
    UINT type = SS_LEFT;
    bool prefixes = true;
};

StaticWidget* StateOf(HWND hwnd)
{
    return WidgetOf<StaticWidget>(hwnd);
}

// For the other types the window text is still stored and can be queried, but it is not drawn.
bool ShowsText(UINT type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

void ApplyText(HWND hwnd, StaticWidget& label)
{
    if (!ShowsText(label.type))
        return;
    WCHAR text[1024] = {};
    // Asks DefWindowProcW directly, so the request doesn't pass through StaticProc again. The
    // buffer limits the display to 1023 characters; the stored text is not shortened.
    DefWindowProcW(hwnd, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    label.setText(DisplayText(text, label.prefixes));
}

void ApplyColors(HWND hwnd, StaticWidget& label)
{
    // Without this Qt leaves the label's background unpainted, and the parent's background colour
    // would not show.
    label.setAutoFillBackground(true);
    ApplyColors(&label, AskColors(hwnd, WM_CTLCOLORSTATIC), QPalette::WindowText, QPalette::Window);
}

// Returns the previous handle, so the caller can dispose of it. A null or unknown icon clears the
// picture, yet the handle passed in is still what a later query returns.
HICON SetIcon(StaticWidget& label, HICON icon)
{
    const HICON old = label.icon;
    label.icon = icon;
    auto found = platform::gdi::FindIcon(icon);
    if (!found || found->picture.width <= 0) {
        label.setPixmap(QPixmap());
        return old;
    }
    const auto& picture = found->picture;
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32);
    // The copy detaches the pixmap from the icon's pixels, so the label keeps its picture if the
    // icon is destroyed.
    label.setPixmap(QPixmap::fromImage(image.copy()));
    return old;
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    StaticWidget* label = StateOf(hwnd);
    if (label == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // Picks up a caption that was given when the window was created.
        ApplyText(hwnd, *label);
        label->setFont(FontOf(nullptr));
        ApplyColors(hwnd, *label);
        return 0;
    case WM_SETTEXT: {
        // The new text must be stored first, because ApplyText reads it back; in the other order
        // the label would show the old text.
        const LRESULT answer = DefWindowProcW(hwnd, message, wParam, lParam);
        ApplyText(hwnd, *label);
        return answer;
    }
    case WM_SETFONT:
        label->font = reinterpret_cast<HFONT>(wParam);
        label->setFont(FontOf(label->font));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(label->font);
    // The parent may answer with other colours after any of these, so it is asked again.
    case WM_ENABLE:
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        ApplyColors(hwnd, *label);
        return 0;
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetIcon(*label, reinterpret_cast<HICON>(wParam)));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(label->icon);
    case STM_SETIMAGE:
        // Here the image type is in wParam and the handle in lParam, while STM_SETICON has the
        // handle in wParam.
        if (wParam == IMAGE_ICON)
            return reinterpret_cast<LRESULT>(SetIcon(*label, reinterpret_cast<HICON>(lParam)));
        ReportUnsupported("static image type", wParam);
        return 0;
    case STM_GETIMAGE:
        return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(label->icon) : 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* MakeStatic(HWND hwnd, const CREATESTRUCTW& create)
{
    const DWORD style = static_cast<DWORD>(create.style);
    auto* label = new StaticWidget();
    // The type is a number within the style, not a set of bits, so it is masked out and compared
    // whole.
    label->type = style & SS_TYPEMASK;
    label->prefixes = !(style & SS_NOPREFIX);
    // Stops Qt from guessing at rich text, so a caption such as "<b>" appears as written.
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    switch (label->type) {
    case SS_CENTER:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_RIGHT:
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    // Left, centred and right labels wrap; the two types below stay on one line unless the text
    // has breaks.
    case SS_LEFT:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    case SS_ETCHEDHORZ:
        label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case SS_ETCHEDVERT:
        label->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    case SS_ETCHEDFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_ICON:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    default:
        ReportUnsupported("static type", label->type);
        break;
    }
    // Must follow the switch, because it keeps the horizontal part chosen there and replaces only
    // the vertical one: SS_RIGHT goes from right and top to right and centred.
    if (style & SS_CENTERIMAGE)
        label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    return label;
}

} // namespace

void RegisterStatic()
{
    RegisterControlClass(WC_STATICW, StaticProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, &MakeStatic);
}

} // namespace platform::comctl

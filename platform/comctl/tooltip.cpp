// The "tooltips_class32" class: a top-level popup showing a QLabel. Tools
// registered with TTF_SUBCLASS are watched through a Qt event filter on the
// tool window's widget (the part of Windows' subclassing the tips need: the
// pointer's moves, leaving and clicks); resting on a tool for the initial
// delay shows its text below the pointer, in the colours and margins the
// program set, until the pointer moves off, clicks or the pop delay ends.
#include "platform/comctl/comctl_private.h"

#include "platform/qt/text.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform::comctl {

namespace {

// The smallest record Windows accepts: the fields up to lpszText.
constexpr UINT kMinToolInfoSize = offsetof(TOOLINFOW, lParam);

// One registered tool, copied out of the program's TOOLINFOW. A string resource has already been
// loaded by ReadTool, so text holds the characters to display and not a resource id.
struct Tool {
    UINT flags = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE instance = nullptr;
    std::wstring text;
    LPARAM lParam = 0;
};

class TipLabel;

// Watches one tool window's widget for the tip.
class ToolWatcher : public QObject {
public:
    // The widget must not be null: the constructor turns on its mouse tracking and installs the
    // filter straight away.
    ToolWatcher(TipLabel* tip, HWND window, QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TipLabel* tip;
    HWND window;
    // Turns null by itself when the widget is destroyed, which is how Watch tells a dead watcher
    // from one that still serves its window.
    QPointer<QWidget> widget;
};

class TipLabel : public QLabel {
public:
    TipLabel()
    {
        // One start gives one timeout; a repeating timer would go on calling Show or Pop until
        // stopped.
        showTimer.setSingleShot(true);
        popTimer.setSingleShot(true);
        // Text that looks like markup, such as "<b>", is shown as typed; Qt's automatic detection
        // could render it as rich text.
        setTextFormat(Qt::PlainText);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
        QObject::connect(&showTimer, &QTimer::timeout, this, [this] { Show(); });
        QObject::connect(&popTimer, &QTimer::timeout, this, [this] { Pop(); });
    }

    void Hover(HWND window, POINT client, POINT screen);
    void Left(HWND window);
    void Show();
    void Pop();
    void Watch(HWND window);
    void ApplyLook();
    int FindTool(HWND window, UINT_PTR id) const;

    HWND hwnd = nullptr;
    std::vector<Tool> tools;
    // These pointers do not own: a watcher's QObject parent is the tip, which deletes it.
    std::vector<ToolWatcher*> watchers;
    // The delays are in milliseconds. reshowDelay replaces initialDelay when the pointer goes to
    // another tool while a tip is still up.
    int initialDelay = 500;
    int popDelay = 5000;
    int reshowDelay = 100;
    COLORREF background = GetSysColor(COLOR_INFOBK);
    COLORREF foreground = GetSysColor(COLOR_INFOTEXT);
    RECT margin{};
    // Above zero, Show wraps the text at this width in pixels.
    int maxWidth = -1;
    bool active = true;
    HFONT font = nullptr;
    // An index into tools, or -1 for none. It stays set after the tip times out, so erasing from
    // tools has to adjust it.
    int current = -1;   // the tool the pointer rests on
    bool shown = false;
    POINT at{};         // where the pointer rested, on the desktop
    QTimer showTimer;
    QTimer popTimer;
};

// The watcher belongs to the tip: it goes, and stops watching, with it.
ToolWatcher::ToolWatcher(TipLabel* tip, HWND window, QWidget* widget)
    : QObject(tip), tip(tip), window(window), widget(widget)
{
    // Without tracking Qt reports moves only while a button is held, and resting on a tool would
    // go unnoticed.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool ToolWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        const QPoint local = widget ? widget->mapFrom(static_cast<QWidget*>(watched), move->position().toPoint())
                                    : move->position().toPoint();
        // The local point is for matching tool rectangles, the global one for placing the popup on
        // the desktop.
        const QPoint global = move->globalPosition().toPoint();
        tip->Hover(window, POINT{local.x(), local.y()}, POINT{global.x(), global.y()});
        break;
    }
    // Pressing, scrolling and hiding count as leaving: the tip goes, and the next move over the
    // tool starts the delay afresh.
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Hide:
        tip->Left(window);
        break;
    default:
        break;
    }
    // The event is observed and not consumed, so the widget still gets its moves and clicks.
    return false;
}

// With TTF_IDISHWND the id is a window handle and the whole window is the tool, so rect is
// ignored. Otherwise rect is in the client coordinates of tool.window, with right and bottom
// excluded: {0, 0, 100, 20} contains (99, 19) but not (100, 19).
bool Contains(const Tool& tool, HWND window, POINT client)
{
    if (tool.flags & TTF_IDISHWND)
        return reinterpret_cast<HWND>(tool.id) == window;
    return tool.window == window && PtInRect(&tool.rect, client);
}

// Turns pointer moves into changes of tool. It finds the tool under the pointer, and when that
// differs from current it takes down the old tip and starts the show timer for the new one; the
// timer then calls Show.
void TipLabel::Hover(HWND window, POINT client, POINT screen)
{
    if (!active)
        return;
    int found = -1;
    // Where tools overlap, the one registered first wins.
    for (size_t i = 0; i < tools.size(); ++i) {
        if (Contains(tools[i], window, client)) {
            found = static_cast<int>(i);
            break;
        }
    }
    // Moving about within one tool must not restart the delay, nor bring back a tip whose pop
    // delay has ended. This also covers moving over no tool at all.
    if (found == current)
        return;
    // Read before Pop, which clears shown.
    const bool wasShown = shown;
    Pop();
    current = found;
    // Recorded when the tool is entered and kept during later moves inside it, so the tip appears
    // near the entry point.
    at = screen;
    if (found >= 0)
        showTimer.start(wasShown ? reshowDelay : initialDelay);
}

// Ends the current tool when its own window reports a leave. A late leave from a different window
// is ignored; otherwise it could take down the tip of the tool just entered.
void TipLabel::Left(HWND window)
{
    if (current >= 0 && current < static_cast<int>(tools.size())) {
        const Tool& tool = tools[static_cast<size_t>(current)];
        const HWND owner = (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window;
        if (owner != window)
            return;
    }
    Pop();
    current = -1;
}

QString TextOf(const Tool& tool)
{
    return qt::ToQString(tool.text);
}

// Sizes, places and raises the popup for the current tool. It runs from the show timer, and again
// from TTM_UPDATE and TTM_UPDATETIPTEXTW while the tip is up, which also restarts the pop delay.
void TipLabel::Show()
{
    if (current < 0 || current >= static_cast<int>(tools.size()) || !IsWindow(hwnd))
        return;
    const QString text = TextOf(tools[static_cast<size_t>(current)]);
    // A tool without text gets no popup.
    if (text.isEmpty())
        return;
    setText(text);
    setWordWrap(maxWidth > 0);
    if (maxWidth > 0)
        setMaximumWidth(maxWidth);
    adjustSize();
    const QSize size = sizeHint();
    // Below the pointer, kept on its screen.
    int x = at.x;
    int y = at.y + 20;
    if (QScreen* screen = QGuiApplication::screenAt(QPoint(at.x, at.y))) {
        const QRect area = screen->availableGeometry();
        // The tip is pushed left until it fits: on a screen from 0 to 1919, a 200 pixel tip at x
        // 1850 moves to 1720. The inner max keeps the upper bound from falling below the lower one
        // when the tip is wider than the screen, which std::clamp requires.
        x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
        // With no room below, the tip goes above the pointer. With the screen ending at 1080, the
        // pointer at 1050 and a height of 24, y is 1070 and would end at 1094, so it becomes 1050
        // - 24 - 4 = 1022.
        if (y + size.height() > area.bottom() + 1)
            y = at.y - size.height() - 4;
    }
    shown = true;
    // SWP_NOACTIVATE leaves the active window as it is while the tip is shown.
    SetWindowPos(hwnd, HWND_TOPMOST, x, y, size.width(), size.height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    popTimer.start(popDelay);
}

// Hides the popup and cancels both timers, so a pending show cannot fire later. It leaves current
// alone; callers that also want the tool forgotten set it to -1 themselves.
void TipLabel::Pop()
{
    showTimer.stop();
    popTimer.stop();
    if (shown && IsWindow(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    shown = false;
}

// Installs at most one live watcher per window, however many tools share it. A watcher whose
// widget is gone does not count, so a window with a new widget gets a new watcher. A window
// without a widget is left unwatched.
void TipLabel::Watch(HWND window)
{
    for (ToolWatcher* watcher : watchers) {
        if (watcher->window == window && watcher->widget)
            return;
    }
    QWidget* widget = platform::user::WindowWidget(window);
    if (widget != nullptr)
        watchers.push_back(new ToolWatcher(this, window, widget));
}

// Carries the stored colours, margins and font over to the label; the messages that change one of
// them call it afterwards.
void TipLabel::ApplyLook()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(background));
    colors.setColor(QPalette::WindowText, ToQColor(foreground));
    setPalette(colors);
    setContentsMargins(margin.left, margin.top, margin.right, margin.bottom);
    setFont(FontOf(font));
}

// The pair of window and id identifies a tool. Returns its index, or -1.
int TipLabel::FindTool(HWND window, UINT_PTR id) const
{
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].window == window && tools[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

TipLabel* StateOf(HWND hwnd)
{
    return WidgetOf<TipLabel>(hwnd);
}

// Fills tool from the program's record. A null or too short record gives false and leaves tool
// untouched.
bool ReadTool(const TOOLINFOW* info, Tool& tool)
{
    if (info == nullptr || info->cbSize < kMinToolInfoSize)
        return false;
    tool.flags = info->uFlags;
    tool.window = info->hwnd;
    tool.id = info->uId;
    tool.rect = info->rect;
    tool.instance = info->hinst;
    // lParam is read only when cbSize shows that the record reaches past it; a shorter record
    // gives 0.
    tool.lParam = info->cbSize >= offsetof(TOOLINFOW, lpReserved) ? info->lParam : 0;
    tool.text.clear();
    // Tested first because this value is a marker and not an address; the last branch would read
    // through it as a string. The text stays empty.
    if (info->lpszText == LPSTR_TEXTCALLBACKW) {
        ReportUnsupported("tooltip text callback", 0);
    } else if (info->lpszText != nullptr && IS_INTRESOURCE(info->lpszText)) {
        // The buffer takes up to 1023 characters and the terminator. A failed load returns 0 and
        // gives empty text.
        WCHAR buffer[1024] = {};
        const int length = LoadStringW(info->hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info->lpszText)),
                                       buffer, 1024);
        tool.text.assign(buffer, static_cast<size_t>(std::max(length, 0)));
    } else if (info->lpszText != nullptr) {
        tool.text = info->lpszText;
    }
    // Other flags are reported, yet the tool is still accepted with them stored.
    if (tool.flags & ~(TTF_IDISHWND | TTF_SUBCLASS | TTF_CENTERTIP | TTF_TRANSPARENT))
        ReportUnsupported("tool flags", tool.flags & ~(TTF_IDISHWND | TTF_SUBCLASS | TTF_CENTERTIP | TTF_TRANSPARENT));
    return true;
}

// The reverse of ReadTool, except for the text, which callers copy themselves. The caller has to
// have checked cbSize already.
void WriteTool(const Tool& tool, TOOLINFOW& info)
{
    info.uFlags = tool.flags;
    info.hwnd = tool.window;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.hinst = tool.instance;
    if (info.cbSize >= offsetof(TOOLINFOW, lpReserved))
        info.lParam = tool.lParam;
}

// The tool a record names, by its window and id.
int Named(const TipLabel& tip, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
    if (info == nullptr || info->cbSize < kMinToolInfoSize)
        return -1;
    return tip.FindTool(info->hwnd, info->uId);
}

// Only the low word counts, read as signed, so the longest delay is 32767 ms. A negative value
// asks for the default derived from the double-click time: with 500 ms, TTDT_AUTOMATIC and -1 give
// 500 initial, 5000 pop and 100 reshow.
void SetDelay(TipLabel& tip, WPARAM which, LPARAM lParam)
{
    const int requested = static_cast<short>(LOWORD(lParam));
    const int base = requested < 0 ? static_cast<int>(GetDoubleClickTime()) : requested;
    switch (which) {
    case TTDT_AUTOMATIC:
        tip.initialDelay = base;
        tip.popDelay = base * 10;
        tip.reshowDelay = base / 5;
        break;
    case TTDT_INITIAL:
        tip.initialDelay = base;
        break;
    case TTDT_AUTOPOP:
        tip.popDelay = requested < 0 ? static_cast<int>(GetDoubleClickTime()) * 10 : requested;
        break;
    case TTDT_RESHOW:
        tip.reshowDelay = requested < 0 ? static_cast<int>(GetDoubleClickTime()) / 5 : requested;
        break;
    default:
        ReportUnsupported("tooltip delay", which);
        break;
    }
}

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TipLabel* tip = StateOf(hwnd);
    if (tip == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        tip->hwnd = hwnd;
        // A tip never takes the focus or the pointer from the window under it.
        tip->window()->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                      Qt::WindowTransparentForInput | Qt::WindowStaysOnTopHint);
        tip->ApplyLook();
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETFONT:
        tip->font = reinterpret_cast<HFONT>(wParam);
        tip->ApplyLook();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(tip->font);
    case TTM_ADDTOOLW: {
        Tool tool;
        if (!ReadTool(reinterpret_cast<const TOOLINFOW*>(lParam), tool))
            return FALSE;
        // A tool added again under its window and id replaces the old one.
        const int existing = tip->FindTool(tool.window, tool.id);
        // Replacing in place keeps the indexes, and so current, valid.
        if (existing >= 0)
            tip->tools[static_cast<size_t>(existing)] = tool;
        else
            tip->tools.push_back(tool);
        // The window to watch is the tool itself with TTF_IDISHWND, and otherwise the window
        // containing it.
        if (tool.flags & TTF_SUBCLASS)
            tip->Watch((tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window);
        return TRUE;
    }
    case TTM_DELTOOLW: {
        const int index = Named(*tip, lParam);
        if (index >= 0) {
            // The indexes after the erased one move down. With current at 3, erasing 1 makes it 2;
            // erasing the current tool itself takes its tip down first.
            if (index == tip->current) {
                tip->Pop();
                tip->current = -1;
            } else if (index < tip->current) {
                --tip->current;
            }
            tip->tools.erase(tip->tools.begin() + index);
        }
        return 0;
    }
    case TTM_NEWTOOLRECTW: {
        const int index = Named(*tip, lParam);
        // Named has already rejected a null or short record, so the cast pointer can be read here.
        if (index >= 0)
            tip->tools[static_cast<size_t>(index)].rect = reinterpret_cast<const TOOLINFOW*>(lParam)->rect;
        return 0;
    }
    case TTM_UPDATETIPTEXTW: {
        const int index = Named(*tip, lParam);
        Tool replacement;
        if (index >= 0 && ReadTool(reinterpret_cast<const TOOLINFOW*>(lParam), replacement)) {
            // Only the text is taken from the record; flags, rectangle and lParam keep their old
            // values.
            tip->tools[static_cast<size_t>(index)].text = replacement.text;
            if (index == tip->current && tip->shown)
                tip->Show();
        }
        return 0;
    }
    case TTM_SETTOOLINFOW: {
        const int index = Named(*tip, lParam);
        Tool replacement;
        if (index >= 0 && ReadTool(reinterpret_cast<const TOOLINFOW*>(lParam), replacement))
            tip->tools[static_cast<size_t>(index)] = replacement;
        return 0;
    }
    case TTM_GETTOOLINFOW: {
        const int index = Named(*tip, lParam);
        if (index < 0)
            return FALSE;
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        WriteTool(tip->tools[static_cast<size_t>(index)], *info);
        // As on Windows the caller's buffer must hold 80 characters.
        CopyToBuffer(qt::ToQString(tip->tools[static_cast<size_t>(index)].text), info->lpszText, 80);
        return TRUE;
    }
    case TTM_ENUMTOOLSW: {
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        // wParam is a zero-based index here, not an id.
        if (wParam >= tip->tools.size() || info == nullptr || info->cbSize < kMinToolInfoSize)
            return FALSE;
        WriteTool(tip->tools[wParam], *info);
        CopyToBuffer(qt::ToQString(tip->tools[wParam].text), info->lpszText, 80);
        return TRUE;
    }
    case TTM_GETTEXTW: {
        const int index = Named(*tip, lParam);
        if (index >= 0)
            CopyToBuffer(qt::ToQString(tip->tools[static_cast<size_t>(index)].text), reinterpret_cast<TOOLINFOW*>(lParam)->lpszText,
                     wParam);
        return 0;
    }
    case TTM_GETCURRENTTOOLW: {
        // A tool that is still waiting for its delay does not count as current.
        if (tip->current < 0 || !tip->shown)
            return FALSE;
        if (auto* info = reinterpret_cast<TOOLINFOW*>(lParam); info != nullptr && info->cbSize >= kMinToolInfoSize)
            WriteTool(tip->tools[static_cast<size_t>(tip->current)], *info);
        return TRUE;
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(tip->tools.size());
    case TTM_ACTIVATE:
        // While inactive, Hover returns at once. Clearing current lets the first move after
        // reactivation start a new delay.
        tip->active = wParam != FALSE;
        if (!tip->active) {
            tip->Pop();
            tip->current = -1;
        }
        return 0;
    case TTM_POP:
        // current is kept, so the tip stays away until the pointer leaves the tool or clicks.
        tip->Pop();
        return 0;
    case TTM_SETDELAYTIME:
        SetDelay(*tip, wParam, lParam);
        return 0;
    case TTM_GETDELAYTIME:
        // TTDT_AUTOMATIC is answered with the initial delay, like TTDT_INITIAL.
        return wParam == TTDT_RESHOW ? tip->reshowDelay : wParam == TTDT_AUTOPOP ? tip->popDelay : tip->initialDelay;
    case TTM_SETTIPBKCOLOR:
        tip->background = static_cast<COLORREF>(wParam);
        tip->ApplyLook();
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        tip->foreground = static_cast<COLORREF>(wParam);
        tip->ApplyLook();
        return 0;
    case TTM_GETTIPBKCOLOR:
        return tip->background;
    case TTM_GETTIPTEXTCOLOR:
        return tip->foreground;
    case TTM_SETMARGIN:
        if (lParam != 0) {
            tip->margin = *reinterpret_cast<const RECT*>(lParam);
            tip->ApplyLook();
        }
        return 0;
    case TTM_GETMARGIN:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = tip->margin;
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        const int old = tip->maxWidth;
        // The new width is used the next time Show runs.
        tip->maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return tip->maxWidth;
    case TTM_UPDATE:
        if (tip->shown)
            tip->Show();
        return 0;
    default:
        if (message >= WM_USER && message <= WM_USER + 60)
            ReportUnsupported("tooltip message", message);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* MakeTooltip(HWND hwnd, const CREATESTRUCTW& create)
{
    // An unexpected style is reported and the tip is created all the same.
    if (!(create.style & WS_POPUP))
        ReportUnsupported("tooltip without WS_POPUP", static_cast<DWORD>(create.style));
    if (create.style & (TTS_BALLOON | TTS_CLOSE))
        ReportUnsupported("tooltip style", static_cast<DWORD>(create.style) & (TTS_BALLOON | TTS_CLOSE));
    auto* tip = new TipLabel();
    tip->hwnd = hwnd;
    return tip;
}

} // namespace

void RegisterTooltip()
{
    RegisterControlClass(TOOLTIPS_CLASSW, TooltipProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, &MakeTooltip);
}

} // namespace platform::comctl

// One window's widgets: a frame (the window rectangle, with the menu bar and
// the non-client border) and inside it the client widget (an own class's
// pixels, or a system control's widget).
#include "platform/qt/native_window.h"

#include "platform/qt/application.h"
#include "platform/qt/qt_private.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace platform::qt {

namespace {

// The application identity names the program to the desktop: its window
// class and desktop entry. It is taken up when a top-level window appears.
void ApplyAppIdentity()
{
    // An empty identity leaves the application's current names as they are.
    const std::wstring identity = AppIdentity();
    if (identity.empty())
        return;
    const QString name = ToQString(identity);
    // Runs before each top-level appears, so the names are set again only when they differ. An
    // identity of "MyApp" becomes the application name as it stands, but the desktop file name
    // "myapp".
    if (QCoreApplication::applicationName() != name) {
        QCoreApplication::setApplicationName(name);
        QGuiApplication::setDesktopFileName(name.toLower());
    }
}

class NativeWindowImpl;

// Each window is entered twice, under its frame and under its client, so Find() can start from
// either widget. The entries are not owning; the window's destructor takes them out.
QHash<const QWidget*, NativeWindowImpl*>& Owners()
{
    // Never freed: windows may be destroyed by static destructors at exit.
    static auto* owners = new QHash<const QWidget*, NativeWindowImpl*>;
    return *owners;
}

// Declared ahead because the window's constructor calls it, while its body needs Find() and the
// complete NativeWindowImpl.
void WatchFocus();

QRect ToQRect(const RECT& rect)
{
    // A RECT's right and bottom lie one past the last pixel, so their differences are the size:
    // {10, 20, 110, 70} gives a QRect at 10, 20 of 100 by 50.
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

RECT ToRect(const QRect& rect)
{
    // QRect::right() and bottom() name the last pixel inside, one less than a RECT wants, so the
    // edges are worked out from the size. A width of 100 at left 10 has right() 109, but the
    // RECT's right must be 110.
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

Qt::CursorShape QtShape(CursorShape shape)
{
    // Without a default label a compiler can warn when a new CursorShape is not handled here.
    // Arrow, and a value outside the enumeration, end at the arrow below.
    switch (shape) {
    case CursorShape::IBeam:
        return Qt::IBeamCursor;
    case CursorShape::Wait:
        return Qt::WaitCursor;
    case CursorShape::Cross:
        return Qt::CrossCursor;
    case CursorShape::UpArrow:
        return Qt::UpArrowCursor;
    case CursorShape::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case CursorShape::SizeNESW:
        return Qt::SizeBDiagCursor;
    case CursorShape::SizeWE:
        return Qt::SizeHorCursor;
    case CursorShape::SizeNS:
        return Qt::SizeVerCursor;
    case CursorShape::SizeAll:
        return Qt::SizeAllCursor;
    case CursorShape::No:
        return Qt::ForbiddenCursor;
    case CursorShape::Hand:
        return Qt::PointingHandCursor;
    case CursorShape::AppStarting:
        return Qt::BusyCursor;
    case CursorShape::Help:
        return Qt::WhatsThisCursor;
    case CursorShape::Blank:
        return Qt::BlankCursor;
    case CursorShape::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

std::vector<std::wstring> LocalFiles(const QMimeData* data)
{
    // Web addresses and other remote URLs are left out, so a drag that carries nothing else gives
    // an empty list, which the callers take as nothing to drop.
    std::vector<std::wstring> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.push_back(FromQString(url.toLocalFile()));
    }
    return paths;
}

// What both widgets of a window do with input: report it, unless an
// original event is being handed back through them.
class Reporter {
public:
    // Not owned. The window's destructor sets it to null, because the widgets live on until Qt
    // frees them; input arriving in between is swallowed.
    WindowEvents* events = nullptr;

    void Mouse(QMouseEvent* event, QWidget* client)
    {
        // Accepted before the early return, so Qt doesn't pass the event on to the parent widget,
        // whatever happens next.
        event->accept();
        if (events == nullptr || HandingBack())
            return;
        MouseInput input;
        TranslateMouse(*event, client, input);
        events->OnMouse(input);
    }
    void Wheel(QWheelEvent* event, QWidget* client)
    {
        // A wheel turn takes the same way as the mouse buttons and moves: it is reported through
        // OnMouse.
        event->accept();
        if (events == nullptr || HandingBack())
            return;
        MouseInput input;
        TranslateWheel(*event, client, input);
        events->OnMouse(input);
    }
    void Key(QKeyEvent* event, QWidget* widget)
    {
        // A key left unaccepted would climb from the client to the frame, which reports keys too,
        // and the window manager would hear of the same key twice.
        event->accept();
        if (events == nullptr || HandingBack())
            return;
        KeyInput input;
        TranslateKey(*event, input);
        // Kept so a key aimed at another window's control can reach it.
        input.origin = std::make_shared<InputOrigin>();
        // The event belongs to Qt and is gone once the handler returns, so the origin keeps a
        // clone, together with the widget that received it.
        input.origin->target = widget;
        input.origin->event.reset(event->clone());
        events->OnKey(input);
    }
};

// An own class's client area: shows the window's pixels.
class ClientWidget : public QWidget {
public:
    explicit ClientWidget(QWidget* parent) : QWidget(parent)
    {
        // Promises Qt that paintEvent covers every pixel of the area it is given, so no background
        // is erased first. A change to paintEvent has to keep that promise, or stale pixels show.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking, Qt reports moves only while a button is held down.
        setMouseTracking(true);
        // A click must not move the keyboard focus by itself. An explicit setFocus(), as in
        // Focus(), works in spite of this policy.
        setFocusPolicy(Qt::NoFocus);
        // Keeps the right button arriving as ordinary presses and releases instead of turning into
        // a context menu event.
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

    Reporter reporter;
    // A view of memory held elsewhere, not a copy. It has to stay valid for as long as a paint may
    // come; a null bits pointer paints the client white.
    PixelView pixels{nullptr, 0, 0, 0};
    QWidget* dropTarget = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        if (pixels.bits != nullptr && pixels.width > 0 && pixels.height > 0) {
            // The QImage wraps the bits without copying them. The stride counts pixels of four
            // bytes, so a stride of 100 means 400 bytes a line. The RGB32 format ignores the top
            // byte, so the pixels are drawn opaque whatever it holds.
            const QImage image(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                               pixels.stride * 4, QImage::Format_RGB32);
            painter.drawImage(area.topLeft(), image, area);
            // The client can be larger than the pixels, for instance during a resize. With pixels
            // of 200 by 100 and an area of 250 by 100, the strip 50 wide starting at x = 200 is
            // filled white.
            const QRegion outside = QRegion(area) - QRegion(0, 0, pixels.width, pixels.height);
            for (const QRect& rect : outside)
                painter.fillRect(rect, Qt::white);
        } else {
            painter.fillRect(area, Qt::white);
        }
    }
    void mousePressEvent(QMouseEvent* event) override { reporter.Mouse(event, this); }
    void mouseReleaseEvent(QMouseEvent* event) override { reporter.Mouse(event, this); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { reporter.Mouse(event, this); }
    void mouseMoveEvent(QMouseEvent* event) override { reporter.Mouse(event, this); }
    void wheelEvent(QWheelEvent* event) override { reporter.Wheel(event, this); }
    void keyPressEvent(QKeyEvent* event) override { reporter.Key(event, this); }
    void keyReleaseEvent(QKeyEvent* event) override { reporter.Key(event, this); }
    void leaveEvent(QEvent*) override
    {
        // Not held back by HandingBack(), unlike the mouse and key reports.
        if (reporter.events != nullptr)
            reporter.events->OnPointerLeft();
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // An enter event that isn't accepted makes Qt refuse the drag here, so dropEvent follows
        // only when at least one local file is carried.
        if (!LocalFiles(event->mimeData()).empty())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        const std::vector<std::wstring> paths = LocalFiles(event->mimeData());
        if (paths.empty() || reporter.events == nullptr)
            return;
        event->acceptProposedAction();
        // The drop position is relative to this widget, while OnFilesDropped takes desktop
        // coordinates.
        const QPoint global = mapToGlobal(event->position().toPoint());
        reporter.events->OnFilesDropped(paths, POINT{global.x(), global.y()});
    }
};

// The window rectangle: holds the menu bar, the border and the client.
class FrameWidget : public QWidget {
public:
    FrameWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
    {
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

    Reporter reporter;
    QWidget* client = nullptr;
    // The kind given to SetBorder, not a width in pixels; paintEvent draws a value other than 0
    // and 1 as the sunken edge.
    int border = 0;
    // True while the window itself moves, resizes, shows or hides the frame. The move and resize
    // events this sets off are then not reported back as if the user had caused them.
    bool applying = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A border is drawn for child windows only; a top-level gets none here, whatever its kind.
        if (border == 0 || isWindow())
            return;
        QPainter painter(this);
        const int w = width();
        const int h = height();
        if (border == 1) {
            painter.setPen(QColor(100, 100, 100));
            // A one pixel pen draws a rectangle's right and bottom edges at x + width and y +
            // height, hence the minus one: at a width of 100 the lines lie on columns 0 and 99.
            painter.drawRect(0, 0, w - 1, h - 1);
            return;
        }
        // A sunken edge: shadow and dark shadow above and left, light below and right.
        painter.setPen(QColor(160, 160, 160));
        // The edge is two pixels thick. The dark lines stop short of the corners that belong to
        // the light ones: at a width of 100 the outer top line covers columns 0 to 98, and column
        // 99 is left to the white line on the right.
        painter.drawLine(0, 0, w - 2, 0);
        painter.drawLine(0, 0, 0, h - 2);
        painter.setPen(QColor(105, 105, 105));
        painter.drawLine(1, 1, w - 3, 1);
        painter.drawLine(1, 1, 1, h - 3);
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(0, h - 1, w - 1, h - 1);
        painter.drawLine(w - 1, 0, w - 1, h - 1);
        painter.setPen(QColor(227, 227, 227));
        painter.drawLine(1, h - 2, w - 2, h - 2);
        painter.drawLine(w - 2, 1, w - 2, h - 2);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // An accepted close event would make Qt hide the window at once. Ignoring it leaves the
        // decision to whoever handles OnCloseRequest.
        event->ignore();
        if (reporter.events != nullptr)
            reporter.events->OnCloseRequest();
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (reporter.events == nullptr || !isWindow())
            return;
        if (event->type() == QEvent::ActivationChange) {
            // When no window of this program is active, activeWindow() is null and the second
            // argument becomes true; a change between two of its own windows leaves it false.
            reporter.events->OnActivated(isActiveWindow(), QApplication::activeWindow() == nullptr);
        } else if (event->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates state = windowState();
            // Minimized is tested first, because a maximized window that is minimized carries both
            // flags and has to count as minimized.
            reporter.events->OnStateChanged((state & Qt::WindowMinimized)   ? 1
                                            : (state & Qt::WindowMaximized) ? 2
                                                                             : 0);
        }
    }
    void moveEvent(QMoveEvent*) override { ReportGeometry(); }
    void resizeEvent(QResizeEvent*) override { ReportGeometry(); }
    void keyPressEvent(QKeyEvent* event) override { reporter.Key(event, this); }
    void keyReleaseEvent(QKeyEvent* event) override { reporter.Key(event, this); }
    // Presses on the border are swallowed without a report. Left unaccepted, they would reach the
    // parent window's client widget, which would report them as its own input.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    void ReportGeometry()
    {
        // Child windows move only through the window manager's own calls, and a hidden top-level's
        // geometry isn't settled yet, so neither is reported.
        if (applying || !isWindow() || reporter.events == nullptr || !isVisible())
            return;
        reporter.events->OnGeometryChanged(ToRect(geometry()));
    }
};

class NativeWindowImpl : public NativeWindow {
public:
    NativeWindowImpl(WindowEvents* events, const NativeWindowOptions& options) : events(events)
    {
        // Done here and not at program start, because the focus signal needs the application
        // object.
        WatchFocus();
        QWidget* parentWidget = nullptr;
        if (options.parent != nullptr) {
            auto* parent = static_cast<NativeWindowImpl*>(options.parent);
            // An owned top-level hangs on its owner's frame and stays a window of its own through
            // its flags. A child goes inside the parent's client, so its coordinates count from
            // the client's corner.
            parentWidget = options.topLevel ? static_cast<QWidget*>(parent->frame) : parent->client;
        }
        Qt::WindowFlags flags = Qt::Widget;
        if (options.topLevel) {
            flags = options.tool ? Qt::Tool : Qt::Window;
            if (options.frameless)
                flags |= Qt::FramelessWindowHint;
            if (options.topmost)
                flags |= Qt::WindowStaysOnTopHint;
        }
        frame = new FrameWidget(parentWidget, flags);
        frame->reporter.events = events;
        // Showing a window must not activate it; that is left to Activate().
        if (options.topLevel)
            frame->setAttribute(Qt::WA_ShowWithoutActivating);
        // An explicit hide keeps a child from appearing along with its parent before SetVisible
        // asks for it.
        frame->hide();
        if (options.systemWidget != nullptr) {
            client = options.systemWidget;
            // Reparenting makes the frame the control's owner, so the control is freed with it. It
            // also hides the widget, hence the show() that follows; the control still stays unseen
            // until the frame is shown.
            client->setParent(frame);
            client->show();
            CaptureInput(client, events);
        } else {
            // Stays null for a system control, which is how ShowPixels and SetAcceptDrops know to
            // do nothing there.
            own = new ClientWidget(frame);
            own->reporter.events = events;
            client = own;
            client->show();
        }
        frame->client = client;
        Owners().insert(frame, this);
        Owners().insert(client, this);
    }

    ~NativeWindowImpl() override
    {
        // Comes before the hide below, which can move the keyboard focus: the focus handler must
        // no longer find this window.
        Owners().remove(frame);
        Owners().remove(client);
        *alive = nullptr;
        frame->reporter.events = nullptr;
        if (own != nullptr)
            own->reporter.events = nullptr;
        // The window may be destroyed from inside one of its own widget's
        // event handlers: hide it now, free it when Qt is done with it.
        frame->hide();
        frame->deleteLater();
    }

    void SetGeometry(const RECT& window, const RECT& clientRect) override
    {
        frame->applying = true;
        QRect outer = ToQRect(window);
        if (frame->isWindow()) {
            // A top-level is kept at least one pixel in each direction; a child may be empty.
            outer.setWidth(std::max(1, outer.width()));
            outer.setHeight(std::max(1, outer.height()));
        }
        frame->setGeometry(outer);
        // The client rectangle counts from the frame's corner, so its top is the room left for the
        // menu bar: with a top of 22 the bar covers rows 0 to 21 at full width.
        if (menuBar != nullptr)
            menuBar->setGeometry(0, 0, outer.width(), std::max(0, clientRect.top));
        client->setGeometry(ToQRect(clientRect));
        frame->applying = false;
    }

    void SetBorder(int kind) override
    {
        frame->border = kind;
        frame->update();
    }

    void SetVisible(bool visible) override
    {
        // Only a top-level going from hidden to visible takes up the identity, and it does so
        // before the widget is shown.
        if (visible && frame->isWindow() && !frame->isVisible())
            ApplyAppIdentity();
        frame->applying = true;
        frame->setVisible(visible);
        frame->applying = false;
    }

    void SetEnabled(bool enabled) override
    {
        // A disabled top-level (the owner of a modal box) gets no input from
        // the window manager's side; greying all its controls would only
        // flicker, so only its menu bar, which Qt drives itself, is disabled.
        if (frame->isWindow()) {
            if (menuBar != nullptr)
                menuBar->setEnabled(enabled);
            // Remembered because the bar may not exist yet; SetMenuBar applies it to a bar it
            // creates later.
            menuEnabled = enabled;
            return;
        }
        frame->setEnabled(enabled);
    }

    void SetTitle(const std::wstring& title) override { frame->setWindowTitle(ToQString(title)); }

    void SetIcon(const Picture* icon) override
    {
        if (icon == nullptr || icon->width <= 0 || icon->height <= 0) {
            frame->setWindowIcon(QIcon());
            return;
        }
        const QImage image(reinterpret_cast<const uchar*>(icon->pixels.data()), icon->width, icon->height,
                           icon->width * 4, QImage::Format_ARGB32);
        // The image only wraps the caller's pixels, so a deep copy is taken and the icon doesn't
        // depend on them afterwards. ARGB32 keeps the transparency, unlike the client's pixels.
        frame->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
    }

    void SetMinimumSize(int width, int height) override
    {
        if (frame->isWindow())
            frame->setMinimumSize(std::max(0, width), std::max(0, height));
    }

    void SetState(int state) override
    {
        // Only the two flags this call governs are cleared; others, such as full screen, are kept.
        Qt::WindowStates states = frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (state == 1)
            states |= Qt::WindowMinimized;
        else if (state == 2)
            states |= Qt::WindowMaximized;
        frame->setWindowState(states);
    }

    void SetParent(NativeWindow* parent) override
    {
        // Qt hides a widget when its parent changes and may move it, so both are noted first and
        // put back below. The numbers are kept as they are: a child at 10, 20 lands at 10, 20 in
        // the new parent's client.
        const bool visible = frame->isVisible();
        const QRect geometry = frame->geometry();
        if (parent == nullptr) {
            frame->setParent(nullptr, Qt::Window);
        } else {
            auto* impl = static_cast<NativeWindowImpl*>(parent);
            frame->setParent(impl->client, Qt::Widget);
        }
        frame->applying = true;
        frame->setGeometry(geometry);
        frame->setVisible(visible);
        frame->applying = false;
    }

    void Raise() override { frame->raise(); }
    void Lower() override { frame->lower(); }
    void StackUnder(NativeWindow* sibling) override
    {
        if (sibling != nullptr)
            frame->stackUnder(static_cast<NativeWindowImpl*>(sibling)->frame);
    }

    void Focus() override { client->setFocus(Qt::OtherFocusReason); }

    void ShowFocusMarks() override
    {
        // Qt keeps this attribute on the top-level, where styles look it up for the widgets
        // inside. The repaint is asked for only when the attribute changes.
        QWidget* window = frame->window();
        if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            window->update();
        }
    }

    void Activate() override
    {
        QWidget* window = frame->window();
        window->raise();
        window->activateWindow();
    }

    void ShowPixels(PixelView pixels) override
    {
        // Stores the view without repainting; Update() has to follow for new pixels to show.
        if (own != nullptr)
            own->pixels = pixels;
    }

    void Update(const RECT* area) override
    {
        // Qt paints later, from its event loop, so the pixels are read then and not during this
        // call.
        if (area == nullptr)
            client->update();
        else
            client->update(ToQRect(*area));
    }

    void SetMenuBar(const MenuItems* items) override
    {
        if (items == nullptr) {
            delete menuBar;
            menuBar = nullptr;
            return;
        }
        if (menuBar == nullptr) {
            menuBar = new QMenuBar(frame);
            // Keeps the bar inside the frame even on desktops with a global menu bar, so that
            // MenuBarHeight and SetGeometry can count on its place.
            menuBar->setNativeMenuBar(false);
            menuBar->setEnabled(menuEnabled);
            menuBar->show();
        }
        for (QMenu* old : menuBar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            old->deleteLater();
        menuBar->clear();
        // Menus outlive the window by a little (they are freed later).
        std::shared_ptr<WindowEvents*> target = alive;
        auto provide = [target](void* tag) { return *target != nullptr ? (*target)->OnMenuOpening(tag) : MenuItems{}; };
        auto choose = [target](unsigned id) {
            if (*target != nullptr)
                (*target)->OnMenuCommand(id);
        };
        for (const MenuItem& item : *items) {
            if (item.flags & 0x800 /* MF_SEPARATOR */)
                continue;
            if (item.submenu != nullptr) {
                QMenu* popup = menuBar->addMenu(ToQString(item.text));
                void* tag = item.submenu;
                // The tag is asked for its items at each opening, so changes made since the last
                // one show up. Popups further down are filled the same way by FillMenu.
                QObject::connect(popup, &QMenu::aboutToShow, popup,
                                 [popup, tag, provide, choose] { FillMenu(popup, provide(tag), provide, choose); });
                // An empty popup never opens; give it a placeholder until then.
                popup->addAction(QString());
            } else {
                QAction* action = menuBar->addAction(ToQString(item.text));
                const unsigned id = item.id;
                QObject::connect(action, &QAction::triggered, menuBar, [choose, id] { choose(id); });
            }
        }
    }

    int MenuBarHeight(int width) const override
    {
        if (menuBar == nullptr || menuBar->actions().isEmpty())
            return 0;
        // A narrow window wraps the bar onto more rows, so the height depends on the width. When
        // Qt gives no positive height for it, the size hint stands in.
        const int height = menuBar->heightForWidth(std::max(1, width));
        return height > 0 ? height : menuBar->sizeHint().height();
    }

    void SetCursorShape(CursorShape shape) override { client->setCursor(QtShape(shape)); }

    void SetAcceptDrops(bool accept) override
    {
        if (own != nullptr)
            own->setAcceptDrops(accept);
    }

    RECT ScreenRect() const override { return ToRect(frame->geometry()); }

    QWidget* Widget() const override { return client; }

    WindowEvents* events;
    // Must stay below events: members are initialized in the order of their declaration, and this
    // one copies the pointer.
    std::shared_ptr<WindowEvents*> alive = std::make_shared<WindowEvents*>(events);
    FrameWidget* frame = nullptr;
    QWidget* client = nullptr;
    ClientWidget* own = nullptr;
    QMenuBar* menuBar = nullptr;
    bool menuEnabled = true;
};

NativeWindowImpl* Find(QWidget* widget)
{
    // The nearest registered widget wins. An edit field inside a system control leads to that
    // control's window, and a child window is found before its parent. A null widget gives null.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        auto found = Owners().constFind(w);
        if (found != Owners().constEnd())
            return found.value();
    }
    return nullptr;
}

// Qt moves the keyboard focus itself when the user clicks a system control;
// the window manager hears of every change, the gaining window first.
void WatchFocus()
{
    static bool watching = false;
    // The flag is set only once the application object exists, so a call made too early leaves a
    // later one to connect.
    if (watching || qApp == nullptr)
        return;
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        NativeWindowImpl* gained = Find(now);
        NativeWindowImpl* lost = Find(old);
        // Focus moving between two widgets of one window reports OnFocusIn again but no
        // OnFocusOut. When the focus leaves the program, the new widget is null and only
        // OnFocusOut is sent.
        if (gained != nullptr && gained->events != nullptr)
            gained->events->OnFocusIn();
        if (lost != nullptr && lost != gained && lost->events != nullptr)
            lost->events->OnFocusOut();
    });
}

} // namespace

std::unique_ptr<NativeWindow> NativeWindow::Create(WindowEvents* events, const NativeWindowOptions& options)
{
    return std::make_unique<NativeWindowImpl>(events, options);
}

NativeWindow* WindowOfWidget(QWidget* widget)
{
    return Find(widget);
}

} // namespace platform::qt

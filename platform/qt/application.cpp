// The Qt application: creation, event rounds, waking, screens, the pointer
// and the platform fonts.
#include "platform/qt/application.h"

#include "platform/qt/raster.h"
#include "platform/qt/text.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QScreen>
#include <QThread>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace platform::qt {

namespace {

// Keeps the one Qt application's GUI thread in guiThread, which CreateApplication sets and the
// thread functions test to learn whether Qt is up. Work from other threads goes to a receiver
// living on that thread: RunOnGuiThread queues a function and posts an event, and ProcessEvents or
// a nested event loop later delivers that event and so runs the function. CreateApplication must
// therefore come first; until then RunOnGuiThread and WakeGuiThread do nothing. The screen and
// font getters answer with fixed values while there is no application.
std::atomic<QThread*> guiThread{nullptr};

std::mutex identityLock;
std::wstring appIdentity;

// Runs, on the GUI thread, the functions other threads hand to it, oldest
// first, one for each event posted. The functions wait in a queue of our
// own and each event is made under its lock, so the hand-over is one the
// thread sanitizer sees: Qt's own locks are hidden from it.
class GuiReceiver final : public QObject {
public:
    // The receiver is made on the first call, which CreateApplication makes just after storing
    // guiThread. That order matters: a QObject's events are delivered on the thread it belongs to,
    // and moveToThread takes that thread from guiThread.
    static GuiReceiver& Instance()
    {
        static GuiReceiver* receiver = nullptr;
        if (receiver == nullptr) {
            receiver = new GuiReceiver();
            receiver->moveToThread(guiThread.load());
        }
        return *receiver;
    }

    void Hand(std::function<void()> function)
    {
        std::lock_guard<std::mutex> guard(lock);
        // Queueing and posting under one lock keeps one function in the queue for each event.
        // postEvent takes ownership of the event, so nothing here deletes it.
        waiting.push_back(std::move(function));
        QCoreApplication::postEvent(this, new QEvent(RunType()));
    }

    bool event(QEvent* event) override
    {
        // Taken before the event is looked at, since Hand made the event under this lock.
        std::unique_lock<std::mutex> guard(lock);
        if (event->type() != RunType()) {
            guard.unlock();
            return QObject::event(event);
        }
        if (waiting.empty())
            return true;
        // The function is taken off the queue and the lock released before the call. It may call
        // RunOnGuiThread, which takes this non-recursive lock again, or run a nested event loop,
        // which comes back here for the next function.
        std::function<void()> next = std::move(waiting.front());
        waiting.pop_front();
        guard.unlock();
        next();
        return true;
    }

private:
    static QEvent::Type RunType()
    {
        // A function's static is initialised once even when several threads arrive together, so
        // Hand and event agree on one type number.
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    std::mutex lock;
    std::deque<std::function<void()>> waiting;
};

RECT ToRect(const QRect& rect)
{
    // RECT's right and bottom lie just past the last pixel, while QRect::right() is the last pixel
    // itself. A screen 1920 wide at left 0 gives right 1920 here, where QRect::right() would say
    // 1919.
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

FontDescription Describe(const QFont& font)
{
    FontDescription description;
    description.family = FromQString(font.family());
    // Qt reports -1 as the pixel size of a font set in points. Such a size is converted at 96 dots
    // an inch and rounded: 11 points give 14.67 + 0.5, cut to 15.
    if (font.pixelSize() > 0)
        description.pixelSize = font.pixelSize();
    else
        description.pixelSize = static_cast<int>(font.pointSizeF() * 96.0 / 72.0 + 0.5);
    if (description.pixelSize <= 0)
        description.pixelSize = 12;
    description.weight = font.weight();
    description.italic = font.italic();
    return description;
}

} // namespace

void CreateApplication(int& argc, char** argv)
{
    if (QCoreApplication::instance() != nullptr)
        return;
    auto* application = new QApplication(argc, argv);
    // Windows end only when the program destroys them.
    application->setQuitOnLastWindowClosed(false);
    // Stored before the receiver is made, which needs it. From here on HasApplication is true.
    guiThread = QThread::currentThread();
    GuiReceiver::Instance();
}

void SetAppIdentity(const std::wstring& identity)
{
    std::lock_guard<std::mutex> guard(identityLock);
    appIdentity = identity;
}

std::wstring AppIdentity()
{
    // The returned copy is made while the lock is held, so another thread setting a new name can't
    // change it midway.
    std::lock_guard<std::mutex> guard(identityLock);
    return appIdentity;
}

bool HasApplication()
{
    return guiThread.load() != nullptr;
}

bool IsGuiThread()
{
    // Read once, so both tests see the same thread. Before CreateApplication the answer is false
    // on every thread.
    QThread* thread = guiThread.load();
    return thread != nullptr && thread == QThread::currentThread();
}

void ProcessEvents(bool wait)
{
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (wait)
        flags |= QEventLoop::WaitForMoreEvents;
    QCoreApplication::processEvents(flags);
}

void FreeClosedWidgets()
{
    // processEvents alone leaves deferred deletions in the queue, so they are sent here
    // explicitly. The null receiver means any object of the calling thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WakeGuiThread()
{
    QThread* thread = guiThread.load();
    if (thread == nullptr)
        return;
    // wakeUp may be called from any thread and ends the dispatcher's wait without an event being
    // posted.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread))
        dispatcher->wakeUp();
}

void RunOnGuiThread(std::function<void()> function)
{
    // Without an application the function is dropped, not kept for later. With one it is always
    // queued, even when the caller is already on the GUI thread.
    if (!HasApplication())
        return;
    GuiReceiver::Instance().Hand(std::move(function));
}

std::vector<Screen> Screens()
{
    std::vector<Screen> result;
    if (QGuiApplication::instance() != nullptr) {
        QScreen* primary = QGuiApplication::primaryScreen();
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* screen : screens) {
            // The primary screen goes to the front and the others keep Qt's order: A, B (primary),
            // C comes out as B, A, C.
            Screen entry{ToRect(screen->geometry()), ToRect(screen->availableGeometry()), screen == primary};
            if (entry.primary)
                result.insert(result.begin(), entry);
            else
                result.push_back(entry);
        }
    }
    if (result.empty())
        result.push_back(Screen{RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 768}, true});
    return result;
}

POINT CursorPos()
{
    const QPoint position = QCursor::pos();
    return POINT{position.x(), position.y()};
}

void SetCursorPos(POINT position)
{
    QCursor::setPos(position.x, position.y);
}

bool StandardIcon(int which, int size, Picture& picture)
{
    if (qApp == nullptr || size <= 0)
        return false;
    QStyle::StandardPixmap kind = QStyle::SP_DesktopIcon;
    switch (which) {
    case 1:
        kind = QStyle::SP_MessageBoxCritical;
        break;
    case 2:
        kind = QStyle::SP_MessageBoxQuestion;
        break;
    case 3:
        kind = QStyle::SP_MessageBoxWarning;
        break;
    case 4:
        kind = QStyle::SP_MessageBoxInformation;
        break;
    // 0 and any number outside 1 to 4 keep the desktop icon chosen above.
    default:
        break;
    }
    // The style may return a pixmap of another size than asked for, so it is scaled to exactly
    // size by size. ARGB32 then makes each pixel one 32-bit value, which the row copy below relies
    // on.
    const QImage image = QApplication::style()->standardIcon(kind).pixmap(size, size).toImage()
                             .scaled(size, size).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // Rows are packed without gaps: at width 32, row 2 starts at pixel 64.
        std::copy(row, row + picture.width, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width);
    }
    return true;
}

FontDescription MenuFont()
{
    if (QCoreApplication::instance() == nullptr)
        return FontDescription{L"DejaVu Sans", 12, 400, false};
    // Asks for the font Qt uses for widgets of this class, which may differ from the application's
    // default font.
    return Describe(QApplication::font("QMenu"));
}

FontDescription MessageFont()
{
    if (QCoreApplication::instance() == nullptr)
        return FontDescription{L"DejaVu Sans", 12, 400, false};
    return Describe(QApplication::font("QMessageBox"));
}

bool HasFontFamily(const std::wstring& family)
{
    const QString wanted = ToQString(family);
    const QStringList families = QFontDatabase::families();
    for (const QString& name : families) {
        // The whole name must match: "dejavu sans" finds "DejaVu Sans", but "DejaVu" doesn't.
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace platform::qt

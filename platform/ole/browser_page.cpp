// Every navigation of the page asks the owner first (BeforeNavigate2), and a
// new window is only a question: the page that Qt would show in it learns
// its address, asks the owner (NewWindow2, NewWindow3) and is dropped. A
// window the owner lets open is shown in this page, as this platform's
// browser has no windows of its own.
#include "platform/ole/browser_page.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform::ole {

namespace {

// How long after a click or a key its link navigation may come: the engine
// hands it over a moment later, from its own processes. The engine's own
// user-activation span is five seconds.
constexpr qint64 kUserActionSpanMs = 5000;

bool FollowsLinks(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Catches the first address of a would-be new window.
class NewWindowPage final : public QWebEnginePage {
public:
    NewWindowPage(QWebEngineProfile* profile, QPointer<BrowserPage> opener,
                  BrowserPage::WindowCheck window)
        : QWebEnginePage(profile), opener(std::move(opener)), window(std::move(window))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame || decided)
            return false;
        decided = true;
        const bool cancelled = !opener || !window || window(url, opener->url());
        if (!cancelled && opener)
            opener->load(url);
        deleteLater();
        return false;
    }

private:
    QPointer<BrowserPage> opener;
    BrowserPage::WindowCheck window;
    bool decided = false;
};

} // namespace

BrowserPage::BrowserPage(QWebEngineProfile* profile, NavigationCheck navigation, WindowCheck window)
    : QWebEnginePage(profile), navigation(std::move(navigation)), window(std::move(window))
{
    connect(this, &QWebEnginePage::loadStarted, this, [this] { loading = true; });
    connect(this, &QWebEnginePage::loadFinished, this, [this] { loading = false; });
}

void BrowserPage::Forget()
{
    navigation = nullptr;
    window = nullptr;
}

void BrowserPage::WatchInput(QWidget* view)
{
    view->installEventFilter(this);
    for (QWidget* child : view->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool BrowserPage::eventFilter(QObject* watched, QEvent* event)
{
    // The engine makes and replaces the widget that takes the input.
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            WatchInput(static_cast<QWidget*>(child));
    } else if (FollowsLinks(event)) {
        userActed = true;
        sinceUserActed.start();
    } else if (event->type() == QEvent::KeyPress) {
        // The browser control's own keys for its history, as the system's
        // control answers them while it has the focus.
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            triggerAction(key->key() == Qt::Key_Left ? QWebEnginePage::Back : QWebEnginePage::Forward);
            return true;
        }
    }
    return QWebEnginePage::eventFilter(watched, event);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Navigation asked;
    asked.mainFrame = isMainFrame;
    if (isMainFrame) {
        // A redirect has its own type, so only the link itself counts; a
        // script that navigates on its own finds no input before it.
        asked.followedByUser = type == NavigationTypeLinkClicked && userActed &&
                               sinceUserActed.elapsed() <= kUserActionSpanMs;
        userActed = false;
    }
    if (!navigation)
        return false;
    // Copied: the check may end the owner, and with it this page's checks.
    const NavigationCheck check = navigation;
    return !check(url, asked);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType)
{
    if (!window)
        return nullptr;
    return new NewWindowPage(profile(), QPointer<BrowserPage>(this), window);
}

void BrowserPage::javaScriptAlert(const QUrl& origin, const QString& msg)
{
    if (!silent)
        QWebEnginePage::javaScriptAlert(origin, msg);
}

bool BrowserPage::javaScriptConfirm(const QUrl& origin, const QString& msg)
{
    return !silent && QWebEnginePage::javaScriptConfirm(origin, msg);
}

bool BrowserPage::javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                                   QString* result)
{
    return !silent && QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
}

} // namespace platform::ole

// Every navigation of the page asks the owner first (BeforeNavigate2), and a
// new window is only a question: the page that Qt would show in it learns
// its address, asks the owner (NewWindow2, NewWindow3) and is dropped. A
// window the owner lets open is shown in this page, as this platform's
// browser has no windows of its own.
#include "platform/ole/browser_page.h"

namespace platform::ole {

namespace {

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

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    if (!navigation)
        return false;
    // Copied: the check may end the owner, and with it this page's checks.
    const NavigationCheck check = navigation;
    return !check(url, isMainFrame);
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

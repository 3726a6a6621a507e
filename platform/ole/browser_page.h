// The browser control's Qt page: asks its owner before every navigation and
// before every new window, so the events' cancel flags decide. Platform-
// private.
#pragma once

#include <QPointer>
#include <QWebEnginePage>

#include <functional>

namespace platform::ole {

class BrowserPage final : public QWebEnginePage {
public:
    // Answers true when the navigation (or the window) is cancelled.
    using NavigationCheck = std::function<bool(const QUrl& url, bool mainFrame)>;
    using WindowCheck = std::function<bool(const QUrl& url, const QUrl& from)>;

    BrowserPage(QWebEngineProfile* profile, NavigationCheck navigation, WindowCheck window);
    // The owner is going: no more questions, nothing more opens.
    void Forget();
    // A silent page shows no dialogs of its scripts.
    void SetSilent(bool on) { silent = on; }
    bool Silent() const { return silent; }
    bool Loading() const { return loading; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;

private:
    NavigationCheck navigation;
    WindowCheck window;
    bool silent = false;
    bool loading = false;
};

} // namespace platform::ole

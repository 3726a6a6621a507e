// The browser control's Qt page: asks its owner before every navigation and
// before every new window, so the events' cancel flags decide. It also tells
// whether a navigation is a link the user followed, from the input its view
// received. Platform-private.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>

#include <functional>

namespace platform::ole {

class BrowserPage final : public QWebEnginePage {
public:
    struct Navigation {
        bool mainFrame = true;
        // A link of the top-level page that the user clicked (or pressed a
        // key on) just now; never a redirect, a script's own navigation, a
        // form or a frame.
        bool followedByUser = false;
    };
    // Answers true when the navigation (or the window) is cancelled.
    using NavigationCheck = std::function<bool(const QUrl& url, const Navigation& navigation)>;
    using WindowCheck = std::function<bool(const QUrl& url, const QUrl& from)>;

    BrowserPage(QWebEngineProfile* profile, NavigationCheck navigation, WindowCheck window);
    // The owner is going: no more questions, nothing more opens.
    void Forget();
    // A silent page shows no dialogs of its scripts.
    void SetSilent(bool on) { silent = on; }
    bool Silent() const { return silent; }
    bool Loading() const { return loading; }
    // Watches the view's input (and its children's, where the engine takes
    // the events) for the clicks and keys that follow links.
    void WatchInput(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    // The last click or key that may follow a link; taken by the first
    // top-level navigation after it.
    bool userActed = false;
    QElapsedTimer sinceUserActed;
};

} // namespace platform::ole

// Starting the browser engine: the "res" scheme known before the Qt
// application, and the one profile, made on first use only, so a run that
// shows no page starts nothing of the engine.
#include "platform/ole/browser_private.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <cstdio>
#include <unistd.h>

namespace platform::ole {

namespace {

class ResSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        ResReply reply;
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (!ResolveResUrl(job->requestUrl(), reply)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The table is part of the program: the bytes are read in place.
        auto* buffer = new QBuffer(job);
        buffer->setData(QByteArray::fromRawData(reply.data, static_cast<qsizetype>(reply.size)));
        buffer->open(QIODevice::ReadOnly);
        job->reply(reply.mimeType, buffer);
    }
};

// Addresses of a scheme the engine does not know never reach the page's
// navigation check; the program's own "app" scheme is made known, so its
// links are asked about (BeforeNavigate2) like any other. Nothing is served.
class RefusingSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::UrlInvalid); }
};

// Chromium's sandbox cannot start for root; only then is it switched off,
// and the user is told.
void ChooseSandbox()
{
    if (geteuid() != 0)
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fprintf(stderr, "vantrel: running as root, so the browser's sandbox is switched off "
                         "(Chromium cannot start it for root)\n");
}

} // namespace

void PrepareBrowserEngine()
{
    static bool done = false;
    if (done || QCoreApplication::instance() != nullptr)
        return;
    done = true;
    QWebEngineUrlScheme scheme("res");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: outside pages cannot load or link to it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    QWebEngineUrlScheme app("app");
    app.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(app);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QWebEngineProfile* BrowserProfile()
{
    static QWebEngineProfile* profile = nullptr;
    if (profile == nullptr) {
        ChooseSandbox();
        // Off the record: nothing of the pages is written to the disk.
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->installUrlSchemeHandler("res", new ResSchemeHandler(profile));
        profile->installUrlSchemeHandler("app", new RefusingSchemeHandler(profile));
    }
    return profile;
}

} // namespace platform::ole

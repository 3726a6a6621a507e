// What the parts of the web browser control (CLSID_WebBrowser over Qt
// WebEngine) share. Platform-private; names Qt types.
#pragma once

#include "win32.h"

#include <QString>
#include <QUrl>

#include <vector>

class QWebEngineProfile;

namespace platform::ole {

// The one profile every browser of the process uses: nothing kept on disk,
// the "res" scheme served from the resource table. Makes the engine start
// on first use, with the sandbox off only when it cannot run (as root).
QWebEngineProfile* BrowserProfile();

// The "res" scheme's reply for a URL: the resource's bytes and MIME type,
// or false when the URL names nothing in the resource table that it may
// reach (RT_HTML resources of this executable only).
struct ResReply {
    QByteArray mimeType;
    const char* data = nullptr;
    qint64 size = 0;
};
bool ResolveResUrl(const QUrl& url, ResReply& reply);

// A connection point's sinks, each reached through IDispatch::Invoke.
class EventSinks {
public:
    ~EventSinks();
    HRESULT Advise(IUnknown* sink, const IID& events, DWORD* cookie);
    HRESULT Unadvise(DWORD cookie);
    bool Empty() const { return sinks.empty(); }
    // Calls every sink in turn with the arguments (last argument first, as
    // DISPPARAMS holds them).
    void Fire(DISPID id, std::vector<VARIANTARG>& args);

private:
    struct Sink {
        DWORD cookie;
        IDispatch* dispatch;
    };
    std::vector<Sink> sinks;
    DWORD nextCookie = 1;
};

// A connection point over an EventSinks, owned by its container.
IConnectionPoint* MakeConnectionPoint(IConnectionPointContainer* container, const IID& events, EventSinks* sinks);
// IConnectionPointContainer::FindConnectionPoint for a container with one
// event interface: a new point for it, CONNECT_E_NOCONNECTION for any other.
HRESULT FindOnlyConnectionPoint(IConnectionPointContainer* container, const IID& events, EventSinks* sinks,
                                REFIID riid, IConnectionPoint** ppCP);

} // namespace platform::ole

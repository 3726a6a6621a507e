// Connection points of the browser and its document: the sinks advised on
// them and the calls of their Invoke with real DISPPARAMS.
#include "platform/ole/browser_private.h"
#include "platform/ole/com_object.h"

#include <algorithm>

namespace platform::ole {

// Each entry still advised owns one reference, taken by the QueryInterface in Advise, and gives it
// back here.
EventSinks::~EventSinks()
{
    for (const Sink& sink : sinks)
        sink.dispatch->Release();
}

// On success the list keeps the reference that QueryInterface returned, and the caller's own
// reference to sink is untouched. Cookies count up from 1, which leaves 0 to mean no connection,
// as a failed Advise reports it.
HRESULT EventSinks::Advise(IUnknown* sink, const IID& events, DWORD* cookie)
{
    if (cookie == nullptr)
        return E_POINTER;
    *cookie = 0;
    if (sink == nullptr)
        return E_POINTER;
    // A sink answers the event interface itself, or plain IDispatch.
    void* found = nullptr;
    if (FAILED(sink->QueryInterface(events, &found)) || found == nullptr) {
        found = nullptr;
        if (FAILED(sink->QueryInterface(IID_IDispatch, &found)) || found == nullptr)
            return CONNECT_E_CANNOTCONNECT;
    }
    // The event interface is treated as a dispatch interface, so the pointer from either query is
    // held as an IDispatch.
    sinks.push_back(Sink{nextCookie, static_cast<IDispatch*>(found)});
    *cookie = nextCookie++;
    return S_OK;
}

HRESULT EventSinks::Unadvise(DWORD cookie)
{
    const auto it = std::find_if(sinks.begin(), sinks.end(), [cookie](const Sink& s) { return s.cookie == cookie; });
    if (cookie == 0 || it == sinks.end())
        return CONNECT_E_NOCONNECTION;
    // The pointer is taken out first because erase ends the entry. Release comes last: it may
    // destroy the sink, whose code could call back in here, and the list is already consistent by
    // then.
    IDispatch* dispatch = it->dispatch;
    sinks.erase(it);
    dispatch->Release();
    return S_OK;
}

// The caller keeps args and whatever they hold; nothing is cleared here. Sinks share the one
// array, so what one writes through a by-reference argument, such as a cancel flag, is seen by the
// next and by the caller.
void EventSinks::Fire(DISPID id, std::vector<VARIANTARG>& args)
{
    // A sink may unadvise (or the browser go) inside its Invoke: call a copy,
    // each holding a reference of its own.
    std::vector<IDispatch*> targets;
    for (const Sink& sink : sinks) {
        sink.dispatch->AddRef();
        targets.push_back(sink.dispatch);
    }
    // From here on only locals and args are used, never the member list. A sink advised during the
    // loop waits for the next event, and one unadvised during it still gets this call.
    for (IDispatch* target : targets) {
        DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
        UINT argError = 0;
        // The result is ignored, so a sink that fails or does not know the id does not keep the
        // others from being called.
        target->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, &argError);
        target->Release();
    }
}

namespace {

// A thin object that forwards to the container's EventSinks and keeps no connections itself.
// Several points over the same sinks are therefore interchangeable: a cookie from one can be
// unadvised through another.
class ConnectionPoint final : public ComObject<IConnectionPoint, IID_IConnectionPoint> {
public:
    ConnectionPoint(IConnectionPointContainer* container, const IID& events, EventSinks* sinks)
        : container(container), events(events), sinks(sinks)
    {
        container->AddRef();
    }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* pIID) override
    {
        if (pIID == nullptr)
            return E_POINTER;
        *pIID = events;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override
    {
        if (ppCPC == nullptr)
            return E_POINTER;
        container->AddRef();
        *ppCPC = container;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override
    {
        return sinks->Advise(pUnkSink, events, pdwCookie);
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwCookie) override { return sinks->Unadvise(dwCookie); }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** ppEnum) override
    {
        if (ppEnum != nullptr)
            *ppEnum = nullptr;
        return E_NOTIMPL;
    }

private:
    ~ConnectionPoint() override { container->Release(); }

    // The container keeps the sinks; the reference held keeps it alive.
    IConnectionPointContainer* container;
    // A copy, so the point does not depend on the lifetime of the id passed in.
    IID events;
    // Borrowed, not owned: valid only while the container lives, which the reference above
    // ensures.
    EventSinks* sinks;
};

} // namespace

IConnectionPoint* MakeConnectionPoint(IConnectionPointContainer* container, const IID& events, EventSinks* sinks)
{
    return new ConnectionPoint(container, events, sinks);
}

// Each successful call makes a new point, whose first reference passes to the caller. Any other
// riid leaves *ppCP null.
HRESULT FindOnlyConnectionPoint(IConnectionPointContainer* container, const IID& events, EventSinks* sinks,
                                REFIID riid, IConnectionPoint** ppCP)
{
    if (ppCP == nullptr)
        return E_POINTER;
    *ppCP = nullptr;
    if (!IsEqualIID(riid, events))
        return CONNECT_E_NOCONNECTION;
    *ppCP = MakeConnectionPoint(container, events, sinks);
    return S_OK;
}

} // namespace platform::ole

#include "qwin/QWebBrowser.h"

namespace quarn::qwin {

namespace {

// FEATURE_TABBED_BROWSING in the platform's list of internet features.
constexpr INTERNETFEATURELIST kTabbedBrowsing = static_cast<INTERNETFEATURELIST>(19);
constexpr DWORD kHostFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_FLAT_SCROLLBAR | DOCHOSTUIFLAG_DPI_AWARE;

template <class T>
void ReleaseAndForget(T*& object)
{
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

}  // namespace

HRESULT QWebBrowser::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IOleWindow)) {
        *ppv = static_cast<IOleInPlaceSiteEx*>(this);
        // QISearch is not reached on this path, so the reference that the caller will release has
        // to be added here.
        AddRef();
        return S_OK;
    }
    QITAB rows[kSiteParts + 2];
    SiteParts(rows, this);
    const auto handler = static_cast<IDocHostUIHandler*>(this);
    // QISearch adds this offset to the object pointer to find the interface, since with several
    // base classes the handler part need not start where the object does. The row after it, with a
    // null id, ends the table.
    rows[kSiteParts] = QITAB{&IID_IDocHostUIHandler,
                             static_cast<DWORD>(reinterpret_cast<char*>(handler) - reinterpret_cast<char*>(this))};
    rows[kSiteParts + 1] = QITAB{nullptr, 0};
    return QISearch(this, rows, riid, ppv);
}

ULONG QWebBrowser::AddRef()
{
    return ++ownRefCount;
}

// Reaching zero deletes nothing, so a pointer handed out to COM must not be used once the owner
// has destroyed this object.
ULONG QWebBrowser::Release()
{
    return --ownRefCount;
}

HRESULT QWebBrowser::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    // S_FALSE says that no menu was shown here, so the browser shows its own.
    return S_FALSE;
}

HRESULT QWebBrowser::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    pInfo->cbSize = sizeof(DOCHOSTUIINFO);
    pInfo->dwFlags = kHostFlags;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT QWebBrowser::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                            IOleInPlaceUIWindow*)
{
    return S_OK;
}

HRESULT QWebBrowser::HideUI()
{
    return S_OK;
}

HRESULT QWebBrowser::UpdateUI()
{
    return S_OK;
}

HRESULT QWebBrowser::EnableModeless(BOOL)
{
    return E_NOTIMPL;
}

HRESULT QWebBrowser::OnDocWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT QWebBrowser::OnFrameWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT QWebBrowser::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return S_OK;
}

HRESULT QWebBrowser::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    return S_FALSE;
}

HRESULT QWebBrowser::GetOptionKeyPath(LPOLESTR* pchKey, DWORD)
{
    // A null key together with S_FALSE leaves the browser on its default settings.
    if (pchKey != nullptr)
        *pchKey = nullptr;
    return S_FALSE;
}

HRESULT QWebBrowser::GetDropTarget(IDropTarget*, IDropTarget** ppDropTarget)
{
    if (ppDropTarget != nullptr)
        *ppDropTarget = nullptr;
    return S_FALSE;
}

HRESULT QWebBrowser::GetExternal(IDispatch** ppDispatch)
{
    if (ppDispatch != nullptr)
        *ppDispatch = nullptr;
    return S_FALSE;
}

HRESULT QWebBrowser::TranslateUrl(DWORD, LPWSTR, LPWSTR* ppchURLOut)
{
    if (ppchURLOut != nullptr)
        *ppchURLOut = nullptr;
    return S_FALSE;
}

HRESULT QWebBrowser::FilterDataObject(IDataObject*, IDataObject** ppDORet)
{
    if (ppDORet != nullptr)
        *ppDORet = nullptr;
    return S_FALSE;
}

const wchar_t* QWebBrowser::ClassName()
{
    return QControl::ClassName();
}

bool QWebBrowser::PreCreateWindow(CREATESTRUCTW& cs)
{
    QWindow::PreCreateWindow(cs);
    // Replaces the style outright, so other style bits set earlier do not survive.
    cs.style = WS_CHILD | WS_VISIBLE;
    return true;
}

// A failure at any step returns false at once and keeps what was already obtained; OnDestroy
// checks each pointer and releases whatever is there.
bool QWebBrowser::Create(QWindow* parent, int id, DWORD style)
{
    if (!QWindow::Create(parent, id, style))
        return false;
    hostWindow = handle;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&control))) ||
        control == nullptr) {
        control = nullptr;
        return false;
    }
    if (FAILED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&oleObject))) || oleObject == nullptr) {
        oleObject = nullptr;
        return false;
    }
    // The site has to be attached before the verbs below, because in-place activation asks it for
    // the window and the position.
    oleObject->SetClientSite(static_cast<IOleClientSite*>(this));
    if (FAILED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&webBrowser))) ||
        webBrowser == nullptr) {
        webBrowser = nullptr;
        return false;
    }
    webBrowser->put_Silent(VARIANT_TRUE);
    Navigate(L"about:blank");
    static const LONG kVerbs[] = {OLEIVERB_INPLACEACTIVATE, OLEIVERB_SHOW, OLEIVERB_UIACTIVATE};
    // OnSize records position even while there is no control, so a size that arrived earlier is
    // used here.
    for (LONG verb : kVerbs)
        oleObject->DoVerb(verb, nullptr, static_cast<IOleClientSite*>(this), 0, hostWindow, &position);
    CoInternetSetFeatureEnabled(kTabbedBrowsing, SET_FEATURE_ON_PROCESS, TRUE);
    CoInternetIsFeatureEnabled(kTabbedBrowsing, SET_FEATURE_ON_PROCESS);
    if (eventSink != nullptr)
        Connect();
    return true;
}

// The returned point carries a reference that the caller must release. Null covers a null source,
// a source without connection points and events it does not offer.
IConnectionPoint* QWebBrowser::FindPoint(IUnknown* source, const IID& events)
{
    IConnectionPointContainer* container = nullptr;
    if (source == nullptr ||
        FAILED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) ||
        container == nullptr)
        return nullptr;
    IConnectionPoint* point = nullptr;
    if (FAILED(container->FindConnectionPoint(events, &point)))
        point = nullptr;
    container->Release();
    return point;
}

void QWebBrowser::Connect()
{
    if (IConnectionPoint* point = FindPoint(control, DIID_DWebBrowserEvents2)) {
        // A cookie of 0 marks no connection, and OnDestroy relies on that to decide what to undo.
        if (FAILED(point->Advise(eventSink, &browserCookie)))
            browserCookie = 0;
        point->Release();
    }
    IDispatch* document = nullptr;
    if (SUCCEEDED(webBrowser->get_Document(&document)) && document != nullptr) {
        if (IConnectionPoint* point = FindPoint(document, DIID_HTMLDocumentEvents2)) {
            if (FAILED(point->Advise(eventSink, &documentCookie)))
                documentCookie = 0;
            point->Release();
        }
        document->Release();
    }
}

bool QWebBrowser::OnSize(UINT, int cx, int cy)
{
    SetRect(&position, 0, 0, cx, cy);
    IOleInPlaceObject* inPlace = nullptr;
    if (control != nullptr &&
        SUCCEEDED(control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) &&
        inPlace != nullptr) {
        // The same rectangle serves as position and clip, so the control fills the client area.
        inPlace->SetObjectRects(&position, &position);
        inPlace->Release();
    }
    return true;
}

bool QWebBrowser::OnEraseBkgnd(QGraphics&)
{
    return true;
}

bool QWebBrowser::OnPaint(QPaintGraphics&)
{
    return true;
}

bool QWebBrowser::OnDestroy()
{
    // Events are disconnected first, while the control and its document can still be asked for
    // their connection points.
    if (eventSink != nullptr && documentCookie != 0 && webBrowser != nullptr) {
        IDispatch* document = nullptr;
        if (SUCCEEDED(webBrowser->get_Document(&document)) && document != nullptr) {
            if (IConnectionPoint* point = FindPoint(document, DIID_HTMLDocumentEvents2)) {
                point->Unadvise(documentCookie);
                point->Release();
            }
            document->Release();
        }
    }
    documentCookie = 0;
    if (browserCookie != 0) {
        if (IConnectionPoint* point = FindPoint(control, DIID_DWebBrowserEvents2)) {
            point->Unadvise(browserCookie);
            point->Release();
        }
        browserCookie = 0;
    }
    if (control != nullptr) {
        if (oleObject != nullptr) {
            // Closing comes before the site is detached, as the control may still call its site
            // while it closes.
            oleObject->Close(OLECLOSE_NOSAVE);
            oleObject->SetClientSite(nullptr);
            ReleaseAndForget(oleObject);
        }
        IOleInPlaceObject* inPlace = nullptr;
        if (SUCCEEDED(control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) &&
            inPlace != nullptr) {
            inPlace->UIDeactivate();
            inPlace->InPlaceDeactivate();
            inPlace->Release();
        }
        ReleaseAndForget(control);
    }
    ReleaseAndForget(webBrowser);
    return true;
}

bool QWebBrowser::GetText(QString& text)
{
    text = L"Browser";
    return true;
}

void QWebBrowser::SetEventSink(IUnknown* sink)
{
    // No reference is taken, so the caller must keep the sink alive at least until Create has
    // connected it.
    eventSink = sink;
}

void QWebBrowser::Navigate(const wchar_t* url)
{
    if (webBrowser == nullptr)
        return;
    VARIANT address;
    VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocString(url);
    // One empty VARIANT stands for all the optional arguments: flags, target frame, post data and
    // headers.
    VARIANT empty;
    VariantInit(&empty);
    webBrowser->Navigate2(&address, &empty, &empty, &empty, &empty);
    VariantClear(&address);
}

void QWebBrowser::Activate(bool activate)
{
    // Only activation is acted on; false leaves the control as it is.
    if (oleObject != nullptr && activate)
        oleObject->DoVerb(OLEIVERB_UIACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, hostWindow, &position);
}

void QWebBrowser::GoBack()
{
    if (webBrowser != nullptr)
        webBrowser->GoBack();
}

void QWebBrowser::GoForward()
{
    if (webBrowser != nullptr)
        webBrowser->GoForward();
}

bool QWebBrowser::IsBrowser(IDispatch* object)
{
    if (webBrowser == nullptr || object == nullptr)
        return false;
    // COM identity: both answer the same IUnknown when they are one object.
    IUnknown* mine = nullptr;
    IUnknown* theirs = nullptr;
    const bool same = SUCCEEDED(webBrowser->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&mine))) &&
                      SUCCEEDED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&theirs))) &&
                      mine != nullptr && mine == theirs;
    if (mine != nullptr)
        mine->Release();
    if (theirs != nullptr)
        theirs->Release();
    return same;
}

}  // namespace quarn::qwin

// CLSID_WebBrowser over Qt WebEngine: one object with IWebBrowser2,
// IOleObject, IOleInPlaceObject and IConnectionPointContainer. Its page
// exists from creation, so the host may navigate before it activates the
// control; in-place activation puts the page's view into the host window.
// Navigations and new windows fire DWebBrowserEvents2 to the advised sinks,
// whose cancel flags decide.
#include "platform/ole/browser_page.h"
#include "platform/ole/browser_private.h"
#include "platform/ole/com_object.h"
#include "platform/ole/ole_private.h"
#include "platform/ole/vtable_dispatch.h"
#include "platform/qt/text.h"
#include "platform/user/system_class.h"

#include <QPointer>
#include <QWebEngineView>

#include <atomic>

namespace platform::ole {

namespace {

// The length is passed on, so null characters inside the text survive. The caller owns the result
// and must free it, here mostly through VariantClear or by handing it to the host.
BSTR ToBstr(const QString& text)
{
    const std::wstring wide = qt::FromQString(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// COM treats a null BSTR as an empty string, and so does this. The length comes from the BSTR
// itself, not from a search for the terminator.
QString FromBstr(BSTR text)
{
    return text != nullptr ? qt::ToQString(text, static_cast<int>(SysStringLen(text))) : QString();
}

// The page's document: what get_Document answers, with the connection point
// of HTMLDocumentEvents2 for a host that listens to it.
class BrowserDocument final : public VtableDispatch<IDispatch>, public IConnectionPointContainer {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        // Both bases bring an IUnknown of their own, and COM requires one and the same pointer for
        // each IUnknown query. The IDispatch base is the one chosen here.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch))
            *ppv = static_cast<IDispatch*>(this);
        else if (IsEqualIID(riid, IID_IConnectionPointContainer))
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is copied first, because the member no longer exists after delete this.
        const ULONG left = --count;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override
    {
        if (ppEnum != nullptr)
            *ppEnum = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override
    {
        return FindOnlyConnectionPoint(this, DIID_HTMLDocumentEvents2, &sinks, riid, ppCP);
    }

private:
    // Private, so the object goes through Release and cannot be put on the stack or deleted by a
    // holder.
    ~BrowserDocument() = default;
    // Starts at 1 for the creator; the browser keeps that reference in its document member.
    std::atomic<ULONG> count{1};
    EventSinks sinks;
};

// A frame of the page as BeforeNavigate2 names it: an object of its own, so
// a host tells a frame's navigation from the page's. Nothing more of the
// frame is reachable through it.
class BrowserFrame final : public ComObject<VtableDispatch<IDispatch>, IID_IDispatch> {};

// The browser is driven through its vtable only.
class WebBrowser final : public VtableDispatch<IWebBrowser2>,
                         public IOleObject,
                         public IOleInPlaceObject,
                         public IConnectionPointContainer {
public:
    WebBrowser()
    {
        // The page asks back through these two callbacks, and true from either means that a sink
        // cancelled. They hold a plain this and add no reference, so the page does not keep the
        // browser alive. That is why Close must call Forget before the page's deferred deletion.
        page = new BrowserPage(
            BrowserProfile(),
            [this](const QUrl& url, const BrowserPage::Navigation& navigation) {
                return BeforeNavigate(url, navigation);
            },
            [this](const QUrl& url, const QUrl& from) { return NewWindow(url, from); });
    }

    // ---- IUnknown ----
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        // The object has several bases with an IUnknown each, so IUnknown is answered from one
        // fixed base, IWebBrowser2, to keep the identity pointer the same. The casts are needed:
        // each interface has its own vtable pointer at its own offset, and a plain this would hand
        // out the wrong one. IOleWindow is served by IOleInPlaceObject, which derives from it.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IWebBrowser2))
            *ppv = static_cast<IWebBrowser2*>(this);
        else if (IsEqualIID(riid, IID_IOleObject))
            *ppv = static_cast<IOleObject*>(this);
        else if (IsEqualIID(riid, IID_IOleInPlaceObject) || IsEqualIID(riid, IID_IOleWindow))
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (IsEqualIID(riid, IID_IConnectionPointContainer))
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Copied before the delete, as in BrowserDocument.
        const ULONG left = --count;
        if (left == 0)
            delete this;
        return left;
    }

    // ---- IWebBrowser ----
    HRESULT STDMETHODCALLTYPE GoBack() override { return WithPage([](QWebEnginePage* p) { p->triggerAction(QWebEnginePage::Back); }); }
    HRESULT STDMETHODCALLTYPE GoForward() override { return WithPage([](QWebEnginePage* p) { p->triggerAction(QWebEnginePage::Forward); }); }
    HRESULT STDMETHODCALLTYPE GoHome() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GoSearch() override { return E_NOTIMPL; }
    // Only the address is used; flags, target frame, post data and headers are ignored.
    HRESULT STDMETHODCALLTYPE Navigate(BSTR URL, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override
    {
        return Load(FromBstr(URL));
    }
    HRESULT STDMETHODCALLTYPE Refresh() override { return WithPage([](QWebEnginePage* p) { p->triggerAction(QWebEnginePage::Reload); }); }
    // The refresh level is ignored, so each level is the same plain reload.
    HRESULT STDMETHODCALLTYPE Refresh2(VARIANT*) override { return Refresh(); }
    HRESULT STDMETHODCALLTYPE Stop() override { return WithPage([](QWebEnginePage* p) { p->triggerAction(QWebEnginePage::Stop); }); }
    // There is no outer application object, so the browser names itself here and as its parent.
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** ppDisp) override { return Self(ppDisp); }
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** ppDisp) override { return Self(ppDisp); }
    HRESULT STDMETHODCALLTYPE get_Container(IDispatch** ppDisp) override
    {
        // Having no container is a successful answer: null with S_OK.
        if (ppDisp != nullptr)
            *ppDisp = nullptr;
        return ppDisp != nullptr ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE get_Document(IDispatch** ppDisp) override
    {
        if (ppDisp == nullptr)
            return E_POINTER;
        *ppDisp = nullptr;
        if (!page)
            return E_FAIL;
        // Made on the first request and then kept, so later calls answer the same object. Its
        // first reference stays with the browser until the destructor, and the caller gets one of
        // its own. After Close the check above answers E_FAIL, even if a document was made before.
        if (document == nullptr)
            document = new BrowserDocument();
        document->AddRef();
        *ppDisp = document;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_TopLevelContainer(VARIANT_BOOL* pBool) override { return Bool(pBool, false); }
    HRESULT STDMETHODCALLTYPE get_Type(BSTR* Type) override { return String(Type, QStringLiteral("HTML Document")); }
    // The four position getters read the rectangle last set by activation or SetObjectRects, all
    // zero before that. With left 10 and right 110 the width is 100.
    HRESULT STDMETHODCALLTYPE get_Left(LONG* pl) override { return Long(pl, position.left); }
    HRESULT STDMETHODCALLTYPE put_Left(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Top(LONG* pl) override { return Long(pl, position.top); }
    HRESULT STDMETHODCALLTYPE put_Top(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Width(LONG* pl) override { return Long(pl, position.right - position.left); }
    HRESULT STDMETHODCALLTYPE put_Width(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Height(LONG* pl) override { return Long(pl, position.bottom - position.top); }
    HRESULT STDMETHODCALLTYPE put_Height(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_LocationName(BSTR* LocationName) override
    {
        // Without a page the text is empty and the call still succeeds, unlike the navigation
        // methods, which answer E_FAIL.
        return String(LocationName, page ? page->title() : QString());
    }
    HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* LocationURL) override
    {
        return String(LocationURL, page ? page->url().toString() : QString());
    }
    HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* pBool) override { return Bool(pBool, page && page->Loading()); }

    // ---- IWebBrowserApp: a control, not an application window ----
    HRESULT STDMETHODCALLTYPE Quit() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ClientToWindow(int*, int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE PutProperty(BSTR, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetProperty(BSTR, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* Name) override { return String(Name, QStringLiteral("Web Browser")); }
    HRESULT STDMETHODCALLTYPE get_HWND(SHANDLE_PTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FullName(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Path(BSTR*) override { return E_NOTIMPL; }
    // Qt counts the ancestors too, so a view that is shown inside a hidden host window answers
    // false.
    HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* pBool) override { return Bool(pBool, view && view->isVisible()); }
    HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL Value) override
    {
        // Before activation there is no view, and the value is not remembered; the call answers
        // S_OK all the same.
        if (view)
            view->setVisible(Value != VARIANT_FALSE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_StatusBar(VARIANT_BOOL* pBool) override { return Bool(pBool, false); }
    HRESULT STDMETHODCALLTYPE put_StatusBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_StatusText(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_StatusText(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ToolBar(int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ToolBar(int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_MenuBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_MenuBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FullScreen(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_FullScreen(VARIANT_BOOL) override { return E_NOTIMPL; }

    // ---- IWebBrowser2 ----
    HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* URL, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override
    {
        if (URL == nullptr)
            return E_INVALIDARG;
        // A host may wrap the address. One level of VT_BYREF | VT_VARIANT is taken off, then a
        // BSTR is accepted by value or by reference. So a VARIANT that points to another holding a
        // BSTR reaches Load, while a number, or a reference that is null, ends in E_INVALIDARG.
        const VARIANT* value = URL;
        if (value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal != nullptr)
            value = value->pvarVal;
        if (value->vt == VT_BSTR)
            return Load(FromBstr(value->bstrVal));
        if (value->vt == (VT_BYREF | VT_BSTR) && value->pbstrVal != nullptr)
            return Load(FromBstr(*value->pbstrVal));
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE QueryStatusWB(OLECMDID, OLECMDF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ExecWB(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    // Two states are told apart: loading and complete. A closed control has no page and reads as
    // complete, not as an error.
    HRESULT STDMETHODCALLTYPE get_ReadyState(READYSTATE* plReadyState) override
    {
        if (plReadyState == nullptr)
            return E_POINTER;
        *plReadyState = page && page->Loading() ? READYSTATE_LOADING : READYSTATE_COMPLETE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Offline(VARIANT_BOOL* pbOffline) override { return Bool(pbOffline, false); }
    HRESULT STDMETHODCALLTYPE put_Offline(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* pbSilent) override { return Bool(pbSilent, page && page->Silent()); }
    HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL bSilent) override
    {
        // The setting lives in the page, so it is gone after Close and get_Silent then answers
        // false.
        if (page)
            page->SetSilent(bSilent != VARIANT_FALSE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_RegisterAsBrowser(VARIANT_BOOL* p) override { return Bool(p, false); }
    HRESULT STDMETHODCALLTYPE put_RegisterAsBrowser(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_RegisterAsDropTarget(VARIANT_BOOL* p) override { return Bool(p, false); }
    HRESULT STDMETHODCALLTYPE put_RegisterAsDropTarget(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_TheaterMode(VARIANT_BOOL* p) override { return Bool(p, false); }
    HRESULT STDMETHODCALLTYPE put_TheaterMode(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AddressBar(VARIANT_BOOL* p) override { return Bool(p, false); }
    HRESULT STDMETHODCALLTYPE put_AddressBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Resizable(VARIANT_BOOL* p) override { return Bool(p, false); }
    HRESULT STDMETHODCALLTYPE put_Resizable(VARIANT_BOOL) override { return E_NOTIMPL; }

    // ---- IOleObject ----
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pClientSite) override
    {
        // The new site is referenced before the old one is released. If the host sets the same
        // site again, the other order could destroy it in between. Null just gives the old site
        // back.
        if (pClientSite != nullptr)
            pClientSite->AddRef();
        if (site != nullptr)
            site->Release();
        site = pClientSite;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** ppClientSite) override
    {
        if (ppClientSite == nullptr)
            return E_POINTER;
        *ppClientSite = site;
        // The caller receives a reference of its own. Without a site the answer is null with S_OK.
        if (site != nullptr)
            site->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override
    {
        // The view must let go of the page before the page is deleted, so deactivation comes
        // first. The save option is ignored. A second Close finds no view, site or page and
        // answers S_OK.
        InPlaceDeactivate();
        if (page) {
            // Questions stop now; the page itself goes once Qt is out of any
            // call it may be in.
            page->Forget();
            page->deleteLater();
            // A QPointer turns null by itself only when the deferred deletion happens. Clearing it
            // now makes the other methods see a closed control at once.
            page = nullptr;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** ppmk) override
    {
        if (ppmk != nullptr)
            *ppmk = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
                                     LPCRECT lprcPosRect) override
    {
        // After Close there is no page left to put into a view, and the control cannot be
        // activated again.
        if (!page)
            return E_UNEXPECTED;
        switch (iVerb) {
        // These verbs share the activation below and differ in whether the view is shown and given
        // the focus.
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_SHOW:
        case OLEIVERB_PRIMARY:
        case OLEIVERB_UIACTIVATE:
            break;
        case OLEIVERB_HIDE:
            // Hiding keeps the view and the in-place site, so a later OLEIVERB_SHOW brings the
            // same view back without asking the site again.
            if (view)
                view->hide();
            return S_OK;
        default:
            return OLEOBJ_E_INVALIDVERB;
        }
        // A site passed with the verb goes before the one from SetClientSite.
        IOleClientSite* active = pActiveSite != nullptr ? pActiveSite : site;
        // The first activation makes the view. After that a given rectangle moves the existing
        // view, and hwndParent is not looked at.
        if (!view) {
            const HRESULT made = ActivateInPlace(active, hwndParent, lprcPosRect);
            if (FAILED(made))
                return made;
        } else if (lprcPosRect != nullptr) {
            SetObjectRects(lprcPosRect, lprcPosRect);
        }
        // Plain in-place activation leaves the view's visibility as it is; the other verbs that
        // get here show it.
        if (iVerb != OLEIVERB_INPLACEACTIVATE)
            view->show();
        // Skipped when the view already has the focus, so repeating the verb does not notify the
        // host again. The host hears of it before the focus moves.
        if (iVerb == OLEIVERB_UIACTIVATE && !view->hasFocus()) {
            InPlaceSiteCall(active, [](IOleInPlaceSite* s) { s->OnUIActivate(); });
            view->setFocus(Qt::OtherFocusReason);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) override
    {
        if (pClsid == nullptr)
            return E_POINTER;
        *pClsid = CLSID_WebBrowser;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        if (pdwStatus == nullptr)
            return E_POINTER;
        *pdwStatus = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetColorScheme(tagLOGPALETTE*) override { return E_NOTIMPL; }

    // ---- IOleWindow, IOleInPlaceObject ----
    // The view lives in the host's window; that is the control's window.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override
    {
        // host keeps its old value after deactivation, so the view decides whether there is a
        // window to answer.
        if (phwnd == nullptr)
            return E_POINTER;
        *phwnd = view ? host : nullptr;
        return view ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override
    {
        // Both are tested because the view can be gone while the site is still held: it is a child
        // of the host's widget and is destroyed with it. The site must still be told and released
        // then.
        if (!view && inPlaceSite == nullptr)
            return S_OK;
        if (view) {
            view->hide();
            // The page outlives the view and goes into a new one at the next activation, so it is
            // taken out first. The view itself is deleted later, as Qt may still be inside one of
            // its calls.
            view->setPage(nullptr);
            view->deleteLater();
            view = nullptr;
        }
        if (inPlaceSite != nullptr) {
            // The member is cleared before the host is called, so a nested InPlaceDeactivate from
            // the host finds nothing left to do and the site is released once. The local pointer
            // carries the reference until then.
            IOleInPlaceSite* leaving = inPlaceSite;
            inPlaceSite = nullptr;
            leaving->OnInPlaceDeactivate();
            leaving->Release();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT lprcPosRect, LPCRECT) override
    {
        if (lprcPosRect == nullptr)
            return E_INVALIDARG;
        // Kept even without a view, for the position getters. The rectangle 10, 20, 110, 70 puts
        // the view at 10, 20 with a size of 100 by 50. The clipping rectangle is not used.
        position = *lprcPosRect;
        if (view)
            view->setGeometry(position.left, position.top, position.right - position.left,
                              position.bottom - position.top);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // ---- IConnectionPointContainer ----
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override
    {
        if (ppEnum != nullptr)
            *ppEnum = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override
    {
        return FindOnlyConnectionPoint(this, DIID_DWebBrowserEvents2, &sinks, riid, ppCP);
    }

private:
    ~WebBrowser()
    {
        // Close needs the in-place site to announce the deactivation, so it runs before the
        // references to the client site and the document are given back.
        Close(OLECLOSE_NOSAVE);
        SetClientSite(nullptr);
        if (document != nullptr)
            document->Release();
    }

    // Runs the action on the page, or answers E_FAIL after Close. S_OK means that the action was
    // passed on; whether the page could do it, such as going back with no history, is not
    // reported.
    template <class Action>
    HRESULT WithPage(Action action)
    {
        if (!page)
            return E_FAIL;
        action(page);
        return S_OK;
    }
    HRESULT Self(IDispatch** ppDisp)
    {
        if (ppDisp == nullptr)
            return E_POINTER;
        // The reference belongs to the caller, who must release it.
        AddRef();
        *ppDisp = static_cast<IWebBrowser2*>(this);
        return S_OK;
    }
    static HRESULT Bool(VARIANT_BOOL* out, bool value)
    {
        // VARIANT_TRUE is -1, not 1, so a C++ bool has to be converted and not merely cast.
        if (out == nullptr)
            return E_POINTER;
        *out = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    static HRESULT Long(LONG* out, LONG value)
    {
        if (out == nullptr)
            return E_POINTER;
        *out = value;
        return S_OK;
    }
    static HRESULT String(BSTR* out, const QString& value)
    {
        if (out == nullptr)
            return E_POINTER;
        *out = ToBstr(value);
        // An empty text is still a real BSTR of length zero, so null can be read as failed
        // allocation.
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT Load(const QString& address)
    {
        if (!page)
            return E_FAIL;
        // Reads the address as a person would type it, so a host name without a scheme is given
        // one. Text that makes no address gives an invalid URL and is refused before the page is
        // touched.
        const QUrl url = QUrl::fromUserInput(address);
        if (!url.isValid())
            return E_INVALIDARG;
        // Returns before the page has arrived; the host follows the progress through get_Busy or
        // get_ReadyState.
        page->load(url);
        return S_OK;
    }

    // Makes one call on the in-place side of a client site and releases that interface again. A
    // null site, or one without IOleInPlaceSite, is passed over silently, so this suits
    // notifications and not questions that need an answer.
    template <class Call>
    static void InPlaceSiteCall(IOleClientSite* from, Call call)
    {
        if (from == nullptr)
            return;
        void* found = nullptr;
        if (SUCCEEDED(from->QueryInterface(IID_IOleInPlaceSite, &found)) && found != nullptr) {
            auto* inPlace = static_cast<IOleInPlaceSite*>(found);
            call(inPlace);
            inPlace->Release();
        }
    }

    // Asks the site, then shows the page's view in the host window.
    HRESULT ActivateInPlace(IOleClientSite* active, HWND parent, LPCRECT rect)
    {
        void* found = nullptr;
        // On success found carries a reference. Each early return below must release it, and a
        // completed activation hands it to inPlaceSite.
        if (active == nullptr || FAILED(active->QueryInterface(IID_IOleInPlaceSite, &found)) || found == nullptr)
            return E_NOINTERFACE;
        auto* inPlace = static_cast<IOleInPlaceSite*>(found);
        // S_FALSE is how a site refuses, and SUCCEEDED would let it pass, hence the comparison
        // with S_OK.
        if (inPlace->CanInPlaceActivate() != S_OK) {
            inPlace->Release();
            return E_FAIL;
        }
        // The parent given with the verb wins, and the site is asked only without one. The window
        // must have a widget in this layer, because the view becomes a child of it.
        HWND window = parent;
        if (window == nullptr)
            inPlace->GetWindow(&window);
        QWidget* holder = window != nullptr ? user::WindowWidget(window) : nullptr;
        if (holder == nullptr) {
            inPlace->Release();
            return E_INVALIDARG;
        }
        // Sent after the last check that can refuse, so a host that is told of an activation is
        // also told of its end by InPlaceDeactivate.
        inPlace->OnInPlaceActivate();
        IOleInPlaceFrame* frame = nullptr;
        // This is the host's UI window and hides the member of the same name within this method.
        // It and the frame start as null, so the releases below skip what the site did not fill
        // in.
        IOleInPlaceUIWindow* document = nullptr;
        RECT pos{}, clip{};
        OLEINPLACEFRAMEINFO info{};
        // The size field must be set before the call, as the site may check it.
        info.cb = sizeof(info);
        // The site is asked even when the caller gave a rectangle, but its position counts only
        // without one. If the call fails and there is no rectangle, the last known position stays.
        if (SUCCEEDED(inPlace->GetWindowContext(&frame, &document, &pos, &clip, &info)) && rect == nullptr)
            position = pos;
        if (frame != nullptr)
            frame->Release();
        if (document != nullptr)
            document->Release();
        if (rect != nullptr)
            position = *rect;
        host = window;
        // The reference from QueryInterface moves into the member; InPlaceDeactivate gives it
        // back.
        inPlaceSite = inPlace;
        // The holder owns the view as its Qt parent and may delete it together with the host
        // window. The QPointer then turns null by itself.
        view = new QWebEngineView(holder);
        view->setPage(page);
        page->WatchInput(view);
        // Copies position onto itself; the call is made for its other half, which gives the new
        // view its geometry.
        SetObjectRects(&position, &position);
        return S_OK;
    }

    // BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers,
    // Cancel): answers whether a sink cancelled. pDisp is this browser for
    // the top-level page and a frame object of its own for a frame; Flags
    // holds navHyperlink for a link the user followed.
    bool BeforeNavigate(const QUrl& url, const BrowserPage::Navigation& navigation)
    {
        // Without a listener nobody can cancel, so the navigation goes ahead and no arguments are
        // built.
        if (sinks.Empty())
            return false;
        AddRef(); // a sink may release the last outside reference meanwhile
        // For the top-level page the source is borrowed from this object. For a frame it is a new
        // object, released after the event.
        IDispatch* source = navigation.mainFrame ? static_cast<IDispatch*>(static_cast<IWebBrowser2*>(this))
                                                 : static_cast<IDispatch*>(new BrowserFrame());
        VARIANT address, flags, frameName, postData, headers;
        // The values stay in local variants because the sinks receive references to them. postData
        // is left empty, and the frame name and headers are empty strings.
        VariantInit(&address);
        address.vt = VT_BSTR;
        address.bstrVal = ToBstr(url.toString());
        VariantInit(&flags);
        flags.vt = VT_I4;
        flags.lVal = navigation.followedByUser ? navHyperlink : 0;
        VariantInit(&frameName);
        frameName.vt = VT_BSTR;
        frameName.bstrVal = SysAllocString(L"");
        VariantInit(&postData);
        VariantInit(&headers);
        headers.vt = VT_BSTR;
        headers.bstrVal = SysAllocString(L"");
        VARIANT_BOOL cancel = VARIANT_FALSE;
        std::vector<VARIANTARG> args(7);
        for (VARIANTARG& arg : args)
            VariantInit(&arg);
        args[6].vt = VT_DISPATCH;
        args[6].pdispVal = source;
        // IDispatch takes its arguments last first: args[6] is pDisp, args[5] the URL, args[4]
        // Flags, args[3] TargetFrameName, args[2] PostData, args[1] Headers and args[0] Cancel.
        // byRef is listed in that reversed order, so byRef[0], the headers, lands in args[1] and
        // byRef[4], the address, in args[5]. Changing the order of either breaks the event for the
        // host.
        VARIANT* byRef[] = {&headers, &postData, &frameName, &flags, &address};
        for (int i = 0; i < 5; ++i) {
            args[1 + i].vt = VT_BYREF | VT_VARIANT;
            args[1 + i].pvarVal = byRef[i];
        }
        args[0].vt = VT_BYREF | VT_BOOL;
        // The sinks write their decision into this local through the reference.
        args[0].pboolVal = &cancel;
        sinks.Fire(DISPID_BEFORENAVIGATE2, args);
        // The locals own the strings and args only refers to them, so the locals are what is
        // cleared. A sink may have put another value in place through the reference; that value is
        // then the one freed. A changed URL is not read back.
        for (VARIANT* value : byRef)
            VariantClear(value);
        if (!navigation.mainFrame)
            source->Release();
        // This may drop the last reference and destroy the browser, so nothing after it may touch
        // a member. The result comes from a local.
        Release();
        return cancel != VARIANT_FALSE;
    }

    // NewWindow2(ppDisp, Cancel), then NewWindow3(ppDisp, Cancel, dwFlags,
    // bstrUrlContext, bstrUrl) unless the first was cancelled.
    bool NewWindow(const QUrl& url, const QUrl& from)
    {
        if (sinks.Empty())
            return false;
        // Keeps the browser alive through both events, as in BeforeNavigate.
        AddRef();
        IDispatch* newBrowser = nullptr;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        std::vector<VARIANTARG> two(2);
        for (VARIANTARG& arg : two)
            VariantInit(&arg);
        // Last argument first again: two[1] is ppDisp and two[0] is Cancel.
        two[1].vt = VT_BYREF | VT_DISPATCH;
        two[1].ppdispVal = &newBrowser;
        two[0].vt = VT_BYREF | VT_BOOL;
        two[0].pboolVal = &cancel;
        sinks.Fire(DISPID_NEWWINDOW2, two);
        // cancel is still false when this is entered, so the same variable can collect the answer
        // of the second event.
        if (cancel == VARIANT_FALSE) {
            std::vector<VARIANTARG> five(5);
            for (VARIANTARG& arg : five)
                VariantInit(&arg);
            // five[4] down to five[0] are ppDisp, Cancel, dwFlags, bstrUrlContext and bstrUrl. The
            // context is filled from the address in from, and the last from the one being opened.
            five[4].vt = VT_BYREF | VT_DISPATCH;
            five[4].ppdispVal = &newBrowser;
            five[3].vt = VT_BYREF | VT_BOOL;
            five[3].pboolVal = &cancel;
            five[2].vt = VT_I4;
            five[1].vt = VT_BSTR;
            five[1].bstrVal = ToBstr(from.toString());
            five[0].vt = VT_BSTR;
            five[0].bstrVal = ToBstr(url.toString());
            sinks.Fire(DISPID_NEWWINDOW3, five);
            // These two are passed by value and own their strings. The other three own nothing
            // that needs clearing.
            VariantClear(&five[1]);
            VariantClear(&five[0]);
        }
        // This platform opens no window for a browser a sink hands back.
        if (newBrowser != nullptr)
            newBrowser->Release();
        // As in BeforeNavigate, no member may be used after this.
        Release();
        return cancel != VARIANT_FALSE;
    }

    // Starts at 1 for the creator; CreateWebBrowser gives that reference back.
    std::atomic<ULONG> count{1};
    // Null after Close. The methods test it before use, since the host may keep its reference to
    // the control for longer than the page lives.
    QPointer<BrowserPage> page;
    QPointer<QWebEngineView> view;
    // Holds a reference until SetClientSite replaces it, which the destructor does with null.
    IOleClientSite* site = nullptr;
    // Set from activation to deactivation, with a reference of its own. It is kept apart from site
    // because DoVerb may have been given another one.
    IOleInPlaceSite* inPlaceSite = nullptr;
    // Meaningful only while view is set.
    HWND host = nullptr;
    RECT position{};
    EventSinks sinks;
    BrowserDocument* document = nullptr;
};

HRESULT CreateWebBrowser(REFIID riid, void** ppv)
{
    // The browser starts with one reference and QueryInterface adds the caller's. Releasing the
    // first then leaves the caller as the sole owner, or destroys the browser right here when the
    // interface is not supported.
    auto* browser = new WebBrowser();
    const HRESULT result = static_cast<IWebBrowser2*>(browser)->QueryInterface(riid, ppv);
    static_cast<IWebBrowser2*>(browser)->Release();
    return result;
}

} // namespace

void RegisterWebBrowser()
{
    // Records the factory and makes no browser; a page and its profile are first needed when
    // CreateWebBrowser runs.
    RegisterComClass(CLSID_WebBrowser, &CreateWebBrowser);
}

} // namespace platform::ole

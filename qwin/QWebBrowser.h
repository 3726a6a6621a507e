// The platform's web browser control in a child window: the site of
// QAXControl plus the document host, creation and first navigation, the
// event connections, focus activation, sizing and teardown. A plain member
// of its owner; COM reference counts do not decide its lifetime.
#pragma once

#include "qwin/QAXControl.h"
#include "qwin/QControl.h"

namespace quarn::qwin {

class QWebBrowser : public QAXControl, public IDocHostUIHandler, public QControl {
public:
    QWebBrowser() = default;

    // IUnknown, for every COM part
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDocHostUIHandler
    HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                              IDispatch* pdispReserved) override;
    HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* pInfo) override;
    HRESULT STDMETHODCALLTYPE ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                     IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                     IOleInPlaceUIWindow* pDoc) override;
    HRESULT STDMETHODCALLTYPE HideUI() override;
    HRESULT STDMETHODCALLTYPE UpdateUI() override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL fActivate) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL fActivate) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                           BOOL fRameWindow) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
    HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) override;
    HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** ppDispatch) override;
    HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override;
    HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) override;
    using QAXControl::TranslateAccelerator;

    // The window part
    const wchar_t* ClassName() override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    bool Create(QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnEraseBkgnd(QGraphics& g) override;
    bool OnPaint(QPaintGraphics& g) override;
    bool OnDestroy() override;
    bool GetText(QString& text) override;

    // Must come before Create for the events to be connected.
    void SetEventSink(IUnknown* sink);
    void Navigate(const wchar_t* url);
    // Back and forward in the pages this browser has shown.
    void GoBack();
    void GoForward();
    void Activate(bool activate);
    // Whether the object is this host's browser control itself (the page),
    // not one of its frames or another browser.
    bool IsBrowser(IDispatch* object);

private:
    void Connect();
    IConnectionPoint* FindPoint(IUnknown* source, const IID& events);

    ULONG ownRefCount = 0;
    IWebBrowser2* webBrowser = nullptr;
    IUnknown* eventSink = nullptr;
    DWORD browserCookie = 0;
    DWORD documentCookie = 0;
};

}  // namespace quarn::qwin

#include "qwin/QAXControl.h"

namespace quarn::qwin {

namespace {

DWORD OffsetOf(void* part, void* base)
{
    return static_cast<DWORD>(static_cast<char*>(part) - static_cast<char*>(base));
}

}  // namespace

void QAXControl::SiteParts(QITAB* rows, void* base)
{
    void* site = static_cast<IOleClientSite*>(this);
    void* inPlace = static_cast<IOleInPlaceSiteEx*>(this);
    void* frame = static_cast<IOleInPlaceFrame*>(this);
    void* controlSite = static_cast<IOleControlSite*>(this);
    rows[0] = QITAB{&IID_IOleClientSite, OffsetOf(site, base)};
    rows[1] = QITAB{&IID_IOleInPlaceSite, OffsetOf(inPlace, base)};
    rows[2] = QITAB{&IID_IOleInPlaceSiteEx, OffsetOf(inPlace, base)};
    rows[3] = QITAB{&IID_IOleInPlaceFrame, OffsetOf(frame, base)};
    rows[4] = QITAB{&IID_IOleInPlaceUIWindow, OffsetOf(frame, base)};
    rows[5] = QITAB{&IID_IOleControlSite, OffsetOf(controlSite, base)};
    rows[6] = QITAB{nullptr, 0};
}

HRESULT QAXControl::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IOleWindow)) {
        *ppv = static_cast<IOleInPlaceSiteEx*>(this);
        AddRef();
        return S_OK;
    }
    QITAB rows[kSiteParts + 1];
    SiteParts(rows, this);
    return QISearch(this, rows, riid, ppv);
}

ULONG QAXControl::AddRef()
{
    return ++refCount;
}

ULONG QAXControl::Release()
{
    return --refCount;
}

HRESULT QAXControl::SaveObject()
{
    return E_NOTIMPL;
}

HRESULT QAXControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != nullptr)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

HRESULT QAXControl::GetContainer(IOleContainer**)
{
    return E_NOINTERFACE;
}

HRESULT QAXControl::ShowObject()
{
    return S_OK;
}

HRESULT QAXControl::OnShowWindow(BOOL)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

HRESULT QAXControl::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr)
        return E_POINTER;
    if (!IsWindow(hostWindow))
        return S_FALSE;
    *phwnd = hostWindow;
    return S_OK;
}

HRESULT QAXControl::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::CanInPlaceActivate()
{
    return S_OK;
}

HRESULT QAXControl::OnInPlaceActivate()
{
    return S_OK;
}

HRESULT QAXControl::OnUIActivate()
{
    return S_OK;
}

HRESULT QAXControl::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                     LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame != nullptr) {
        *ppFrame = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
    }
    if (ppDoc != nullptr)
        *ppDoc = nullptr;
    if (lprcPosRect != nullptr)
        GetClientRect(hostWindow, lprcPosRect);
    if (lprcClipRect != nullptr)
        GetClientRect(hostWindow, lprcClipRect);
    if (lpFrameInfo != nullptr) {
        lpFrameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = hostWindow;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT QAXControl::Scroll(SIZE)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::OnUIDeactivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::OnInPlaceDeactivate()
{
    return S_OK;
}

HRESULT QAXControl::DiscardUndoState()
{
    return E_NOTIMPL;
}

HRESULT QAXControl::DeactivateAndUndo()
{
    return E_NOTIMPL;
}

HRESULT QAXControl::OnPosRectChange(LPCRECT lprcPosRect)
{
    IOleInPlaceObject* inPlace = nullptr;
    if (control == nullptr ||
        FAILED(control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) ||
        inPlace == nullptr)
        return E_UNEXPECTED;
    inPlace->SetObjectRects(lprcPosRect, lprcPosRect);
    inPlace->Release();
    return S_OK;
}

HRESULT QAXControl::OnInPlaceActivateEx(BOOL* pfNoRedraw, DWORD)
{
    if (pfNoRedraw != nullptr)
        *pfNoRedraw = TRUE;
    return S_OK;
}

HRESULT QAXControl::OnInPlaceDeactivateEx(BOOL)
{
    return S_OK;
}

HRESULT QAXControl::RequestUIActivate()
{
    return S_OK;
}

HRESULT QAXControl::GetBorder(LPRECT)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::RequestBorderSpace(LPCBORDERWIDTHS)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::SetBorderSpace(LPCBORDERWIDTHS)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::SetMenu(HMENU, HOLEMENU, HWND)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::RemoveMenus(HMENU)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::SetStatusText(LPCOLESTR pszStatusText)
{
    return pszStatusText == nullptr ? E_POINTER : S_OK;
}

HRESULT QAXControl::EnableModeless(BOOL)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::TranslateAccelerator(LPMSG, WORD)
{
    return S_OK;
}

HRESULT QAXControl::OnControlInfoChanged()
{
    return E_NOTIMPL;
}

HRESULT QAXControl::LockInPlaceActive(BOOL)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::GetExtendedControl(IDispatch** ppDisp)
{
    if (ppDisp == nullptr)
        return E_INVALIDARG;
    // The site stands for the extended control.
    *ppDisp = reinterpret_cast<IDispatch*>(static_cast<IOleClientSite*>(this));
    AddRef();
    return S_OK;
}

HRESULT QAXControl::TransformCoords(POINTL*, POINTF*, DWORD)
{
    return E_NOTIMPL;
}

HRESULT QAXControl::TranslateAccelerator(MSG*, DWORD)
{
    return S_FALSE;
}

HRESULT QAXControl::OnFocus(BOOL)
{
    return S_OK;
}

HRESULT QAXControl::ShowPropertyFrame()
{
    return E_NOTIMPL;
}

}  // namespace quarn::qwin

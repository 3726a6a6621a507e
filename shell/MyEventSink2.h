// The receiver of a browser panel's events: app: links become main-window
// commands, links to other sites open in the desktop's browser, and no new
// window ever opens. It lives inside its MyBrowser;
// its reference count only counts.
#pragma once

#include <win32.h>

#include "core/QString.h"

namespace vantrel {

class MyBrowser;
class MyWin;

class MyEventSink2 : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                     UINT* puArgErr) override;

    void Init(MyWin* owner, HWND parent, MyBrowser* browser);

    // The command an app: address names (the text after "app:"), or 0.
    static UINT CommandOf(const wchar_t* link);
    // Where our own start page lives: "res://" + the executable's name + "/".
    static quarn::core::QString StartPageFolder();

private:
    void BeforeNavigate2(DISPPARAMS* params);
    void OpenOutsideLink(DISPPARAMS* params, const wchar_t* url);
    static void CancelAt(DISPPARAMS* params, UINT index);

    HWND parent = nullptr;
    MyBrowser* browser = nullptr;
    MyWin* owner = nullptr;
    ULONG refCount = 1;
};

}  // namespace vantrel

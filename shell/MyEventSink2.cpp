#include "shell/MyEventSink2.h"

#include "files/ModulePath.h"
#include "files/QPathStr.h"
#include "resources/resource.h"
#include "shell/MyBrowser.h"
#include "shell/MyWin.h"

#include <cwchar>
#include <cwctype>
#include <string>

namespace vantrel {

using quarn::core::QString;

namespace {

constexpr wchar_t kAppScheme[] = L"app:";
constexpr size_t kAppSchemeLength = 4;

struct LinkCommand {
    const wchar_t* name;
    size_t compared; // leading characters compared; the rest may differ
    UINT command;
};

// In this order; "NewProject" and "OpenProject" are compared without their
// final letter.
const LinkCommand kLinks[] = {
    {L"NewSource", 9, IDM_NEW_FILE},
    {L"OpenSource", 10, IDM_OPEN_FILE},
    {L"NewProject", 9, IDM_NEW_PROJECT},
    {L"OpenProject", 10, IDM_OPEN_PROJECT},
    {L"ExistingSources", 15, IDM_NEW_FROM_SOURCES},
};

// The address the browser shows now: where a navigation starts from.
QString LocationOf(IDispatch* source)
{
    IWebBrowser2* web = nullptr;
    if (source == nullptr || FAILED(source->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&web))) ||
        web == nullptr)
        return QString();
    BSTR url = nullptr;
    QString location;
    if (SUCCEEDED(web->get_LocationURL(&url)) && url != nullptr)
        location = QString(url, static_cast<int>(SysStringLen(url)));
    SysFreeString(url);
    web->Release();
    return location;
}

// Whether BeforeNavigate2's Flags say that the user followed a link.
bool FollowedByUser(const VARIANTARG& flags)
{
    if (flags.vt != (VT_BYREF | VT_VARIANT) || flags.pvarVal == nullptr || flags.pvarVal->vt != VT_I4)
        return false;
    return (flags.pvarVal->lVal & navHyperlink) != 0;
}

// Whether the address lies under the folder; the host part of an address
// has no case.
bool Under(const QString& address, const QString& folder)
{
    const int length = folder.GetLength();
    if (address.GetLength() < length)
        return false;
    const wchar_t* a = address;
    const wchar_t* f = folder;
    for (int i = 0; i < length; ++i) {
        if (std::towlower(a[i]) != std::towlower(f[i]))
            return false;
    }
    return true;
}

// The web addresses a desktop browser opens.
bool IsWebAddress(const wchar_t* url)
{
    return std::wcsncmp(url, L"http://", 7) == 0 || std::wcsncmp(url, L"https://", 8) == 0;
}

// The host part of an address ("en.cppreference.com" of
// "https://en.cppreference.com/w/"), lower case; empty when it has none.
std::wstring HostOf(const wchar_t* address)
{
    const wchar_t* start = std::wcsstr(address, L"://");
    if (start == nullptr)
        return std::wstring();
    start += 3;
    std::wstring host;
    for (const wchar_t* c = start; *c != 0 && *c != L'/' && *c != L'?' && *c != L'#'; ++c)
        host += (wchar_t)std::towlower(*c);
    return host;
}

}  // namespace

HRESULT MyEventSink2::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    static const QITAB kTable[] = {
        {&DIID_DWebBrowserEvents2, 0},
        {&IID_IDispatch, 0},
        {nullptr, 0},
    };
    return QISearch(static_cast<IDispatch*>(this), kTable, riid, ppv);
}

ULONG MyEventSink2::AddRef()
{
    return ++refCount;
}

ULONG MyEventSink2::Release()
{
    return --refCount;
}

HRESULT MyEventSink2::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo != nullptr)
        *pctinfo = 0;
    return S_OK;
}

HRESULT MyEventSink2::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != nullptr)
        *ppTInfo = nullptr;
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT MyEventSink2::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId)
{
    if (rgDispId != nullptr && cNames > 0)
        rgDispId[0] = DISPID_UNKNOWN;
    return E_NOTIMPL;
}

HRESULT MyEventSink2::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*, EXCEPINFO*,
                             UINT*)
{
    if (pDispParams == nullptr)
        return S_OK;
    switch (dispIdMember) {
    case DISPID_BEFORENAVIGATE2:
        BeforeNavigate2(pDispParams);
        break;
    case DISPID_NEWWINDOW2:
        CancelAt(pDispParams, 0);
        break;
    case DISPID_NEWWINDOW3:
        CancelAt(pDispParams, 3);
        break;
    default:
        break;
    }
    return S_OK;
}

void MyEventSink2::Init(MyWin* newOwner, HWND newParent, MyBrowser* newBrowser)
{
    owner = newOwner;
    parent = newParent;
    browser = newBrowser;
}

UINT MyEventSink2::CommandOf(const wchar_t* link)
{
    for (const LinkCommand& entry : kLinks) {
        if (std::wcsncmp(link, entry.name, entry.compared) == 0)
            return entry.command;
    }
    return 0;
}

QString MyEventSink2::StartPageFolder()
{
    const quarn::files::QPathStr module = quarn::files::GetModulePath();
    QString name;
    module.GetFileName(name);
    return QString(L"res://") + name + L"/";
}

// The cancel flag is a by-reference VARIANT_BOOL at that index of the
// arguments; anything else is left alone.
void MyEventSink2::CancelAt(DISPPARAMS* params, UINT index)
{
    if (params->rgvarg == nullptr || params->cArgs <= index)
        return;
    VARIANTARG& flag = params->rgvarg[index];
    if (flag.vt == (VT_BYREF | VT_BOOL) && flag.pboolVal != nullptr)
        *flag.pboolVal = VARIANT_TRUE;
}

void MyEventSink2::BeforeNavigate2(DISPPARAMS* params)
{
    if (params->rgvarg == nullptr || params->cArgs < 7)
        return;
    const VARIANTARG& address = params->rgvarg[5];
    if (address.vt != (VT_BYREF | VT_VARIANT) || address.pvarVal == nullptr || address.pvarVal->vt != VT_BSTR)
        return;
    const wchar_t* url = address.pvarVal->bstrVal;
    if (url == nullptr)
        return;
    if (IsWebAddress(url)) {
        OpenOutsideLink(params, url);
        return;
    }
    if (std::wcsncmp(url, kAppScheme, kAppSchemeLength) != 0)
        return;
    // Every app: address stays unvisited. A command runs only for a link of
    // our own start page that the user followed: never for a redirect (an
    // outside page answering with an app: address), a script, a form or a
    // frame, and never from an outside page (a help tab, or the start
    // page's tab after it went elsewhere), whatever it links to.
    CancelAt(params, 0);
    if (!FollowedByUser(params->rgvarg[4]))
        return;
    const VARIANTARG& source = params->rgvarg[6];
    if (source.vt != VT_DISPATCH || browser == nullptr || !browser->browser.IsBrowser(source.pdispVal))
        return;
    if (!Under(LocationOf(source.pdispVal), StartPageFolder()))
        return;
    const UINT command = CommandOf(url + kAppSchemeLength);
    if (command != 0 && owner != nullptr)
        SendMessageW(owner->handle, WM_COMMAND, command, 0);
}

// A link the user followed to another site leaves our tab as it is and
// opens in the desktop's browser: the start page stays, and a help tab
// keeps to its own site. Scripts, redirects and frames stay in the tab.
void MyEventSink2::OpenOutsideLink(DISPPARAMS* params, const wchar_t* url)
{
    if (!FollowedByUser(params->rgvarg[4]))
        return;
    const VARIANTARG& source = params->rgvarg[6];
    if (source.vt != VT_DISPATCH || browser == nullptr || !browser->browser.IsBrowser(source.pdispVal))
        return;
    const QString location = LocationOf(source.pdispVal);
    if (IsWebAddress(location) && HostOf(location) == HostOf(url))
        return;
    CancelAt(params, 0);
    ShellExecuteW(owner != nullptr ? owner->handle : parent, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace vantrel

// Automation (BSTR, VARIANT, IDispatch), connection points, and the OLE
// container interfaces that host the web browser control, with the browser's
// own interfaces and event numbers. Method order is the documented one.
#pragma once

#include "win32/ole.h"
#include "win32/user.h"

// ---- automation strings and variants ----
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
// To the compiler this is the same type as LPOLESTR, so a literal's copy or an array passes as a
// BSTR without complaint. Only the SysAllocString functions put the length in front that
// SysStringLen and SysFreeString rely on.
typedef OLECHAR* BSTR;
typedef short VARIANT_BOOL;
// True is -1, all sixteen bits set, and not the 1 of a BOOL. Convert explicitly when storing, and
// test received values against VARIANT_FALSE, since 1 == VARIANT_TRUE is false.
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)
typedef LONG DISPID;
typedef DWORD LCID;
typedef unsigned short VARTYPE;

// A BSTR is preceded by its length in bytes (2 per UTF-16 unit) and ends in
// a 0 that the length leaves out. SysAllocString(nullptr) answers null.
BSTR SysAllocString(const OLECHAR* psz);
// Takes ui units as they are, so the text may hold zeros inside and the source needs no final
// zero.
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
void SysFreeString(BSTR bstrString);
// Answers units, not bytes, from the stored length: for "abc" the prefix is 6 and the result 3.
// Zeros inside the text are counted, unlike in a scan for the end.
UINT SysStringLen(BSTR pbstr);

enum VARENUM {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    // VT_ARRAY and VT_BYREF are bits added to a base type. VT_BYREF | VT_BOOL is 0x400B and means
    // pboolVal is valid, so a switch on the base types alone misses by-reference values.
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000
};

struct IDispatch;
struct tagVARIANT;
typedef tagVARIANT VARIANT;
typedef VARIANT VARIANTARG;

// A tagged value: vt says which union member holds the data. The four 16-bit words fill 8 bytes,
// which puts the union at offset 8 and makes the structure 16 bytes here. Code that stores a value
// must set vt and the matching member together, or VariantClear will treat the contents as the
// wrong type.
struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        // Smaller members cover only part of the 8 bytes, and writing iVal or boolVal leaves the
        // rest as it was. Reading lVal from a VT_BOOL can therefore pick up old bits.
        SHORT iVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        // With vt equal to VT_BSTR the variant owns this string, so a caller who wants to keep it
        // past VariantClear must copy it or take it out and set vt to VT_EMPTY.
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        LONG* plVal;
        // Used with VT_BYREF | VT_BOOL: the target belongs to the caller, and writing through the
        // pointer is how an event handler returns an answer such as a cancel flag.
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        // Used with VT_BYREF | VT_VARIANT (0x400C): the real value lies one step further on, so
        // look at pvarVal->vt before reading it.
        VARIANT* pvarVal;
        void* byref;
    };
};

// VariantClear frees what the variant owns (a BSTR, a reference) and
// leaves it VT_EMPTY; by-reference variants own nothing.
void VariantInit(VARIANTARG* pvarg);
// Reads vt to decide what to release, so the variant must have been through VariantInit or hold a
// proper value. On uninitialised memory a chance vt of 8 would free a random pointer.
HRESULT VariantClear(VARIANTARG* pvarg);

// The top bit is set, so the cast gives a negative HRESULT, which is what FAILED tests for. From
// Invoke it tells the caller that the member number is not handled.
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000EL)
#define TYPE_E_ELEMENTNOTFOUND ((HRESULT)0x8002802BL)
#define DISPID_UNKNOWN (-1)
// These are bits and a caller may set several, for example 0x3 for a call that can be a method or
// a property read. Test wFlags with & rather than ==.
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4

typedef struct tagDISPPARAMS {
    VARIANTARG* rgvarg; // the arguments, last one first
    DISPID* rgdispidNamedArgs;
    // Because the order is reversed, argument i counted from 0 is rgvarg[cArgs - 1 - i]: with
    // three arguments the first is rgvarg[2]. Check cArgs before indexing, since the sender
    // decides it.
    UINT cArgs;
    UINT cNamedArgs;
} DISPPARAMS;

// Filled in by Invoke when the called member raises an exception. The three strings then belong to
// the caller, who frees them with SysFreeString.
typedef struct tagEXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    // If not null, the source has put off filling the texts, and the caller runs this function on
    // the structure before reading them.
    HRESULT(STDMETHODCALLTYPE* pfnDeferredFillIn)(tagEXCEPINFO*);
    HRESULT scode;
} EXCEPINFO;

struct ITypeInfo;

// {00020400-0000-0000-C000-000000000046}
inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// Late-bound calls: GetIDsOfNames turns a name into a DISPID and Invoke runs that number. The
// order of declaration fixes the table slots: IUnknown takes 0 to 2 and these four take 3 to 6, so
// inserting or moving a method breaks binary callers.
struct IDispatch : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                                    DISPID* rgDispId) = 0;
    // One entry point for calls, property access and incoming events, told apart by dispIdMember
    // and wFlags. pVarResult, pExcepInfo and puArgErr may be null when the caller does not want
    // them, so check before writing.
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                             DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                             UINT* puArgErr) = 0;
};

// ---- QISearch: QueryInterface over a table ----
typedef struct {
    const IID* piid;
    // A class with several interface bases has a separate part, with its own table pointer, for
    // each one. With two plain interface bases and 8-byte pointers the parts lie at 0 and 8, and
    // QISearch adds this offset to the object's address. A wrong offset gives a pointer whose
    // calls land in another interface's methods.
    DWORD dwOffset; // from the object's start to the interface's part
} QITAB, *LPQITAB;
// The search matches the IIDs in the rows and knows nothing of C++ inheritance, so a base
// interface such as IOleWindow needs a row of its own, with the offset of a part derived from it.
typedef const QITAB* LPCQITAB;
// The table ends with a row whose piid is null. IID_IUnknown answers the
// first row's part.
HRESULT QISearch(void* that, LPCQITAB pqit, REFIID riid, void** ppv);

// ---- connection points ----
#define CONNECT_E_NOCONNECTION ((HRESULT)0x80040200L)
#define CONNECT_E_ADVISELIMIT ((HRESULT)0x80040201L)
#define CONNECT_E_CANNOTCONNECT ((HRESULT)0x80040202L)

struct IEnumConnections;
struct IEnumConnectionPoints;
struct IConnectionPointContainer;

// {B196B286-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
// {B196B284-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

// The source's side of an event link. A listener asks IConnectionPointContainer for the point with
// the wanted event IID, passes its sink to Advise, and later hands the cookie to Unadvise.
struct IConnectionPoint : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* pIID) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
    // The source keeps a reference to the sink, so if the sink's owner also holds the source,
    // neither is freed until Unadvise breaks the cycle. Store the cookie, as it is the only key to
    // that connection.
    virtual HRESULT STDMETHODCALLTYPE Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwCookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** ppEnum) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
    // The pointer returned carries a reference, which the caller releases once Advise or Unadvise
    // is done.
    virtual HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;
};

// ---- OLE container and in-place interfaces ----
struct IMoniker;
struct IOleContainer;
struct IDataObject;
struct IEnumOLEVERB;
struct IAdviseSink;
struct IEnumSTATDATA;
struct IDropTarget;
struct IOleCommandTarget;
struct IOleInPlaceActiveObject;
struct tagLOGPALETTE;

// Extents use HIMETRIC units of 0.01 mm, 2540 to the inch, not pixels: 96 pixels at 96 DPI are 96
// * 2540 / 96 = 2540.
typedef struct tagSIZEL {
    LONG cx;
    LONG cy;
} SIZEL;
typedef struct _POINTL {
    LONG x;
    LONG y;
} POINTL;
typedef struct tagPOINTF {
    float x;
    float y;
} POINTF;

#define OLEIVERB_PRIMARY 0
// Negative verbs are the predefined ones, while positive numbers are left to each object. DoVerb
// therefore takes a signed LONG.
#define OLEIVERB_SHOW (-1)
#define OLEIVERB_OPEN (-2)
#define OLEIVERB_HIDE (-3)
#define OLEIVERB_UIACTIVATE (-4)
#define OLEIVERB_INPLACEACTIVATE (-5)

#define OLECLOSE_SAVEIFDIRTY 0
#define OLECLOSE_NOSAVE 1
#define OLECLOSE_PROMPTSAVE 2

#define OLE_E_NOT_INPLACEACTIVE ((HRESULT)0x80040010L)
#define OLEOBJ_E_INVALIDVERB ((HRESULT)0x80040181L)

// {00000118-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleClientSite = {0x00000118, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000112-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000114-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleWindow = {0x00000114, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000113-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleInPlaceObject = {0x00000113, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000115-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleInPlaceUIWindow = {0x00000115, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000116-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleInPlaceFrame = {0x00000116, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000119-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleInPlaceSite = {0x00000119, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {9C2CAD80-3424-11CF-B670-00AA004CD6D8}
inline constexpr IID IID_IOleInPlaceSiteEx = {0x9C2CAD80, 0x3424, 0x11CF, {0xB6, 0x70, 0x00, 0xAA, 0x00, 0x4C, 0xD6, 0xD8}};
// {B196B289-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IOleControlSite = {0xB196B289, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
// {BD3F23C0-D43E-11CF-893B-00AA00BDCE1A}
inline constexpr IID IID_IDocHostUIHandler = {0xBD3F23C0, 0xD43E, 0x11CF, {0x89, 0x3B, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x1A}};

// Shared base of the in-place object, site and window interfaces. A class that implements several
// of them contains more than one IOleWindow part, so a direct cast to IOleWindow is ambiguous and
// must go through one of the derived interfaces.
struct IOleWindow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL fEnterMode) = 0;
};

// The container's side, handed to the object by SetClientSite. The object uses QueryInterface on
// it to find the other services of the host, such as the in-place site or the document UI handler.
struct IOleClientSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SaveObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** ppContainer) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL fShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() = 0;
};

// The embedded object as the container drives it: set the client site, activate with DoVerb, and
// at the end call Close and then SetClientSite with null. Without that last step the object and
// its site can keep each other alive through their references.
struct IOleObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pClientSite) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** ppClientSite) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR szContainerApp, LPCOLESTR szContainerObj) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close(DWORD dwSaveOption) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMoniker(DWORD dwWhichMoniker, IMoniker* pmk) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) = 0;
    virtual HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* pDataObject, BOOL fCreation, DWORD dwReserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD dwReserved, IDataObject** ppDataObject) = 0;
    // Activation calls back into the site before returning: the object asks CanInPlaceActivate,
    // announces itself with OnInPlaceActivate and fetches its frame and rectangles through
    // GetWindowContext. The host must therefore have its window and site ready first. lprcPosRect
    // is in client coordinates of hwndParent.
    virtual HRESULT STDMETHODCALLTYPE DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex,
                                             HWND hwndParent, LPCRECT lprcPosRect) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) = 0;
    virtual HRESULT STDMETHODCALLTYPE Update() = 0;
    virtual HRESULT STDMETHODCALLTYPE IsUpToDate() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUserType(DWORD dwFormOfType, LPOLESTR* pszUserType) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetExtent(DWORD dwDrawAspect, SIZEL* psizel) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtent(DWORD dwDrawAspect, SIZEL* psizel) = 0;
    // Watches view and data changes through IAdviseSink and is separate from
    // IConnectionPoint::Advise; a cookie from one means nothing to the other.
    virtual HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwConnection) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** ppenumAdvise) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorScheme(tagLOGPALETTE* pLogpal) = 0;
};

// The host's handle on an object that is active in its window, normally obtained from the object
// by QueryInterface. It serves to move the object with the host window and to deactivate it before
// closing.
struct IOleInPlaceObject : IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE InPlaceDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE UIDeactivate() = 0;
    // Both rectangles are in client coordinates of the parent window: the first places the object,
    // the second limits what is visible. The host calls this after a resize, since the object does
    // not follow the parent window by itself.
    virtual HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReactivateAndUndo() = 0;
};

// The RECT is reused as four thicknesses: left, top, right and bottom each hold the space taken at
// that edge, so right - left is not a width here.
typedef RECT BORDERWIDTHS;
typedef LPRECT LPBORDERWIDTHS;
typedef LPCRECT LPCBORDERWIDTHS;

// The object sets cb and the host fills the rest in GetWindowContext. The object uses haccel and
// cAccelEntries to recognise keys that belong to the host.
typedef struct tagOIFI {
    UINT cb;
    BOOL fMDIApp;
    HWND hwndFrame;
    HACCEL haccel;
    UINT cAccelEntries;
} OLEINPLACEFRAMEINFO, *LPOLEINPLACEFRAMEINFO;

typedef struct tagOleMenuGroupWidths {
    // Menu counts for six groups that alternate between the two sides: the container fills entries
    // 0, 2 and 4 in InsertMenus, and the object fills 1, 3 and 5.
    LONG width[6];
} OLEMENUGROUPWIDTHS, *LPOLEMENUGROUPWIDTHS;
typedef HANDLE HOLEMENU;

struct IOleInPlaceUIWindow : IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE GetBorder(LPRECT lprectBorder) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS pborderwidths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS pborderwidths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR pszObjName) = 0;
};

// Builds on IOleInPlaceUIWindow, so a frame pointer can also be used where only border negotiation
// is needed. The menu calls run in order: InsertMenus, then SetMenu, and RemoveMenus when the
// object gives up the shared menu.
struct IOleInPlaceFrame : IOleInPlaceUIWindow {
    virtual HRESULT STDMETHODCALLTYPE InsertMenus(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU hmenuShared) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR pszStatusText) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpmsg, WORD wID) = 0;
};

// The host's side of in-place activation. The notifications come in nested pairs:
// OnInPlaceActivate, OnUIActivate, OnUIDeactivate, OnInPlaceDeactivate, so state taken up in one
// is given back in its partner.
struct IOleInPlaceSite : IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE CanInPlaceActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUIActivate() = 0;
    // The object releases the returned interfaces, so the host must add a reference to each one.
    // ppDoc is set to null when the document window is the frame itself, and both rectangles must
    // be filled, as the object places itself by them.
    virtual HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                                       LPRECT lprcPosRect, LPRECT lprcClipRect,
                                                       LPOLEINPLACEFRAMEINFO lpFrameInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE Scroll(SIZE scrollExtant) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL fUndoable) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE DiscardUndoState() = 0;
    virtual HRESULT STDMETHODCALLTYPE DeactivateAndUndo() = 0;
    // The object only asks for a new rectangle here; it takes effect when the host calls
    // SetObjectRects, with this rectangle or one it prefers.
    virtual HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT lprcPosRect) = 0;
};

// Adds its methods after those of IOleInPlaceSite, so one implementation serves both IIDs. An
// object that finds this interface uses the Ex notifications in place of the plain ones, and
// shared work must therefore run on either path.
struct IOleInPlaceSiteEx : IOleInPlaceSite {
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceActivateEx(BOOL* pfNoRedraw, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceDeactivateEx(BOOL fNoRedraw) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestUIActivate() = 0;
};

struct IOleControlSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnControlInfoChanged() = 0;
    virtual HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL fLock) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** ppDisp) = 0;
    // Converts in either direction between HIMETRIC whole numbers and the container's own float
    // units; dwFlags says which way and whether a position or a size is meant.
    virtual HRESULT STDMETHODCALLTYPE TransformCoords(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags) = 0;
    // Same name as in IOleInPlaceFrame and IDocHostUIHandler but with other parameters, so these
    // are overloads, and a class that implements several of the interfaces must override each one.
    // S_OK means the key was used, S_FALSE that it was not.
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* pMsg, DWORD grfModifiers) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnFocus(BOOL fGotFocus) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowPropertyFrame() = 0;
};

// ---- the document host ----
#define DOCHOSTUIFLAG_NO3DBORDER 0x00000004
// These flags are bits to be combined in dwFlags: the three here together give 0x40000084.
#define DOCHOSTUIFLAG_FLAT_SCROLLBAR 0x00000080
#define DOCHOSTUIFLAG_DPI_AWARE 0x40000000
#define DOCHOSTUIDBLCLK_DEFAULT 0

typedef struct _DOCHOSTUIINFO {
    ULONG cbSize;
    DWORD dwFlags;
    DWORD dwDoubleClick;
    // The browser frees this string and pchHostNS with CoTaskMemFree, so they must come from
    // CoTaskMemAlloc or be null; a literal or a BSTR would be freed by the wrong allocator.
    OLECHAR* pchHostCss;
    OLECHAR* pchHostNS;
} DOCHOSTUIINFO;

// The document looks for this interface on the client site, so the site's QueryInterface has to
// answer IID_IDocHostUIHandler for the methods to be called. The return value often decides
// whether the browser's own behaviour follows.
struct IDocHostUIHandler : IUnknown {
    // S_OK says the host has dealt with the menu and the browser shows none; S_FALSE lets the
    // default menu appear. ppt is in screen coordinates.
    virtual HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                                      IDispatch* pdispReserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* pInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                             IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                             IOleInPlaceUIWindow* pDoc) = 0;
    virtual HRESULT STDMETHODCALLTYPE HideUI() = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateUI() = 0;
    // Has the same signature as IOleInPlaceFrame::EnableModeless, so in a class that derives from
    // both a single override serves both interfaces.
    virtual HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL fActivate) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL fActivate) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                                   BOOL fRameWindow) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) = 0;
    // The object returned here is what scripts in the page reach as window.external. It needs a
    // reference added for the caller, and whatever its Invoke offers is open to the loaded page.
    virtual HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** ppDispatch) = 0;
    // S_FALSE leaves the address as it is. For S_OK the replacement in ppchURLOut must come from
    // CoTaskMemAlloc, because the browser frees it.
    virtual HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) = 0;
};

// ---- the web browser control ----
// {8856F961-340A-11D0-A96B-00C04FD705A2}
inline constexpr CLSID CLSID_WebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// {D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}
inline constexpr IID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
// {34A715A0-6587-11D0-924A-0020AFC7AC4D}
inline constexpr IID DIID_DWebBrowserEvents2 = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
// {3050F613-98B5-11CF-BB82-00AA00BDCE0B}
inline constexpr IID DIID_HTMLDocumentEvents2 = {0x3050F613, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};

// DWebBrowserEvents2 event numbers.
#define DISPID_BEFORENAVIGATE2 250
// The event numbers arrive as dispIdMember in the Invoke of a sink connected under
// DIID_DWebBrowserEvents2; the DISPPARAMS layout depends on the number, so check it before reading
// arguments.
#define DISPID_NEWWINDOW2 251
#define DISPID_NAVIGATECOMPLETE2 252
#define DISPID_DOCUMENTCOMPLETE 259
#define DISPID_NEWWINDOW3 273

// BrowserNavConstants. Here BeforeNavigate2's Flags holds navHyperlink when
// the navigation is a link the user followed (a click or a key on it in the
// top-level page); redirects, scripts, forms and frames leave it out.
typedef enum BrowserNavConstants { navHyperlink = 0x40 } BrowserNavConstants;

// The values rise with loading progress, so a test such as state >= READYSTATE_INTERACTIVE is
// meaningful.
typedef enum tagREADYSTATE {
    READYSTATE_UNINITIALIZED = 0,
    READYSTATE_LOADING = 1,
    READYSTATE_LOADED = 2,
    READYSTATE_INTERACTIVE = 3,
    READYSTATE_COMPLETE = 4
} READYSTATE;

typedef enum OLECMDID { OLECMDID_OPEN = 1 } OLECMDID;
typedef enum OLECMDF { OLECMDF_SUPPORTED = 1 } OLECMDF;
typedef enum OLECMDEXECOPT { OLECMDEXECOPT_DODEFAULT = 0 } OLECMDEXECOPT;
typedef LONG SHANDLE_PTR;

// Can be called through the table or by number through the IDispatch base. Strings returned by the
// get_ methods are BSTRs the caller frees, and returned IDispatch pointers are references the
// caller releases.
struct IWebBrowser : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoHome() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoSearch() = 0;
    // URL must be a real BSTR, not a literal. The call only starts the navigation; a success code
    // does not mean the page has loaded, which is reported later by events.
    virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                               VARIANT* Headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
    virtual HRESULT STDMETHODCALLTYPE Refresh2(VARIANT* Level) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** ppDisp) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** ppDisp) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Container(IDispatch** ppDisp) = 0;
    // The object belongs to the page now loaded, so sinks attached to it, for instance under
    // DIID_HTMLDocumentEvents2, must be attached again after a navigation replaces the document.
    // The pointer may be null while none exists, even on a success code.
    virtual HRESULT STDMETHODCALLTYPE get_Document(IDispatch** ppDisp) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TopLevelContainer(VARIANT_BOOL* pBool) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(BSTR* Type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Left(LONG* pl) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Left(LONG Left) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Top(LONG* pl) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Top(LONG Top) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Width(LONG* pl) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Width(LONG Width) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Height(LONG* pl) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Height(LONG Height) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LocationName(BSTR* LocationName) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* LocationURL) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* pBool) = 0;
};

struct IWebBrowserApp : IWebBrowser {
    virtual HRESULT STDMETHODCALLTYPE Quit() = 0;
    // Both pointers are read and written: the client size goes in and the size of the whole window
    // comes out in the same variables.
    virtual HRESULT STDMETHODCALLTYPE ClientToWindow(int* pcx, int* pcy) = 0;
    // The structure is passed by value, but its string or reference is not duplicated by that, so
    // the caller still clears its own variant afterwards.
    virtual HRESULT STDMETHODCALLTYPE PutProperty(BSTR Property, VARIANT vtValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProperty(BSTR Property, VARIANT* pvtValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* Name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HWND(SHANDLE_PTR* pHWND) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* FullName) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* Path) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* pBool) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StatusBar(VARIANT_BOOL* pBool) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_StatusBar(VARIANT_BOOL Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StatusText(BSTR* StatusText) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_StatusText(BSTR StatusText) = 0;
    // An int here and in put_ToolBar, unlike the VARIANT_BOOL of the neighbouring bars, so a
    // pointer to a VARIANT_BOOL would be too small for the result.
    virtual HRESULT STDMETHODCALLTYPE get_ToolBar(int* Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ToolBar(int Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MenuBar(VARIANT_BOOL* Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MenuBar(VARIANT_BOOL Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FullScreen(VARIANT_BOOL* pbFullScreen) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_FullScreen(VARIANT_BOOL bFullScreen) = 0;
};

// The last link of a chain whose table slots add up: IUnknown and IDispatch take 0 to 6,
// IWebBrowser 7 to 31 and IWebBrowserApp 32 to 51, so Navigate2 is slot 52. Adding or removing a
// method in a base shifts every slot after it.
struct IWebBrowser2 : IWebBrowserApp {
    // Takes the address as a VARIANT, usually a VT_BSTR, where Navigate takes the BSTR itself. The
    // caller keeps ownership of the variants and clears them after the call.
    virtual HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                                                VARIANT* PostData, VARIANT* Headers) = 0;
    // The answer is a set of OLECMDF bits, so test pcmdf with & OLECMDF_SUPPORTED before asking
    // ExecWB to run the command.
    virtual HRESULT STDMETHODCALLTYPE QueryStatusWB(OLECMDID cmdID, OLECMDF* pcmdf) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn,
                                             VARIANT* pvaOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowBrowserBar(VARIANT* pvaClsid, VARIANT* pvarShow, VARIANT* pvarSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ReadyState(READYSTATE* plReadyState) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Offline(VARIANT_BOOL* pbOffline) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Offline(VARIANT_BOOL bOffline) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* pbSilent) = 0;
    // Takes a VARIANT_BOOL, so pass VARIANT_TRUE rather than TRUE; it controls whether the browser
    // may show its own dialogs.
    virtual HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL bSilent) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RegisterAsBrowser(VARIANT_BOOL* pbRegister) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_RegisterAsBrowser(VARIANT_BOOL bRegister) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RegisterAsDropTarget(VARIANT_BOOL* pbRegister) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_RegisterAsDropTarget(VARIANT_BOOL bRegister) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TheaterMode(VARIANT_BOOL* pbRegister) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_TheaterMode(VARIANT_BOOL bRegister) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AddressBar(VARIANT_BOOL* Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AddressBar(VARIANT_BOOL Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Resizable(VARIANT_BOOL* Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Resizable(VARIANT_BOOL Value) = 0;
};

// ---- internet features ----
typedef enum _tagINTERNETFEATURELIST {
    FEATURE_TABBED_BROWSING = 19
} INTERNETFEATURELIST;
// The scope flags are bits saying where a setting applies, while FeatureEntry is a plain number,
// so features are set one per call.
#define SET_FEATURE_ON_THREAD 0x00000001
#define SET_FEATURE_ON_PROCESS 0x00000002
// Features are remembered per process; this browser has no other behaviour
// that they change.
HRESULT CoInternetSetFeatureEnabled(INTERNETFEATURELIST FeatureEntry, DWORD dwFlags, BOOL fEnable);
// The answer is S_OK for enabled and S_FALSE for disabled. Both pass SUCCEEDED, so compare with
// S_OK to learn the state.
HRESULT CoInternetIsFeatureEnabled(INTERNETFEATURELIST FeatureEntry, DWORD dwFlags);

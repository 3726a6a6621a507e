// COM and OLE: GUIDs, task memory, initialisation and the clipboard.
// Window-related declarations (dialogs, the browser control) follow the
// basics in sections of their own.
#pragma once

#include "win32/types.h"
#include "win32/errors.h"

#include <cstring>

// ---- GUIDs ----
typedef GUID IID;
// IID and CLSID are other names for GUID, not separate types, so the compiler does not notice when
// a class id is passed where an interface id belongs.
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
    // Comparing raw bytes is exact because the standard GUID layout of 4 + 2 + 2 + 8 bytes leaves
    // no padding that could differ between equal values.
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)
inline bool operator==(REFGUID a, REFGUID b)
{
    return IsEqualGUID(a, b);
}

// ---- task memory ----
LPVOID CoTaskMemAlloc(SIZE_T cb);
// The block may move, so use the returned pointer afterwards. Keep the old one until the result is
// checked, because a failed enlargement leaves the original block allocated.
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
// Strings that COM methods hand to their caller, such as the one from GetDisplayName, are released
// here and not with LocalFree or delete.
void CoTaskMemFree(LPVOID pv);

// ---- initialisation (per thread; a nested call answers S_FALSE) ----
typedef enum tagCOINIT {
    // Being zero, this mode cannot be tested with a bit mask; it is the absence of
    // COINIT_APARTMENTTHREADED. The other values are bits that can be added to either mode.
    COINIT_MULTITHREADED = 0x0,
    COINIT_APARTMENTTHREADED = 0x2,
    COINIT_DISABLE_OLE1DDE = 0x4,
    COINIT_SPEED_OVER_MEMORY = 0x8
} COINIT;

// The answer when the thread already uses the other threading mode. It is a failure, so it must
// not be matched by a CoUninitialize, whereas S_FALSE is a success and must be.
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106L)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0L)

HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();
// Selects the apartment-threaded mode and is balanced by OleUninitialize, not by a direct
// CoUninitialize.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();

// ---- clipboard ----
HRESULT OleFlushClipboard();

// ---- COM objects: IUnknown and CoCreateInstance ----
#ifndef STDMETHODCALLTYPE
#define STDMETHODCALLTYPE
#endif

#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define MK_E_NOOBJECT ((HRESULT)0x800401E5L)

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The order of the virtual methods fixes their slots in the method table: these three come first
// and derived interfaces append theirs. Reordering or inserting a method breaks callers built
// against the old order. There is no virtual destructor, so objects are let go through Release and
// never deleted through an interface pointer.
struct IUnknown {
    // On success the pointer stored in *ppvObject already carries a reference, which the caller
    // gives back with Release.
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

typedef enum tagCLSCTX {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_INPROC_HANDLER = 0x2,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_REMOTE_SERVER = 0x10
} CLSCTX;
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
// Combines to 0x17, against 0x3 for CLSCTX_INPROC and 0x15 for CLSCTX_SERVER, which leaves out the
// in-process handler.
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

// Classes this platform does not know answer REGDB_E_CLASSNOTREG; the
// calling thread must have initialised COM.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);

// ---- shell items and the common file dialogs ----
struct HWND__;
typedef HWND__* HWND;

// Interfaces named by the dialogs that this platform does not provide.
struct IBindCtx;
struct IFileDialogEvents;
struct IShellItemFilter;
struct IEnumShellItems;
struct IPropertyStore;
struct IPropertyDescriptionList;
struct IFileOperationProgressSink;
struct _tagpropertykey;
// A reference to a type that is only declared is enough for the method signatures below, since
// none of them needs its size or members.
typedef const _tagpropertykey& REFPROPERTYKEY;

typedef ULONG SFGAOF;
#define SFGAO_READONLY 0x00000004L
#define SFGAO_HIDDEN 0x00080000L
#define SFGAO_STREAM 0x00400000L
#define SFGAO_FILESYSANCESTOR 0x10000000L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L

typedef enum _SIGDN {
    SIGDN_NORMALDISPLAY = 0x00000000,
    // The cast to int lets values with the top bit set fit a signed enumeration, where they become
    // negative. Each constant is a complete choice of name form, so they are compared whole and
    // not combined as flags.
    SIGDN_PARENTRELATIVEPARSING = (int)0x80018001,
    SIGDN_DESKTOPABSOLUTEPARSING = (int)0x80028000,
    SIGDN_PARENTRELATIVEEDITING = (int)0x80031001,
    SIGDN_DESKTOPABSOLUTEEDITING = (int)0x8004C000,
    // Asks for a file system path, which items that are not part of the file system cannot supply,
    // so the result of GetDisplayName needs checking.
    SIGDN_FILESYSPATH = (int)0x80058000,
    SIGDN_URL = (int)0x80068000,
    SIGDN_PARENTRELATIVEFORADDRESSBAR = (int)0x8007C001,
    SIGDN_PARENTRELATIVE = (int)0x80080001,
    SIGDN_PARENTRELATIVEFORUI = (int)0x80094001
} SIGDN;

typedef DWORD SICHINTF;
#define SICHINT_DISPLAY 0x00000000
#define SICHINT_CANONICAL 0x10000000
#define SICHINT_TEST_FILESYSPATH_IF_NOT_EQUAL 0x20000000
#define SICHINT_ALLFIELDS 0x80000000

typedef enum SIATTRIBFLAGS {
    // For an array of items, AND reports the attributes that all items share and OR those that at
    // least one has. For one folder and one plain file, SFGAO_FOLDER is set under OR but not under
    // AND.
    SIATTRIBFLAGS_AND = 0x1,
    SIATTRIBFLAGS_OR = 0x2,
    SIATTRIBFLAGS_APPCOMPAT = 0x3
} SIATTRIBFLAGS;

typedef enum GETPROPERTYSTOREFLAGS {
    GPS_DEFAULT = 0
} GETPROPERTYSTOREFLAGS;

// {43826D1E-E718-42EE-BC55-A1E261C37BFE}
inline constexpr IID IID_IShellItem = {0x43826D1E, 0xE718, 0x42EE, {0xBC, 0x55, 0xA1, 0xE2, 0x61, 0xC3, 0x7B, 0xFE}};
// {B63EA76D-1F85-456F-A19C-48159EFA858B}
inline constexpr IID IID_IShellItemArray = {0xB63EA76D, 0x1F85, 0x456F, {0xA1, 0x9C, 0x48, 0x15, 0x9E, 0xFA, 0x85, 0x8B}};

struct IShellItem : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx* pbc, REFGUID bhid, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetParent(IShellItem** ppsi) = 0;
    // *ppszName is freed with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN sigdnName, LPWSTR* ppszName) = 0;
    // S_FALSE is a success code that tells the caller the attributes found do not match the whole
    // mask. Test the bits in *psfgaoAttribs instead of relying on SUCCEEDED.
    virtual HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF sfgaoMask, SFGAOF* psfgaoAttribs) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(IShellItem* psi, SICHINTF hint, int* piOrder) = 0;
};

struct IShellItemArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx* pbc, REFGUID bhid, REFIID riid, void** ppvOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyStore(GETPROPERTYSTOREFLAGS flags, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(REFPROPERTYKEY keyType, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributes(SIATTRIBFLAGS AttribFlags, SFGAOF sfgaoMask, SFGAOF* psfgaoAttribs) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwNumItems) = 0;
    // Indexes run from 0 to one below the number from GetCount, and each item returned is a
    // reference for the caller to release.
    virtual HRESULT STDMETHODCALLTYPE GetItemAt(DWORD dwIndex, IShellItem** ppsi) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumItems(IEnumShellItems** ppenumShellItems) = 0;
};

// An item for an existing file or folder named by its absolute path; a path
// that does not exist fails with HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND).
HRESULT SHCreateItemFromParsingName(PCWSTR pszPath, IBindCtx* pbc, REFIID riid, void** ppv);

typedef struct _COMDLG_FILTERSPEC {
    LPCWSTR pszName;
    // Several patterns are separated by semicolons, as in "*.jpg;*.png", while pszName is the
    // label shown to the user.
    LPCWSTR pszSpec;
} COMDLG_FILTERSPEC;

typedef DWORD FILEOPENDIALOGOPTIONS;
// The options are bits in one word that SetOptions replaces as a whole. To add one, read the
// current word with GetOptions, OR the bit in and set the result, or the dialog's defaults are
// lost.
#define FOS_OVERWRITEPROMPT 0x00000002
#define FOS_STRICTFILETYPES 0x00000004
#define FOS_NOCHANGEDIR 0x00000008
#define FOS_PICKFOLDERS 0x00000020
#define FOS_FORCEFILESYSTEM 0x00000040
#define FOS_ALLNONSTORAGEITEMS 0x00000080
#define FOS_NOVALIDATE 0x00000100
// With this option set, results are read through IFileOpenDialog::GetResults, because GetResult is
// meant for a single choice.
#define FOS_ALLOWMULTISELECT 0x00000200
#define FOS_PATHMUSTEXIST 0x00000800
#define FOS_FILEMUSTEXIST 0x00001000
#define FOS_CREATEPROMPT 0x00002000
#define FOS_SHAREAWARE 0x00004000
#define FOS_NOREADONLYRETURN 0x00008000
#define FOS_NOTESTFILECREATE 0x00010000
#define FOS_HIDEMRUPLACES 0x00020000
#define FOS_HIDEPINNEDPLACES 0x00040000
#define FOS_NODEREFERENCELINKS 0x00100000
#define FOS_OKBUTTONNEEDSINTERACTION 0x00200000
#define FOS_DONTADDTORECENT 0x02000000
#define FOS_FORCESHOWHIDDEN 0x10000000
#define FOS_DEFAULTNOMINIMODE 0x20000000
#define FOS_FORCEPREVIEWPANEON 0x40000000
#define FOS_SUPPORTSTREAMABLEITEMS 0x80000000

typedef enum FDAP {
    FDAP_BOTTOM = 0,
    FDAP_TOP = 1
} FDAP;

// {DC1C5A9C-E88A-4DDE-A5A1-60F82A20AEF7}
inline constexpr CLSID CLSID_FileOpenDialog = {0xDC1C5A9C, 0xE88A, 0x4DDE, {0xA5, 0xA1, 0x60, 0xF8, 0x2A, 0x20, 0xAE, 0xF7}};
// {C0B4E2F3-BA21-4773-8DBA-335EC946EB8B}
inline constexpr CLSID CLSID_FileSaveDialog = {0xC0B4E2F3, 0xBA21, 0x4773, {0x8D, 0xBA, 0x33, 0x5E, 0xC9, 0x46, 0xEB, 0x8B}};
// {B4DB1657-70D7-485E-8E3E-6FCB5A5C1802}
inline constexpr IID IID_IModalWindow = {0xB4DB1657, 0x70D7, 0x485E, {0x8E, 0x3E, 0x6F, 0xCB, 0x5A, 0x5C, 0x18, 0x02}};
// {42F85136-DB7E-439C-85F1-E4075D135FC8}
inline constexpr IID IID_IFileDialog = {0x42F85136, 0xDB7E, 0x439C, {0x85, 0xF1, 0xE4, 0x07, 0x5D, 0x13, 0x5F, 0xC8}};
// {D57C7288-D4AD-4768-BE02-9D969532D960}
inline constexpr IID IID_IFileOpenDialog = {0xD57C7288, 0xD4AD, 0x4768, {0xBE, 0x02, 0x9D, 0x96, 0x95, 0x32, 0xD9, 0x60}};
// {84BCCD23-5FDE-4CDB-AEA4-AF64B83D78AB}
inline constexpr IID IID_IFileSaveDialog = {0x84BCCD23, 0x5FDE, 0x4CDB, {0xAE, 0xA4, 0xAF, 0x64, 0xB8, 0x3D, 0x78, 0xAB}};

struct IModalWindow : IUnknown {
    // Cancelling answers HRESULT_FROM_WIN32(ERROR_CANCELLED).
    virtual HRESULT STDMETHODCALLTYPE Show(HWND hwndOwner) = 0;
};

// The usual order is to configure the dialog with the Set methods, call Show, and read GetResult
// after Show has succeeded. A cancelled dialog has no result to read.
struct IFileDialog : IModalWindow {
    virtual HRESULT STDMETHODCALLTYPE SetFileTypes(UINT cFileTypes, const COMDLG_FILTERSPEC* rgFilterSpec) = 0;
    // Counts from 1, not 0: the first entry given to SetFileTypes is 1, and GetFileTypeIndex
    // answers on the same scale.
    virtual HRESULT STDMETHODCALLTYPE SetFileTypeIndex(UINT iFileType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFileTypeIndex(UINT* piFileType) = 0;
    // The number stored in *pdwCookie identifies this registration and must be kept for the
    // matching Unadvise.
    virtual HRESULT STDMETHODCALLTYPE Advise(IFileDialogEvents* pfde, DWORD* pdwCookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwCookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOptions(FILEOPENDIALOGOPTIONS fos) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOptions(FILEOPENDIALOGOPTIONS* pfos) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDefaultFolder(IShellItem* psi) = 0;
    // Overrides the folder the dialog would otherwise open in, whereas SetDefaultFolder applies
    // when no recently used folder is known.
    virtual HRESULT STDMETHODCALLTYPE SetFolder(IShellItem* psi) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolder(IShellItem** ppsi) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentSelection(IShellItem** ppsi) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFileName(LPCWSTR pszName) = 0;
    // The returned text belongs to the caller and is freed with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE GetFileName(LPWSTR* pszName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTitle(LPCWSTR pszTitle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOkButtonLabel(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFileNameLabel(LPCWSTR pszLabel) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResult(IShellItem** ppsi) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddPlace(IShellItem* psi, FDAP fdap) = 0;
    // The extension is given without its dot, for example "txt".
    virtual HRESULT STDMETHODCALLTYPE SetDefaultExtension(LPCWSTR pszDefaultExtension) = 0;
    // Ends a dialog that is being shown; hr becomes the value that Show returns.
    virtual HRESULT STDMETHODCALLTYPE Close(HRESULT hr) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClientGuid(REFGUID guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearClientData() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFilter(IShellItemFilter* pFilter) = 0;
};

struct IFileOpenDialog : IFileDialog {
    // Gives the final choices after Show has succeeded, while GetSelectedItems reports what is
    // selected at the moment of the call. The caller releases the array in both cases.
    virtual HRESULT STDMETHODCALLTYPE GetResults(IShellItemArray** ppenum) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSelectedItems(IShellItemArray** ppsai) = 0;
};

struct IFileSaveDialog : IFileDialog {
    // Supplies an existing item as the starting point for a save, so its folder and name are the
    // ones proposed.
    virtual HRESULT STDMETHODCALLTYPE SetSaveAsItem(IShellItem* psi) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProperties(IPropertyStore* pStore) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCollectedProperties(IPropertyDescriptionList* pList, BOOL fAppendDefault) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProperties(IPropertyStore** ppStore) = 0;
    virtual HRESULT STDMETHODCALLTYPE ApplyProperties(IShellItem* psi, IPropertyStore* pStore, HWND hwnd,
                                                      IFileOperationProgressSink* pSink) = 0;
};

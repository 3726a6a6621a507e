// Shell items for file-system paths, and arrays of them: what the file
// dialogs take as folders and give back as results. An item is its
// normalised absolute path; attributes are read from the file system when
// asked.
#include "win32.h"

#include "platform/ole/com_object.h"
#include "platform/ole/ole_private.h"

#include <cwchar>

namespace platform::ole {

namespace {

// Wraps absolute paths in shell items and arrays of them, with the path string as the whole state
// of an item. Both Create functions pass their input through NormalPath, so a stored path begins
// with a slash and ends with one only if it is the root; cutting off the last part or finding the
// parent relies on that. Deliver then hands the new object out through QueryInterface. The way
// back from an item to its path is PathOfItem, which asks the item for its file-system name.
LPWSTR TaskString(const std::wstring& text)
{
    // One character more than the text holds makes room for the terminator, so even an empty text
    // gets a block. The receiver frees it with CoTaskMemFree, as PathOfItem does.
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
    if (copy == nullptr)
        return nullptr;
    std::wmemcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Gives what follows the last slash, "b.txt" for "/a/b.txt". The root is answered whole, because
// the cut would leave it an empty name.
std::wstring LastPart(const std::wstring& path)
{
    if (path == L"/")
        return path;
    return path.substr(path.rfind(L'/') + 1);
}

class ShellItem final : public ComObject<IShellItem, IID_IShellItem> {
public:
    explicit ShellItem(std::wstring path) : path(std::move(path)) {}

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void** ppv) override
    {
        ReportUnsupported("IShellItem::BindToHandler");
        if (ppv != nullptr)
            *ppv = nullptr;
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE GetParent(IShellItem** ppsi) override
    {
        if (ppsi == nullptr)
            return E_POINTER;
        *ppsi = nullptr;
        if (path == L"/")
            return MK_E_NOOBJECT;
        const size_t slash = path.rfind(L'/');
        // For "/a" the slash is at 0 and the cut would leave nothing, so the root is named
        // outright. For "/a/b" it is at 2, and the first two characters give "/a".
        return CreateShellItem(slash == 0 ? std::wstring(L"/") : path.substr(0, slash), IID_IShellItem,
                               reinterpret_cast<void**>(ppsi));
    }

    HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN sigdnName, LPWSTR* ppszName) override
    {
        if (ppszName == nullptr)
            return E_POINTER;
        *ppszName = nullptr;
        std::wstring name;
        switch (sigdnName) {
        case SIGDN_FILESYSPATH:
        case SIGDN_DESKTOPABSOLUTEPARSING:
        case SIGDN_DESKTOPABSOLUTEEDITING:
            name = path;
            break;
        case SIGDN_NORMALDISPLAY:
        case SIGDN_PARENTRELATIVEPARSING:
        case SIGDN_PARENTRELATIVEEDITING:
        case SIGDN_PARENTRELATIVE:
        case SIGDN_PARENTRELATIVEFORADDRESSBAR:
        case SIGDN_PARENTRELATIVEFORUI:
            name = LastPart(path);
            break;
        // A kind not listed, such as the URL form, is refused rather than answered with text of
        // the wrong form; the output is already null by then.
        default:
            ReportUnsupported("IShellItem::GetDisplayName kind");
            return E_INVALIDARG;
        }
        *ppszName = TaskString(name);
        return *ppszName != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF sfgaoMask, SFGAOF* psfgaoAttribs) override
    {
        if (psfgaoAttribs == nullptr)
            return E_POINTER;
        SFGAOF all = SFGAO_FILESYSTEM;
        // A path that is gone does not make the call fail: it keeps SFGAO_FILESYSTEM, and the
        // folder, stream and read-only bits stay off.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if (attributes & FILE_ATTRIBUTE_DIRECTORY)
                all |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
            else
                all |= SFGAO_STREAM;
            if (attributes & FILE_ATTRIBUTE_READONLY)
                all |= SFGAO_READONLY;
        }
        // Hidden follows from the name alone, so it is also reported for a path that does not
        // exist.
        if (LastPart(path).starts_with(L"."))
            all |= SFGAO_HIDDEN;
        *psfgaoAttribs = all & sfgaoMask;
        // S_OK only when every attribute asked for is there.
        return *psfgaoAttribs == sfgaoMask ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Compare(IShellItem* psi, SICHINTF, int* piOrder) override
    {
        if (psi == nullptr || piOrder == nullptr)
            return E_INVALIDARG;
        // The other item is asked through its interface, so it need not be a ShellItem. One that
        // yields no path counts as the empty string, and this item then sorts after it with order
        // 1.
        const std::wstring other = PathOfItem(psi);
        const int order = path.compare(other);
        *piOrder = order < 0 ? -1 : order > 0 ? 1 : 0;
        return order == 0 ? S_OK : S_FALSE;
    }

private:
    const std::wstring path;
};

class ShellItemArray final : public ComObject<IShellItemArray, IID_IShellItemArray> {
public:
    explicit ShellItemArray(std::vector<std::wstring> paths) : paths(std::move(paths)) {}

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void** ppv) override
    {
        return Unsupported("IShellItemArray::BindToHandler", ppv);
    }
    HRESULT STDMETHODCALLTYPE GetPropertyStore(GETPROPERTYSTOREFLAGS, REFIID, void** ppv) override
    {
        return Unsupported("IShellItemArray::GetPropertyStore", ppv);
    }
    HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(REFPROPERTYKEY, REFIID, void** ppv) override
    {
        return Unsupported("IShellItemArray::GetPropertyDescriptionList", ppv);
    }
    HRESULT STDMETHODCALLTYPE GetAttributes(SIATTRIBFLAGS, SFGAOF, SFGAOF* psfgaoAttribs) override
    {
        if (psfgaoAttribs != nullptr)
            *psfgaoAttribs = 0;
        return Unsupported("IShellItemArray::GetAttributes", nullptr);
    }

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwNumItems) override
    {
        if (pdwNumItems == nullptr)
            return E_POINTER;
        *pdwNumItems = static_cast<DWORD>(paths.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetItemAt(DWORD dwIndex, IShellItem** ppsi) override
    {
        if (ppsi == nullptr)
            return E_POINTER;
        *ppsi = nullptr;
        if (dwIndex >= paths.size())
            return E_INVALIDARG;
        // Each call makes a new item, so asking twice for one index gives two objects; Compare,
        // not the pointer, tells that they mean the same path.
        return CreateShellItem(paths[dwIndex], IID_IShellItem, reinterpret_cast<void**>(ppsi));
    }

    HRESULT STDMETHODCALLTYPE EnumItems(IEnumShellItems** ppenumShellItems) override
    {
        return Unsupported("IShellItemArray::EnumItems", reinterpret_cast<void**>(ppenumShellItems));
    }

private:
    static HRESULT Unsupported(const char* what, void** out)
    {
        ReportUnsupported(what);
        if (out != nullptr)
            *out = nullptr;
        return E_NOTIMPL;
    }

    const std::vector<std::wstring> paths;
};

// Hands out the interface asked for and drops the creation reference.
HRESULT Deliver(IUnknown* object, REFIID riid, void** ppv)
{
    // On success the reference count goes from 1 to 2 and back to 1, which is the caller's. When
    // the interface is refused, Release drops the last reference and the object is gone.
    const HRESULT result = object->QueryInterface(riid, ppv);
    object->Release();
    return result;
}

} // namespace

std::wstring NormalPath(const std::wstring& path)
{
    if (path.empty() || path[0] != L'/')
        return std::wstring();
    // The kernel's full-path rule folds doubled separators, "." and "..".
    std::wstring full(path.size() + 2, L'\0');
    const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // On success the call returns the length without the terminator; with too small a buffer it
    // returns the size needed. A result that reaches the buffer size therefore means the text was
    // not written whole.
    if (n == 0 || n >= full.size())
        return std::wstring();
    full.resize(n);
    // The length test keeps "/" from becoming empty. With this cut "/a//b/../c/" ends up as
    // "/a/c".
    if (full.size() > 1 && full.back() == L'/')
        full.pop_back();
    return full;
}

HRESULT CreateShellItem(const std::wstring& path, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // Existence is not checked here, so an item can name a file still to be saved. Paths from
    // GetParent and GetItemAt are normal already and pass through unchanged.
    const std::wstring normal = NormalPath(path);
    if (normal.empty())
        return E_INVALIDARG;
    return Deliver(new ShellItem(normal), riid, ppv);
}

HRESULT CreateShellItemArray(const std::vector<std::wstring>& paths, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    std::vector<std::wstring> normal;
    for (const std::wstring& path : paths) {
        // One unusable path fails the whole array before any object is made. An empty list is
        // accepted and gives an array with count 0.
        normal.push_back(NormalPath(path));
        if (normal.back().empty())
            return E_INVALIDARG;
    }
    return Deliver(new ShellItemArray(std::move(normal)), riid, ppv);
}

std::wstring PathOfItem(IShellItem* item)
{
    if (item == nullptr)
        return std::wstring();
    LPWSTR text = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &text)) || text == nullptr)
        return std::wstring();
    std::wstring path(text);
    CoTaskMemFree(text);
    return path;
}

} // namespace platform::ole

HRESULT SHCreateItemFromParsingName(PCWSTR pszPath, IBindCtx* pbc, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (pbc != nullptr)
        platform::ole::ReportUnsupported("SHCreateItemFromParsingName bind context");
    if (pszPath == nullptr || pszPath[0] == 0)
        return E_INVALIDARG;
    const std::wstring path = platform::ole::NormalPath(pszPath);
    // A relative path comes back empty from NormalPath and is answered like a missing file. Unlike
    // CreateShellItem, this entry insists that the path exists.
    if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return platform::ole::CreateShellItem(path, riid, ppv);
}

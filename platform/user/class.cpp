// Window classes: registration by name (at most 255 characters, names
// compared without case), lookup, class longs, and the system classes the
// platform registers before the program starts.
#include "platform/user/user_private.h"

#include "win32/kernel.h"

#include <cstring>
#include <cwctype>
#include <mutex>

namespace platform::user {

namespace {

// Keeps one process-wide list of window classes behind a recursive lock and serves the Win32 class
// functions from it. RegisterClassW, RegisterClassExW and RegisterSystemClass end in Register,
// which validates the description, refuses a name that FindClass already finds and copies the
// values into a new WindowClass. UnregisterClassW and the GetClassInfo pair look entries up
// through FindClass, by name or by atom. The class long functions and GetClassNameW go through the
// window's windowClass pointer instead, so a class has to outlive its windows; UnregisterClassW
// refuses while the window count is above zero.
constexpr size_t kMaxClassName = 255;

// The lock is recursive because Register and UnregisterClassW call FindClass, which takes it
// again, while they already hold it. A plain mutex would deadlock there.
struct Classes {
    std::recursive_mutex lock;
    // Each class has its own allocation, so pointers handed out by FindClass stay valid when the
    // vector grows. Erasing the entry is what ends them.
    std::vector<std::unique_ptr<WindowClass>> list;
    // Counts up from 0xC000: the first class gets 0xC000, the second 0xC001. Unregistering a class
    // does not give its number back.
    ATOM nextAtom = 0xC000;
};

// Built on first use: classes are registered from static initializers too.
Classes& AllClasses()
{
    // The object is not deleted, so it can still be reached while static objects are being
    // destroyed.
    static Classes* classes = new Classes;
    return *classes;
}

// Compares whole names. If b is shorter, the loop stops at its terminator and reads no further; if
// b is longer, the last check fails. "Edit" matches "EDIT" but not "Edit2".
bool SameName(const std::wstring& a, LPCWSTR b)
{
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == 0 || std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    return b[i] == 0;
}

// Returns the new atom, or 0 with the last error set and the list unchanged.
ATOM Register(const WNDCLASSW& wc, bool system, WidgetFactory factory)
{
    // A small number in place of the name has to be refused here, before the next statement reads
    // it as a string. The extra sizes are signed, so negative ones must also go before the cast to
    // size_t further down.
    if (wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) || wc.lpfnWndProc == nullptr ||
        wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring name = wc.lpszClassName;
    if (name.empty() || name.size() > kMaxClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Classes& classes = AllClasses();
    // Held from the duplicate check to push_back, so two threads cannot both register the same
    // name.
    std::lock_guard<std::recursive_mutex> guard(classes.lock);
    if (FindClass(wc.lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto entry = std::make_unique<WindowClass>();
    entry->name = name;
    entry->atom = classes.nextAtom++;
    entry->style = wc.style;
    entry->proc = wc.lpfnWndProc;
    entry->classExtra = wc.cbClsExtra;
    entry->windowExtra = wc.cbWndExtra;
    entry->instance = wc.hInstance;
    entry->icon = wc.hIcon;
    entry->cursor = wc.hCursor;
    entry->background = wc.hbrBackground;
    // A menu is given either as a number inside the pointer, kept unchanged in menuId, or as a
    // string, copied into menuName so that the caller's buffer need not live on.
    if (wc.lpszMenuName != nullptr) {
        if (IS_INTRESOURCE(wc.lpszMenuName))
            entry->menuId = wc.lpszMenuName;
        else
            entry->menuName = wc.lpszMenuName;
    }
    // The class extra bytes start as zero. The class long functions check their offsets against
    // the size set here.
    entry->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    entry->system = system;
    entry->factory = factory;
    // Read before the move, which leaves entry null.
    const ATOM atom = entry->atom;
    classes.list.push_back(std::move(entry));
    return atom;
}

// Hands out pointers into the entry, not copies: the class name and a textual menu name are good
// only as long as the class stays registered.
void Describe(const WindowClass& entry, WNDCLASSW& wc)
{
    wc.style = entry.style;
    wc.lpfnWndProc = entry.proc;
    wc.cbClsExtra = entry.classExtra;
    wc.cbWndExtra = entry.windowExtra;
    // A system class reports no instance, whatever it was registered with.
    wc.hInstance = entry.system ? nullptr : entry.instance;
    wc.hIcon = entry.icon;
    wc.hCursor = entry.cursor;
    wc.hbrBackground = entry.background;
    wc.lpszMenuName = entry.menuId != nullptr ? entry.menuId : entry.menuName.empty() ? nullptr : entry.menuName.c_str();
    wc.lpszClassName = entry.name.c_str();
}

} // namespace

// Takes a name or an atom. A miss returns null without setting the last error, because for
// Register a miss is the good case; the other callers set their own error. The list keeps
// ownership of the result.
WindowClass* FindClass(LPCWSTR name)
{
    if (name == nullptr)
        return nullptr;
    Classes& classes = AllClasses();
    std::lock_guard<std::recursive_mutex> guard(classes.lock);
    for (const auto& entry : classes.list) {
        // An atom travels as a pointer value below 0x10000, so 0xC001 passed as a name is compared
        // as a number and not read as text.
        if (IS_INTRESOURCE(name) ? entry->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                 : SameName(entry->name, name))
            return entry.get();
    }
    return nullptr;
}

// The system flag set here is what stops UnregisterClassW from removing the class.
bool RegisterSystemClass(const WNDCLASSW& windowClass, WidgetFactory factory)
{
    return Register(windowClass, true, factory) != 0;
}

} // namespace platform::user

using namespace platform::user;

ATOM RegisterClassW(const WNDCLASSW* lpWndClass)
{
    if (lpWndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*lpWndClass, false, nullptr);
}

ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx)
{
    if (lpwcx == nullptr || lpwcx->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WNDCLASSW wc{lpwcx->style,   lpwcx->lpfnWndProc, lpwcx->cbClsExtra,    lpwcx->cbWndExtra,
                       lpwcx->hInstance, lpwcx->hIcon,     lpwcx->hCursor,       lpwcx->hbrBackground,
                       lpwcx->lpszMenuName, lpwcx->lpszClassName};
    // WNDCLASSEXW adds only cbSize and the small icon to WNDCLASSW, so the common part goes
    // through Register and the icon is filled in afterwards, on the entry found by its new atom.
    const ATOM atom = Register(wc, false, nullptr);
    if (atom != 0)
        FindClass(reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)))->smallIcon = lpwcx->hIconSm;
    return atom;
}

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance)
{
    Classes& classes = AllClasses();
    std::lock_guard<std::recursive_mutex> guard(classes.lock);
    // The lock already covers this lookup, so the entry cannot vanish before the erase. A system
    // class is answered as if it did not exist.
    WindowClass* entry = FindClass(lpClassName);
    if (entry == nullptr || entry->system) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (entry->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // Matches by address, since lpClassName may have been an atom. The erase also frees the
    // WindowClass and its strings.
    std::erase_if(classes.list, [entry](const std::unique_ptr<WindowClass>& e) { return e.get() == entry; });
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass)
{
    WindowClass* entry = FindClass(lpClassName);
    if (entry == nullptr || lpWndClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    Describe(*entry, *lpWndClass);
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx)
{
    WindowClass* entry = FindClass(lpszClass);
    if (entry == nullptr || lpwcx == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    WNDCLASSW wc{};
    Describe(*entry, wc);
    lpwcx->style = wc.style;
    lpwcx->lpfnWndProc = wc.lpfnWndProc;
    lpwcx->cbClsExtra = wc.cbClsExtra;
    lpwcx->cbWndExtra = wc.cbWndExtra;
    lpwcx->hInstance = wc.hInstance;
    lpwcx->hIcon = wc.hIcon;
    lpwcx->hCursor = wc.hCursor;
    lpwcx->hbrBackground = wc.hbrBackground;
    lpwcx->lpszMenuName = wc.lpszMenuName;
    lpwcx->lpszClassName = wc.lpszClassName;
    lpwcx->hIconSm = entry->smallIcon;
    return entry->atom;
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || lpClassName == nullptr || nMaxCount <= 0)
        return 0;
    const std::wstring& name = window->windowClass->name;
    // nMaxCount includes the terminator: "Button" with nMaxCount 4 is cut to "But" and 3 is
    // returned.
    const size_t copied = std::min(name.size(), static_cast<size_t>(nMaxCount - 1));
    std::copy(name.begin(), name.begin() + static_cast<ptrdiff_t>(copied), lpClassName);
    lpClassName[copied] = 0;
    return static_cast<int>(copied);
}

ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return 0;
    WindowClass& entry = *window->windowClass;
    if (nIndex >= 0) {
        // The whole value must fit, not just its first byte. With 16 extra bytes and an 8-byte
        // LONG_PTR, offset 8 passes (8 + 8 = 16) and offset 9 fails.
        if (static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > entry.extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        ULONG_PTR value = 0;
        // Copied bytewise because the offset need not be aligned.
        std::memcpy(&value, entry.extra.data() + nIndex, sizeof(value));
        return value;
    }
    switch (nIndex) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(entry.background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(entry.cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(entry.icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(entry.smallIcon);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(entry.instance);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(entry.proc);
    case GCL_STYLE:
        return entry.style;
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(entry.windowExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(entry.classExtra);
    case GCW_ATOM:
        return entry.atom;
    case GCLP_MENUNAME:
        return reinterpret_cast<ULONG_PTR>(entry.menuId != nullptr ? entry.menuId : entry.menuName.c_str());
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

ULONG_PTR SetClassLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return 0;
    WindowClass& entry = *window->windowClass;
    // Read before anything is written. For a bad offset this call has also set
    // ERROR_INVALID_INDEX, which is why the range check below returns 0 without setting it again.
    const ULONG_PTR old = GetClassLongPtrW(hWnd, nIndex);
    if (nIndex >= 0) {
        if (static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > entry.extra.size())
            return 0;
        std::memcpy(entry.extra.data() + nIndex, &dwNewLong, sizeof(dwNewLong));
        return old;
    }
    // Fewer values can be written than read: the module, atom, extra sizes and menu name end in
    // the default case. A change lands in the shared class, so other windows of that class see it
    // too.
    switch (nIndex) {
    case GCLP_HBRBACKGROUND:
        entry.background = reinterpret_cast<HBRUSH>(dwNewLong);
        break;
    case GCLP_HCURSOR:
        entry.cursor = reinterpret_cast<HCURSOR>(dwNewLong);
        break;
    case GCLP_HICON:
        entry.icon = reinterpret_cast<HICON>(dwNewLong);
        break;
    case GCLP_HICONSM:
        entry.smallIcon = reinterpret_cast<HICON>(dwNewLong);
        break;
    case GCLP_WNDPROC:
        entry.proc = reinterpret_cast<WNDPROC>(dwNewLong);
        break;
    case GCL_STYLE:
        entry.style = static_cast<UINT>(dwNewLong);
        break;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return old;
}

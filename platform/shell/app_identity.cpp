// The process's application identity, kept for the window backend, which
// hands it to the desktop as the program's name.
#include "platform/shell/app_identity.h"

#include <win32.h>

#include <cwchar>
#include <mutex>
#include <string>

namespace {

// Guards both the identity and the watcher. The watcher is called with this lock held, so it must
// not call back into the functions below.
std::mutex identityLock;
std::wstring identity;
void (*identityWatcher)(const std::wstring&) = nullptr;

} // namespace

HRESULT SetCurrentProcessExplicitAppUserModelID(PCWSTR AppID)
{
    // Windows limits the identity to 128 characters.
    if (AppID == nullptr || AppID[0] == 0 || wcslen(AppID) > 128)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(identityLock);
    identity = AppID;
    if (identityWatcher != nullptr)
        identityWatcher(identity);
    return S_OK;
}

// There is one slot, so a new watcher replaces the last. Storing it and reporting the current
// identity under one lock means that no change can slip in between.
void PlatformWatchAppIdentity(void (*watcher)(const std::wstring& identity))
{
    std::lock_guard<std::mutex> guard(identityLock);
    identityWatcher = watcher;
    if (watcher != nullptr && !identity.empty())
        watcher(identity);
}

// The caller owns the copy and frees it with CoTaskMemFree. When no identity is set, the answer is
// E_FAIL and a null pointer.
HRESULT GetCurrentProcessExplicitAppUserModelID(PWSTR* AppID)
{
    if (AppID == nullptr)
        return E_POINTER;
    *AppID = nullptr;
    std::lock_guard<std::mutex> guard(identityLock);
    if (identity.empty())
        return E_FAIL;
    const size_t bytes = (identity.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<PWSTR>(CoTaskMemAlloc(bytes));
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    wmemcpy(copy, identity.c_str(), identity.size() + 1);
    *AppID = copy;
    return S_OK;
}

// The registry exists and holds nothing on this platform.
#include "win32/kernel.h"

namespace {

// RegOpenKeyExW hands out no key, so these constants are the only handles the functions here
// accept.
bool IsPredefinedKey(HKEY key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

} // namespace

// The result is cleared before the key is judged, so on failure the caller holds null and not an
// old value.
LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return IsPredefinedKey(hKey) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
}

// The out parameters stay untouched, so callers must go by the returned status.
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData)
{
    return IsPredefinedKey(hKey) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
}

LSTATUS RegGetValueW(HKEY hkey, LPCWSTR lpSubKey, LPCWSTR lpValue, DWORD dwFlags, LPDWORD pdwType, PVOID pvData,
                     LPDWORD pcbData)
{
    return IsPredefinedKey(hkey) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    return IsPredefinedKey(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

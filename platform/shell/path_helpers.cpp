// The shell utilities' path helpers, with the native separator '/'.
#include "win32/kernel.h"
#include "win32/shlwapi.h"

#include "platform/kernel/kernel_private.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr WCHAR separator = L'/';

} // namespace

// The dot of the last name's extension, or the terminator when there is
// none; a blank after the dot means no extension, as on Windows.
LPWSTR PathFindExtensionW(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return nullptr;
    LPCWSTR dot = nullptr;
    LPCWSTR p = pszPath;
    for (; *p != 0; ++p) {
        if (*p == separator || *p == L' ')
            dot = nullptr;
        else if (*p == L'.')
            dot = p;
    }
    return const_cast<LPWSTR>(dot != nullptr ? dot : p);
}

// The last name of the path; a trailing separator stays with it.
LPWSTR PathFindFileNameW(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return nullptr;
    LPCWSTR name = pszPath;
    for (LPCWSTR p = pszPath; *p != 0; ++p) {
        if (*p == separator && p[1] != 0 && p[1] != separator)
            name = p + 1;
    }
    return const_cast<LPWSTR>(name);
}

BOOL PathFileExistsW(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return FALSE;
    return GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

// Removes the last name and its separator; the root keeps its separator.
// Answers whether anything was removed.
BOOL PathRemoveFileSpecW(LPWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == 0)
        return FALSE;
    LPWSTR last = nullptr;
    for (LPWSTR p = pszPath; *p != 0; ++p) {
        if (*p == separator)
            last = p;
    }
    if (last == nullptr) {
        *pszPath = 0;
        return TRUE;
    }
    if (last == pszPath) {
        if (pszPath[1] == 0)
            return FALSE;
        pszPath[1] = 0;
        return TRUE;
    }
    *last = 0;
    return TRUE;
}

// Joins with one separator (leading separators of pszMore are skipped) and
// resolves "." and "..". The buffer holds MAX_PATH units; a longer result
// answers FALSE and leaves the path as it was.
BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore)
{
    if (pszPath == nullptr || pszMore == nullptr)
        return FALSE;
    while (*pszMore == separator)
        ++pszMore;
    std::wstring joined = pszPath;
    if (!joined.empty() && joined.back() != separator && *pszMore != 0)
        joined.push_back(separator);
    joined += pszMore;
    const std::wstring result = platform::kernel::ResolveDots(joined);
    if (result.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    wmemcpy(pszPath, result.c_str(), result.size() + 1);
    return TRUE;
}

// FILE_ATTRIBUTE_DIRECTORY for a folder, FALSE otherwise.
BOOL PathIsDirectoryW(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return FALSE;
    const DWORD attributes = GetFileAttributesW(pszPath);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    return FILE_ATTRIBUTE_DIRECTORY;
}

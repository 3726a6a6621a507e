// Win32 paths to native ones, lexical path resolution, and the usual way
// of handing text back.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"

#include <cwchar>
#include <vector>

namespace platform::kernel {

// Each refusal sets its own last error, so a caller such as CreateProcessW can simply return
// FALSE.
bool NativePath(const WCHAR* path, std::string& out)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const size_t length = WideLength(path);
    if (length == 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // The long-path form names the Win32 namespace, which has nothing here.
    if (length >= 4 && path[0] == L'\\' && path[1] == L'\\' && path[2] == L'?' && path[3] == L'\\') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // A lone surrogate would name some other file after conversion.
    if (!ToUtf8Strict(path, length, out)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    return true;
}

// The answer has two meanings: the length without the terminator after a copy, the size needed
// including the terminator when nothing was written. Given a buffer, an answer below size means
// the text was copied.
DWORD CopyOut(const std::wstring& text, WCHAR* buffer, DWORD size)
{
    if (buffer == nullptr || text.size() + 1 > size)
        return static_cast<DWORD>(text.size() + 1);
    wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

// Works on the text alone and never asks the file system, so symbolic links are not followed.
// "/a/./b/../c/" leaves the parts a and c and gives "/a/c/".
std::wstring ResolveDots(const std::wstring& path)
{
    const bool absolute = !path.empty() && path[0] == L'/';
    const bool trailing = path.size() > 1 && path.back() == L'/';
    std::vector<std::wstring> parts;
    size_t start = 0;
    // The last pass may start at the very end of the path; it finds an empty part, which is
    // dropped like those between doubled slashes.
    while (start <= path.size()) {
        size_t end = path.find(L'/', start);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring part = path.substr(start, end - start);
        // With no part left to remove, the dots are dropped, so "/../a" becomes "/a".
        if (part == L"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::wstring result = absolute ? L"/" : L"";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result.push_back(L'/');
        result += parts[i];
    }
    // Without the check for parts, "/a/../" would come out as "//" instead of "/".
    if (trailing && !parts.empty())
        result.push_back(L'/');
    return result;
}

} // namespace platform::kernel

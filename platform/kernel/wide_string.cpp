// The wide C runtime's comparisons, conversions and secure copies.
#include "win32/wcrt.h"

#include "platform/kernel/kernel_private.h"

#include <climits>
#include <cstdint>
#include <cwchar>

namespace {

// The C locale's case folding, as the runtime does before a locale is set:
// only A to Z change.
wchar_t FoldCase(wchar_t c)
{
    // L'Q' is 16 past L'A' and comes back as L'q'; a digit or an accented letter is returned as it
    // is.
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// The comparisons return this for a null string. It is not 0, so a null never passes for equal,
// not even to another null.
constexpr int compareError = INT_MAX;

// Skips white space, takes one optional sign and reads digits up to the first other character: L"
// -12ab" gives -12. A null text, or one without digits there, gives 0. Results outside low to high
// are clamped, not wrapped.
long long ParseInteger(const wchar_t* text, long long low, long long high)
{
    if (text == nullptr)
        return 0;
    while (iswspace(static_cast<wint_t>(*text)))
        ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-')
        negative = *text++ == L'-';
    long long value = 0;
    while (*text >= L'0' && *text <= L'9') {
        // With high at 2147483647, ten nines stop the growth at 9999999999, well inside long long.
        // Later digits are still skipped, and the result is clamped to 2147483647.
        if (value < high) // keeps value bounded; the clamp below finishes
            value = value * 10 + (*text - L'0');
        ++text;
    }
    if (negative)
        value = -value;
    return value < low ? low : (value > high ? high : value);
}

} // namespace

int _wcsicmp(const wchar_t* a, const wchar_t* b)
{
    return _wcsnicmp(a, b, SIZE_MAX);
}

// Returns the difference of the first folded pair that differs, so only its sign and 0 matter to
// callers. Folding goes to lower case, which puts L"_" (95) before L"A" (97 once folded).
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n)
{
    if (a == nullptr || b == nullptr)
        return compareError;
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldCase(a[i]);
        const wchar_t y = FoldCase(b[i]);
        if (x != y)
            return static_cast<int>(x) - static_cast<int>(y);
        // x equals y here, so both strings end together. Stopping now keeps the loop inside them
        // even when n is SIZE_MAX, as _wcsicmp passes.
        if (x == 0)
            break;
    }
    return 0;
}

int _wtoi(const wchar_t* text)
{
    return static_cast<int>(ParseInteger(text, INT_MIN, INT_MAX));
}

// long is 32 bits on Windows, and the results stay in that range here.
long _wtol(const wchar_t* text)
{
    return static_cast<long>(ParseInteger(text, INT32_MIN, INT32_MAX));
}

errno_t wcscpy_s(wchar_t* dest, size_t numberOfElements, const wchar_t* src)
{
    if (dest == nullptr || numberOfElements == 0)
        return EINVAL;
    if (src == nullptr) {
        dest[0] = 0;
        return EINVAL;
    }
    // The scan stops at the room, so a longer src is never read to its end. With room 4, L"abc"
    // gives 3 and fits; L"abcd" gives 4, leaving no place for the closing 0.
    const size_t length = wcsnlen(src, numberOfElements);
    if (length >= numberOfElements) {
        dest[0] = 0;
        return ERANGE;
    }
    wmemmove(dest, src, length);
    dest[length] = 0;
    return 0;
}

errno_t wcsncpy_s(wchar_t* dest, size_t numberOfElements, const wchar_t* src, size_t count)
{
    if (dest == nullptr || numberOfElements == 0)
        return EINVAL;
    if (src == nullptr) {
        dest[0] = 0;
        return count == 0 ? 0 : EINVAL;
    }
    const bool truncate = count == _TRUNCATE;
    // At most count characters are wanted, so src needs no terminator within them. L"abcdef" with
    // count 3 fits room 4 as L"abc"; with count 5 it gives ERANGE and an empty dest.
    const size_t length = wcsnlen(src, truncate ? numberOfElements : count);
    if (length < numberOfElements) {
        wmemmove(dest, src, length);
        dest[length] = 0;
        return 0;
    }
    // _TRUNCATE keeps what fits: L"abcdef" into room 4 leaves L"abc" and returns STRUNCATE.
    if (truncate) {
        wmemmove(dest, src, numberOfElements - 1);
        dest[numberOfElements - 1] = 0;
        return STRUNCATE;
    }
    dest[0] = 0;
    return ERANGE;
}

errno_t wcscat_s(wchar_t* dest, size_t numberOfElements, const wchar_t* src)
{
    if (dest == nullptr || numberOfElements == 0)
        return EINVAL;
    if (src == nullptr) {
        dest[0] = 0;
        return EINVAL;
    }
    const size_t used = wcsnlen(dest, numberOfElements);
    if (used == numberOfElements) { // not terminated within its room
        dest[0] = 0;
        return EINVAL;
    }
    const size_t length = wcsnlen(src, numberOfElements - used);
    // With 3 used of room 6, L"ab" fits exactly with its closing 0, while L"abc" makes 6 and
    // empties dest, losing the old text too.
    if (used + length >= numberOfElements) {
        dest[0] = 0;
        return ERANGE;
    }
    wmemmove(dest + used, src, length);
    dest[used + length] = 0;
    return 0;
}

errno_t _wfopen_s(FILE** pFile, const wchar_t* filename, const wchar_t* mode)
{
    if (pFile == nullptr)
        return EINVAL;
    *pFile = nullptr;
    if (filename == nullptr || mode == nullptr)
        return EINVAL;
    // r, w or a first; then +, b, x. Text mode ("t") is the native one here.
    // Handles never reach child processes ("e").
    std::string native;
    if (*mode != L'r' && *mode != L'w' && *mode != L'a')
        return EINVAL;
    native.push_back(static_cast<char>(*mode));
    for (const wchar_t* m = mode + 1; *m != 0; ++m) {
        switch (*m) {
        case L'+':
        case L'b':
        case L'x':
            native.push_back(static_cast<char>(*m));
            break;
        case L't':
        case L'N':
        case L'S':
        case L'R':
        case L'T':
        case L'c':
        case L'n':
            break; // text mode, no inheritance, caching hints, commit modes
        default:
            platform::ReportUnsupported("_wfopen_s mode character", static_cast<unsigned long long>(*m));
            return EINVAL;
        }
    }
    // Added last to whatever was accepted, so L"rt" opens as "re" and L"wbS" as "wbe".
    native.push_back('e');
    std::string path;
    if (!platform::kernel::NativePath(filename, path))
        return ENOENT;
    FILE* file = std::fopen(path.c_str(), native.c_str());
    if (file == nullptr)
        return errno;
    *pFile = file;
    return 0;
}

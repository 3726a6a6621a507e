// Code pages: UTF-8 (CP_UTF8, and CP_ACP, which is UTF-8 here) to and from
// UTF-16 code units, with surrogate pairs and U+FFFD for invalid input.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"

#include <cstring>

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one character at s[i], advancing i. Answers -1 for an invalid
// sequence, consuming its longest valid beginning (at least one byte), so
// that each bad piece becomes one U+FFFD.
long DecodeUtf8(const unsigned char* s, size_t n, size_t& i)
{
    const unsigned char lead = s[i];
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        ++i;
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = i + k < n ? s[i + k] : 0;
        const unsigned char lo = k == 1 ? low : 0x80;
        const unsigned char hi = k == 1 ? high : 0xBF;
        if (i + k >= n || next < lo || next > hi) {
            i += k;
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    return static_cast<long>(cp);
}

// Reads one character from UTF-16 units at s[i], advancing i; -1 when the
// unit is an unpaired surrogate or no character at all.
long DecodeUtf16(const WCHAR* s, size_t n, size_t& i)
{
    const auto unit = static_cast<uint32_t>(s[i]);
    ++i;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (i < n) {
            const auto next = static_cast<uint32_t>(s[i]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                ++i;
                return static_cast<long>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            }
        }
        return -1;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return -1;
    if (unit > 0x10FFFF)
        return -1;
    return static_cast<long>(unit);
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Both directions: false when strict and the input holds an invalid piece.
// UTF-16 never needs more units than UTF-8 has bytes, so the output is
// sized once and written through a pointer; plain ASCII, most of any
// tool's output, is copied without decoding.
bool Utf8ToUtf16(const char* text, size_t count, bool strict, std::wstring& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    out.resize(count);
    WCHAR* units = out.data();
    size_t used = 0;
    size_t i = 0;
    while (i < count) {
        if (bytes[i] < 0x80) {
            units[used++] = bytes[i++];
            continue;
        }
        const long cp = DecodeUtf8(bytes, count, i);
        if (cp < 0 && strict)
            return false;
        char32_t c = cp < 0 ? replacement : static_cast<char32_t>(cp);
        if (c >= 0x10000) {
            c -= 0x10000;
            units[used++] = static_cast<WCHAR>(0xD800 + (c >> 10));
            units[used++] = static_cast<WCHAR>(0xDC00 + (c & 0x3FF));
        } else {
            units[used++] = static_cast<WCHAR>(c);
        }
    }
    out.resize(used);
    return true;
}

// The number of UTF-16 units Utf8ToUtf16 makes, without making them: the
// size query that comes before every conversion. -1 when strict and the
// input holds an invalid piece.
long long Utf16Length(const char* text, size_t count, bool strict)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    long long units = 0;
    size_t i = 0;
    while (i < count) {
        if (bytes[i] < 0x80) {
            ++i;
            ++units;
            continue;
        }
        const long cp = DecodeUtf8(bytes, count, i);
        if (cp < 0 && strict)
            return -1;
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

bool Utf16ToUtf8(const WCHAR* text, size_t count, bool strict, std::string& out, bool* replaced = nullptr)
{
    out.clear();
    out.reserve(count);
    size_t i = 0;
    while (i < count) {
        const long cp = DecodeUtf16(text, count, i);
        if (cp < 0) {
            if (strict)
                return false;
            if (replaced)
                *replaced = true;
        }
        AppendUtf8(out, cp < 0 ? replacement : static_cast<char32_t>(cp));
    }
    return true;
}

bool IsUtf8CodePage(UINT codePage)
{
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_UTF8;
}

} // namespace

namespace platform::kernel {

size_t WideLength(const WCHAR* text)
{
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

std::string ToUtf8(const WCHAR* text, size_t count)
{
    std::string out;
    Utf16ToUtf8(text, count, false, out);
    return out;
}

std::string ToUtf8(const WCHAR* text)
{
    return text == nullptr ? std::string() : ToUtf8(text, WideLength(text));
}

bool ToUtf8Strict(const WCHAR* text, size_t count, std::string& out)
{
    return Utf16ToUtf8(text, count, true, out);
}

std::wstring ToUtf16(const char* text, size_t count)
{
    std::wstring out;
    Utf8ToUtf16(text, count, false, out);
    return out;
}

std::wstring ToUtf16(const std::string& text)
{
    return ToUtf16(text.data(), text.size());
}

} // namespace platform::kernel

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar)
{
    if (!IsUtf8CodePage(CodePage)) {
        platform::ReportUnsupported("code page", CodePage);
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD allowed = MB_ERR_INVALID_CHARS;
    if (CodePage != CP_UTF8)
        allowed |= MB_PRECOMPOSED;
    if ((dwFlags & ~allowed) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (lpWideCharStr == nullptr && cchWideChar > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // -1: the text up to its terminator, which is converted too.
    const size_t count = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    const bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    if (cchWideChar == 0) {
        const long long units = Utf16Length(lpMultiByteStr, count, strict);
        if (units < 0) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        return static_cast<int>(units);
    }
    std::wstring out;
    if (!Utf8ToUtf16(lpMultiByteStr, count, strict, out)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    const int needed = static_cast<int>(out.size());
    if (needed > cchWideChar) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpWideCharStr, out.data(), out.size() * sizeof(WCHAR));
    return needed;
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar)
{
    if (!IsUtf8CodePage(CodePage)) {
        platform::ReportUnsupported("code page", CodePage);
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((dwFlags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // UTF-8 has no default character; the ANSI page (UTF-8 here) takes one
    // and reports whether a replacement was needed.
    if (CodePage == CP_UTF8 && (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (lpMultiByteStr == nullptr && cbMultiByte > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t count =
        cchWideChar == -1 ? platform::kernel::WideLength(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
    std::string out;
    bool replaced = false;
    if (!Utf16ToUtf8(lpWideCharStr, count, (dwFlags & WC_ERR_INVALID_CHARS) != 0, out, &replaced)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (lpUsedDefaultChar != nullptr)
        *lpUsedDefaultChar = replaced ? TRUE : FALSE;
    const int needed = static_cast<int>(out.size());
    if (cbMultiByte == 0)
        return needed;
    if (needed > cbMultiByte) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpMultiByteStr, out.data(), out.size());
    return needed;
}

// Code pages: UTF-8 (CP_UTF8, and CP_ACP, which is UTF-8 here) to and from
// UTF-16 code units, with surrogate pairs and U+FFFD for invalid input.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t replacement = 0xFFFD;

// Steps i over an invalid sequence at s[i]: its longest beginning that
// could have been valid, at least one byte, so that each bad piece becomes
// one U+FFFD.
void SkipBadPiece(const unsigned char* s, size_t n, size_t& i)
{
    const unsigned char lead = s[i];
    int length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        ++i;
        return;
    }
    int k = 1;
    while (k < length && i + k < n) {
        const unsigned char next = s[i + k];
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            break;
        ++k;
    }
    i += k;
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

// True when none of the eight bytes at s is above 0x7F.
bool EightAscii(const unsigned char* s)
{
    uint64_t word;
    std::memcpy(&word, s, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

// UTF-8 to UTF-16: writes the units when `units` is given (room for `count`
// units is always enough, as UTF-16 never needs more units than UTF-8 has
// bytes), else only counts them; the size query before a conversion is the
// same loop. Answers the number of units, or -1 when strict and the input
// holds an invalid piece.
//
// Tool output passes through here chunk by chunk, also in unoptimised
// builds, so the loop keeps the common cases cheap even without an
// optimiser: ASCII is taken eight bytes at a time, and a valid character of
// two, three or four bytes is decoded in place. Anything else is a bad or
// cut sequence, which becomes U+FFFD.
long long Utf8ToUtf16Units(const unsigned char* bytes, size_t count, bool strict, WCHAR* units)
{
    size_t used = 0;
    size_t i = 0;
    while (i < count) {
        const unsigned lead = bytes[i];
        if (lead < 0x80) {
            while (i + 8 <= count && EightAscii(bytes + i)) {
                if (units != nullptr) {
                    WCHAR* out = units + used;
                    const unsigned char* in = bytes + i;
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                    out[3] = in[3];
                    out[4] = in[4];
                    out[5] = in[5];
                    out[6] = in[6];
                    out[7] = in[7];
                }
                used += 8;
                i += 8;
            }
            while (i < count && bytes[i] < 0x80) {
                if (units != nullptr)
                    units[used] = bytes[i];
                ++used;
                ++i;
            }
            continue;
        }
        const size_t left = count - i;
        if (lead >= 0xC2 && lead <= 0xDF && left >= 2) {
            const unsigned b1 = bytes[i + 1];
            if ((b1 & 0xC0) == 0x80) {
                if (units != nullptr)
                    units[used] = static_cast<WCHAR>(((lead & 0x1F) << 6) | (b1 & 0x3F));
                ++used;
                i += 2;
                continue;
            }
        } else if (lead >= 0xE0 && lead <= 0xEF && left >= 3) {
            const unsigned b1 = bytes[i + 1];
            const unsigned b2 = bytes[i + 2];
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            const unsigned high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
            if (b1 >= low && b1 <= high && (b2 & 0xC0) == 0x80) {
                if (units != nullptr)
                    units[used] = static_cast<WCHAR>(((lead & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
                ++used;
                i += 3;
                continue;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4 && left >= 4) {
            const unsigned b1 = bytes[i + 1];
            const unsigned b2 = bytes[i + 2];
            const unsigned b3 = bytes[i + 3];
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
            if (b1 >= low && b1 <= high && (b2 & 0xC0) == 0x80 && (b3 & 0xC0) == 0x80) {
                if (units != nullptr) {
                    const unsigned c =
                        (((lead & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F)) - 0x10000;
                    units[used] = static_cast<WCHAR>(0xD800 + (c >> 10));
                    units[used + 1] = static_cast<WCHAR>(0xDC00 + (c & 0x3FF));
                }
                used += 2;
                i += 4;
                continue;
            }
        }
        // Every valid character was taken above: this is a bad piece.
        if (strict)
            return -1;
        SkipBadPiece(bytes, count, i);
        if (units != nullptr)
            units[used] = replacement;
        ++used;
    }
    return static_cast<long long>(used);
}

bool Utf8ToUtf16(const char* text, size_t count, bool strict, std::wstring& out)
{
    out.resize(count);
    const long long used = Utf8ToUtf16Units(reinterpret_cast<const unsigned char*>(text), count, strict, out.data());
    if (used < 0)
        return false;
    out.resize(static_cast<size_t>(used));
    return true;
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    // A buffer with a unit for every byte is always big enough, and is
    // written in one pass. A smaller one, or a strict conversion, is
    // measured first, so that the buffer is left as it was when the text
    // does not fit or is refused.
    if (cchWideChar == 0 || strict || static_cast<size_t>(cchWideChar) < count) {
        const long long needed = Utf8ToUtf16Units(bytes, count, strict, nullptr);
        if (needed < 0) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        if (cchWideChar == 0)
            return static_cast<int>(needed);
        if (needed > cchWideChar) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
    }
    const long long made = Utf8ToUtf16Units(bytes, count, strict, lpWideCharStr);
    if (made < 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return static_cast<int>(made);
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

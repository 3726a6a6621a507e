// MultiByteToWideChar and WideCharToMultiByte: UTF-8 and UTF-16 both ways.
#include "kernel_test_support.h"

#include <vector>

namespace {

std::wstring ToWide(UINT codePage, DWORD flags, const std::string& bytes)
{
    const int needed = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(needed), L'\0');
    if (needed > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), needed),
                  needed);
    }
    return out;
}

std::string ToBytes(UINT codePage, DWORD flags, const std::wstring& units)
{
    const int needed = WideCharToMultiByte(codePage, flags, units.data(), static_cast<int>(units.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(needed), '\0');
    if (needed > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, flags, units.data(), static_cast<int>(units.size()), out.data(), needed,
                                      nullptr, nullptr),
                  needed);
    }
    return out;
}

struct RoundTrip {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

const RoundTrip roundTrips[] = {
    {"ascii", "main.cpp", L"main.cpp"},
    {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, L't', 0xE9}},
    {"three bytes", "\xE2\x82\xAC 5", {0x20AC, L' ', L'5'}},
    {"surrogate pair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
    {"highest", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
    {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
};

TEST(CodePage, RoundTripsInBothCodePages)
{
    for (const RoundTrip& row : roundTrips) {
        for (UINT codePage : {CP_UTF8, CP_ACP}) {
            EXPECT_EQ(ToWide(codePage, 0, row.utf8), row.utf16) << row.name << " " << codePage;
            EXPECT_EQ(ToBytes(codePage, 0, row.utf16), row.utf8) << row.name << " " << codePage;
        }
    }
}

struct Invalid {
    const char* name;
    std::string utf8;
    std::wstring replaced;
};

// Each bad piece becomes one U+FFFD: a lone byte, or the longest start of a
// sequence that could have been valid.
const Invalid invalidInputs[] = {
    {"continuation byte", "a\x80z", {L'a', 0xFFFD, L'z'}},
    {"cut two-byte", "a\xC3", {L'a', 0xFFFD}},
    {"cut three-byte", "\xE2\x82z", {0xFFFD, L'z'}},
    {"overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}},
    {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    {"byte FF", "\xFF", {0xFFFD}},
};

TEST(CodePage, InvalidBytesBecomeReplacementCharacters)
{
    for (const Invalid& row : invalidInputs) {
        EXPECT_EQ(ToWide(CP_UTF8, 0, row.utf8), row.replaced) << row.name;
        WCHAR out[16];
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, row.utf8.data(),
                                      static_cast<int>(row.utf8.size()), out, 16),
                  0)
            << row.name;
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << row.name;
    }
}

TEST(CodePage, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::wstring units[] = {{0xD800}, {0xDC00, L'a'}, {L'a', 0xD83D}};
    const std::string expected[] = {"\xEF\xBF\xBD", "\xEF\xBF\xBD" "a", "a\xEF\xBF\xBD"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ToBytes(CP_UTF8, 0, units[i]), expected[i]) << i;
        char out[16];
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units[i].data(), static_cast<int>(units[i].size()),
                                      out, 16, nullptr, nullptr),
                  0)
            << i;
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << i;
    }
}

TEST(CodePage, MinusOneCountsTheTerminator)
{
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", -1, nullptr, 0), 2);
    WCHAR wide[4] = {9, 9, 9, 9};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", -1, wide, 4), 2);
    EXPECT_EQ(wide[0], 0xE9);
    EXPECT_EQ(wide[1], 0);

    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9", -1, nullptr, 0, nullptr, nullptr), 3);
    char bytes[4] = {9, 9, 9, 9};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9", -1, bytes, 4, nullptr, nullptr), 3);
    EXPECT_STREQ(bytes, "\xC3\xA9");
}

TEST(CodePage, TooSmallOutputFails)
{
    WCHAR wide[2];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    char bytes[3];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u20ac", 1, bytes, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePage, RefusedArguments)
{
    WCHAR wide[4];
    char bytes[4];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "a", 1, wide, 4), 1);
    BOOL used = TRUE;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, bytes, 4, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"a", 1, bytes, 4, nullptr, &used), 1);
    EXPECT_EQ(used, FALSE);
}

} // namespace

/*
 * Checks GetErrorText against the text FormatMessageW gives for the same number, so whole system
 * messages need not be spelled out here. SystemText supplies the expected text, and Text turns the
 * result into a std::wstring that can be compared by value. The cases cover known numbers, zero
 * standing for the thread's last error, and numbers for which the system has no text.
 */
#include "core/ErrorText.h"

#include <gtest/gtest.h>

#include <string>

using quarn::core::GetErrorText;

namespace {

// The system's own text for a number, or empty when it has none.
std::wstring SystemText(DWORD error)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores the address of a new buffer here,
    // hence the cast of a pointer to a pointer. That buffer must be freed with LocalFree.
    LPWSTR text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, error,
                                   LANG_USER_DEFAULT, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring result = n > 0 ? std::wstring(text, n) : std::wstring();
    if (text != nullptr)
        LocalFree(text);
    return result;
}

std::wstring Text(const quarn::core::QString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

} // namespace

TEST(GetErrorText, GivesTheSystemTextUnchanged)
{
    static const DWORD errors[] = {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                                   ERROR_ALREADY_EXISTS};
    for (DWORD error : errors) {
        const std::wstring expected = SystemText(error);
        // An empty expectation would make the comparison meaningless and the substr below fail, so
        // the test stops here.
        ASSERT_FALSE(expected.empty()) << "error " << error;
        EXPECT_EQ(Text(GetErrorText(error)), expected) << "error " << error;
        EXPECT_EQ(expected.substr(expected.size() - 2), L"\r\n") << "the line break stays, error " << error;
    }
}

TEST(GetErrorText, ZeroTakesTheLastError)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Text(GetErrorText(0)), SystemText(ERROR_FILE_NOT_FOUND));

    // Right after a call that succeeded: the text for success, not the fallback.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Text(GetErrorText(0)), SystemText(ERROR_SUCCESS));
    EXPECT_NE(Text(GetErrorText(0)).find(L"success"), std::wstring::npos);
}

TEST(GetErrorText, NumbersWithoutTextGetTheFallback)
{
    // The fallback prints the number as a signed 32-bit value: 0xE0001234 is 3758101044, and less
    // 4294967296 that gives -536866252.
    static const struct {
        DWORD error;
        const wchar_t* expected;
    } rows[] = {
        {12345, L"Error 12345 occured."},
        {0xE0001234, L"Error -536866252 occured."},
    };
    for (const auto& row : rows) {
        // The row only exercises the fallback if the system really has no text for the number.
        ASSERT_TRUE(SystemText(row.error).empty()) << "error " << row.error;
        EXPECT_EQ(Text(GetErrorText(row.error)), row.expected) << "error " << row.error;
    }
    // The number shown is the one asked about, also when it came from
    // GetLastError.
    SetLastError(54321);
    EXPECT_EQ(Text(GetErrorText(0)), L"Error 54321 occured.");
}

/*
 * Checks the text made for the exception being handled, by throwing one of each kind and asking
 * for the text inside the catch block. A QError's own text comes back unchanged, a standard
 * exception's what() follows the general sentence after a colon, and everything else gets that
 * sentence alone.
 */
#include "core/ExceptionText.h"

#include "core/QError.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using quarn::core::CurrentExceptionText;

namespace {

// Copies by length rather than up to the first null, so a stray null inside the text would fail
// the comparison.
std::wstring Text(const quarn::core::QString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

// Derives from nothing, so only a catch-all handler can take it.
struct NotAnError {};

} // namespace

// Whatever the thread's last system error, the text is the exception's own.
TEST(CurrentExceptionText, NamesTheErrorNotTheLastSystemError)
{
    // Each row throws through a function, so the exception's type stays exact until the catch
    // block. A QError with an empty text is expected to read like an unknown exception.
    static const struct {
        const char* what;
        std::function<void()> raise;
        std::wstring expected;
    } rows[] = {
        {"QError", [] { throw quarn::core::QError(L"Error loading file!"); }, L"Error loading file!"},
        {"QError from ANSI text", [] { throw quarn::core::QError("caf\xc3\xa9"); }, L"caf\u00e9"},
        {"QError without text", [] { throw quarn::core::QError(L""); }, L"Unexpected error in saving."},
        {"standard exception", [] { throw std::runtime_error("disk on fire"); },
         L"Unexpected error in saving: disk on fire"},
        {"out of range", [] { throw std::out_of_range("basic_string::substr"); },
         L"Unexpected error in saving: basic_string::substr"},
        {"no memory", [] { throw std::bad_alloc(); }, L"Unexpected error in saving: std::bad_alloc"},
        {"anything else", [] { throw NotAnError(); }, L"Unexpected error in saving."},
        {"a number", [] { throw 14; }, L"Unexpected error in saving."},
    };
    for (const auto& row : rows) {
        // With the last error set to success, a text taken from the system would describe success
        // and differ from every expected one.
        SetLastError(ERROR_SUCCESS);
        std::wstring got;
        try {
            row.raise();
        } catch (...) {
            got = Text(CurrentExceptionText(L"saving"));
        }
        EXPECT_EQ(got, row.expected) << row.what;
    }
}

// With no exception being handled the call must still return, with the same sentence as for an
// unknown type.
TEST(CurrentExceptionText, OutsideACatchBlockSaysOnlyWhere)
{
    EXPECT_EQ(Text(CurrentExceptionText(L"start-up")), L"Unexpected error in start-up.");
}

/*
 * Checks that QError keeps its message and code, whether built from wide or 8-bit text, copied, or
 * thrown and caught by reference.
 */
#include "core/QError.h"

#include <gtest/gtest.h>

using quarn::core::QError;

TEST(QError, CarriesItsMessageAndCode)
{
    const QError wide(L"load error!", 0);
    EXPECT_TRUE(wide.message == L"load error!");
    EXPECT_EQ(wide.code, 0);

    // 8-bit messages come from the ANSI code page, UTF-8 here.
    const QError narrow("caf\xC3\xA9", 3);
    EXPECT_TRUE(narrow.message == L"caf\x00E9");
    EXPECT_EQ(narrow.code, 3);

    // An exception object may be copied when thrown, so a copy has to carry both fields.
    const QError copy(narrow);
    EXPECT_TRUE(copy.message == L"caf\x00E9");
    EXPECT_EQ(copy.code, 3);
}

TEST(QError, IsThrownByValueAndCaughtByReference)
{
    try {
        throw QError(L"REG");
    } catch (const QError& e) {
        EXPECT_TRUE(e.message == L"REG");
        // The code is 0 when the constructor gets only a message.
        EXPECT_EQ(e.code, 0);
        return;
    }
    FAIL() << "not caught";
}

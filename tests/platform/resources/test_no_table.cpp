// A program that links no resource table finds nothing, and says so.
#include <win32.h>

#include <gtest/gtest.h>

namespace {

TEST(NoResourceTable, FindsNothing)
{
    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MENU), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));

    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, L"DOC.HTML", RT_HTML), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));

    wchar_t buffer[8] = L"xxxxxxx";
    SetLastError(0);
    EXPECT_EQ(LoadStringW(nullptr, 1, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(buffer[0], L'\0');
}

} // namespace

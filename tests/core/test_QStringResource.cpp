// String resources come from the test table in strings.rc.
#include "core/QString.h"

#include <gtest/gtest.h>

#include <string>

using quarn::core::QString;

namespace {

// Takes the length from GetLength() instead of stopping at a terminator, so a wrong length or an
// embedded null shows up in the comparison.
std::wstring Text(const QString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

// Makes a pointer whose value is the id itself, as Win32's MAKEINTRESOURCE does; it points at no
// text and must not be dereferenced.
const wchar_t* ResourceNumber(UINT id)
{
    return reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(id));
}

} // namespace

TEST(QStringResource, LoadsStringsOfEveryLength)
{
    static const struct {
        UINT id;
        std::wstring text;
    } rows[] = {
        {1, L"Build started..."},
        {2, std::wstring(254, L'a')},
        // 255 units or more may not have fitted the first area: loaded again.
        {3, std::wstring(255, L'b')},
        {4, std::wstring(256, L'c')},
        {5, std::wstring(510, L'd')},
        {6, std::wstring(511, L'e')},
        {7, std::wstring(1000, L'f')},
    };
    for (const auto& row : rows) {
        // Starting from other text shows that a load replaces the old content and doesn't append
        // to it.
        QString s(L"before");
        EXPECT_TRUE(s.LoadString(row.id)) << "string " << row.id;
        EXPECT_EQ(Text(s), row.text) << "string " << row.id;
        EXPECT_EQ(s.GetLength(), static_cast<int>(row.text.size())) << "string " << row.id;
    }
}

TEST(QStringResource, AMissingResourceGivesTheEmptyString)
{
    QString s(L"before");
    EXPECT_FALSE(s.LoadString(65000));
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(s == L"");
}

TEST(QStringResource, LoadingUnsharesFirst)
{
    const QString original(L"original");
    QString copy(original);
    // The copy was made from original, so loading into it must leave original's characters alone.
    EXPECT_TRUE(copy.LoadString(1));
    EXPECT_EQ(Text(original), L"original");
    EXPECT_EQ(Text(copy), L"Build started...");
}

TEST(QStringResource, SmallPointersAreResourceNumbers)
{
    const QString made(ResourceNumber(3));
    EXPECT_EQ(Text(made), std::wstring(255, L'b'));
    QString assigned(L"before");
    assigned = ResourceNumber(1);
    EXPECT_EQ(Text(assigned), L"Build started...");
    // No string has this number, so the text of string 1 must give way to an empty one.
    assigned = ResourceNumber(65001);
    EXPECT_EQ(assigned.GetLength(), 0);
}

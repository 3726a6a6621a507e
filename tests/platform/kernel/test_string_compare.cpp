// lstrcmpA: the user's word order, the same on every machine.
#include "kernel_test_support.h"

namespace {

// Feeds pairs of words to lstrcmpA and looks only at the sign of the answer, in both directions,
// so each row also demands that swapping the arguments flips the sign. In the rows letters decide
// before case, and case only breaks a tie with lower before upper: count comes before Counter, yet
// COUNT comes after Count. A second test gives a null pointer the place of the empty text.
TEST(StringCompare, OrdersWordsLikeTheUsersSortOrder)
{
    struct Row {
        const char* a;
        const char* b;
        int sign;
    };
    static const Row rows[] = {
        {"count", "count", 0},
        {"", "", 0},
        {"count", "counter", -1},
        {"counter", "country", -1},
        {"count", "Counter", -1},
        {"Count", "counter", -1},
        {"count", "Count", -1},
        {"COUNT", "Count", 1},
        {"countA", "counta", 1},
        {"a1", "ab", -1},
        {"a_b", "a1", -1},
        {"zeta", "Alpha", 1},
        {"", "a", -1},
        {"caf\xC3\xA9", "cafe", 1},
    };
    for (const Row& row : rows) {
        const int result = lstrcmpA(row.a, row.b);
        const int sign = result < 0 ? -1 : result > 0 ? 1 : 0;
        EXPECT_EQ(sign, row.sign) << '"' << row.a << "\" against \"" << row.b << '"';
        const int back = lstrcmpA(row.b, row.a);
        EXPECT_EQ(back < 0 ? -1 : back > 0 ? 1 : 0, -row.sign) << '"' << row.b << "\" against \"" << row.a << '"';
    }
}

TEST(StringCompare, NullIsAnEmptyText)
{
    EXPECT_EQ(lstrcmpA(nullptr, ""), 0);
    EXPECT_LT(lstrcmpA(nullptr, "a"), 0);
}

} // namespace

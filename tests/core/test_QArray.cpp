/*
 * Checks the growth, reservation and removal rules of QArray, and QBuffer as its byte-sized
 * relative. The tests read the public fields capacity, count, elementSize and data directly,
 * because growth steps and unchanged storage cannot be seen through the elements alone. AddNumbers
 * fills an array with 0, 1, 2 and so on, so each value names its original index, and Elements
 * copies the content out for comparison as a whole.
 */
#include "core/QArray.h"
#include "core/QBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using quarn::core::QArray;
using quarn::core::QBuffer;

// A storage request that cannot be met must come back as a null pointer,
// also in the sanitizer builds, whose allocators otherwise end the program.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

struct Anchor {
    int id;
    int flags;
    long long offset;
};

void AddNumbers(QArray<int>& a, int n)
{
    for (int i = 0; i < n; ++i)
        a.Add(i);
}

std::vector<int> Elements(const QArray<int>& a)
{
    std::vector<int> out;
    for (size_t i = 0; i < a.GetCount(); ++i)
        out.push_back(a[i]);
    return out;
}

} // namespace

TEST(QArray, StartsEmpty)
{
    const QArray<Anchor> a;
    EXPECT_EQ(a.capacity, 0u);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(a.elementSize, sizeof(Anchor));
    EXPECT_EQ(a.data, nullptr);
}

TEST(QArray, GrowsOneElementAtATimeInFixedSteps)
{
    // The expected capacities rise by 4 up to 64, with one more step of 4 to 68, then by 8 up to
    // 1028. After that each step adds a quarter, rounded down: 1028 + 257 = 1285, 1285 + 321 =
    // 1606, 1606 + 401 = 2007.
    std::vector<size_t> expected;
    for (size_t c = 4; c <= 64; c += 4)
        expected.push_back(c);
    for (size_t c = 68; c <= 1028; c += 8)
        expected.push_back(c);
    expected.insert(expected.end(), {1285, 1606, 2007});

    QArray<int> a;
    std::vector<size_t> seen;
    // 2007 elements fill the last expected capacity exactly; one more would cause another growth
    // step and lengthen the list.
    for (int i = 0; i < 2007; ++i) {
        a.Add(i);
        if (seen.empty() || seen.back() != a.capacity)
            seen.push_back(a.capacity);
    }
    EXPECT_EQ(seen, expected);
    for (int i = 0; i < 2007; ++i)
        ASSERT_EQ(a[static_cast<size_t>(i)], i) << "element " << i;
}

TEST(QArray, StoresRecordsByValue)
{
    QArray<Anchor> a;
    // The offset needs more than 32 bits, so a copy that cut the record short would show up.
    Anchor anchor{7, 3, 1LL << 40};
    a.Add(anchor);
    anchor.id = 99;
    ASSERT_EQ(a.GetCount(), 1u);
    EXPECT_EQ(a[0].id, 7);
    EXPECT_EQ(a[0].offset, 1LL << 40);
    EXPECT_EQ(reinterpret_cast<Anchor*>(a.data), &a[0]);
}

TEST(QArray, ReserveKeepsTheElements)
{
    QArray<int> a;
    AddNumbers(a, 3);
    ASSERT_EQ(a.capacity, 4u);
    // A request below the current capacity succeeds without shrinking the storage, while a larger
    // one below gives exactly the number asked for, not a rounded growth step.
    EXPECT_TRUE(a.Reserve(2));
    EXPECT_EQ(a.capacity, 4u);
    EXPECT_TRUE(a.Reserve(100));
    EXPECT_EQ(a.capacity, 100u);
    EXPECT_EQ(Elements(a), (std::vector<int>{0, 1, 2}));
}

TEST(QArray, ReserveThatCannotBeMetChangesNothing)
{
    QArray<int> a;
    AddNumbers(a, 3);
    unsigned char* before = a.data;
    // Two ways to fail: here the byte size, the count times four, overflows size_t; in the next
    // call 2^60 elements need 2^62 bytes, which is a valid number but more than can be allocated.
    EXPECT_FALSE(a.Reserve(static_cast<size_t>(-1) / 2));
    EXPECT_FALSE(a.Reserve(static_cast<size_t>(1) << 60));
    EXPECT_EQ(a.capacity, 4u);
    EXPECT_EQ(a.data, before);
    EXPECT_EQ(Elements(a), (std::vector<int>{0, 1, 2}));
}

TEST(QArray, RemoveAt)
{
    // Each row starts from the five elements 0 to 4. A count past the end is cut, as in the first
    // row, while a count of 0 or an index of 5 or more removes nothing.
    static const struct {
        size_t index;
        size_t n;
        std::vector<int> left;
    } rows[] = {
        {2, 100, {0, 1}},
        {0, 1, {1, 2, 3, 4}},
        {1, 2, {0, 3, 4}},
        {4, 1, {0, 1, 2, 3}},
        {0, 5, {}},
        {3, 0, {0, 1, 2, 3, 4}},
        {5, 1, {0, 1, 2, 3, 4}},
        {99, 1, {0, 1, 2, 3, 4}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QArray<int> a;
        AddNumbers(a, 5);
        a.RemoveAt(rows[i].index, rows[i].n);
        EXPECT_EQ(Elements(a), rows[i].left) << "row " << i;
        // Removal keeps the storage: five additions grew it from 4 to 8, and it stays there even
        // when no element is left.
        EXPECT_EQ(a.capacity, 8u) << "row " << i;
    }
}

TEST(QArray, RemoveForwardsAndRemoveAllEmpties)
{
    QArray<int> a;
    AddNumbers(a, 5);
    a.Remove(1, 3);
    EXPECT_EQ(Elements(a), (std::vector<int>{0, 4}));
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0u);
    // Removing from an empty array must leave the count at 0 and not wrap below it.
    a.RemoveAt(0, 3);
    EXPECT_EQ(a.GetCount(), 0u);
    a.Add(42);
    EXPECT_EQ(Elements(a), (std::vector<int>{42}));
}

TEST(QBuffer, IsAByteAreaAfterReserve)
{
    QBuffer buffer;
    EXPECT_EQ(buffer.elementSize, 1u);
    // Six bytes hold the five characters of the text and its terminator. Reserve raises only the
    // capacity, so the count below is still 0 although data was written.
    ASSERT_TRUE(buffer.Reserve(6));
    std::memcpy(buffer.data, "line\n", 6);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data), "line\n");
    EXPECT_EQ(buffer.GetCount(), 0u);
    EXPECT_EQ(buffer.capacity, 6u);
}

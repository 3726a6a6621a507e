/*
 * Checks that QObArray owns the objects whose pointers it holds: they are deleted on removal and
 * destruction, duplicated on copying and handed over on moving. Tracked notes its id in a shared
 * set when destroyed, which makes deletions visible. For strings, RefsOf reads the reference count
 * to show that a copied array has new QString objects on the same character buffers.
 */
#include "core/QObArray.h"
#include "core/QString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

// Records which objects have been destroyed.
struct Tracked {
    explicit Tracked(int id, std::set<int>& gone) : id(id), gone(gone) {}
    ~Tracked() { gone.insert(id); }
    int id;
    std::set<int>& gone;
};

int32_t RefsOf(const QString& s)
{
    const wchar_t* text = s;
    // The count is the first of three 32-bit values placed directly before the characters, so it
    // lies at index -3.
    return reinterpret_cast<const int32_t*>(text)[-3];
}

} // namespace

TEST(QObArray, RemoveAtDeletesTheRemovedObjects)
{
    // The set is declared before the array and so outlives it; the destructors of the remaining
    // objects still write to it when the array goes.
    std::set<int> gone;
    QObArray<Tracked> a;
    for (int i = 0; i < 5; ++i)
        a.Add(new Tracked(i, gone));
    // The count is cut at the end: from index 2 only objects 2, 3 and 4 exist.
    a.RemoveAt(2, 100);
    EXPECT_EQ(gone, (std::set<int>{2, 3, 4}));
    ASSERT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(a[0]->id, 0);
    EXPECT_EQ(a[1]->id, 1);
}

TEST(QObArray, RemoveDeletesThroughTheVirtualRemoveAt)
{
    std::set<int> gone;
    QObArray<Tracked> a;
    for (int i = 0; i < 4; ++i)
        a.Add(new Tracked(i, gone));
    // The call goes through the base class, which knows nothing of the element type, and still has
    // to delete objects 1 and 2 instead of only dropping their pointers.
    quarn::core::QBaseArray& base = a;
    base.Remove(1, 2);
    EXPECT_EQ(gone, (std::set<int>{1, 2}));
    ASSERT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(a[1]->id, 3);
    base.RemoveAll();
    EXPECT_EQ(gone, (std::set<int>{0, 1, 2, 3}));
}

TEST(QObArray, DestructionDeletesEveryObject)
{
    std::set<int> gone;
    {
        QObArray<Tracked> a;
        for (int i = 0; i < 70; ++i)
            a.Add(new Tracked(i, gone));
    }
    EXPECT_EQ(gone.size(), 70u);
}

TEST(QObArray, CopyOfStringsSharesTheirBuffers)
{
    QObArray<QString> a;
    a.Add(new QString(L"one"));
    a.Add(new QString(L"two"));
    a.Add(new QString(L"three"));
    const QObArray<QString> b(a);
    ASSERT_EQ(b.GetCount(), 3u);
    // The copy gets storage for exactly its three elements, not a growth step of four.
    EXPECT_EQ(b.capacity, 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The elements are pointers: they must differ, or both arrays would delete the same
        // string, while the character buffers behind them are the same.
        EXPECT_NE(a[i], b[i]) << "element " << i;
        EXPECT_EQ(static_cast<const wchar_t*>(*a[i]), static_cast<const wchar_t*>(*b[i])) << "element " << i;
        EXPECT_EQ(RefsOf(*a[i]), 2) << "element " << i;
    }
    // Deleting the strings of the first array only lowers the counts from 2 to 1, so the copy's
    // text stays valid.
    a.RemoveAll();
    EXPECT_TRUE(*b[2] == L"three");
    EXPECT_EQ(RefsOf(*b[2]), 1);
}

TEST(QObArray, MovingHandsTheObjectsOver)
{
    std::set<int> gone;
    QObArray<Tracked> a;
    a.Add(new Tracked(1, gone));
    QObArray<Tracked> b(std::move(a));
    EXPECT_EQ(a.GetCount(), 0u);
    ASSERT_EQ(b.GetCount(), 1u);
    QObArray<Tracked> c;
    c.Add(new Tracked(2, gone));
    // Move assignment deletes what the target held, object 2, and takes over object 1 without
    // destroying it.
    c = std::move(b);
    EXPECT_EQ(gone, (std::set<int>{2}));
    ASSERT_EQ(c.GetCount(), 1u);
    EXPECT_EQ(c[0]->id, 1);
}

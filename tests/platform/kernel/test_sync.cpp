// Critical sections are re-entrant; interlocked counters are exact under
// several threads.
#include "kernel_test_support.h"

#include <thread>
#include <vector>

namespace {

// Exercises critical sections and interlocked operations, first on one thread for their exact
// answers and then on eight for lost updates. The threads share a section or a counter on the
// test's stack by reference, so they are joined before the total is read and the section deleted.
// A total that falls short means two threads updated the same old value.
TEST(CriticalSection, ReentrantForItsOwnerOnly)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    // The owner's third entry; a section counts its entries, so three leaves must follow before
    // another thread can get in.
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    BOOL fromOther = TRUE;
    // Joining at once makes the write to fromOther visible here and keeps the two attempts apart
    // in time.
    std::thread([&] { fromOther = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(fromOther);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        fromOther = TryEnterCriticalSection(&section);
        // Ownership belongs to the thread that entered, so this thread has to leave the section
        // itself before it ends.
        if (fromOther)
            LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(fromOther);
    DeleteCriticalSection(&section);
}

TEST(CriticalSection, KeepsASharedCountWhole)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    long count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                EnterCriticalSection(&section);
                // A plain increment is a read, an add and a write; only the section around it
                // keeps the sum at 160000.
                ++count;
                LeaveCriticalSection(&section);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(count, 8 * 20000);
    DeleteCriticalSection(&section);
}

TEST(Interlocked, CountsUnderSeveralThreads)
{
    volatile LONG count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50000; ++i) {
                // Even threads add 1 a round and odd ones 1 + 1 - 1, also 1, so both kinds give
                // 50000 and the eight together 400000.
                if (t % 2 == 0)
                    InterlockedIncrement(&count);
                else
                    InterlockedIncrement(&count), InterlockedIncrement(&count), InterlockedDecrement(&count);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(count, 8 * 50000);
}

TEST(Interlocked, AnswersNewAndOldValues)
{
    volatile LONG value = 5;
    // Increment and decrement answer the new value, while both exchanges below answer the old one.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9); // no match: unchanged
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
    EXPECT_EQ(value, 1);
}

} // namespace

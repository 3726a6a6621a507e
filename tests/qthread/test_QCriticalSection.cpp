/*
 * Checks the lock directly and through its QSyncObject base: it nests for its holder and keeps
 * other threads out. It has no handle, so Wait answers false while Lock works.
 */
#include "qthread/QCriticalSection.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using quarn::qthread::QCriticalSection;
using quarn::qthread::QSyncObject;

TEST(QCriticalSection, LockAndUnlockAlwaysSucceed)
{
    QCriticalSection section;
    EXPECT_EQ(section.handle, nullptr);
    EXPECT_TRUE(section.Lock());
    EXPECT_TRUE(section.Unlock());
}

TEST(QCriticalSection, TheHolderMayLockAgain)
{
    QCriticalSection section;
    QSyncObject& object = section;
    EXPECT_TRUE(object.Lock());
    // Were the lock not recursive, this call would hang rather than fail. Each Lock is paired with
    // its own Unlock.
    EXPECT_TRUE(object.Lock());
    EXPECT_TRUE(object.Unlock());
    EXPECT_TRUE(object.Unlock());
}

TEST(QCriticalSection, WaitWithoutAHandleAnswersFalse)
{
    QCriticalSection section;
    EXPECT_FALSE(section.Wait(0));
}

TEST(QCriticalSection, KeepsOtherThreadsOut)
{
    QCriticalSection section;
    long counter = 0;
    const int threads = 6;
    const int rounds = 5000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                section.Lock();
                // Not atomic: only the lock keeps this whole.
                const long seen = counter;
                counter = seen + 1;
                section.Unlock();
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // 6 threads of 5000 rounds make 30000; two threads reading the same value would lose a step
    // and end lower.
    EXPECT_EQ(counter, static_cast<long>(threads) * rounds);
}

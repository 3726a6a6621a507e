/*
 * Checks an event that stays set after a wait: the constructor gives its first state, SetEvent on
 * its handle sets it and Wait reports it. Lock and Unlock answer false and leave the state alone.
 */
#include "qthread/QManualEvent.h"

#include <gtest/gtest.h>

#include <thread>

using quarn::qthread::QManualEvent;
using quarn::qthread::QSyncObject;

TEST(QManualEvent, StartsAsAsked)
{
    QManualEvent unset(false);
    QManualEvent set(true);
    ASSERT_NE(unset.handle, nullptr);
    ASSERT_NE(set.handle, nullptr);
    EXPECT_FALSE(unset.Wait(0));
    EXPECT_TRUE(set.Wait(0));
}

TEST(QManualEvent, StaysSetOnceSignalled)
{
    QManualEvent event(false);
    ASSERT_TRUE(SetEvent(event.handle));
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0)) << "manual reset: a wait does not clear it";
}

TEST(QManualEvent, LockAndUnlockDoNothing)
{
    static const bool initial[] = {false, true};
    for (bool set : initial) {
        QManualEvent event(set);
        QSyncObject& object = event;
        EXPECT_FALSE(object.Lock()) << "initially set " << set;
        EXPECT_FALSE(object.Unlock()) << "initially set " << set;
        // Waiting after each call shows that neither changed the state, from either start.
        EXPECT_EQ(object.Wait(0), set) << "initially set " << set;
        EXPECT_FALSE(object.Unlock()) << "initially set " << set;
        EXPECT_EQ(object.Wait(0), set) << "initially set " << set;
    }
}

TEST(QManualEvent, WakesAWaitingThread)
{
    QManualEvent event(false);
    bool woke = false;
    std::thread waiter([&] { woke = event.Wait(INFINITE); });
    // The order does not matter: if this runs before the thread waits, the event stays set and the
    // wait returns at once.
    SetEvent(event.handle);
    waiter.join();
    EXPECT_TRUE(woke);
}

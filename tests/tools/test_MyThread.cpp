#include "tools/MyThread.h"

#include <gtest/gtest.h>

#include <atomic>

using tools::MyThread;

namespace {

// Waits until asked to stop, then ends with the code it was given.
class StopWaiter : public MyThread {
public:
    explicit StopWaiter(unsigned code) : code_(code) {}
    unsigned Run() override
    {
        WaitForSingleObject(stopEvent.handle, INFINITE);
        finished_.store(true);
        return code_;
    }
    std::atomic<bool> finished_{false};

private:
    unsigned code_;
};

// Keeps its flags outside itself, so its thread may outlive the object.
class Outliving : public MyThread {
public:
    Outliving(std::atomic<bool>& ready, std::atomic<bool>& finished) : ready_(&ready), finished_(&finished) {}
    unsigned Run() override
    {
        const HANDLE stop = stopEvent.handle;
        std::atomic<bool>* finished = finished_;
        ready_->store(true);
        WaitForSingleObject(stop, INFINITE);
        finished->store(true);
        return 0;
    }

private:
    std::atomic<bool>* ready_;
    std::atomic<bool>* finished_;
};

// Ends at once.
class Quick : public MyThread {
public:
    unsigned Run() override { return 5; }
};

} // namespace

TEST(MyThread, StartsIdle)
{
    StopWaiter t(0);
    EXPECT_EQ(t.thread, nullptr);
    EXPECT_FALSE(t.running);
    ASSERT_NE(t.stopEvent.handle, nullptr);
    EXPECT_FALSE(t.stopEvent.Wait(0));
}

TEST(MyThread, StopAndRequestStopOnANeverStartedObjectDoNothing)
{
    StopWaiter t(0);
    t.Stop();
    t.RequestStop();
    EXPECT_EQ(t.thread, nullptr);
    EXPECT_FALSE(t.running);
    EXPECT_FALSE(t.stopEvent.Wait(0)) << "nothing signalled the stop event";
}

TEST(MyThread, RunsOnItsOwnThreadUntilAskedToStop)
{
    StopWaiter t(42);
    t.Start();
    ASSERT_NE(t.thread, nullptr);
    EXPECT_TRUE(t.running);
    const HANDLE thread = t.thread;
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    t.RequestStop();
    EXPECT_TRUE(t.stopEvent.Wait(0));
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u) << "Run's result is the thread's exit code";
    EXPECT_TRUE(t.finished_.load());
    EXPECT_TRUE(t.running) << "running is never cleared";

    t.Stop();
    EXPECT_EQ(t.thread, nullptr);
    t.Stop();
    EXPECT_EQ(t.thread, nullptr);
}

TEST(MyThread, StopSignalsAndLetsGo)
{
    StopWaiter t(1);
    t.Start();
    ASSERT_NE(t.thread, nullptr);
    t.Stop();
    EXPECT_EQ(t.thread, nullptr);
    EXPECT_TRUE(t.stopEvent.Wait(0));
    // The object must outlive its thread; bounded, so a lost signal fails.
    for (int i = 0; i < 10000 && !t.finished_.load(); ++i)
        Sleep(1);
    ASSERT_TRUE(t.finished_.load());
}

TEST(MyThread, DestructionSignalsTheThreadAndLetsGo)
{
    std::atomic<bool> ready{false};
    std::atomic<bool> finished{false};
    {
        Outliving t(ready, finished);
        t.Start();
        ASSERT_NE(t.thread, nullptr);
        while (!ready.load())
            Sleep(1);
    }
    // Bounded, so a destructor that never signals fails instead of hanging.
    for (int i = 0; i < 10000 && !finished.load(); ++i)
        Sleep(1);
    EXPECT_TRUE(finished.load());
}

TEST(MyThread, AThreadThatEndsBeforeStartLooksLeavesNothingBehind)
{
    // Whether the thread has ended when Start looks depends on scheduling;
    // every outcome must be one of the two consistent states.
    int ended = 0;
    for (int attempt = 0; attempt < 300; ++attempt) {
        Quick t;
        t.Start();
        if (t.thread == nullptr) {
            EXPECT_FALSE(t.running) << "attempt " << attempt;
            ++ended;
        } else {
            EXPECT_TRUE(t.running) << "attempt " << attempt;
            ASSERT_EQ(WaitForSingleObject(t.thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
        }
    }
    if (ended == 0)
        GTEST_SKIP() << "no thread ended before Start looked in 300 attempts";
}

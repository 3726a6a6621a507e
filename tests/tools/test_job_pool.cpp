// The job pool: how many jobs VANTREL_JOBS gives, and that no more than
// that many are taken at once.
#include "tools/JobPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(JobCount, ASettingFromOneUpWinsAnythingElseGivesTheProcessors)
{
    // The bounds take 1 to 1024: L"1024" gives 1024, while L"1025" falls back to the 4 processors.
    // A leading blank is accepted, trailing text is not, and a number too long for an integer
    // falls back too. No setting with 0 processors still gives 1.
    static const struct {
        const wchar_t* setting;
        int processors;
        int expected;
    } rows[] = {
        {nullptr, 15, 15}, {L"", 15, 15},  {L"1", 15, 1},     {L"32", 4, 32},   {L"1024", 4, 1024},
        {L"1025", 4, 4},   {L"0", 8, 8},   {L"-3", 8, 8},     {L"four", 8, 8},  {L"4x", 8, 8},
        {L" 4", 8, 4},     {nullptr, 0, 1}, {L"99999999999999999999", 6, 6},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
        EXPECT_EQ(tools::JobCount(rows[i].setting, rows[i].processors), rows[i].expected) << "row " << i;
}

TEST(JobPool, NoMoreJobsThanItHasAreTakenAtOnce)
{
    tools::JobPool pool(2);
    EXPECT_EQ(pool.Jobs(), 2);
    pool.Acquire();
    pool.Acquire();
    std::atomic<bool> third{false};
    std::thread waiter([&] {
        pool.Acquire();
        third = true;
        pool.Release();
    });
    // Gives the waiter time to reach Acquire; checked at once, third could be false merely because
    // the thread had not started.
    Sleep(50);
    EXPECT_FALSE(third.load()) << "a third job waits while two are taken";
    // Must come before the join: the waiter ends only once it gets a job.
    pool.Release();
    waiter.join();
    EXPECT_TRUE(third.load());
    pool.Release();
}

TEST(JobPool, TheProgramsPoolHasAtLeastOneJob)
{
    EXPECT_GE(tools::JobPool::Shared().Jobs(), 1);
    EXPECT_EQ(&tools::JobPool::Shared(), &tools::JobPool::Shared());
}

} // namespace

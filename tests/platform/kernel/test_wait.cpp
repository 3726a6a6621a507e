// Events, semaphores and the wait functions: manual and auto reset, counts,
// any and all, time-outs and refused arguments.
#include "kernel_test_support.h"

#include <atomic>
#include <vector>

using namespace kernel_test;

namespace {

// Drives events and semaphores through the single and multiple waits, checking both the answer of
// a wait and what it leaves behind. A zero time-out serves as a poll of the state, and a
// successful poll itself takes an auto-reset event or one semaphore count, so the order of the
// checks matters. Where a second thread takes part, it gets a pointer to a small struct on the
// test's stack, and the test waits for that thread before returning. This long time-out bounds
// waits that are expected to succeed.
constexpr DWORD patience = 30000;

TEST(Event, ManualResetStaysSetUntilReset)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    // The second success shows that a wait does not use up a manual-reset event.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);

    HANDLE initiallySet = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(initiallySet, 0), WAIT_OBJECT_0);
    CloseHandle(initiallySet);
}

TEST(Event, AutoResetReleasesOneWait)
{
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    // The event is created set; this wait resets it, so the next one times out.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);
}

// Shared by the threads of a test; event may be any waitable handle, and the semaphore test below
// puts a semaphore there. The counter is atomic because two threads may raise it.
struct Waiter {
    HANDLE event;
    std::atomic<int>* released;
};

// Counts itself only after the wait has returned, so released tells how many waits have ended. The
// wait's answer becomes the exit code, which lets the test tell a signal from a time-out.
DWORD WINAPI WaitOnce(LPVOID parameter)
{
    auto* waiter = static_cast<Waiter*>(parameter);
    const DWORD result = WaitForSingleObject(waiter->event, patience);
    ++*waiter->released;
    return result;
}

TEST(Event, AutoResetWakesOneOfTwoWaiters)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> released{0};
    Waiter waiter{event, &released};
    HANDLE threads[2] = {CreateThread(nullptr, 0, WaitOnce, &waiter, 0, nullptr),
                         CreateThread(nullptr, 0, WaitOnce, &waiter, 0, nullptr)};
    // It does not matter whether a thread is waiting yet: an auto-reset event stays set until one
    // wait takes it.
    SetEvent(event);
    // Waits on the thread handles, so the answer is the index of the thread that ended first.
    const DWORD first = WaitForMultipleObjects(2, threads, FALSE, patience);
    ASSERT_LT(first, WAIT_OBJECT_0 + 2);
    // With two threads 1 - index is the other one: 0 gives threads[1] and 1 gives threads[0].
    const HANDLE other = threads[1 - (first - WAIT_OBJECT_0)];
    // The first thread has taken the signal, so the other one has nothing to end its wait until
    // the event is set again.
    EXPECT_EQ(WaitForSingleObject(other, 50), static_cast<DWORD>(WAIT_TIMEOUT)); // still waiting
    EXPECT_EQ(released.load(), 1);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(other, patience), WAIT_OBJECT_0);
    for (HANDLE thread : threads) {
        // Preset to a value other than WAIT_OBJECT_0, so a call that writes nothing fails the
        // check.
        DWORD code = 1;
        GetExitCodeThread(thread, &code);
        EXPECT_EQ(code, WAIT_OBJECT_0);
        CloseHandle(thread);
    }
    CloseHandle(event);
}

TEST(Wait, AnyAnswersTheLowestSignalledIndex)
{
    HANDLE events[3];
    for (HANDLE& event : events)
        event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(events[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
    // Event 2 is still set as well, so the answer 1 comes from the order of the array and not from
    // the order of signalling.
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    for (HANDLE event : events)
        CloseHandle(event);
}

TEST(Wait, AllNeedsEveryObjectAndConsumesOnlyThen)
{
    HANDLE events[2] = {CreateEventW(nullptr, FALSE, TRUE, nullptr), CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    // Only the first event is set, so waiting for all must time out.
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    // The failed wait left the first auto-reset event set.
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);
    SetEvent(events[0]);
    // Both events are set now; the first had to be set again because the check above consumed it.
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT)); // both consumed
    for (HANDLE event : events)
        CloseHandle(event);
}

// Hands the helper thread the system thread id of the waiter and the event to set for it.
struct SetLater {
    pid_t waiter;
    HANDLE event;
};

// Sets the event once the waiter sleeps in its wait.
DWORD WINAPI SetWhenWaiting(LPVOID parameter)
{
    const auto* later = static_cast<const SetLater*>(parameter);
    // Setting the event earlier would let the wait succeed at once, and the wake-up of a sleeping
    // thread would go untested.
    AwaitSleeping(later->waiter);
    SetEvent(later->event);
    return 0;
}

TEST(Wait, WakesWhenAnotherThreadSignals)
{
    HANDLE events[2] = {CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // The id is that of the thread running the test, which is the one about to wait.
    SetLater later{gettid(), events[1]};
    HANDLE thread = CreateThread(nullptr, 0, SetWhenWaiting, &later, 0, nullptr);
    // events[0] is never set, so the answer must be index 1.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
    // The helper reads later from this stack frame, so it has to end before the test returns.
    WaitForSingleObject(thread, patience);
    CloseHandle(thread);
    for (HANDLE event : events)
        CloseHandle(event);
}

TEST(Wait, UpToSixtyFourObjects)
{
    // One more than the limit, so the same array serves the largest accepted wait and the first
    // refused one.
    std::vector<HANDLE> events(MAXIMUM_WAIT_OBJECTS + 1);
    for (HANDLE& event : events)
        event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    // All of them are set and manual-reset, so the refusals below can't be blamed on an
    // unsignalled object.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, events.data(), TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, events.data(), TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // An empty wait is refused too, rather than taken as satisfied or timed out.
    EXPECT_EQ(WaitForMultipleObjects(0, events.data(), FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    for (HANDLE event : events)
        CloseHandle(event);
}

TEST(Wait, RefusedHandles)
{
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    // The same handle twice is an error when waiting for all, but accepted when waiting for any.
    HANDLE twice[2] = {event, event};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
    CloseHandle(event);
    // The handle was closed on the line before, so it no longer names an object.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    const std::string path = NewFolder() + "/file";
    // A file handle is valid, but it is not an object that can be waited on here, and it gives the
    // same error as a closed one.
    HANDLE file = CreateFileW(W(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(file, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(file);
    EXPECT_FALSE(SetEvent(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Wait, NamedEventsAreNotSupported)
{
    EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, L"Global\\Name"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(Semaphore, EachWaitTakesOneCountAndReleaseGivesThemBack)
{
    // Starts with two counts out of at most three, so two waits pass and the third times out.
    HANDLE semaphore = CreateSemaphoreW(nullptr, 2, 3, nullptr);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 10), static_cast<DWORD>(WAIT_TIMEOUT));

    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 3, &previous));
    // The previous count is the one before the release: both counts had been taken, so it is 0 and
    // the semaphore now stands at 3.
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous)) << "past the maximum";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
    // Exactly three waits pass, which shows that the refused release added nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0) << "count " << i;
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(semaphore);
}

TEST(Semaphore, AReleaseWakesAWaiterOnAnotherThread)
{
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, nullptr);
    std::atomic<int> released{0};
    Waiter waiter{semaphore, &released};
    HANDLE thread = CreateThread(nullptr, 0, WaitOnce, &waiter, 0, nullptr);
    // Gives the thread time to reach its wait; if it is slower, the release below still keeps its
    // count for it.
    Sleep(20);
    EXPECT_EQ(released.load(), 0);
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, nullptr));
    EXPECT_EQ(WaitForSingleObject(thread, patience), WAIT_OBJECT_0);
    EXPECT_EQ(released.load(), 1);
    CloseHandle(thread);
    CloseHandle(semaphore);
}

TEST(Semaphore, RefusedArguments)
{
    // Each row breaks a rule: the maximum must be above 0, and the initial count must lie between
    // 0 and the maximum.
    static const struct {
        LONG initial, maximum;
    } rows[] = {{0, 0}, {-1, 1}, {2, 1}, {0, -5}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        EXPECT_EQ(CreateSemaphoreW(nullptr, rows[i].initial, rows[i].maximum, nullptr), nullptr) << "row " << i;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "row " << i;
    }
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, nullptr);
    // A release must add at least one count, even where there is room.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(semaphore);
    EXPECT_EQ(CreateSemaphoreW(nullptr, 0, 1, L"named"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

TEST(Processors, AtLeastOneIsActive)
{
    EXPECT_GE(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS), 1u);
    // Group 0 holds as many active processors as all groups together, so there is a single group.
    EXPECT_EQ(GetActiveProcessorCount(0), GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
}

} // namespace

// Threads: the routine runs with its parameter, its result is the exit code,
// the handle is signalled at the end.
#include "kernel_test_support.h"

#include <vector>

namespace {

// Starts threads through CreateThread and follows them by their handles: running, ended, exit
// code, closed. Parameters are passed as pointers into the test's own stack or vector, so a test
// waits for its threads, or for their last signal, before those objects go. Worker reports back
// through its Work and its exit code, while SignalWhenReleased reports through an event because
// its handle is closed early. The long time-out turns a hang into a failed expectation.
constexpr DWORD patience = 30000; // long enough to mean "never" here

// One thread's input and output: release and result are set before the start, threadId is written
// by the thread and read after it has ended. A null release lets the thread run straight through.
struct Work {
    HANDLE release = nullptr;
    DWORD threadId = 0;
    DWORD result = 0;
};

DWORD WINAPI Worker(LPVOID parameter)
{
    auto* work = static_cast<Work*>(parameter);
    work->threadId = GetCurrentThreadId();
    if (work->release != nullptr)
        WaitForSingleObject(work->release, patience);
    return work->result;
}

// Waits for the first event, then sets the second and touches nothing more.
DWORD WINAPI SignalWhenReleased(LPVOID parameter)
{
    const HANDLE* events = static_cast<const HANDLE*>(parameter);
    // Copied out before the wait, so that nothing is read from the caller's array once done is set
    // and the test may return.
    const HANDLE done = events[1];
    WaitForSingleObject(events[0], patience);
    SetEvent(done);
    return 0;
}

TEST(Thread, ExitCodeAndIdentity)
{
    Work work;
    work.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    work.result = 42;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, Worker, &work, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    // The thread is held by the release event, which makes this check and the zero time-out below
    // independent of timing.
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(work.release);
    EXPECT_EQ(WaitForSingleObject(thread, patience), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0); // stays signalled
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(work.threadId, id);
    EXPECT_TRUE(CloseHandle(thread));
    CloseHandle(work.release);
}

TEST(Thread, ManyThreadsEachWithItsCode)
{
    // Sized in full beforehand, since growing the vector later would move the elements whose
    // addresses the threads hold.
    std::vector<Work> works(40);
    std::vector<HANDLE> threads;
    for (size_t i = 0; i < works.size(); ++i) {
        // A different code for each thread, 0, 3, 6 up to 117, shows up any mix-up between
        // handles.
        works[i].result = static_cast<DWORD>(i * 3);
        threads.push_back(CreateThread(nullptr, 64 * 1024, Worker, &works[i], 0, nullptr));
        ASSERT_NE(threads.back(), nullptr) << i;
    }
    // Waits for all 40 in one call, which stays within the limit of 64 objects.
    EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, patience),
              WAIT_OBJECT_0);
    for (size_t i = 0; i < threads.size(); ++i) {
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeThread(threads[i], &code));
        EXPECT_EQ(code, i * 3) << i;
        CloseHandle(threads[i]);
    }
}

TEST(Thread, HandleOutlivesTheThreadAndTheThreadOutlivesTheHandle)
{
    Work work;
    HANDLE thread = CreateThread(nullptr, 0, Worker, &work, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, patience), WAIT_OBJECT_0);
    // Starts at 1 so that the 0 expected below must have been written by the call.
    DWORD code = 1;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(thread);

    HANDLE events[2] = {CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HANDLE early = CreateThread(nullptr, 0, SignalWhenReleased, events, 0, nullptr);
    EXPECT_TRUE(CloseHandle(early)); // the thread goes on
    // Only a thread still alive after its handle was closed can answer this with events[1].
    SetEvent(events[0]);
    EXPECT_EQ(WaitForSingleObject(events[1], patience), WAIT_OBJECT_0);
    CloseHandle(events[0]);
    CloseHandle(events[1]);
}

TEST(Thread, SuspendedStartIsNotSupported)
{
    Work work;
    EXPECT_EQ(CreateThread(nullptr, 0, Worker, &work, CREATE_SUSPENDED, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

} // namespace

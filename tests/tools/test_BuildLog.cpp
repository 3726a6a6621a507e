#include "tools/BuildLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using tools::LogLine;
using tools::LogLineWithoutWaiting;
using tools::logLock;
using tools::theLogger;

namespace {

// Keeps every Write as it came. Not synchronised: the log's lock must be.
class Recorder : public tools::ILogger {
public:
    void Write(const wchar_t* text) override { writes.emplace_back(text); }
    std::vector<std::wstring> writes;
};

class BuildLog : public testing::Test {
protected:
    // The recorder is a local of the test body and is gone by now, so the global must not keep
    // pointing at it. This also runs after a failed assertion.
    void TearDown() override { theLogger = nullptr; }
};

} // namespace

TEST_F(BuildLog, ALineIsItsTextThenALineFeed)
{
    Recorder recorder;
    theLogger = &recorder;
    LogLine(L"Build started...");
    LogLine(L"");
    EXPECT_EQ(recorder.writes, (std::vector<std::wstring>{L"Build started...", L"\n", L"", L"\n"}));
}

TEST_F(BuildLog, WithoutALoggerNothingHappensAndNoLockIsTaken)
{
    ASSERT_EQ(theLogger, nullptr);
    std::promise<void> locked;
    std::promise<void> logged;
    bool timedOut = false;
    std::thread holder([&] {
        logLock.Lock();
        locked.set_value();
        // Bounded, so a LogLine that waits for the lock fails the test
        // instead of hanging it.
        timedOut = logged.get_future().wait_for(std::chrono::seconds(20)) != std::future_status::ready;
        logLock.Unlock();
    });
    // LogLine must not run until the other thread holds the lock, or the test would prove nothing.
    locked.get_future().wait();
    LogLine(L"dropped");
    logged.set_value();
    holder.join();
    EXPECT_FALSE(timedOut) << "LogLine waited for the lock";
}

TEST_F(BuildLog, SeveralThreadsAtOnceGiveWholeLines)
{
    Recorder recorder;
    theLogger = &recorder;
    const int threads = 8;
    const int lines = 300;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < lines; ++i)
                LogLine((L"thread " + std::to_wstring(t) + L" line " + std::to_wstring(i)).c_str());
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    // 8 threads with 300 lines each give 4800 writes. Stopping on a wrong count also keeps the k +
    // 1 below within the vector.
    ASSERT_EQ(recorder.writes.size(), static_cast<size_t>(2 * threads * lines));
    std::set<std::wstring> seen;
    for (size_t k = 0; k < recorder.writes.size(); k += 2) {
        EXPECT_NE(recorder.writes[k], L"\n") << "write " << k;
        EXPECT_EQ(recorder.writes[k + 1], L"\n") << "write " << k + 1 << " after " << std::string(recorder.writes[k].begin(), recorder.writes[k].end());
        seen.insert(recorder.writes[k]);
    }
    // Every text is unique, so 2400 different ones mean that no line was lost or written twice.
    EXPECT_EQ(seen.size(), static_cast<size_t>(threads * lines));
}

// The window that shows the log goes while builders log: each line reaches
// the logger it started with, whole, or no logger at all. Reading the
// logger a second time after the lock found it cleared (a crash) or
// swapped (a line split between two loggers).
TEST_F(BuildLog, ALoggerSwappedOrClearedWhileThreadsLogGetsWholeLinesOrNone)
{
    Recorder first;
    Recorder second;
    Recorder* const loggers[] = {&first, &second, nullptr};
    theLogger = &first;
    std::atomic<bool> done{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        workers.emplace_back([t, &done] {
            for (int i = 0; !done; ++i)
                LogLine((L"thread " + std::to_wstring(t) + L" line " + std::to_wstring(i)).c_str());
        });
    }
    for (int swap = 0; swap < 3000; ++swap) {
        theLogger = loggers[swap % 3];
        std::this_thread::yield();
    }
    done = true;
    for (std::thread& worker : workers)
        worker.join();

    for (const Recorder* recorder : {&first, &second}) {
        const char* name = recorder == &first ? "first" : "second";
        ASSERT_EQ(recorder->writes.size() % 2, 0u) << name;
        for (size_t k = 0; k < recorder->writes.size(); k += 2) {
            ASSERT_NE(recorder->writes[k], L"\n") << name << " write " << k;
            ASSERT_EQ(recorder->writes[k + 1], L"\n") << name << " write " << k + 1;
        }
    }
}

namespace {

// A logger whose first Write waits until the test lets it go, as the
// Output panel's does while the user-interface thread is busy.
class HeldRecorder : public tools::ILogger {
public:
    void Write(const wchar_t* text) override
    {
        std::unique_lock<std::mutex> guard(mutex);
        writes.emplace_back(text);
        entered = true;
        changed.notify_all();
        changed.wait(guard, [&] { return released; });
    }
    void WaitUntilEntered()
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [&] { return entered; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(mutex);
        released = true;
        changed.notify_all();
    }

    std::vector<std::wstring> writes;

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
};

} // namespace

// The user-interface thread never waits for the lock, since a builder that
// holds it may be waiting for that thread; its line follows the builder's,
// whole, once the builder lets go.
TEST_F(BuildLog, ALineLoggedWithoutWaitingFollowsTheLineThatHeldTheLock)
{
    HeldRecorder recorder;
    theLogger = &recorder;
    std::thread builder([] { LogLine(L"Build started..."); });
    recorder.WaitUntilEntered();

    auto refusal = std::async(std::launch::async, [] { LogLineWithoutWaiting(L"A build is already running."); });
    const bool returned = refusal.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    recorder.Release();
    builder.join();
    refusal.wait();

    EXPECT_TRUE(returned) << "it waited for the lock";
    EXPECT_EQ(recorder.writes,
              (std::vector<std::wstring>{L"Build started...", L"\n", L"A build is already running.\n"}));
}

TEST_F(BuildLog, ALineLoggedWithoutWaitingIsWrittenAtOnceWhenTheLockIsFree)
{
    Recorder recorder;
    theLogger = &recorder;
    LogLineWithoutWaiting(L"A build is already running.");
    EXPECT_EQ(recorder.writes, (std::vector<std::wstring>{L"A build is already running.\n"}));
    LogLine(L"next");
    EXPECT_EQ(recorder.writes.size(), 3u) << "nothing is written twice";

    theLogger = nullptr;
    LogLineWithoutWaiting(L"dropped");
    theLogger = &recorder;
    LogLine(L"last");
    EXPECT_EQ(recorder.writes.back(), L"\n");
    EXPECT_EQ(recorder.writes[recorder.writes.size() - 2], L"last") << "a line without a logger is dropped";
}

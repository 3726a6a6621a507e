/*
 * Checks that LogLine hands each line to the current logger as two writes, the text and then a
 * line feed, that threads cannot split such a pair, and that without a logger it returns without
 * waiting for the lock. Tests that need output point theLogger at a local Recorder, and the
 * fixture sets it back to null afterwards.
 */
#include "tools/BuildLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

using tools::LogLine;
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

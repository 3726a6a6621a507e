// The search on its own thread: it runs while the caller goes on, one at a
// time, and a stop ends it at once, with "Search stopped." and none of its
// results.
#include "tools/search/FileSearch.h"

#include "tools/BuildLog.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Holds the first Write (the search's first line) until the test lets it
// go, so that the test knows where the search is.
class GateLogger final : public tools::ILogger {
public:
    GateLogger() { tools::theLogger = this; }
    ~GateLogger() { tools::theLogger = nullptr; }

    void Write(const wchar_t* text) override
    {
        std::unique_lock<std::mutex> hold(lock_);
        text_ += text;
        if (!entered_) {
            entered_ = true;
            changed_.notify_all();
            changed_.wait(hold, [this] { return open_; });
        }
    }
    void WaitEntered()
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return entered_; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        changed_.notify_all();
    }
    std::wstring Text()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return text_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::wstring text_;
    bool entered_ = false;
    bool open_ = false;
};

tools::SearchRequest Request(const testing_files::TempFolder& folder)
{
    for (int i = 0; i < 50; ++i)
        std::ofstream(folder.Path("file" + std::to_string(i) + ".c")) << "needle\n";
    tools::SearchRequest request;
    request.text = "needle";
    request.folder = folder.Wide().c_str();
    return request;
}

} // namespace

TEST(FileSearch, AStopEndsTheSearchWithoutItsResults)
{
    testing_files::TempFolder folder;
    GateLogger log;
    tools::FileSearch search;
    ASSERT_TRUE(search.Start(Request(folder)));
    log.WaitEntered();
    EXPECT_TRUE(search.IsRunning());
    EXPECT_FALSE(search.Start(Request(folder))) << "one search at a time";

    search.RequestStop();
    log.Open();
    EXPECT_TRUE(search.Wait(INFINITE));
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(log.Text(), L"Searching for \"needle\" in " + folder.Wide() + L"...\nSearch stopped.\n");
    EXPECT_TRUE(search.Counts().stopped);
}

TEST(FileSearch, ASearchRunsToItsEndAndTheNextMayStart)
{
    testing_files::TempFolder folder;
    GateLogger log;
    log.Open();
    tools::FileSearch search;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(search.Start(Request(folder))) << round;
        EXPECT_TRUE(search.Wait(INFINITE)) << round;
        EXPECT_EQ(search.Counts().matches, 50) << round;
        EXPECT_EQ(search.Counts().files, 50) << round;
        EXPECT_FALSE(search.Counts().stopped) << round;
    }
    EXPECT_NE(log.Text().find(L"50 matches in 50 files.\n"), std::wstring::npos);
}

// Counting a text's words on a thread of its own: the caller goes on, hears
// when the count is done, and a new count or a stop ends the one under way.
#include "tools/words/WordCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using tools::WordCounter;
using tools::WordIndex;

std::string Text(const std::string& word, size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += word + " filler\r\n";
    return text;
}

TEST(WordCounter, CountsOnItsOwnThreadAndTellsWhenDone)
{
    const std::string text = Text("alpha", 1 << 20);
    WordCounter counter;
    std::atomic<int> calls{0};
    std::atomic<bool> elsewhere{false};
    const std::thread::id caller = std::this_thread::get_id();
    ASSERT_TRUE(counter.Start(text, [&] {
        elsewhere = std::this_thread::get_id() != caller;
        ++calls;
    }));
    const WordIndex counted = counter.Take();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(elsewhere);
    WordIndex fresh;
    fresh.Add(text);
    EXPECT_EQ(counted.Counts(), fresh.Counts());
    EXPECT_EQ(counter.Take().Size(), 0u) << "the count is handed over once";
}

// A new count ends the one under way: what is taken is the last text's.
TEST(WordCounter, ANewCountReplacesTheOneUnderWay)
{
    WordCounter counter;
    std::atomic<int> lastCalls{0};
    ASSERT_TRUE(counter.Start(Text("first", 16 << 20), [] {}));
    ASSERT_TRUE(counter.Start(Text("second", 1 << 16), [&] { ++lastCalls; }));
    const WordIndex counted = counter.Take();
    EXPECT_EQ(lastCalls, 1);
    EXPECT_EQ(counted.CountOf("first"), 0);
    EXPECT_GT(counted.CountOf("second"), 0);
}

// Stopped, or gone while counting: nothing is left running.
TEST(WordCounter, StopsWhenAskedOrDestroyed)
{
    {
        WordCounter counter;
        ASSERT_TRUE(counter.Start(Text("word", 32 << 20), [] {}));
        counter.Stop();
        EXPECT_TRUE(counter.Wait(0));
        counter.Stop();
    }
    {
        WordCounter gone;
        ASSERT_TRUE(gone.Start(Text("word", 32 << 20), [] {}));
    }
    WordCounter idle;
    EXPECT_TRUE(idle.Wait(0));
    EXPECT_EQ(idle.Take().Size(), 0u);
}

}  // namespace

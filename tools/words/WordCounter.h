// Counts the words of a text on a thread of its own, so that the words of a
// huge document are indexed while its editor stays usable: one count at a
// time, on a copy of the text, stopped on request.
#pragma once

#include "tools/words/WordIndex.h"

#include <win32.h>

#include <atomic>
#include <functional>
#include <string>

namespace tools {

class WordCounter {
public:
    WordCounter() = default;
    WordCounter(const WordCounter&) = delete;
    WordCounter& operator=(const WordCounter&) = delete;
    // Stops the count and waits for it.
    ~WordCounter();

    // Stops a count under way, then counts the text on the thread. When the
    // count is complete, done runs on that thread (a count stopped before
    // does not call it). False, counting nothing, when no thread can be
    // made.
    bool Start(std::string text, std::function<void()> done);
    // Asks the count to stop and waits for its thread.
    void Stop();
    // Waits up to limit milliseconds; true once no count runs.
    bool Wait(DWORD limit);

    // The words of the last count once it ended complete, else an empty
    // index; the counter keeps none of them.
    WordIndex Take();

private:
    static DWORD WINAPI Entry(LPVOID self);

    std::string text_;
    std::function<void()> done_;
    WordIndex counted_;
    bool complete_ = false;
    std::atomic<bool> stop_{false};
    HANDLE thread_ = nullptr;
};

}  // namespace tools

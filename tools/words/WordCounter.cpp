/*
 * Runs one WordIndex::CountAll at a time on its own thread. Start moves the text into a member,
 * the thread fills counted_ and complete_ from it, and Take waits for that thread before it reads
 * either.
 */
#include "tools/words/WordCounter.h"

#include "tools/ThreadWait.h"

#include <utility>

namespace tools {

WordCounter::~WordCounter()
{
    Stop();
}

bool WordCounter::Start(std::string text, std::function<void()> done)
{
    // An earlier thread works on these same members, so it must end before they are replaced.
    Stop();
    text_ = std::move(text);
    done_ = std::move(done);
    counted_.Clear();
    complete_ = false;
    stop_ = false;
    DWORD id = 0;
    thread_ = CreateThread(nullptr, 0, Entry, this, 0, &id);
    if (thread_ == nullptr) {
        text_.clear();
        done_ = nullptr;
    }
    return thread_ != nullptr;
}

void WordCounter::Stop()
{
    stop_ = true;
    Wait(INFINITE);
}

bool WordCounter::Wait(DWORD limit)
{
    return WaitForThreadEnd(thread_, limit);
}

WordIndex WordCounter::Take()
{
    if (!Wait(INFINITE) || !complete_)
        return WordIndex();
    // A second Take gets an empty index.
    complete_ = false;
    return std::move(counted_);
}

DWORD WINAPI WordCounter::Entry(LPVOID self)
{
    auto* counter = static_cast<WordCounter*>(self);
    counter->complete_ = counter->counted_.CountAll(counter->text_, &counter->stop_);
    // The copy is a document's size: it goes as soon as it is counted.
    std::string().swap(counter->text_);
    if (counter->complete_ && counter->done_)
        counter->done_();
    return 0;
}

}  // namespace tools

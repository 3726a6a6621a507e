// Find in files on a thread of its own, so that the user-interface thread
// never waits for it: one search at a time, stopped on request.
#pragma once

#include "tools/search/SearchRequest.h"

#include <atomic>

namespace tools {

class FileSearch {
public:
    FileSearch() = default;
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;
    // Stops the search and waits for it.
    ~FileSearch();

    // Starts the search (SearchFiles) on its thread. False, starting
    // nothing, while the last one still runs, or when no thread can be made.
    bool Start(const SearchRequest& request);
    // Asks the running search to stop; it ends soon and logs no more
    // results.
    void RequestStop();
    // Waits up to limit milliseconds for the search to end; true when none
    // runs. The thread that shows the log must keep handling what is sent
    // to it meanwhile (the search may be logging).
    bool Wait(DWORD limit);
    bool IsRunning();

    // What the last search found, once it has ended.
    SearchCounts Counts() const { return counts_; }

private:
    static DWORD WINAPI Entry(LPVOID self);

    SearchRequest request_;
    std::atomic<bool> stop_{false};
    SearchCounts counts_;
    HANDLE thread_ = nullptr;
};

} // namespace tools

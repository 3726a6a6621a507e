/*
 * Runs one search at a time on a thread that shares this object's members. Only the stop flag is
 * atomic, so Start resets the request and counts once Wait finds no thread running.
 */
#include "tools/search/FileSearch.h"

#include "tools/ThreadWait.h"
#include "tools/search/SearchFiles.h"

namespace tools {

FileSearch::~FileSearch()
{
    // The thread uses this object until it ends.
    RequestStop();
    Wait(INFINITE);
}

bool FileSearch::Start(const SearchRequest& request)
{
    if (!Wait(0))
        return false;
    request_ = request;
    stop_ = false;
    counts_ = SearchCounts();
    DWORD id = 0;
    thread_ = CreateThread(nullptr, 0, Entry, this, 0, &id);
    return thread_ != nullptr;
}

void FileSearch::RequestStop()
{
    stop_ = true;
}

bool FileSearch::Wait(DWORD limit)
{
    return WaitForThreadEnd(thread_, limit);
}

bool FileSearch::IsRunning()
{
    return !Wait(0);
}

DWORD WINAPI FileSearch::Entry(LPVOID self)
{
    auto* search = static_cast<FileSearch*>(self);
    search->counts_ = SearchFiles(search->request_, search->stop_);
    return 0;
}

} // namespace tools

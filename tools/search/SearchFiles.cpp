#include "tools/search/SearchFiles.h"

#include "qthread/QCriticalSection.h"
#include "tools/BuildLog.h"
#include "tools/search/FileScanner.h"
#include "tools/search/FolderFiles.h"
#include "tools/search/TextMatcher.h"
#include "tools/search/Utf8Text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using quarn::core::QString;
using quarn::qthread::QCriticalSection;

namespace tools {

namespace {

// Results are logged in pieces of about this size, or after this long, so
// that the log keeps up without a round trip to its window per file.
constexpr size_t kFlushBytes = 64 * 1024;
constexpr ULONGLONG kFlushMs = 100;
// Beyond this many result lines the matches are counted only: a search for
// "e" in a large tree would otherwise fill the memory and the log.
constexpr long long kMostShown = 100000;
constexpr int kMostThreads = MAXIMUM_WAIT_OBJECTS;

struct FileResult {
    std::string lines;
    long matches = 0;
    bool searched = false;
};

// Results name whole paths, which the Output panel needs to open them.
QString FullPath(const QString& path)
{
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetFullPathNameW(path, MAX_PATH * 4, buffer, nullptr);
    return length > 0 && length < MAX_PATH * 4 ? QString(buffer, static_cast<int>(length)) : path;
}

int ThreadCount(int wanted)
{
    const int count = wanted > 0 ? wanted : static_cast<int>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
    return count < 1 ? 1 : (count > kMostThreads ? kMostThreads : count);
}

// One search. The calling thread lists the files while the workers take
// them one at a time; a worker that finds none listed yet naps a moment (a
// kernel object per file to wake it costs more than the nap). Whichever
// thread finishes a file logs the results that are complete in file order,
// unless another is logging already.
class SearchRun final : public IFoundFiles {
public:
    SearchRun(const SearchRequest& request, const std::atomic<bool>& stop)
        : request_(request), stop_(stop), matcher_(ToUtf8(request.text), request.matchCase, request.wholeWord),
          shownLeft_(kMostShown), lastFlush_(GetTickCount64())
    {
    }
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    SearchCounts Go();

    void AddFile(const QString& path) override;
    void FolderFailed(const QString& path, DWORD error) override;

private:
    static DWORD WINAPI WorkerEntry(LPVOID self);
    void Work();
    enum class Taken { File, NoneYet, NoneLeft };
    Taken Take(size_t& index, QString& path);
    void Finish(size_t index, std::unique_ptr<FileResult> result);
    void LogReady(bool last);
    void Flush();
    QString Header() const;

    const SearchRequest& request_;
    const std::atomic<bool>& stop_;
    const TextMatcher matcher_;
    std::atomic<long long> shownLeft_;

    // Guards the list and the finished results.
    QCriticalSection lock_;
    std::vector<QString> paths_;
    // A result waits here from when its file is done until it is logged.
    std::vector<std::unique_ptr<FileResult>> results_;
    size_t next_ = 0;
    bool listed_ = false;

    // Held by the thread that logs; guards what follows.
    QCriticalSection logging_;
    size_t logged_ = 0;
    std::string pending_;
    ULONGLONG lastFlush_;
    SearchCounts counts_;
};

SearchCounts SearchRun::Go()
{
    LogLine(Header());
    const int wanted = ThreadCount(request_.threads);
    std::vector<HANDLE> workers;
    for (int i = 0; i < wanted; ++i) {
        DWORD id = 0;
        HANDLE worker = CreateThread(nullptr, 0, WorkerEntry, this, 0, &id);
        if (worker != nullptr)
            workers.push_back(worker);
    }

    if (request_.files.empty()) {
        ListFolderFiles(FullPath(request_.folder), *this, stop_);
    } else {
        for (const QString& file : request_.files) {
            if (stop_.load())
                break;
            if (file.GetLength() > 0)
                AddFile(FullPath(file));
        }
    }
    lock_.Lock();
    listed_ = true;
    lock_.Unlock();
    // Without a thread of its own the search still runs, on this one.
    if (workers.empty())
        Work();
    if (!workers.empty())
        WaitForMultipleObjects(static_cast<DWORD>(workers.size()), workers.data(), TRUE, INFINITE);
    for (HANDLE worker : workers)
        CloseHandle(worker);

    LogReady(true);
    counts_.stopped = stop_.load();
    LogLine(counts_.stopped ? QString(L"Search stopped.") : DescribeCounts(counts_));
    return counts_;
}

QString SearchRun::Header() const
{
    QString line = L"Searching for \"";
    line += request_.text;
    if (!request_.files.empty()) {
        QString where;
        where.Format(L"\" in %d %s...", static_cast<int>(request_.files.size()),
                     request_.files.size() == 1 ? L"file" : L"files");
        line += where;
    } else {
        line += L"\" in ";
        line += FullPath(request_.folder);
        line += L"...";
    }
    return line;
}

void SearchRun::AddFile(const QString& path)
{
    lock_.Lock();
    paths_.push_back(path);
    results_.emplace_back();
    lock_.Unlock();
}

// Said in its place among the results; no worker takes it.
void SearchRun::FolderFailed(const QString& path, DWORD error)
{
    auto result = std::make_unique<FileResult>();
    result->lines = "Cannot list " + ToUtf8(path) + ": " + ErrorTextUtf8(error) + "\n";
    lock_.Lock();
    paths_.push_back(QString());
    results_.push_back(std::move(result));
    lock_.Unlock();
}

DWORD WINAPI SearchRun::WorkerEntry(LPVOID self)
{
    static_cast<SearchRun*>(self)->Work();
    return 0;
}

void SearchRun::Work()
{
    FileScanner scanner(matcher_, shownLeft_);
    while (!stop_.load(std::memory_order_relaxed)) {
        size_t index = 0;
        QString path;
        const Taken taken = Take(index, path);
        if (taken == Taken::NoneLeft)
            return;
        if (taken == Taken::NoneYet) {
            Sleep(1);
            continue;
        }
        auto result = std::make_unique<FileResult>();
        result->matches = scanner.Scan(path, result->lines, stop_);
        result->searched = true;
        Finish(index, std::move(result));
    }
}

// The next listed file, past the entries that name none (a folder that
// could not be listed).
SearchRun::Taken SearchRun::Take(size_t& index, QString& path)
{
    lock_.Lock();
    while (next_ < paths_.size() && paths_[next_].GetLength() == 0)
        ++next_;
    Taken taken = listed_ ? Taken::NoneLeft : Taken::NoneYet;
    if (next_ < paths_.size()) {
        taken = Taken::File;
        index = next_++;
        path = paths_[index];
    }
    lock_.Unlock();
    return taken;
}

void SearchRun::Finish(size_t index, std::unique_ptr<FileResult> result)
{
    lock_.Lock();
    results_[index] = std::move(result);
    lock_.Unlock();
    LogReady(false);
}

// Logs the results that follow the logged ones without a gap. A worker
// that finds another logging goes back to searching: the other one looks
// again before it lets go.
void SearchRun::LogReady(bool last)
{
    for (;;) {
        if (last)
            logging_.Lock();
        else if (!TryEnterCriticalSection(&logging_.section))
            return;
        std::vector<std::unique_ptr<FileResult>> ready;
        lock_.Lock();
        while (logged_ < results_.size() && results_[logged_] != nullptr) {
            ready.push_back(std::move(results_[logged_]));
            ++logged_;
        }
        lock_.Unlock();
        for (const auto& result : ready) {
            pending_ += result->lines;
            counts_.matches += result->matches;
            counts_.files += result->matches > 0 ? 1 : 0;
            counts_.searched += result->searched ? 1 : 0;
        }
        if (last || pending_.size() >= kFlushBytes || (!pending_.empty() && GetTickCount64() - lastFlush_ >= kFlushMs))
            Flush();
        logging_.Unlock();
        if (last)
            return;
        lock_.Lock();
        const bool more = logged_ < results_.size() && results_[logged_] != nullptr;
        lock_.Unlock();
        if (!more)
            return;
    }
}

// A stopped search's results are dropped: whoever stopped it wants the
// log for something else.
void SearchRun::Flush()
{
    if (!pending_.empty() && !stop_.load()) {
        pending_.pop_back();
        LogLine(QString(pending_.data(), static_cast<int>(pending_.size()), CP_UTF8));
    }
    pending_.clear();
    lastFlush_ = GetTickCount64();
}

} // namespace

SearchCounts SearchFiles(const SearchRequest& request, const std::atomic<bool>& stop)
{
    SearchRun run(request, stop);
    return run.Go();
}

QString DescribeCounts(const SearchCounts& counts)
{
    QString text;
    if (counts.matches == 0) {
        text = L"No matches found.";
        return text;
    }
    text.Format(L"%lld %s in %lld %s.", counts.matches, counts.matches == 1 ? L"match" : L"matches", counts.files,
                counts.files == 1 ? L"file" : L"files");
    if (counts.matches > kMostShown) {
        QString shown;
        shown.Format(L" Only %lld are listed.", kMostShown);
        text += shown;
    }
    return text;
}

} // namespace tools

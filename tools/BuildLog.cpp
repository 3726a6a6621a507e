#include "tools/BuildLog.h"

#include "core/QString.h"

using quarn::core::QString;

namespace tools {

std::atomic<ILogger*> theLogger{nullptr};
quarn::qthread::QCriticalSection logLock;

namespace {

// Lines the user-interface thread could not write at once, each with its
// line feed.
quarn::qthread::QCriticalSection leftLock;
QString leftLines;
std::atomic<bool> linesLeft{false};

// With logLock held: writes the lines left, if any.
void WriteLeftLines()
{
    if (!linesLeft.load())
        return;
    leftLock.Lock();
    const QString lines = leftLines;
    leftLines = QString();
    linesLeft = false;
    leftLock.Unlock();
    ILogger* logger = theLogger.load();
    if (logger != nullptr && lines.GetLength() > 0)
        logger->Write(lines);
}

// Lets go of logLock. Lines left meanwhile are written now, unless another
// thread has taken the lock: that one writes them when it lets go.
void Unlock()
{
    logLock.Unlock();
    while (linesLeft.load() && TryEnterCriticalSection(&logLock.section)) {
        WriteLeftLines();
        logLock.Unlock();
    }
}

} // namespace

void LogLine(const wchar_t* text)
{
    ILogger* logger = theLogger.load();
    if (logger == nullptr)
        return;
    logLock.Lock();
    logger->Write(text);
    logger->Write(L"\n");
    Unlock();
}

void LogBlock(const wchar_t* line, const wchar_t* following)
{
    ILogger* logger = theLogger.load();
    if (logger == nullptr)
        return;
    logLock.Lock();
    logger->Write(line);
    logger->Write(L"\n");
    if (following != nullptr && *following != 0)
        logger->Write(following);
    Unlock();
}

void LogLineWithoutWaiting(const wchar_t* text)
{
    if (theLogger.load() == nullptr)
        return;
    leftLock.Lock();
    leftLines += text;
    leftLines += L"\n";
    linesLeft = true;
    leftLock.Unlock();
    if (TryEnterCriticalSection(&logLock.section)) {
        WriteLeftLines();
        Unlock();
    }
}

} // namespace tools

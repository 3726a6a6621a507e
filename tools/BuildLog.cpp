/*
 * Each function tests the logger first, then holds one lock over its separate Write calls, since a
 * text and its line feed reach the logger in pieces.
 */
#include "tools/BuildLog.h"

namespace tools {

ILogger* theLogger = nullptr;
quarn::qthread::QCriticalSection logLock;

void LogLine(const wchar_t* text)
{
    if (theLogger == nullptr)
        return;
    logLock.Lock();
    theLogger->Write(text);
    theLogger->Write(L"\n");
    logLock.Unlock();
}

void LogBlock(const wchar_t* line, const wchar_t* following)
{
    if (theLogger == nullptr)
        return;
    logLock.Lock();
    theLogger->Write(line);
    theLogger->Write(L"\n");
    // Written as it stands, with no line feed added.
    if (following != nullptr && *following != 0)
        theLogger->Write(following);
    logLock.Unlock();
}

} // namespace tools

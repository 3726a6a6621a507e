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

} // namespace tools

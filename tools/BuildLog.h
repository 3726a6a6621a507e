// The build log: one process-wide logger behind one lock.
#pragma once

#include "qthread/QCriticalSection.h"
#include "tools/ILogger.h"

#include <atomic>

namespace tools {

// Null until the Output panel is installed, and again once its window is
// gone; lines logged meanwhile are lost. Builder threads read it while the
// user-interface thread changes it, so each log call reads it once.
extern std::atomic<ILogger*> theLogger;
// Keeps each line whole when several threads log at once.
extern quarn::qthread::QCriticalSection logLock;

// Writes the text and a line feed under logLock; nothing, and no lock, when
// there is no logger.
void LogLine(const wchar_t* text);

// Writes the line, its line feed and then the text that follows it (lines
// already ended) in one go, so that no other thread's line comes between.
void LogBlock(const wchar_t* line, const wchar_t* following);

// Logs the line without ever waiting for logLock, for the user-interface
// thread: a builder holding the lock may be waiting for that thread to show
// its text. When the lock is taken the line is left for the thread that
// holds it, which writes it whole as it lets go.
void LogLineWithoutWaiting(const wchar_t* text);

} // namespace tools

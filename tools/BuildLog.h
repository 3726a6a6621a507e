// The build log: one process-wide logger behind one lock.
#pragma once

#include "qthread/QCriticalSection.h"
#include "tools/ILogger.h"

namespace tools {

// Null until the Output panel is installed; lines logged before are lost.
extern ILogger* theLogger;
// Keeps each line whole when several threads log at once.
extern quarn::qthread::QCriticalSection logLock;

// Writes the text and a line feed under logLock; nothing, and no lock, when
// there is no logger.
void LogLine(const wchar_t* text);

// Writes the line, its line feed and then the text that follows it (lines
// already ended) in one go, so that no other thread's line comes between.
void LogBlock(const wchar_t* line, const wchar_t* following);

} // namespace tools

// Waiting for a thread of one's own to end.
#pragma once

#include <win32.h>

namespace tools {

// Waits up to limit milliseconds for the thread; once it has ended, closes
// its handle and sets it to null. True when no thread runs (also for null).
bool WaitForThreadEnd(HANDLE& thread, DWORD limit);

} // namespace tools

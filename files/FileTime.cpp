/*
 * Turns a file time into signed Unix seconds, so times before 1970 come out negative.
 */
#include "files/FileTime.h"

namespace quarn::files {

LONGLONG FileTimeToUnixTime(FILETIME time)
{
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<LONGLONG>(ticks / 10000000ULL) - 11644473600LL;
}

} // namespace quarn::files

// File times as Unix times.
#pragma once

#include <win32.h>

namespace quarn::files {

// Whole seconds since 1970-01-01 UTC of a time in 100-nanosecond units
// since 1601-01-01 UTC; the remainder is dropped.
LONGLONG FileTimeToUnixTime(FILETIME time);

} // namespace quarn::files

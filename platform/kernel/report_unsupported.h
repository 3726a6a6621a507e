// What every platform library does with a request outside the subset it
// supports: the operation, message or flag is reported once on standard
// error in debug builds, never silently ignored. Platform-private.
#pragma once

namespace platform {

// "vantrel: unsupported WHAT 0xVALUE", once per what and value.
void ReportUnsupported(const char* what, unsigned long long value);
// "vantrel: unsupported WHAT", once per what.
void ReportUnsupported(const char* what);

} // namespace platform

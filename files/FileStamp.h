// What tells one version of a file from the next without reading it: its
// size and the time it was last written.
#pragma once

#include <win32.h>

namespace quarn::files {

struct FileStamp {
    ULONGLONG size = 0;
    ULONGLONG written = 0; // 100-nanosecond units, as in FILETIME
    bool known = false;    // false: the file was not there or not readable
};

// The stamp of the file as it is now; unknown when it cannot be looked at.
FileStamp ReadFileStamp(const wchar_t* path);

// Two unknown stamps are equal; an unknown one equals no known one.
bool operator==(const FileStamp& a, const FileStamp& b);

} // namespace quarn::files

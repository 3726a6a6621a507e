// The last write times of the files one up-to-date check looks at, each
// read once: the objects of a project share most of their headers, and
// asking the file system again for each object is what made an unchanged
// rebuild slow. Lives for one check only, so a file touched afterwards is
// seen by the next one.
#pragma once

#include "core/QString.h"

#include <win32.h>

#include <string>
#include <unordered_map>

namespace tools {

class FileTimes {
public:
    // False when the file does not exist (or cannot be looked at).
    bool LastWrite(const quarn::core::QString& path, FILETIME& time);

private:
    struct Known {
        bool exists;
        FILETIME time;
    };
    std::unordered_map<std::wstring, Known> known_;
};

// One look at the file system, no cache.
bool LastWriteOf(const quarn::core::QString& path, FILETIME& time);

} // namespace tools

// Searches one file at a time for a text, reading it in large blocks into a
// buffer kept from file to file, and writes a result line for each match.
#pragma once

#include "core/QString.h"
#include "tools/search/TextMatcher.h"

#include <atomic>
#include <string>
#include <vector>

namespace tools {

class FileScanner {
public:
    // shownLeft: how many more result lines the search may write, shared by
    // its scanners; matches past it are counted, not written.
    FileScanner(const TextMatcher& matcher, std::atomic<long long>& shownLeft);

    // Appends "path:line:column: text" and a line feed to out for each
    // match in the file (lines and columns from 1, columns in characters),
    // and answers how many there were. A binary file (a zero byte in its
    // first block) or one that is no regular file, such as a FIFO or a
    // device, gives nothing and is never waited on. A file that cannot be
    // read gives a line that says why. Stops early, with what it found so
    // far, once stop is set.
    long Scan(const quarn::core::QString& path, std::string& out, const std::atomic<bool>& stop);

private:
    // Scans whole lines: data starts where a line starts, and line is the
    // number of that line, moved past the lines scanned.
    long ScanLines(const char* data, size_t size, long& line, const std::string& path, std::string& out) const;

    const TextMatcher& matcher_;
    std::atomic<long long>& shownLeft_;
    std::vector<char> buffer_;
};

} // namespace tools

// What a find in files looks for and where, and what it found.
#pragma once

#include "core/QString.h"

#include <vector>

namespace tools {

struct SearchRequest {
    // One line of text; an empty text finds nothing.
    quarn::core::QString text;
    bool matchCase = false;
    bool wholeWord = false;
    // The files to search, in this order (a solution's); when there are
    // none, every file under folder.
    std::vector<quarn::core::QString> files;
    quarn::core::QString folder;
    // Threads that read and search files; 0 for one per processor.
    int threads = 0;
};

struct SearchCounts {
    long long matches = 0;
    // Files with at least one match.
    long long files = 0;
    // Files opened and searched, binary ones included.
    long long searched = 0;
    bool stopped = false;
};

} // namespace tools

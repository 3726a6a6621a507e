// Find in files: reads and searches the files on several threads at once
// and streams the results through the build log, in the order of the
// files, as "path:line:column: text" lines that the Output panel opens.
#pragma once

#include "tools/search/SearchRequest.h"

#include <atomic>

namespace tools {

// Logs what is searched for, then the results as they come, then the count
// ("12 matches in 4 files."); once stop is set it ends soon, logging
// "Search stopped." instead of the count. Runs on the calling thread, which
// lists the files, and request.threads others, which search them.
SearchCounts SearchFiles(const SearchRequest& request, const std::atomic<bool>& stop);

// The count line: "12 matches in 4 files.", "1 match in 1 file.",
// "No matches found."
quarn::core::QString DescribeCounts(const SearchCounts& counts);

} // namespace tools

// A directory search that skips "." and "..".
#pragma once

#include "core/QString.h"

namespace quarn::files {

class QFileFind {
public:
    // pattern: a path with wildcards, such as a folder followed by "*.*".
    explicit QFileFind(const core::QString& pattern);
    QFileFind(const QFileFind&) = delete;
    QFileFind& operator=(const QFileFind&) = delete;
    ~QFileFind();

    // The next entry other than "." and ".."; false (and lastError set)
    // when there is none or the search failed.
    bool FindNext(WIN32_FIND_DATAW& data);

    core::QString pattern;
    // INVALID_HANDLE_VALUE before the first step.
    HANDLE handle;
    // ERROR_NO_MORE_FILES at start, then the error of the last failed step.
    DWORD lastError;
};

} // namespace quarn::files

// Where the Output panel keeps the whole log once it drops older output:
// a file it writes as the text comes, so nothing a build printed is lost.
#pragma once

#include "core/QString.h"

#include <win32.h>

#include <cstddef>

namespace vantrel {

class FullLogFile {
public:
    FullLogFile() = default;
    FullLogFile(const FullLogFile&) = delete;
    FullLogFile& operator=(const FullLogFile&) = delete;
    ~FullLogFile() { Close(); }

    // The file to use from the next Start on.
    void SetPath(const quarn::core::QString& path) { path_ = path; }
    const quarn::core::QString& Path() const { return path_; }

    // Makes the file anew (emptied when it exists) with these first bytes;
    // false when it cannot be written.
    bool Start(const char* bytes, size_t count);
    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
    // Adds bytes at the end; a failed write closes the file.
    void Append(const char* bytes, size_t count);
    void Close();

private:
    quarn::core::QString path_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

// The file beside the solution file, or in the temporary folder when no
// solution is open.
quarn::core::QString FullLogPathFor(const quarn::core::QString& solutionFile);

}  // namespace vantrel

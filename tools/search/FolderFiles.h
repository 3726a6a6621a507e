// Every regular file under a folder, for a search: the folder's own files
// in name order, then each subfolder's the same way. Version-control
// folders (.git) are left out, and so are links, so no link loop is ever
// followed.
#pragma once

#include "core/QString.h"

#include <atomic>

namespace tools {

class IFoundFiles {
public:
    // A file was found (its full path).
    virtual void AddFile(const quarn::core::QString& path) = 0;
    // A folder could not be listed.
    virtual void FolderFailed(const quarn::core::QString& path, DWORD error) = 0;

protected:
    ~IFoundFiles() = default;
};

// Hands each file under the folder to found, stopping early once stop is
// set. Entries that are not folders go as files: the search opens them and
// skips what is no regular file.
void ListFolderFiles(const quarn::core::QString& folder, IFoundFiles& found, const std::atomic<bool>& stop);

} // namespace tools

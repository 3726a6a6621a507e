// Makes a folder the process's current folder for as long as the object
// lives, then restores the one that was current before. The current folder
// belongs to the whole process: every thread sees the change.
#pragma once

#include "core/QString.h"

namespace tools {

class FolderSwitch {
public:
    explicit FolderSwitch(const quarn::core::QString& folder);
    FolderSwitch(const FolderSwitch&) = delete;
    FolderSwitch& operator=(const FolderSwitch&) = delete;
    ~FolderSwitch();

    quarn::core::QString previous;
};

} // namespace tools

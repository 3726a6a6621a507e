// The temporary files a save writes beside the file it replaces. Each name
// is short whatever the file's own length, hidden, and tied to that file:
//   ".<16 hex digits of a hash of the file name>.<process>-<number>.tmp"
// so a later save of the same file can tell what an ended process left of
// its saves from anything else in the folder.
#pragma once

#include "core/QString.h"

namespace tools {

// The name (no folder) of the number-th temporary file of this process for
// a file of that name.
quarn::core::QString TemporarySiblingName(const quarn::core::QString& fileName, DWORD processId,
                                          unsigned number);

// Removes from the folder (ending with a separator) the temporary files of
// fileName whose process no longer runs. Files of running processes, and
// every name not of exactly this pattern, stay.
void RemoveStaleSiblings(const quarn::core::QString& folder, const quarn::core::QString& fileName);

// The same for the file at that path: what ended saves of it left.
void RemoveStaleSiblingsOf(const quarn::core::QString& path);

} // namespace tools

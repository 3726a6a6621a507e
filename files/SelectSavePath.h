// Asking the user for a path to save to with the system's file-save dialog.
#pragma once

#include "core/QString.h"

#include <win32.h>

namespace quarn::files {

// path receives the chosen file's path. False, with path unchanged, when
// the dialog cannot be made or set up, or the user cancels. owner may be
// null.
bool SelectSavePath(core::QString& path, HWND owner);

} // namespace quarn::files

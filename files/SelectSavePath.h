// Asking the user for a path to save to with the system's file-save dialog.
#pragma once

#include "core/QString.h"

#include <win32.h>

namespace quarn::files {

// path receives the chosen file's path. False, with path unchanged, when
// the dialog cannot be made or set up, or the user cancels. owner may be
// null. The dialog proposes fileName and opens in folder when they are
// given (a folder that does not exist is left out); choosing a file that
// exists asks before it is replaced.
bool SelectSavePath(core::QString& path, HWND owner, const wchar_t* fileName = nullptr,
                    const wchar_t* folder = nullptr);

} // namespace quarn::files

// Asking the user for a folder with the system's file-open dialog.
#pragma once

#include "core/QString.h"

#include <win32.h>

namespace quarn::files {

// folder: the starting folder (may be empty), and the chosen one on
// success. False, with folder unchanged, when the dialog cannot be made,
// the starting folder does not exist (no dialog is shown then) or the user
// cancels. A title, when given, is the dialog's.
bool SelectFolder(core::QString& folder, HWND owner, const wchar_t* title = nullptr);

} // namespace quarn::files

// Where a file dialog opens.
#pragma once

#include <win32.h>

namespace quarn::files {

// Opens the dialog in the folder. A folder that cannot be found leaves the
// dialog where it would open anyway (true); false only when the dialog
// refused the folder.
bool SetStartFolder(IFileDialog* dialog, const wchar_t* folder);

} // namespace quarn::files

// Finding a program by name in the folders of PATH.
#pragma once

#include "core/QString.h"

namespace tools {

// The first file of that name in a folder of PATH.
bool FindOnPath(const wchar_t* name, quarn::core::QString& found);

} // namespace tools

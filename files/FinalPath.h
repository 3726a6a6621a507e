// Where an open file really is.
#pragma once

#include "core/QString.h"

namespace quarn::files {

// The path of the open file with every link resolved, without the
// long-path prefix Windows puts in front; fallback when the system knows
// none.
core::QString GetFinalPath(HANDLE file, const core::QString& fallback);

} // namespace quarn::files

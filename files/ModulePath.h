// Where the running program lives.
#pragma once

#include "core/QString.h"

namespace quarn::files {

// The full path of the running program (at most MAX_PATH code units).
core::QString GetModulePath();
// That path up to and including its last separator.
core::QString GetModuleFolder();

} // namespace quarn::files

// The toolchain check's texts for the application's toolchains and PATH.
#pragma once

#include "core/QString.h"

namespace vantrel {

// Empty when clang, clang++ and lld were found; otherwise what is missing
// and the Debian packages that provide it.
quarn::core::QString MissingToolchainText();
// Each tool's path and version, for Help > Toolchain and the About box.
quarn::core::QString ToolchainText();

}  // namespace vantrel

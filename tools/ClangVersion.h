// The version a clang compiler reports of itself.
#pragma once

#include "core/QString.h"

namespace tools {

// Runs the compiler with --version and answers the number after "clang
// version " in what it prints ("14.0.6"); empty when the compiler is
// missing, cannot run or prints no such line.
quarn::core::QString ClangVersion(const quarn::core::QString& compilerPath);

// The number after "clang version " in a compiler's --version text.
quarn::core::QString ClangVersionIn(const quarn::core::QString& versionText);

} // namespace tools

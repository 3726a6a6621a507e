// Finding the toolchain once at start.
#pragma once

#include "tools/ToolChainSet.h"

namespace tools {

// Looks for the tools beside the running program, then in the profile's
// fallback folders, taking the first folder whose "bin" holds the C++
// compiler, and for the system libraries; on success adds one record to
// the set and sets found. Without a tool folder nothing is logged (builds
// then say the toolchain was not found); without the system libraries two
// lines say what to install.
bool DiscoverToolChain(ToolChainSet& toolchains);

// The same search for a given profile, starting from the given folder of
// the running program (ending with a separator).
bool DiscoverToolChain(ToolChainSet& toolchains, const ToolChainProfile& profile,
                       const quarn::core::QString& moduleFolder);

} // namespace tools

// The toolchains found at start, held by the application object.
#pragma once

#include "tools/CppToolChain.h"

namespace tools {

struct ToolChainSet {
    // The record for the platform number: the first whose platformId
    // equals it, else the first record; null when there is none.
    CppToolChain* FindToolChain(int platformId) const;

    // True exactly when discovery completed; chains then holds one record,
    // or one per platform where the profile adds them.
    bool found = false;
    quarn::core::QObArray<CppToolChain> chains;
};

} // namespace tools

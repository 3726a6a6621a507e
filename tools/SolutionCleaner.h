// Clean Solution and Rebuild solution: removes what the builds of every
// project made in the active platform and configuration, and for Rebuild
// then builds the solution again, on a thread of its own.
#pragma once

#include "tools/Builder.h"
#include "tools/SolutionBuilder.h"

namespace tools {

class SolutionCleaner : public Builder {
public:
    // Takes, on the calling (user-interface) thread, what the clean and the
    // build after it need of the solution.
    SolutionCleaner(Solution* solution, bool rebuild);

    bool Prepare() override;
    // True when every output went (and, for Rebuild, the build succeeded).
    // A Rebuild whose clean left an output builds nothing: that output
    // would be taken for current.
    bool Build(BuildMode mode) override;

    bool rebuild;
    // The solution build that Rebuild runs after the clean; its projects
    // and choice are the ones cleaned. Never started as a thread of its own.
    SolutionBuilder build;
};

// Makes a cleaner with the solution target and starts it. Null when its
// thread cannot be made (or has already ended); otherwise never destroyed.
SolutionCleaner* StartSolutionCleaner(Solution* solution, bool rebuild);

} // namespace tools

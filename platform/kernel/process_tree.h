// The processes a process started, and the ones they started in turn.
#pragma once

#include <sys/types.h>
#include <vector>

namespace platform::kernel {

// Every live descendant of root, read from /proc; empty when it has none.
std::vector<pid_t> DescendantsOf(pid_t root);

} // namespace platform::kernel

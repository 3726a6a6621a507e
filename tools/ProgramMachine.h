// Which machine a built program is for, read from its ELF header.
#pragma once

#include "core/QString.h"

namespace tools {

// The ELF header's machine number (62 x86-64, 183 AArch64, 40 ARM); -1 when
// the file cannot be read or is no little-endian ELF file.
int ProgramMachine(const quarn::core::QString& path);

// Empty when the program can run on this machine as it is (or is no ELF
// program); otherwise the name of the platform it is for ("arm64").
quarn::core::QString ForeignPlatformOf(const quarn::core::QString& path);

} // namespace tools

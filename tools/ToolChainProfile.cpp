/*
 * The choice is made at compile time, by whether _WIN32 is defined.
 */
#include "tools/ToolChainProfile.h"

namespace tools {

const ToolChainProfile& CurrentProfile()
{
#ifdef _WIN32
    return WindowsProfile;
#else
    return LinuxProfile;
#endif
}

} // namespace tools

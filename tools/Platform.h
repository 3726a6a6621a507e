// A target platform of the solution: "x64", "arm64" or "arm".
#pragma once

#include "core/QString.h"

namespace tools {

struct Platform {
    int id = 0;
    quarn::core::QString name;
};

} // namespace tools

// A build configuration: "Debug" (id 0) or "Release" (id 1).
#pragma once

#include "core/QArray.h"
#include "core/QString.h"
#include "tools/Property.h"

namespace tools {

struct Config {
    int id = 0;
    quarn::core::QString name;
    quarn::core::QArray<Property> properties;
};

} // namespace tools

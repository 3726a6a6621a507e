// Writes the C++ source of a resource table: the bytes of every resource,
// the entries naming them, and the registration with the loaders at static
// initialisation.
#pragma once

#include "compiler/resource_set.h"

#include <string>
#include <vector>

namespace rc {

std::string TableSource(const std::vector<Resource>& resources, const std::string& scriptName);

} // namespace rc

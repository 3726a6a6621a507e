// The starting text of the files "Add new item" and "Add class" make: a
// line or two for a source or a header, and a class's header and source.
#pragma once

#include "core/QString.h"

#include <string>

namespace tools {

// By the file's extension: C sources include stdio.h, C++ sources
// iostream, headers start with #pragma once.
std::string NewFileText(const quarn::core::QString& fileName);
// True for a C++ identifier: a letter or "_", then letters, digits or "_".
bool IsClassName(const quarn::core::QString& name);
// The class's header NAME.h and its source NAME.cpp, which includes it.
std::string ClassHeaderText(const quarn::core::QString& className);
std::string ClassSourceText(const quarn::core::QString& className);

} // namespace tools

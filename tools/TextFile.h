// Whole small text files, UTF-8 on disk.
#pragma once

#include "core/QString.h"

namespace tools {

// The whole file as text; false when it cannot be read.
bool ReadTextFile(const quarn::core::QString& path, quarn::core::QString& text);

} // namespace tools

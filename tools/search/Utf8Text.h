// The UTF-8 bytes the search works in, from the program's UTF-16 text.
#pragma once

#include "core/QString.h"

#include <string>

namespace tools {

std::string ToUtf8(const quarn::core::QString& text);
// The system's text for the error, without its line break.
std::string ErrorTextUtf8(DWORD error);

} // namespace tools

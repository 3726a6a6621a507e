// The system's text for an error number.
#pragma once

#include "core/QString.h"

namespace quarn::core {

// 0 stands for GetLastError(). When the system has no text for the number
// the result is "Error <number> occured.".
QString GetErrorText(DWORD error = 0);

} // namespace quarn::core

// The compiler's own system header: the Win32 constants resource scripts
// use (window, dialog and control styles, virtual keys, dialog ids, resource
// types, languages, class names). A script gets it with #include <windows.h>
// (or winres.h, winresrc.h, winuser.h, commctrl.h) when no such file is on
// the include path.
#pragma once

#include <string>

namespace rc {

bool IsSystemHeaderName(const std::string& name);

// Directives only, as in a C header.
const std::string& SystemHeaderText();

} // namespace rc

// The theme numbers of the settings and the scheme each one selects:
// 0 "Auto" and 1 "White" the light one, 2 "Blue", 3 "Black", and any other
// number the blue one.
#pragma once

#include "shell/MyTheme.h"

namespace vantrel {

// One object per scheme, alive for the whole run.
MyTheme& ThemeForNumber(int number);
// Makes the scheme of the number the application's and the library's
// current theme. Nothing is repainted here.
void SelectTheme(int number);
// The application's current scheme; the light one before any was selected.
MyTheme& AppTheme();

}  // namespace vantrel

// scintilla declarations (filled in as the program needs them).
#pragma once

#include "win32/types.h"

// The Win32 subset this program uses, declared for this platform.
#pragma once

#include "win32/types.h"
#include "win32/errors.h"
#include "win32/kernel.h"
#include "win32/wcrt.h"
#include "win32/shlwapi.h"
#include "win32/resources.h"
#include "win32/user.h"
#include "win32/gdi.h"
#include "win32/comctl.h"
#include "win32/ole.h"
#include "win32/oleidl.h"
#include "win32/shell.h"
#include "win32/scintilla.h"

// The native path separator. Paths are built with it wherever Windows uses
// the backslash.
#define PATH_SEP L'/'
#define PATH_SEP_STR L"/"

// The native line end: what the lines of a new text file end with.
#define NATIVE_EOL "\n"

// An icon of the program's own resources at the given size.
#pragma once

#include <win32.h>

namespace quarn::qwin {

HICON LoadIconResource(UINT id, int cx, int cy);

}  // namespace quarn::qwin

#include "qwin/LoadIconResource.h"

namespace quarn::qwin {

HICON LoadIconResource(UINT id, int cx, int cy)
{
    return (HICON)LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR);
}

}  // namespace quarn::qwin

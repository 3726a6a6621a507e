// Loading a string resource of the program's own module.
#include "core/QString.h"

namespace quarn::core {

bool QString::LoadString(UINT id)
{
    MakePrivate();
    const HMODULE module = GetModuleHandleW(nullptr);
    wchar_t area[256];
    int n = LoadStringW(module, id, area, 256);
    if (n < 0)
        n = 0;
    if (n < 255) {
        Assign(area, n);
        return n > 0;
    }
    // The text may have been cut at the area's end: load again straight into
    // the string, 256 code units more each time, until it fits.
    for (int room = 512;; room += 256) {
        wchar_t* text = GetBuffer(room - 1);
        n = LoadStringW(module, id, text, room);
        if (n < 0)
            n = 0;
        if (n < room - 1) {
            SetLength(n, true);
            return n > 0;
        }
    }
}

} // namespace quarn::core

#include "files/ModulePath.h"

namespace quarn::files {

using core::QString;

QString GetModulePath()
{
    wchar_t path[MAX_PATH];
    DWORD length = K32GetModuleFileNameExW(GetCurrentProcess(), nullptr, path, MAX_PATH);
    // A path cut at the room's end keeps what fitted.
    if (length >= MAX_PATH)
        length = MAX_PATH - 1;
    return QString(path, static_cast<int>(length));
}

QString GetModuleFolder()
{
    const QString path = GetModulePath();
    return path.Left(path.ReverseFind(PATH_SEP) + 1);
}

} // namespace quarn::files

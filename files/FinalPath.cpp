#include "files/FinalPath.h"

#include <cwchar>

namespace quarn::files {

using core::QString;

QString GetFinalPath(HANDLE file, const QString& fallback)
{
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD needed = GetFinalPathNameByHandleW(file, nullptr, 0, flags);
    if (needed < 2)
        return fallback;
    QString final;
    wchar_t* text = final.GetBuffer(static_cast<int>(needed - 1));
    // A file renamed in between may need more room than was asked for.
    if (GetFinalPathNameByHandleW(file, text, needed, flags) != needed - 1)
        return fallback;
    if (wcsncmp(text, L"\\\\?\\UNC\\", 8) == 0)
        return QString(L"\\\\") + QString(text + 8);
    if (wcsncmp(text, L"\\\\?\\", 4) == 0)
        return QString(text + 4);
    return final;
}

} // namespace quarn::files

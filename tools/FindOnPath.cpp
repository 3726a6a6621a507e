/*
 * Walks the folders of PATH from left to right and answers the first one that holds a file, not a
 * folder, of the given name.
 */
#include "tools/FindOnPath.h"

#include "files/QPathStr.h"

using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

bool FindOnPath(const wchar_t* name, QString& found)
{
    // With no buffer the call answers the size needed, terminating null included; 0 means there is
    // nothing to search.
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0)
        return false;
    QString raw;
    wchar_t* buffer = raw.GetBuffer(static_cast<int>(size));
    GetEnvironmentVariableW(L"PATH", buffer, size);
    const QString path(static_cast<const wchar_t*>(raw));

    const wchar_t* text = path;
    const int length = path.GetLength();
    int start = 0;
    while (start <= length) {
        int end = path.Find(L':', start);
        if (end < 0)
            end = length;
        // Empty entries are skipped: "a::b" tries only a and b.
        if (end > start) {
            QPathStr candidate(QString(text + start, end - start));
            candidate.AppendPath(name);
            const DWORD attributes = GetFileAttributesW(candidate);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                found = candidate;
                return true;
            }
        }
        start = end + 1;
    }
    return false;
}

} // namespace tools

#include "shell/MessageSource.h"

#include <win32.h>

namespace vantrel {

using quarn::core::QString;

namespace {

// "/path:line:column:kind:text" on this platform's tools; the drive form
// spends one more part on the letter ("C:\path:line:...").
constexpr size_t kRootedParts = 5;
constexpr size_t kDriveParts = 6;

}  // namespace

bool FindMessageSource(const QString& text, MessageSource& source)
{
    if (text.Find(L':') < 0)
        return false;
    const auto parts = text.Split(L':');
    const size_t count = parts.GetCount();

    size_t first = 0;
    QString path;
    const wchar_t* head = count >= 1 ? (const wchar_t*)*parts[0] : L"";
    if (head[0] == PATH_SEP) {
        // A program's own messages also start with its absolute path
        // ("/usr/bin/ld: /tmp/main.o: in function ..."); only a line number
        // after the path makes it a source position.
        if (count < kRootedParts || _wtoi(*parts[1]) <= 0)
            return false;
        path = *parts[0];
        first = 1;
    } else {
        if (count < kDriveParts)
            return false;
        path = *parts[0] + L":" + *parts[1];
        first = 2;
    }
    if (!PathFileExistsW(path))
        return false;

    source.path = path;
    source.line = _wtoi(*parts[first]);
    source.column = _wtoi(*parts[first + 1]);
    return true;
}

}  // namespace vantrel

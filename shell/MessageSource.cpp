#include "shell/MessageSource.h"

#include <win32.h>

namespace vantrel {

using quarn::core::QString;

namespace {

// The index after the digits that start at the index (itself when none do).
int SkipDigits(const wchar_t* text, int at)
{
    while (text[at] >= L'0' && text[at] <= L'9')
        ++at;
    return at;
}

// "/path" on this platform, "C:\path" from the Windows tools.
bool IsAbsolute(const wchar_t* text)
{
    if (text[0] == PATH_SEP)
        return true;
    const bool letter = (text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z');
    return letter && text[1] == L':' && (text[2] == L'\\' || text[2] == L'/');
}

}  // namespace

// Each ":line:column:" is tried from the left, as a path may hold colons
// and blanks of its own; the first whose path names a file wins. A
// program's own messages also start with its absolute path ("/usr/bin/ld:
// /tmp/main.o: in function ..."); only a line and a column after an
// existing file make a source position.
bool FindMessageSource(const QString& text, MessageSource& source)
{
    const wchar_t* chars = text;
    if (!IsAbsolute(chars))
        return false;
    for (int colon = text.Find(L':'); colon > 0; colon = text.Find(L':', colon + 1)) {
        const int lineEnd = SkipDigits(chars, colon + 1);
        if (lineEnd == colon + 1 || chars[lineEnd] != L':')
            continue;
        const int columnEnd = SkipDigits(chars, lineEnd + 1);
        if (columnEnd == lineEnd + 1 || chars[columnEnd] != L':')
            continue;
        const int line = _wtoi(chars + colon + 1);
        const QString path = text.Left(colon);
        if (line <= 0 || !PathFileExistsW(path))
            continue;
        source.path = path;
        source.line = line;
        source.column = _wtoi(chars + lineEnd + 1);
        return true;
    }
    return false;
}

}  // namespace vantrel

#include "tools/TemporarySibling.h"

#include "files/QFileFind.h"
#include "files/QPathStr.h"

#include <cstdint>
#include <cwchar>

namespace tools {

using quarn::core::QString;

namespace {

// FNV-1a over the code units: the name stays in a fixed 16 digits, and two
// files of one folder share a hash only by a 1 in 2^64 chance.
QString NameHash(const QString& fileName)
{
    uint64_t hash = 14695981039346656037ull;
    const wchar_t* text = fileName;
    for (int i = 0; i < fileName.GetLength(); ++i) {
        hash ^= static_cast<uint16_t>(text[i]);
        hash *= 1099511628211ull;
    }
    QString digits;
    // "l" is 32 bits wide, as a DWORD.
    digits.Format(L"%08lx%08lx", static_cast<DWORD>(hash >> 32), static_cast<DWORD>(hash & 0xFFFFFFFFu));
    return digits;
}

// What follows the name's "." + hash + "." when it is one of ours: the
// process number, "-", a number, ".tmp". Answers the process number.
bool ParseRest(const wchar_t* rest, DWORD& processId)
{
    uint64_t pid = 0;
    int digits = 0;
    for (; *rest >= L'0' && *rest <= L'9'; ++rest, ++digits) {
        pid = pid * 10 + static_cast<uint64_t>(*rest - L'0');
        if (digits >= 10 || pid > 0xFFFFFFFFu)
            return false;
    }
    if (digits == 0 || *rest++ != L'-')
        return false;
    digits = 0;
    for (; *rest >= L'0' && *rest <= L'9'; ++rest)
        ++digits;
    if (digits == 0 || digits > 10 || wcscmp(rest, L".tmp") != 0)
        return false;
    processId = static_cast<DWORD>(pid);
    return true;
}

// Unknown counts as running: a file that may still be written stays.
bool ProcessRuns(DWORD processId)
{
    if (processId == GetCurrentProcessId())
        return true;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool known = GetExitCodeProcess(process, &code) != FALSE;
    CloseHandle(process);
    return !known || code == STILL_ACTIVE;
}

QString Prefix(const QString& fileName)
{
    return QString(L".") + NameHash(fileName) + L".";
}

} // namespace

QString TemporarySiblingName(const QString& fileName, DWORD processId, unsigned number)
{
    QString rest;
    rest.Format(L"%lu-%lu.tmp", processId, static_cast<DWORD>(number));
    return Prefix(fileName) + rest;
}

void RemoveStaleSiblings(const QString& folder, const QString& fileName)
{
    const QString prefix = Prefix(fileName);
    quarn::files::QFileFind find(folder + prefix + L"*.tmp");
    WIN32_FIND_DATAW data;
    while (find.FindNext(data)) {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        if (wcsncmp(data.cFileName, prefix, static_cast<size_t>(prefix.GetLength())) != 0)
            continue;
        DWORD processId = 0;
        if (!ParseRest(data.cFileName + prefix.GetLength(), processId) || ProcessRuns(processId))
            continue;
        DeleteFileW(folder + data.cFileName);
    }
}

void RemoveStaleSiblingsOf(const QString& path)
{
    QString drive, folder, name, extension;
    if (quarn::files::QPathStr(path).SplitPath(drive, folder, name, extension))
        RemoveStaleSiblings(drive + folder, name + extension);
}

} // namespace tools

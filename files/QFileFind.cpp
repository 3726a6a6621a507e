/*
 * Walks a folder with one search handle, opened by the first FindNext and closed by the
 * destructor, so an object serves a single pass.
 */
#include "files/QFileFind.h"

namespace quarn::files {

namespace {

bool IsDotEntry(const WIN32_FIND_DATAW& data)
{
    return wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0;
}

} // namespace

QFileFind::QFileFind(const core::QString& pattern)
    : pattern(pattern), handle(INVALID_HANDLE_VALUE), lastError(ERROR_NO_MORE_FILES)
{
}

QFileFind::~QFileFind()
{
    if (handle != INVALID_HANDLE_VALUE)
        FindClose(handle);
}

bool QFileFind::FindNext(WIN32_FIND_DATAW& data)
{
    if (handle == INVALID_HANDLE_VALUE) {
        handle = FindFirstFileExW(pattern, FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                  FIND_FIRST_EX_LARGE_FETCH);
        if (handle == INVALID_HANDLE_VALUE) {
            lastError = GetLastError();
            return false;
        }
        // Opening the search already delivers an entry; a dot entry falls through to the loop,
        // which steps past it.
        if (!IsDotEntry(data))
            return true;
    }
    do {
        if (!FindNextFileW(handle, &data)) {
            // The handle stays open, so a later call does not start the search over.
            lastError = GetLastError();
            return false;
        }
    } while (IsDotEntry(data));
    return true;
}

} // namespace quarn::files

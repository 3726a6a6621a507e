#include "files/FileStamp.h"

namespace quarn::files {

FileStamp ReadFileStamp(const wchar_t* path)
{
    FileStamp stamp;
    if (path == nullptr || path[0] == 0)
        return stamp;
    // No access right asked for: a file this user may not read still has a
    // stamp, and a pipe is not opened for reading (which could block).
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return stamp;
    LARGE_INTEGER size = {};
    FILETIME written = {};
    if (GetFileSizeEx(file, &size) && GetFileTime(file, nullptr, nullptr, &written)) {
        stamp.size = static_cast<ULONGLONG>(size.QuadPart);
        stamp.written = (static_cast<ULONGLONG>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
        stamp.known = true;
    }
    CloseHandle(file);
    return stamp;
}

bool operator==(const FileStamp& a, const FileStamp& b)
{
    if (!a.known || !b.known)
        return a.known == b.known;
    return a.size == b.size && a.written == b.written;
}

} // namespace quarn::files

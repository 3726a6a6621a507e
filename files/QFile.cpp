/*
 * Wraps one Windows file handle, which the object owns and closes on destruction. Open translates
 * a word of flag bits into the arguments of CreateFileW and tries a second time with the long form
 * of the path if the first attempt fails. A null handle means no file is open, and the other
 * methods work on whatever Open left there.
 */
#include "files/QFile.h"

#include "core/ErrorText.h"
#include "core/QError.h"

#include <cwctype>

namespace quarn::files {

namespace {

// The room the long form of a path is built in.
const int longRoom = 2048;

// The long form of a drive-letter or UNC path; false for any other path or
// one too long for the room.
bool MakeLongPath(const wchar_t* path, wchar_t* room)
{
    if (path == nullptr)
        return false;
    const size_t length = wcslen(path);
    const wchar_t first = static_cast<wchar_t>(towupper(static_cast<wint_t>(path[0])));
    if (first >= L'A' && first <= L'Z' && path[1] == L':') {
        // The prefix adds 4 characters and the terminator needs one: a length of 2043 just fits,
        // 2044 is refused.
        if (length + 4 >= longRoom)
            return false;
        wcscpy(room, L"\\\\?\\");
        wcscat(room, path);
        return true;
    }
    if (path[0] == L'\\' && path[1] == L'\\') {
        if (length + 6 >= longRoom)
            return false;
        wcscpy(room, L"\\\\?\\UNC");
        // Skips one of the two leading backslashes, so \\server\share becomes
        // \\?\UNC\server\share; that is 6 characters more than before.
        wcscat(room, path + 1);
        return true;
    }
    return false;
}

} // namespace

QFile::QFile() : handle(nullptr) {}

QFile::QFile(const wchar_t* path, int flags) : handle(nullptr)
{
    // The error code has to be fetched before another system call can replace it.
    if (!Open(path, flags))
        throw core::QError(core::GetErrorText(GetLastError()));
}

QFile::~QFile()
{
    if (handle != nullptr)
        Close();
}

bool QFile::Open(const wchar_t* path, int flags, HANDLE templateFile)
{
    DWORD access = 0;
    // The low two bits choose the access; 3 asks for neither reading nor writing.
    switch (flags & 3) {
    case 0:
        access = GENERIC_READ;
        break;
    case 1:
        access = GENERIC_WRITE;
        break;
    case 2:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        break;
    }
    if (flags & 0x4)
        access |= DELETE;

    DWORD sharing = 0;
    switch (flags & 0x70) {
    case 0x00:
        // Without a sharing choice others may still read, provided this open reads or writes; the
        // values not listed here share nothing.
        sharing = (access & (GENERIC_READ | GENERIC_WRITE)) != 0 ? FILE_SHARE_READ : 0;
        break;
    case 0x20:
        sharing = FILE_SHARE_READ;
        break;
    case 0x40:
        sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        break;
    }

    DWORD creation = OPEN_EXISTING;
    if (flags & 0x1000) {
        access |= GENERIC_WRITE;
        creation = CREATE_ALWAYS;
    }
    // Tested last, so it wins over 0x1000: with both set, an existing file is opened for writing
    // and keeps its contents.
    if (flags & 0x2000)
        creation = OPEN_ALWAYS;

    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (flags & 0x10000)
        attributes |= FILE_FLAG_NO_BUFFERING;
    if (flags & 0x20000)
        attributes |= FILE_FLAG_WRITE_THROUGH;
    if (flags & 0x40000)
        attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (flags & 0x80000)
        attributes |= FILE_FLAG_SEQUENTIAL_SCAN;
    if (flags & 0x1000000)
        attributes |= FILE_FLAG_DELETE_ON_CLOSE;

    HANDLE opened = CreateFileW(path, access, sharing, nullptr, creation, attributes, templateFile);
    if (opened == INVALID_HANDLE_VALUE) {
        wchar_t room[longRoom];
        if (MakeLongPath(path, room))
            opened = CreateFileW(room, access, sharing, nullptr, creation, attributes, templateFile);
    }
    if (opened == INVALID_HANDLE_VALUE) {
        // The system's invalid value is turned into null, the one mark of a closed file that Close
        // and the destructor test for.
        handle = nullptr;
        return false;
    }
    handle = opened;
    return true;
}

bool QFile::Close()
{
    if (handle == nullptr)
        return false;
    const BOOL closed = CloseHandle(handle);
    // Forgotten even if closing failed, so the destructor does not close the same handle twice.
    handle = nullptr;
    return closed != FALSE;
}

DWORD QFile::Read(void* buffer, DWORD count)
{
    DWORD done = 0;
    // A failure and the end of the file both come back as 0 bytes.
    if (!ReadFile(handle, buffer, count, &done, nullptr))
        return 0;
    return done;
}

DWORD QFile::Write(const void* buffer, DWORD count)
{
    DWORD done = 0;
    if (!WriteFile(handle, buffer, count, &done, nullptr))
        return 0;
    return done;
}

bool QFile::GetLastWriteTime(FILETIME& time)
{
    return GetFileTime(handle, nullptr, nullptr, &time) != FALSE;
}

} // namespace quarn::files

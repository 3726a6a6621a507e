#include "tools/SafeFileWriter.h"

#include "files/FinalPath.h"
#include "files/QPathStr.h"
#include "tools/TemporarySibling.h"

namespace tools {

using quarn::core::QString;
using quarn::files::QPathStr;

namespace {

// Numbers this process's temporary files, so two saves of one file never
// share one.
LONG saveCount = 0;

bool MoveTo(HANDLE file, LONGLONG position)
{
    LONG high = static_cast<LONG>(position >> 32);
    const DWORD low = SetFilePointer(file, static_cast<LONG>(position & 0xFFFFFFFF), &high, FILE_BEGIN);
    return low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
}

// Other names of the same file would keep the old text if it were replaced.
bool HasOtherLinks(HANDLE existing)
{
    BY_HANDLE_FILE_INFORMATION information;
    return GetFileInformationByHandle(existing, &information) && information.nNumberOfLinks > 1;
}

} // namespace

SafeFileWriter::SafeFileWriter(const QString& path)
    : error(ERROR_SUCCESS), path(path)
{
}

SafeFileWriter::~SafeFileWriter()
{
    Discard();
}

bool SafeFileWriter::Open(int flags, LONGLONG size)
{
    if (path.GetLength() == 0) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    // An existing file names the file to replace (a link's end) and lends
    // the new one its mode, group and, where allowed, owner. Opened with no access right, so even
    // a file this user may not read serves.
    HANDLE existing = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a file is replaced: a save named after a device or a pipe would
    // otherwise put a plain file in its place.
    if (existing != INVALID_HANDLE_VALUE && GetFileType(existing) != FILE_TYPE_DISK) {
        CloseHandle(existing);
        error = ERROR_ACCESS_DENIED;
        return false;
    }
    if (existing == INVALID_HANDLE_VALUE)
        return OpenTemporary(flags, nullptr);
    target = quarn::files::GetFinalPath(existing, path);
    // A read-only file is not replaced, as it could not be written in place.
    const DWORD attributes = GetFileAttributesW(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        CloseHandle(existing);
        error = ERROR_ACCESS_DENIED;
        return false;
    }
    bool opened;
    if (size >= 0 && HasOtherLinks(existing)) {
        opened = OpenInPlace(flags, size);
    } else {
        opened = OpenTemporary(flags, existing);
        // A folder that takes no new file may still let its files be written.
        if (!opened && size >= 0)
            opened = OpenInPlace(flags, size);
    }
    CloseHandle(existing);
    return opened;
}

bool SafeFileWriter::OpenTemporary(int flags, HANDLE existing)
{
    if (existing == nullptr)
        target = path;
    QString drive, folder, name, extension;
    if (!QPathStr(target).SplitPath(drive, folder, name, extension)) {
        error = ERROR_INVALID_NAME;
        return false;
    }
    // Beside the target, so the final move stays on one file system.
    folder = drive + folder;
    name += extension;
    RemoveStaleSiblings(folder, name);
    temporaryPath = folder + TemporarySiblingName(name, GetCurrentProcessId(),
                                                  static_cast<unsigned>(InterlockedIncrement(&saveCount)));
    // Only an ended process that had this one's number can have left it.
    DeleteFileW(temporaryPath);
    if (!file.Open(temporaryPath, flags, existing)) {
        error = GetLastError();
        // Nothing may stay behind, not even an empty file.
        DeleteFileW(temporaryPath);
        temporaryPath.Empty();
        return false;
    }
    return true;
}

// The size is reserved before the first byte is overwritten, so a full disk
// refuses the save while the old text is still whole.
bool SafeFileWriter::OpenInPlace(int flags, LONGLONG size)
{
    // The file must exist; writing it, and nothing else of the flags' creation.
    const int inPlaceFlags = (flags & ~0x3003) | ((flags & 3) == 2 ? 2 : 1);
    if (!file.Open(target, inPlaceFlags)) {
        error = GetLastError();
        return false;
    }
    LARGE_INTEGER sizeBefore;
    if (!GetFileSizeEx(file.handle, &sizeBefore)) {
        error = GetLastError();
        file.Close();
        return false;
    }
    oldSize = sizeBefore.QuadPart;
    inPlace = true;
    if ((size > oldSize && !(MoveTo(file.handle, size) && SetEndOfFile(file.handle))) || !MoveTo(file.handle, 0)) {
        error = GetLastError();
        Discard();
        return false;
    }
    return true;
}

bool SafeFileWriter::CommitInPlace(bool complete)
{
    // The text ends where the writes ended; what is left of the old goes.
    if (!complete || !SetEndOfFile(file.handle) || !FlushFileBuffers(file.handle)) {
        error = GetLastError();
        if (error == ERROR_SUCCESS)
            error = ERROR_DISK_FULL;
        Discard();
        return false;
    }
    inPlace = false;
    if (!file.Close()) {
        error = GetLastError();
        return false;
    }
    return true;
}

bool SafeFileWriter::Commit(bool complete)
{
    if (file.handle == nullptr) {
        error = ERROR_INVALID_HANDLE;
        return false;
    }
    if (inPlace)
        return CommitInPlace(complete);
    if (!complete) {
        error = GetLastError();
        if (error == ERROR_SUCCESS)
            error = ERROR_DISK_FULL;
        Discard();
        return false;
    }
    // A full disk may only show when the data reaches it.
    if (!FlushFileBuffers(file.handle) || !file.Close()) {
        error = GetLastError();
        Discard();
        return false;
    }
    if (!MoveFileExW(temporaryPath, target, MOVEFILE_REPLACE_EXISTING)) {
        error = GetLastError();
        Discard();
        return false;
    }
    temporaryPath.Empty();
    return true;
}

void SafeFileWriter::Discard()
{
    // A file written in place gets its old size back: untouched when
    // nothing was written yet, no longer than before otherwise.
    if (inPlace && file.handle != nullptr && MoveTo(file.handle, oldSize))
        SetEndOfFile(file.handle);
    inPlace = false;
    if (file.handle != nullptr)
        file.Close();
    if (temporaryPath.GetLength() != 0) {
        DeleteFileW(temporaryPath);
        temporaryPath.Empty();
    }
}

} // namespace tools

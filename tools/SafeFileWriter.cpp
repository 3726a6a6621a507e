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

} // namespace

SafeFileWriter::SafeFileWriter(const QString& path)
    : error(ERROR_SUCCESS), path(path)
{
}

SafeFileWriter::~SafeFileWriter()
{
    Discard();
}

bool SafeFileWriter::Open(int flags)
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
    target = existing != INVALID_HANDLE_VALUE ? quarn::files::GetFinalPath(existing, path) : path;
    const bool opened = OpenTemporary(flags, existing != INVALID_HANDLE_VALUE ? existing : nullptr);
    if (existing != INVALID_HANDLE_VALUE)
        CloseHandle(existing);
    return opened;
}

bool SafeFileWriter::OpenTemporary(int flags, HANDLE existing)
{
    // A read-only file is not replaced, as it could not be written in place.
    const DWORD attributes = GetFileAttributesW(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        error = ERROR_ACCESS_DENIED;
        return false;
    }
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

bool SafeFileWriter::Commit(bool complete)
{
    if (file.handle == nullptr) {
        error = ERROR_INVALID_HANDLE;
        return false;
    }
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
    if (file.handle != nullptr)
        file.Close();
    if (temporaryPath.GetLength() != 0) {
        DeleteFileW(temporaryPath);
        temporaryPath.Empty();
    }
}

} // namespace tools

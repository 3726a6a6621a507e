#include "tools/SafeFileWriter.h"

#include <string>

namespace tools {

using quarn::core::QString;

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
    // A read-only file is not replaced, as it could not be written in place.
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        error = ERROR_ACCESS_DENIED;
        return false;
    }
    // Beside the target, so the final move stays on one file system; the
    // process number keeps two running programs apart.
    temporaryPath = path + L"." + QString(std::to_wstring(GetCurrentProcessId()).c_str()) + L".tmp";
    if (!file.Open(temporaryPath, flags)) {
        error = GetLastError();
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
    if (!MoveFileExW(temporaryPath, path, MOVEFILE_REPLACE_EXISTING)) {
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

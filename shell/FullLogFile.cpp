/*
 * Mirrors the log to disk through one handle, whose validity is the only record of success: a
 * failed write closes it, and later appends then do nothing until Start runs again. The path is
 * chosen separately, by a function that needs no open file.
 */
#include "shell/FullLogFile.h"

#include "files/QPathStr.h"

using quarn::core::QString;

namespace vantrel {

bool FullLogFile::Start(const char* bytes, size_t count)
{
    Close();
    if (path_.GetLength() == 0)
        return false;
    // Made new, never written through: in the temporary folder someone
    // else may have left a link under the name.
    DeleteFileW(path_);
    file_ = CreateFileW(path_, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE)
        return false;
    Append(bytes, count);
    return IsOpen();
}

void FullLogFile::Append(const char* bytes, size_t count)
{
    while (IsOpen() && count > 0) {
        // WriteFile takes a 32-bit count, so larger input goes out in pieces of at most 1 GiB.
        const DWORD piece = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
        DWORD written = 0;
        // Zero bytes written counts as failure too, otherwise the loop might never end.
        if (!WriteFile(file_, bytes, piece, &written, nullptr) || written == 0) {
            Close();
            return;
        }
        bytes += written;
        count -= written;
    }
}

void FullLogFile::Close()
{
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}

QString FullLogPathFor(const QString& solutionFile)
{
    if (solutionFile.GetLength() > 0)
        return solutionFile + L".log";
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A result above MAX_PATH is the size needed, not a filled buffer. The empty path returned
    // makes Start answer false.
    if (length == 0 || length > MAX_PATH)
        return QString();
    QString name;
    // The process id keeps instances running side by side from sharing a log.
    name.Format(L"vantrel-output-%lu.log", static_cast<unsigned long>(GetCurrentProcessId()));
    quarn::files::QPathStr path{QString(folder)};
    path.AppendPath(name);
    return path;
}

}  // namespace vantrel

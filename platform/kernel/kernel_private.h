// Helpers the kernel layer shares between its files, and with the other
// platform libraries (shell, ole): text conversion, error mapping, paths.
// Never included by program code.
#pragma once

#include "platform/kernel/report_unsupported.h"
#include "win32/types.h"

#include <string>
#include <sys/stat.h>
#include <ctime>

namespace platform::kernel {

using platform::ReportUnsupported;

// ---- text ----
// UTF-16 code units (held in WCHAR) to UTF-8. Unpaired surrogates become
// U+FFFD; a unit above 0xFFFF (a wide literal of a non-BMP character) is
// taken as the code point itself.
std::string ToUtf8(const WCHAR* text, size_t count);
std::string ToUtf8(const WCHAR* text);
// Strict form: false when the text holds an unpaired surrogate.
bool ToUtf8Strict(const WCHAR* text, size_t count, std::string& out);
// UTF-8 to UTF-16 code units; invalid bytes become U+FFFD.
std::wstring ToUtf16(const char* text, size_t count);
std::wstring ToUtf16(const std::string& text);
size_t WideLength(const WCHAR* text);

// ---- errors ----
// The Windows error number for an errno value.
DWORD ErrorFromErrno(int error);
// SetLastError(ErrorFromErrno(errno)).
void SetLastErrorFromErrno();
// For a path that does not exist: ERROR_FILE_NOT_FOUND when its folder
// exists, ERROR_PATH_NOT_FOUND when the folder is missing too.
DWORD NotFoundError(const std::string& path);
// The errno of a failed path operation, mapped with the not-found rule.
void SetLastErrorForPath(int error, const std::string& path);


// ---- paths ----
// Converts a Win32 path to the native one. Fails (with the last error set)
// for a null or empty path, a path with an unpaired surrogate, and a path
// in the long-path form ("\\?\..."), which names nothing here.
bool NativePath(const WCHAR* path, std::string& out);

// Resolves "." and ".." parts and doubled separators without looking at
// the disk, as Windows' path rules do; ".." never climbs above the start of
// the path. An absolute path stays absolute, and a trailing separator stays
// after a name.
std::wstring ResolveDots(const std::wstring& path);

// Copies text into a caller's buffer the way most kernel calls do: when it
// fits (terminator included) the length is answered; otherwise the size
// needed, terminator included, and the buffer is left alone.
DWORD CopyOut(const std::wstring& text, WCHAR* buffer, DWORD size);

// ---- file times and attributes ----
// FILETIME counts 100 ns since 1601-01-01 UTC.
FILETIME ToFileTime(const struct timespec& time);
struct timespec ToTimespec(const FILETIME& time);
// Windows attributes of a file: a folder is FILE_ATTRIBUTE_DIRECTORY, other
// files FILE_ATTRIBUTE_ARCHIVE; without any write permission bit also
// READONLY; a name beginning with a dot (not "." or "..") also HIDDEN.
DWORD AttributesOf(const struct stat& info, const std::string& name);

} // namespace platform::kernel

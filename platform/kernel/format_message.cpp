// FormatMessageW for system error numbers, with our own English texts.
#include "win32/kernel.h"
#include "win32/ole.h"

#include "platform/kernel/kernel_private.h"

#include <cwchar>

namespace {

// Turns an error number into English text by searching a fixed table, then delivers it in the
// caller's buffer or in a newly allocated one. FindText does the search and FormatMessageW checks
// the flags, adds the line break and copies. The table is constant and nothing else is shared, so
// calls need no lock or order. On success the result is the length without the terminator; zero
// means failure, with the reason in the last error.
struct MessageText {
    // Unsigned, so the COM results, which are negative as HRESULTs, are cast to DWORD in the table
    // to compare equal.
    DWORD id;
    // Stored without a line break, because FormatMessageW decides whether one is added.
    const wchar_t* text;
};

// Every number the layer can report, and the COM results the program sees.
const MessageText messageTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, L"Incorrect function."},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, L"Too many files are open."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory is available to process this command."},
    {ERROR_OUTOFMEMORY, L"Not enough memory is available to complete this operation."},
    {ERROR_INVALID_DRIVE, L"The system cannot find the drive specified."},
    {ERROR_NOT_SAME_DEVICE, L"The file cannot be moved to a different disk drive."},
    {ERROR_NO_MORE_FILES, L"There are no more files."},
    {ERROR_WRITE_PROTECT, L"The media is write protected."},
    {ERROR_GEN_FAILURE, L"A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, L"The file is in use by another process."},
    {ERROR_LOCK_VIOLATION, L"Another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, L"Reached the end of the file."},
    {ERROR_HANDLE_DISK_FULL, L"The disk is full."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_TOO_MANY_POSTS, L"Too many posts were made to a semaphore."},
    {ERROR_FILE_EXISTS, L"The file exists."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, L"The pipe has been ended."},
    {ERROR_DISK_FULL, L"There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, L"This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, L"The file name, folder name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
    {ERROR_NEGATIVE_SEEK, L"An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, L"The directory is not empty."},
    {ERROR_BUSY, L"The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists."},
    {ERROR_BAD_EXE_FORMAT, L"The program is not a valid executable."},
    {ERROR_ENVVAR_NOT_FOUND, L"The system could not find the environment option that was entered."},
    {ERROR_FILENAME_EXCED_RANGE, L"The file name or extension is too long."},
    {ERROR_NO_DATA, L"The pipe is being closed."},
    {ERROR_MORE_DATA, L"More data is available."},
    {WAIT_TIMEOUT_ERROR_CODE, L"The wait operation timed out."},
    {ERROR_DIRECTORY, L"The directory name is invalid."},
    {ERROR_MR_MID_NOT_FOUND, L"The system cannot find message text for this message number."},
    {ERROR_NOACCESS, L"Invalid access to memory location."},
    {ERROR_INVALID_FLAGS, L"Invalid flags."},
    {ERROR_NO_UNICODE_TRANSLATION, L"No mapping for the Unicode character exists in the target code page."},
    {ERROR_IO_DEVICE, L"The request could not be performed because of an I/O device error."},
    {ERROR_CANCELLED, L"The operation was canceled by the user."},
    {ERROR_INVALID_WINDOW_HANDLE, L"Invalid window handle."},
    {ERROR_INVALID_MENU_HANDLE, L"Invalid menu handle."},
    {ERROR_INVALID_ACCEL_HANDLE, L"Invalid accelerator table handle."},
    {ERROR_INVALID_DWP_HANDLE, L"Invalid handle to a multiple-window position structure."},
    {ERROR_TLW_WITH_WSCHILD, L"Cannot create a top-level child window."},
    {ERROR_CANNOT_FIND_WND_CLASS, L"Cannot find window class."},
    {ERROR_WINDOW_OF_OTHER_THREAD, L"Invalid window; it belongs to other thread."},
    {ERROR_CLASS_ALREADY_EXISTS, L"Class already exists."},
    {ERROR_CLASS_DOES_NOT_EXIST, L"Class does not exist."},
    {ERROR_CLASS_HAS_WINDOWS, L"Class still has open windows."},
    {ERROR_INVALID_INDEX, L"Invalid index."},
    {ERROR_INVALID_ICON_HANDLE, L"Invalid icon handle."},
    {ERROR_CONTROL_ID_NOT_FOUND, L"Control ID not found."},
    {ERROR_INVALID_THREAD_ID, L"Invalid thread identifier."},
    {ERROR_MENU_ITEM_NOT_FOUND, L"A menu item was not found."},
    {ERROR_INVALID_MONITOR_HANDLE, L"Invalid monitor handle."},
    {ERROR_TIMEOUT, L"This operation returned because the timeout period expired."},
    {ERROR_RESOURCE_DATA_NOT_FOUND, L"The program file holds no resources."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, L"The specified resource type cannot be found in the program file."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, L"The specified resource name cannot be found in the program file."},
    {ERROR_CANT_RESOLVE_FILENAME, L"The name of the file cannot be resolved by the system."},
    {(DWORD)E_NOTIMPL, L"Not implemented."},
    {(DWORD)E_NOINTERFACE, L"No such interface supported."},
    {(DWORD)E_POINTER, L"Invalid pointer."},
    {(DWORD)E_ABORT, L"Operation aborted."},
    {(DWORD)E_FAIL, L"Unspecified error."},
    {(DWORD)E_UNEXPECTED, L"Catastrophic failure."},
    {(DWORD)RPC_E_CHANGED_MODE, L"Cannot change thread mode after it is set."},
    {(DWORD)CO_E_NOTINITIALIZED, L"CoInitialize has not been called."},
};

// Returns a pointer to constant text that must not be freed, or null when the number is unknown.
// It leaves the last error to its caller.
const wchar_t* FindText(DWORD id)
{
    // The whole table is tried before any unwrapping, so an entry for a full HRESULT would win
    // over the text of the error inside it. If a number stood twice, the first entry would be
    // used.
    for (const MessageText& entry : messageTexts) {
        if (entry.id == id)
            return entry.text;
    }
    // A Win32 error wrapped in an HRESULT has the error's own text.
    if ((id & 0xFFFF0000u) == 0x80070000u)
        return FindText(id & 0xFFFFu);
    return nullptr;
}

// The width mask is a field of several bits and not a single flag, so every width passes this
// check and is judged later. The insert and argument flags are accepted although they change
// nothing here. Message sources other than the system are left out, so asking for one fails.
constexpr DWORD supportedFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                                 FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY |
                                 FORMAT_MESSAGE_MAX_WIDTH_MASK;

} // namespace

// The source, language and argument parameters are ignored: whatever language is asked for, the
// text is the English one from the table.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                     DWORD nSize, va_list* Arguments)
{
    // The system flag is required as well as allowed; without it there would be no source to take
    // the text from.
    if ((dwFlags & ~supportedFlags) != 0 || !(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM)) {
        platform::ReportUnsupported("FormatMessageW flags", dwFlags);
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const wchar_t* found = FindText(dwMessageId);
    if (found == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    // Our texts have no inserts, so the arguments are never read. A line
    // width drops the line break at the end, as it does for system texts.
    std::wstring text = found;
    // A width of zero keeps the final line break and the full mask drops it silently. Another
    // width, such as 80, also drops it but is reported, since the text is returned without being
    // wrapped.
    const DWORD width = dwFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK;
    if (width == 0)
        text += L"\r\n";
    else if (width != FORMAT_MESSAGE_MAX_WIDTH_MASK)
        platform::ReportUnsupported("FormatMessageW line width", width);
    // Counts characters, the line break included and the terminator not. "Access is denied." has
    // 17, so with its break the length is 19 and a buffer needs room for 20.
    const DWORD length = static_cast<DWORD>(text.size());

    if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // With the allocate flag this parameter is really the address of a pointer that receives
        // the new block, hence the cast below.
        if (lpBuffer == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Here nSize is a minimum and not a limit. For a length of 19, an nSize of 0 allocates 20
        // characters and an nSize of 256 allocates 256; what lies beyond the terminator is not
        // initialised.
        const SIZE_T units = length + 1 > nSize ? length + 1 : nSize;
        // The block passes to the caller, who releases it with LocalFree. The size is multiplied
        // by the width of WCHAR because LocalAlloc counts bytes, while wmemcpy below counts
        // characters.
        auto* out = static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, units * sizeof(WCHAR)));
        // LocalAlloc has already set the last error, and the caller's pointer is left as it was.
        if (out == nullptr)
            return 0;
        wmemcpy(out, text.c_str(), length + 1);
        *reinterpret_cast<LPWSTR*>(lpBuffer) = out;
        return length;
    }
    // The text is never cut short: a buffer one character too small gets nothing written to it. A
    // size of zero ends here too, as even an empty text would need its terminator.
    if (lpBuffer == nullptr || nSize < length + 1) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The extra character is the terminator, which c_str guarantees.
    wmemcpy(lpBuffer, text.c_str(), length + 1);
    return length;
}

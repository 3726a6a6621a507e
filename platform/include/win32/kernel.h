// Kernel operations: errors, code pages, files, directory search, time,
// modules, handles, waits, threads, events, critical sections, interlocked
// counters, pipes and processes.
#pragma once

#include "win32/types.h"
#include "win32/errors.h"

#include <cstdarg>
#include <pthread.h>

// ---- errors and messages ----
DWORD GetLastError();
void SetLastError(DWORD error);

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
// This is a mask for a number, not a flag: the low byte of dwFlags carries a line width, and the
// flags above start at 0x100 so the two never overlap.
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define LANG_INVARIANT 0x7f
#define LANG_ENGLISH 0x09
#define LANG_GERMAN 0x07
#define LANG_FRENCH 0x0c
#define LANG_SPANISH 0x0a
#define LANG_ITALIAN 0x10
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_UK 0x02
// The sublanguage goes above bit 10 and the primary language into the low ten bits:
// MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK) is (2 << 10) | 9 = 0x0809. Swapping the arguments
// still compiles but names another language.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
// Works out to (1 << 10) | 0 = 0x0400; the system default below is 0x0800.
#define LANG_USER_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)
#define LANG_SYSTEM_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT)

// With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is really an LPWSTR* that
// receives a buffer to be freed with LocalFree.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     LPWSTR lpBuffer, DWORD nSize, va_list* Arguments);
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
// Success is reported as null and failure by handing the same handle back, the reverse of
// LocalAlloc, where null means failure.
HLOCAL LocalFree(HLOCAL hMem);
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
// LMEM_FIXED is 0, so this equals LMEM_ZEROINIT (0x40), and a test such as flags & LMEM_FIXED can
// never be true.
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// ---- code pages (CP_ACP is UTF-8 here) ----
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

// The result counts UTF-16 units. With cbMultiByte -1 the input runs to its zero, and that zero is
// converted and counted too; with cchWideChar 0 nothing is written and the needed size is
// returned. The UTF-8 bytes C3 A9 plus a zero therefore give 2.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
// The input length is in UTF-16 units but the output size is in bytes. A euro sign is one unit and
// three UTF-8 bytes, so size the buffer with a first call that passes cbMultiByte 0 rather than
// from the unit count.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

// Compares two 8-bit texts the way the user's sort order does: letters and
// digits before case, so "count" < "Counter" < "country", and a word in
// lower case before the same word with capitals. <0, 0 or >0.
int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);

// ---- handles and waits ----
BOOL CloseHandle(HANDLE hObject);

// The same bits as WAIT_FAILED, but this one is a timeout passed in, while WAIT_FAILED is a result
// coming back.
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_ABANDONED_0 0x00000080L
#define WAIT_TIMEOUT 258L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
// The limit keeps wait results apart: signalled indexes give 0x00 to 0x3F, abandoned ones 0x80 to
// 0xBF, and WAIT_TIMEOUT (258, or 0x102) lies above both.
#define MAXIMUM_WAIT_OBJECTS 64

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// With bWaitAll false the result is WAIT_OBJECT_0 plus the index of the handle that ended the
// wait, so subtract WAIT_OBJECT_0 to index lpHandles, after ruling out WAIT_TIMEOUT and
// WAIT_FAILED.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);
void Sleep(DWORD dwMilliseconds);
// Milliseconds in 32 bits wrap to 0 after about 49.7 days. Compare by unsigned subtraction: start
// 0xFFFFFFFB and now 5 give 5 - 0xFFFFFFFB = 10 ms, whereas a test like now > start + limit breaks
// at the wrap.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// ---- files ----
#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define GENERIC_EXECUTE 0x20000000L
#define GENERIC_ALL 0x10000000L
#define DELETE 0x00010000L
#define SYNCHRONIZE 0x00100000L
#define FILE_READ_DATA 0x0001
#define FILE_WRITE_DATA 0x0002
#define FILE_APPEND_DATA 0x0004
#define FILE_READ_ATTRIBUTES 0x0080
#define FILE_WRITE_ATTRIBUTES 0x0100

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

// These are successive numbers, not bits, so they must not be combined: CREATE_NEW | CREATE_ALWAYS
// is 3, which reads as OPEN_EXISTING.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
// Every bit is set, so compare with this value before testing single attributes; otherwise a
// failed query also appears to have FILE_ATTRIBUTE_DIRECTORY.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

// The FILE_FLAG_ values share one parameter with the FILE_ATTRIBUTE_ values and use the top bits.
// Some equal access rights, for example 0x80000000 is also GENERIC_READ, so the compiler does not
// notice when the two arguments of CreateFileW are mixed up.
#define FILE_FLAG_WRITE_THROUGH 0x80000000
#define FILE_FLAG_OVERLAPPED 0x40000000
#define FILE_FLAG_NO_BUFFERING 0x20000000
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
// When a high half is in use this can also be the low half of a valid position, such as
// 0x1FFFFFFFF. Clear the last error before the call and check GetLastError before treating it as a
// failure.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

// Only declared, not defined, so code that includes just this can pass a pointer or null but
// cannot create an OVERLAPPED itself.
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

// Failure is INVALID_HANDLE_VALUE, not null, unlike CreateEventW or CreateThread. A plain null
// test would take a failed open for a usable handle.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// At the end of a file the call succeeds with a count of 0, so a read loop has to look at
// lpNumberOfBytesRead as well as the BOOL.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
BOOL FlushFileBuffers(HANDLE hFile);
BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                 LPFILETIME lpLastWriteTime);
BOOL SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                 const FILETIME* lpLastWriteTime);
BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);
#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003
DWORD GetFileType(HANDLE hFile);
// The signed 64-bit distance is split in two, and lpDistanceToMoveHigh also receives the high half
// of the new position. To move to 5 GiB (0x140000000) pass 0x40000000 as the low part and 1
// through the pointer.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
// Cuts or extends the file at its current position, so SetFilePointer has to come first.
BOOL SetEndOfFile(HANDLE hFile);
typedef struct _BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    // Widen the high half to 64 bits before shifting it by 32, then add the low half: high 1 and
    // low 0 make 4 GiB. Shifting the 32-bit DWORD itself by 32 is undefined in C++.
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    // Both index halves together with dwVolumeSerialNumber identify a file, so two paths lead to
    // the same file only when the three values match.
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
} BY_HANDLE_FILE_INFORMATION, *PBY_HANDLE_FILE_INFORMATION, *LPBY_HANDLE_FILE_INFORMATION;
BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation);
DWORD GetFileAttributesW(LPCWSTR lpFileName);
// The level tells which structure the untyped lpFileInformation points to; GetFileExInfoStandard
// stands for WIN32_FILE_ATTRIBUTE_DATA, and the compiler cannot check the match.
typedef enum _GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel } GET_FILEEX_INFO_LEVELS;
typedef struct _WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
} WIN32_FILE_ATTRIBUTE_DATA, *LPWIN32_FILE_ATTRIBUTE_DATA;
BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation);
#define FILE_NAME_NORMALIZED 0x0
#define VOLUME_NAME_DOS 0x0
DWORD GetFinalPathNameByHandleW(HANDLE hFile, LPWSTR lpszFilePath, DWORD cchFilePath, DWORD dwFlags);
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectoryW(LPCWSTR lpPathName);
BOOL DeleteFileW(LPCWSTR lpFileName);

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008
BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);

// On success the length comes back without the final zero; if the buffer is too small, the size
// needed including it. A path of 4 units gives 4 with nBufferLength 5, but 5 with nBufferLength 4.
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
BOOL SetCurrentDirectoryW(LPCWSTR lpPathName);
// lpFilePart receives a pointer into lpBuffer, so it is valid only while that buffer is alive and
// unchanged.
DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart);
DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);

// ---- directory search ----
typedef struct _WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    // Only the entry's own name, without the directory searched, so the caller must join the two
    // before opening the entry.
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;

typedef enum _FINDEX_INFO_LEVELS { FindExInfoStandard, FindExInfoBasic, FindExInfoMaxInfoLevel } FINDEX_INFO_LEVELS;
typedef enum _FINDEX_SEARCH_OPS {
    FindExSearchNameMatch,
    FindExSearchLimitToDirectories,
    FindExSearchLimitToDevices,
    FindExSearchMaxSearchOp
} FINDEX_SEARCH_OPS;
#define FIND_FIRST_EX_CASE_SENSITIVE 0x00000001
#define FIND_FIRST_EX_LARGE_FETCH 0x00000002

HANDLE FindFirstFileExW(LPCWSTR lpFileName, FINDEX_INFO_LEVELS fInfoLevelId, LPVOID lpFindFileData,
                        FINDEX_SEARCH_OPS fSearchOp, LPVOID lpSearchFilter, DWORD dwAdditionalFlags);
// The first match is already in lpFindFileData on return, so handle it before calling
// FindNextFileW. Failure is INVALID_HANDLE_VALUE rather than null.
HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
// Search handles are released here and not with CloseHandle.
BOOL FindClose(HANDLE hFindFile);

// ---- time ----
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);
// The result is in UTC, whereas GetLocalTime answers local time, so the two must not be compared
// directly.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);

// ---- modules and processes ----
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
// A buffer that is too small gets a shortened path and the result equals nSize, so treat a result
// of nSize as truncation and retry with a larger buffer.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
DWORD K32GetModuleFileNameExW(HANDLE hProcess, HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
HANDLE GetCurrentThread();

// ---- threads ----
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);
#define CREATE_SUSPENDED 0x00000004
// This is also a value a thread or process can end with, so an exit code of 259 does not prove
// that it still runs. A wait with timeout 0 tells the two cases apart.
#define STILL_ACTIVE 259L

// The new thread may run before this call returns, so whatever lpParameter points to must be ready
// beforehand and must outlive its use there. The returned handle is separate from the thread's
// life and still has to be closed.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);

// ---- events ----
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCWSTR lpName);
BOOL SetEvent(HANDLE hEvent);
// Needed for manual-reset events, which stay signalled once set; an auto-reset event clears itself
// when it releases a waiter.
BOOL ResetEvent(HANDLE hEvent);

// ---- semaphores ----
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCWSTR lpName);
// If the count would pass lMaximumCount the call fails and adds nothing: with count 1 and maximum
// 2, releasing 2 leaves the count at 1.
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

// ---- processors ----
#define ALL_PROCESSOR_GROUPS 0xffff
DWORD GetActiveProcessorCount(WORD GroupNumber);

// ---- critical sections (re-entrant) ----
typedef struct _RTL_CRITICAL_SECTION {
    // The mutex is held by value, so the structure must stay where it was initialised: copying or
    // moving it does not give a usable lock. Re-entrancy requires the mutex to be set up as
    // recursive.
    pthread_mutex_t mutex;
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Only a nonzero result means the section is held, and only then may LeaveCriticalSection follow.
// Each successful entry needs its own leave.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// ---- arithmetic ----
// (a * b) / c rounded to the nearest, halves away from zero; -1 when c is 0
// or the result does not fit in 32 bits.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// ---- interlocked counters ----
LONG InterlockedIncrement(LONG volatile* Addend);
// Returns the new value, so with a reference count exactly one caller sees 0 and may delete the
// object. Reading the counter again afterwards would race with other threads.
LONG InterlockedDecrement(LONG volatile* Addend);
LONG InterlockedExchange(LONG volatile* Target, LONG Value);
// Returns the value found before the call; the exchange took place only if it equals Comperand.
// With 5 stored, Exchange 9 and Comperand 5 it returns 5 and stores 9; with Comperand 4 it returns
// 5 and stores nothing.
LONG InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange, LONG Comperand);

// ---- pipes ----
BOOL CreatePipe(PHANDLE hReadPipe, PHANDLE hWritePipe, LPSECURITY_ATTRIBUTES lpPipeAttributes, DWORD nSize);
// Reports waiting bytes without removing them, so a reader can avoid blocking in ReadFile. Success
// with 0 bytes means nothing has arrived yet, which differs from a failed call.
BOOL PeekNamedPipe(HANDLE hNamedPipe, LPVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesRead,
                   LPDWORD lpTotalBytesAvail, LPDWORD lpBytesLeftThisMessage);

// ---- processes ----
#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESIZE 0x00000002
#define STARTF_USEPOSITION 0x00000004
#define STARTF_USESTDHANDLES 0x00000100

#define CREATE_NEW_CONSOLE 0x00000010
#define CREATE_NO_WINDOW 0x08000000
#define CREATE_UNICODE_ENVIRONMENT 0x00000400

typedef struct _STARTUPINFOW {
    // Set to sizeof(STARTUPINFOW) before the call, and zero the rest so that unused fields hold no
    // stray values.
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    // The three standard handles count only when dwFlags has STARTF_USESTDHANDLES, and the child
    // can use them only if they are inheritable and bInheritHandles is true.
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;

typedef struct _PROCESS_INFORMATION {
    // The caller owns both this handle and hThread and closes each one; closing them does not end
    // the process.
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// lpCommandLine is split with the Windows quoting rules; the program named by
// lpApplicationName (or the first argument when it is null) is started.
BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                    LPSECURITY_ATTRIBUTES lpProcessAttributes, LPSECURITY_ATTRIBUTES lpThreadAttributes,
                    BOOL bInheritHandles, DWORD dwCreationFlags, LPVOID lpEnvironment,
                    LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation);
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
DWORD WaitForInputIdle(HANDLE hProcess, DWORD dwMilliseconds);

// ---- environment ----
DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize);
// "NAME=value" texts one after another, each ended by a zero, the block by
// one more; freed with FreeEnvironmentStringsW.
LPWCH GetEnvironmentStringsW();
BOOL FreeEnvironmentStringsW(LPWCH penv);

// ---- registry (present, finds nothing on this platform) ----
struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;
// The LONG cast makes the value negative, so widening to a 64-bit ULONG_PTR extends the sign:
// 0x80000000 becomes 0xFFFFFFFF80000000. Without it the high half would be 0 and comparisons with
// the predefined key would fail.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define KEY_QUERY_VALUE 0x0001
#define KEY_READ 0x20019
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_DWORD 4
// RRF_ values are filter bits for RegGetValueW, not the REG_ type numbers: REG_SZ is 1 while its
// filter bit is 2.
#define RRF_RT_REG_SZ 0x00000002
#define RRF_RT_ANY 0x0000ffff

// The registry calls return the error code itself, with 0 for success, so testing the result like
// a BOOL reverses its meaning.
LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// lpcbData counts bytes, not characters, and is read as the buffer size before it is overwritten
// with the data size.
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);
LSTATUS RegGetValueW(HKEY hkey, LPCWSTR lpSubKey, LPCWSTR lpValue, DWORD dwFlags, LPDWORD pdwType, PVOID pvData,
                     LPDWORD pcbData);
LSTATUS RegCloseKey(HKEY hKey);

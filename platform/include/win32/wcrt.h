// The wide C runtime pieces the program uses that the C library here lacks.
#pragma once

#include "win32/types.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cwctype>

typedef int errno_t;

int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n);
int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);

// Secure formatting: returns the number of units written, or -1 when the
// output (terminator included) does not fit or the format is invalid; the
// buffer then holds the empty text.
int vswprintf_s(wchar_t* buffer, size_t numberOfElements, const wchar_t* format, va_list args);
int swprintf_s(wchar_t* buffer, size_t numberOfElements, const wchar_t* format, ...);

errno_t wcscpy_s(wchar_t* dest, size_t numberOfElements, const wchar_t* src);
errno_t wcsncpy_s(wchar_t* dest, size_t numberOfElements, const wchar_t* src, size_t count);
errno_t wcscat_s(wchar_t* dest, size_t numberOfElements, const wchar_t* src);

// Splits a path into drive ("C:"), folder (with its trailing separator), name
// and extension (with its dot). A component longer than its room gives
// ERANGE and empties every output; null outputs with zero rooms are skipped.
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveNumberOfElements, wchar_t* dir,
                      size_t dirNumberOfElements, wchar_t* fname, size_t nameNumberOfElements, wchar_t* ext,
                      size_t extNumberOfElements);

// Opens a file with a C runtime mode such as L"rb"; the name is converted to UTF-8.
errno_t _wfopen_s(FILE** pFile, const wchar_t* filename, const wchar_t* mode);

#define _TRUNCATE ((size_t)-1)
// Answered by wcsncpy_s when it cut the text to fit (_TRUNCATE).
#define STRUNCATE 80

// Path helpers of the shell utilities.
#pragma once

#include "win32/types.h"

LPWSTR PathFindExtensionW(LPCWSTR pszPath);
LPWSTR PathFindFileNameW(LPCWSTR pszPath);
BOOL PathFileExistsW(LPCWSTR pszPath);
BOOL PathRemoveFileSpecW(LPWSTR pszPath);
BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore);
BOOL PathIsDirectoryW(LPCWSTR pszPath);

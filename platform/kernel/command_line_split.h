// The Windows quoting rules of command lines, shared by CreateProcessW and
// the shell's CommandLineToArgvW, and their inverse.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

namespace platform::kernel {

// Splits a whole command line. The first word is the program name: double
// quotes group blanks into it and are dropped, backslashes are plain. The
// other words follow the argument rules below. An empty line gives none.
std::vector<std::wstring> SplitCommandLine(const WCHAR* line);

// Splits arguments, separated by blanks and tabs outside double quotes:
// 2n backslashes and a quote give n backslashes and start or end a quoted
// part; 2n+1 backslashes and a quote give n backslashes and a quote;
// backslashes before anything else are plain; two quotes inside a quoted
// part give one quote and the part goes on.
std::vector<std::wstring> SplitArguments(const WCHAR* text);

// The inverse: quotes what needs quoting so that the splitters above give
// back exactly these words.
std::wstring QuoteProgramName(const std::wstring& name);
std::wstring QuoteArgument(const std::wstring& argument);
std::wstring JoinCommandLine(const std::vector<std::wstring>& words);

} // namespace platform::kernel

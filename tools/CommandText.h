// Paths that go into command lines. Every command line here is split with
// the Windows quoting rules, and the compiler, linker and console texts put
// each path between double quotes as they stand, so a path that holds a
// double quote (or a control character, or ends with a backslash that
// would escape the closing quote) would change what the command does. Such
// a path is refused with a line in the build log, never passed on.
#pragma once

#include "core/QString.h"

namespace tools {

// True when the path can stand between double quotes on a command line.
bool IsCommandSafePath(const quarn::core::QString& path);

// True when the path is safe; otherwise logs why it is refused and answers
// false. extraRefused lists further characters the caller's command cannot
// take (for example L"%" for the command interpreter); may be null.
bool CheckCommandPath(const quarn::core::QString& path, const wchar_t* extraRefused = nullptr);

// The argument quoted so that the Windows splitting rules give it back
// unchanged: between double quotes, with backslashes before a quote or the
// end doubled and inner quotes escaped.
quarn::core::QString QuoteArgument(const quarn::core::QString& argument);

// The path as the debugger's command reader takes it literally: unchanged
// when it holds nothing the reader treats specially, otherwise between
// single quotes, or, when it holds a single quote, between double quotes
// with its backslashes doubled. False for a path no form keeps literal: one
// with a backquote (the reader evaluates those anywhere), a double quote or
// a control character.
bool DebuggerPathText(const quarn::core::QString& path, quarn::core::QString& text);

} // namespace tools

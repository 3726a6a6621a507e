// Paths that go into command lines. Every command line here is split with
// the Windows quoting rules. The Windows texts put each path between double
// quotes as it stands (the command interpreter takes no escapes), so there
// a path that holds a double quote (or a control character, or ends with a
// backslash that would escape the closing quote) would change what the
// command does. On Linux, where a double quote is a legal file name
// character, paths are quoted by the splitting rules instead and only
// control characters are refused. A refused path gets a line in the build
// log and is never passed on.
#pragma once

#include "core/QString.h"

namespace tools {

// True when the path can stand between double quotes on a command line.
bool IsCommandSafePath(const quarn::core::QString& path);

// True when the path is safe; otherwise logs why it is refused and answers
// false. extraRefused lists further characters the caller's command cannot
// take (for example L"%" for the command interpreter); may be null.
bool CheckCommandPath(const quarn::core::QString& path, const wchar_t* extraRefused = nullptr);

// True when the path holds no control character; logs why it is refused
// otherwise. For paths quoted with QuoteArgument.
bool CheckArgumentPath(const quarn::core::QString& path);

// The path between double quotes as it stands, for paths CheckCommandPath
// has accepted.
quarn::core::QString QuotePlain(const quarn::core::QString& path);

// The argument quoted so that the Windows splitting rules give it back
// unchanged: between double quotes, with backslashes before a quote or the
// end doubled and inner quotes escaped.
quarn::core::QString QuoteArgument(const quarn::core::QString& argument);

// The path as the debugger's command reader takes it literally: unchanged
// when it holds nothing the reader treats specially, otherwise between
// single quotes, or, when it holds a single quote, between double quotes
// with its backslashes and double quotes escaped. False for a path no form
// keeps literal: one with a backquote (the reader evaluates those anywhere)
// or a control character.
bool DebuggerPathText(const quarn::core::QString& path, quarn::core::QString& text);

} // namespace tools

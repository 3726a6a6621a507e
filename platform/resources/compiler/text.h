// Conversions between the script's UTF-8 text and the UTF-16 units that
// resources hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

// Nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(const std::string& bytes);

// For messages: UTF-16 units back to UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(const std::u16string& units);

// Appends the UTF-8 form of code point cp.
void AppendUtf8(std::string& out, uint32_t cp);

// A script saved as UTF-16 (it starts with the little-endian byte order
// mark) becomes UTF-8; a leading UTF-8 byte order mark is dropped. Other
// text is returned as it is.
std::string NormaliseScriptText(const std::string& bytes);

std::u16string Upcase(const std::u16string& name);

} // namespace rc

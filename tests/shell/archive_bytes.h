// The archive's encodings as bytes, for solution and project files that
// tests write: an int32 little-endian, and a text as its byte count and
// its UTF-16 little-endian units.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::test {

inline std::string ArchiveInt(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += (char)((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string ArchiveText(const std::string& ascii)
{
    std::string bytes = ArchiveInt((uint32_t)ascii.size() * 2);
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

}  // namespace vantrel::test

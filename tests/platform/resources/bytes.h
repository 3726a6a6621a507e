// Little helpers for writing expected resource bytes in tests: W for a
// 16-bit value, D for 32 bits, T for UTF-16 text with its 0 unit, Cat to
// join them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testbytes {

using Bytes = std::vector<uint8_t>;

inline Bytes B(unsigned v) { return {uint8_t(v)}; }
inline Bytes W(unsigned v) { return {uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF)}; }
inline Bytes D(uint32_t v)
{
    return {uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF), uint8_t((v >> 16) & 0xFF), uint8_t(v >> 24)};
}
inline Bytes Units(std::u16string_view s)
{
    Bytes out;
    for (char16_t c : s) {
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}
inline Bytes T(std::u16string_view s)
{
    Bytes out = Units(s);
    out.push_back(0);
    out.push_back(0);
    return out;
}
inline Bytes Raw(std::string_view s) { return Bytes(s.begin(), s.end()); }
inline Bytes Pad(size_t n) { return Bytes(n, 0); }
inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// For failure messages: the bytes in hex, 16 a line.
inline std::string Hex(const Bytes& b)
{
    std::ostringstream s;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i % 16 == 0)
            s << "\n  " << i << ":";
        static const char* digits = "0123456789abcdef";
        s << ' ' << digits[b[i] >> 4] << digits[b[i] & 15];
    }
    return s.str();
}

} // namespace testbytes

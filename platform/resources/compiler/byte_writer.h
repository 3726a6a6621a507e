// Little-endian bytes of a resource, written the way the Win32 structures
// lay them out; text is UTF-16LE, two bytes a unit.
#pragma once

#include "compiler/resource_set.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

class ByteWriter {
public:
    void U8(uint32_t v) { bytes_.push_back(uint8_t(v)); }
    void U16(uint32_t v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Units(const std::u16string& text)
    {
        for (char16_t c : text)
            U16(c);
    }
    // The text and a terminating 0 unit.
    void Text(const std::u16string& text)
    {
        Units(text);
        U16(0);
    }
    // sz_Or_Ord: 0xFFFF and the number, or the name and a 0 unit.
    void NameOrOrdinal(const ResourceId& id)
    {
        if (id.IsNumber()) {
            U16(0xFFFF);
            U16(id.number);
        } else {
            Text(id.name);
        }
    }
    void Bytes(const std::string& raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }
    void Bytes(const std::vector<uint8_t>& raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }
    void AlignTo(size_t boundary)
    {
        while (bytes_.size() % boundary != 0)
            bytes_.push_back(0);
    }
    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace rc

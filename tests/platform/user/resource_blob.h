// Building resource bytes the way the resource compiler lays them out
// (little-endian, texts in UTF-16), and handing them to the loaders as a
// table of the test's own.
#pragma once

#include "platform/resources/resource_table.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace vantrel::test {

struct Blob {
    std::vector<unsigned char> bytes;

    Blob& Byte(unsigned value)
    {
        bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    Blob& Word(unsigned value)
    {
        Byte(value & 0xFF);
        return Byte((value >> 8) & 0xFF);
    }
    Blob& Dword(unsigned value)
    {
        Word(value & 0xFFFF);
        return Word(value >> 16);
    }
    Blob& Text(const wchar_t* text)
    {
        for (; *text != 0; ++text)
            Word(static_cast<unsigned>(*text));
        return Word(0);
    }
    Blob& Append(const std::vector<unsigned char>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// Registers numbered resources (type and name ids) for the rest of the run.
inline void AddResource(unsigned type, unsigned name, const Blob& blob)
{
    static std::deque<std::vector<unsigned char>> kept;
    static std::deque<platform::resources::ResourceEntry> entries;
    static std::deque<platform::resources::ResourceTable> tables;
    kept.push_back(blob.bytes);
    entries.push_back(platform::resources::ResourceEntry{type, nullptr, name, nullptr, kept.back().data(),
                                                         static_cast<unsigned>(kept.back().size())});
    tables.push_back(platform::resources::ResourceTable{&entries.back(), 1, nullptr});
    platform::resources::RegisterTable(tables.back());
}

} // namespace vantrel::test

// The settings file as the program leaves it, read value by value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// Reads the settings file's values in their archive encoding.
class SettingsReader {
public:
    explicit SettingsReader(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Lowest byte first: D0 07 00 00 gives 2000.
    int32_t Int32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= (uint32_t)Byte() << (8 * i);
        return (int32_t)v;
    }
    bool Bool() { return Byte() != 0; }
    std::u16string String()
    {
        // Counts bytes, not UTF-16 units: 5 gives two units and one leftover byte, which is
        // skipped after the loop.
        uint32_t count = (uint32_t)Int32();
        std::u16string text;
        for (uint32_t i = 0; i + 1 < count; i += 2) {
            // Read in its own statement, because C++ leaves the evaluation order of the operands
            // of | open.
            uint8_t low = Byte();
            text += (char16_t)(low | (Byte() << 8));
        }
        if (count % 2 != 0)
            Byte();
        return text;
    }
    // Also true after a read past the end, so overrun must be checked too.
    bool AtEnd() const { return at == bytes.size(); }
    bool overrun = false;

private:
    uint8_t Byte()
    {
        // Past the end each read gives 0 and the position stays; overrun is never reset.
        if (at >= bytes.size()) {
            overrun = true;
            return 0;
        }
        return (uint8_t)bytes[at++];
    }

    std::vector<char> bytes;
    size_t at = 0;
};

} // namespace e2e

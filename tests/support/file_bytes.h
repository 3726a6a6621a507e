// Whole files as bytes, for the tests that write a file by hand or check
// what a save wrote byte for byte. Bytes is any contiguous container of
// chars or bytes: std::string, std::vector<uint8_t>.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantrel::test {

// The file's bytes; empty when it cannot be read.
template <class Bytes = std::string>
Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the file's folder when needed and writes the bytes as the whole
// file. A braced list of bytes is written as it stands: {'x'}, {5, 0, 0, 0}.
// A string literal is written without its terminator.
template <class Bytes = std::vector<unsigned char>>
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    if constexpr (std::is_array_v<Bytes>) {
        WriteBytes(path, std::string_view(bytes));
    } else {
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(std::data(bytes)), static_cast<std::streamsize>(std::size(bytes)));
    }
}

} // namespace vantrel::test

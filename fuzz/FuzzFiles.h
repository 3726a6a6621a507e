// What the file-loader fuzz targets share: a scratch folder of their own,
// the input written to a real file, and text comparison that does not care
// whether a string is null or empty.
#pragma once

#include "core/QString.h"

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzzfiles {

// Made on first use and removed when the fuzzer exits.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        std::abort();
}

inline quarn::core::QString Q(const std::filesystem::path& path)
{
    return quarn::core::QString(path.string().c_str(), -1, CP_UTF8);
}

inline bool SameText(const quarn::core::QString& a, const quarn::core::QString& b)
{
    return a.GetLength() == b.GetLength() &&
           std::wmemcmp(a, b, static_cast<size_t>(a.GetLength())) == 0;
}

// A broken promise of the code under test: stop the fuzzer with a crash.
inline void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace fuzzfiles

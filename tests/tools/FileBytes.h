// Small helpers for the tests of the binary files: a fresh folder per test,
// whole files as bytes, and the archive encodings written out by hand.
#pragma once

#include "core/QString.h"
#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace testfiles {

using Bytes = std::vector<uint8_t>;

// An empty folder of the running test's own under the test program's
// temporary folder.
inline std::filesystem::path FreshFolder()
{
    const char* base = std::getenv("VANTREL_TEST_TMP");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder = std::filesystem::path(base != nullptr ? base : "/tmp") / "cases" /
                                   (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline quarn::core::QString Q(const std::filesystem::path& path)
{
    return quarn::core::QString(path.string().c_str(), -1, CP_UTF8);
}

// The code units as bytes; the tests' texts are ASCII.
inline std::string Text(const quarn::core::QString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += static_cast<char>(static_cast<const wchar_t*>(text)[i]);
    return out;
}

inline Bytes ReadBytes(const std::filesystem::path& path)
{
    return vantrel::test::ReadBytes<Bytes>(path);
}

using vantrel::test::WriteBytes;

// Values in the archive encoding, to be joined with +.
inline Bytes Int32(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

inline Bytes Bool(bool value)
{
    return {uint8_t(value ? 1 : 0)};
}

// ASCII text as UTF-16 little-endian with its byte count in front.
inline Bytes String(const std::string& text)
{
    Bytes out = Int32(static_cast<int32_t>(text.size() * 2));
    for (char c : text) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(0);
    }
    return out;
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A folder inside base whose path is exactly `units` characters long (ASCII,
// so also bytes), made of names no longer than the system's 255; created.
inline std::filesystem::path FolderOfLength(const std::filesystem::path& base, size_t units)
{
    std::filesystem::path folder = base;
    EXPECT_GE(units, folder.string().size() + 2) << "no room for a name";
    while (folder.string().size() < units) {
        const size_t left = units - folder.string().size() - 1;
        // A remainder of one would leave a separator with no name after it.
        const size_t piece = left > 200 ? (left - 200 == 1 ? 150 : 200) : left;
        folder /= std::string(piece, 'f');
    }
    std::filesystem::create_directories(folder);
    return folder;
}

// A file with that text, its folders made as needed.
inline void Touch(const std::filesystem::path& path, const std::string& text = "")
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, sorted; shows stray temporary files.
inline std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// While it lives, no file of this process grows past the given size, as on
// a full disk: writes beyond it come back short. The real limit of the
// system is used because no full disk can be had here.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace testfiles

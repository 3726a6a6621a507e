// A fresh folder per test under the test program's own temporary folder.
#pragma once

#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_files {

// The folder name is the suite name, a dot and the test name, so two objects alive in one test
// would share it: the second would empty it and the first to go would delete it. Give each its own
// scope, as the table loops do.
class TempFolder {
public:
    TempFolder()
    {
        const char* base = std::getenv("VANTREL_TEST_TMP");
        // The test info is null outside a running test, so no TempFolder may be static or global.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(base != nullptr ? base : "/tmp") / (std::string(test->test_suite_name()) + "." + test->name());
        // Clears what an interrupted run left behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // With an error code the removal does not throw, which in a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Path(const std::string& name) const { return path_ / name; }
    // Paths here are ASCII, so each byte is one code unit.
    std::wstring Wide(const std::string& name = "") const { return Widen((name.empty() ? path_ : path_ / name).string()); }

    static std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

private:
    std::filesystem::path path_;
};

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path)
{
    return vantrel::test::ReadBytes<std::vector<unsigned char>>(path);
}

using vantrel::test::WriteBytes;

} // namespace testing_files

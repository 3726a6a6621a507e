// Shared by the kernel tests: a fresh folder per test inside the test's temp
// folder, and text helpers.
#pragma once

#include <win32.h>

#include "platform/kernel/kernel_private.h"
#include "tests/support/thread_handshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace kernel_test {

inline std::wstring W(const std::string& text)
{
    return platform::kernel::ToUtf16(text);
}

inline std::string U8(const std::wstring& text)
{
    return platform::kernel::ToUtf8(text.c_str(), text.size());
}

// A new, empty folder for one test (the test main's temp folder holds it).
inline std::string NewFolder()
{
    static std::atomic<int> counter{0};
    const char* base = std::getenv("VANTREL_TEST_TMP");
    const std::string folder = std::string(base != nullptr ? base : "/tmp") + "/k" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                               std::to_string(counter++);
    mkdir(folder.c_str(), 0777);
    return folder;
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

using vantrel::test::AwaitSleeping;

} // namespace kernel_test

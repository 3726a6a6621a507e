// Files for the toolchain and builder tests: a fresh folder per test, small
// sources written out, and a few file checks.
#pragma once

#include "core/QString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tooltest {

namespace fs = std::filesystem;

// The starting program of every new project, byte for byte (104 bytes).
inline const char* const MainTemplate = "#include<iostream>\n"
                                        "using namespace std;\n"
                                        "\n"
                                        "int main()\n"
                                        "{\n"
                                        "     cout<<\"Hello world!\"<<endl;\n"
                                        "     return 0;\n"
                                        "}\n";

// An empty folder of the running test's own under the test program's
// temporary folder.
inline fs::path FreshFolder(const std::string& suffix = "")
{
    const char* base = std::getenv("VANTREL_TEST_TMP");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = fs::path(base != nullptr ? base : "/tmp") / "tool-cases" /
                      (std::string(test->test_suite_name()) + "." + test->name() + suffix);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path as the program's text type.
inline quarn::core::QString Q(const fs::path& path)
{
    return quarn::core::QString(path.wstring().c_str());
}

inline std::wstring W(const quarn::core::QString& text)
{
    return std::wstring(static_cast<const wchar_t*>(text));
}

} // namespace tooltest

// Without a recorded command line, GetCommandLineW tells this process's own
// arguments.
#include <win32.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace {

TEST(CommandLine, DefaultsToTheProcessArguments)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    ASSERT_NE(words, nullptr);
    ASSERT_GE(count, 1);
    const std::wstring first = words[0];
    EXPECT_NE(first.find(L"platform_shell_command_line_default"), std::wstring::npos);
    LocalFree(words);
    EXPECT_EQ(GetCommandLineW(), GetCommandLineW()); // the same text every time
}

} // namespace

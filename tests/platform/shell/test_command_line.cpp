// CommandLineToArgvW with the Windows quoting rules, and the command line
// recorded at start.
#include <win32.h>

#include "platform/kernel/kernel_private.h"
#include "platform/shell/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text)
{
    return platform::kernel::ToUtf8(text.c_str(), text.size());
}

std::vector<std::wstring> Split(const std::wstring& line)
{
    // Starts at -1, so a count can only come from the call.
    int count = -1;
    LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
    EXPECT_NE(words, nullptr) << Narrow(line);
    std::vector<std::wstring> result;
    for (int i = 0; i < count; ++i)
        result.emplace_back(words[i]);
    // The array has a null pointer after its last word. Array and words share one block, so the
    // single LocalFree releases everything and the words are copied out before it.
    EXPECT_EQ(words[count], nullptr) << Narrow(line);
    LocalFree(words);
    return result;
}

struct Row {
    std::wstring line;
    std::vector<std::wstring> words;
};

const Row rows[] = {
    {L"vantrel", {L"vantrel"}},
    {L"vantrel /work/app.xsln", {L"vantrel", L"/work/app.xsln"}},
    {L"\"/my tools/vantrel\" \"/my work/app.xsln\"", {L"/my tools/vantrel", L"/my work/app.xsln"}},
    {L"C:\\tools\\vantrel.exe x", {L"C:\\tools\\vantrel.exe", L"x"}}, // the program name keeps its backslashes
    {L"\"C:\\dir\\\" next", {L"C:\\dir\\", L"next"}},                // and a quote after them ends it
    {L"p a\\\\b", {L"p", L"a\\\\b"}},
    {L"p a\\\"b", {L"p", L"a\"b"}},
    {L"p \"a\\\\\" b", {L"p", L"a\\", L"b"}},
    {L"p \"a\"\"b\"", {L"p", L"a\"b"}},
    {L"p \"\" x", {L"p", L"", L"x"}},
    {L"p\ta\t\tb  ", {L"p", L"a", L"b"}},
    {L" p", {L"", L"p"}},
};

TEST(CommandLineToArgv, WindowsQuotingRules)
{
    for (const Row& row : rows)
        EXPECT_EQ(Split(row.line), row.words) << Narrow(row.line);
}

TEST(CommandLineToArgv, EmptyLineGivesTheProgramPath)
{
    char path[PATH_MAX];
    // readlink writes no terminator, so the length it returns goes along to ToUtf16.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    ASSERT_GT(length, 0);
    EXPECT_EQ(Split(L""), (std::vector<std::wstring>{platform::kernel::ToUtf16(path, static_cast<size_t>(length))}));
    int count = 0;
    EXPECT_EQ(CommandLineToArgvW(L"x", nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    (void)count;
}

TEST(CommandLine, FromTheStartArgumentsAndBackAgain)
{
    // Blanks, an empty word, quotes and trailing backslashes each need quoting or escaping to
    // survive being joined into one line and split again.
    std::vector<std::string> arguments = {"/opt/my tools/vantrel", "/work/app.xsln", "with space", "",
                                          "quote\"inside", "trail\\", "both\\\" x\\\\", "\xC3\xA9t\xC3\xA9"};
    // Points into the strings of arguments, which must not change while argv is in use.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    PlatformSetCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::vector<std::wstring> words = Split(GetCommandLineW());
    ASSERT_EQ(words.size(), arguments.size());
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(Narrow(words[i]), arguments[i]) << i;
    // The path has 21 characters; its blank makes it quoted, and the two quotes bring it to 23.
    EXPECT_EQ(std::wstring(GetCommandLineW()).substr(0, 23), L"\"/opt/my tools/vantrel\"");
}

} // namespace

// Paths on command lines: which are refused, how arguments are quoted for
// the Windows splitting rules, and what the debugger's reader is given.
#include "tools/CommandText.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using quarn::core::QString;

namespace {

TEST(CommandText, RefusesPathsThatWouldChangeTheCommand)
{
    static const struct {
        const wchar_t* path;
        bool safe;
    } rows[] = {
        {L"/home/user/hello.cpp", true},
        {L"/home/user/my projects/hello world.cpp", true},
        {L"C:\\work\\hello.cpp", true},
        {L"/tmp/a\\b.cpp", true},
        {L"/tmp/$(rm -rf x);&|<>'`.cpp", true},
        {L"", true},
        {L"/tmp/say \"hi\".cpp", false},
        {L"\"", false},
        {L"/tmp/line\nbreak.cpp", false},
        {L"/tmp/return\r.cpp", false},
        {L"/tmp/tab\t.cpp", false},
        {L"C:\\work\\", false},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
        EXPECT_EQ(tools::IsCommandSafePath(rows[i].path), rows[i].safe) << "row " << i;
}

TEST(CommandText, CheckLogsTheRefusedPath)
{
    testlog::LogCapture log;
    EXPECT_TRUE(tools::CheckCommandPath(L"/tmp/plain.cpp"));
    EXPECT_EQ(log.Text(), L"");

    EXPECT_FALSE(tools::CheckCommandPath(L"/tmp/a\"b.cpp"));
    EXPECT_EQ(log.Text(), L"Refused: a character of this path would change the command: /tmp/a\"b.cpp\n");

    log.Clear();
    // The second argument names more characters to refuse. This path has no quote, control
    // character or closing backslash, so only the % can cause the refusal.
    EXPECT_FALSE(tools::CheckCommandPath(L"C:\\100%\\x.exe", L"%"));
    EXPECT_EQ(log.Text(), L"Refused: a character of this path would change the command: C:\\100%\\x.exe\n");
}

TEST(CommandText, QuotesForTheWindowsSplittingRules)
{
    static const struct {
        const wchar_t* argument;
        const wchar_t* quoted;
    } rows[] = {
        {L"plain", L"\"plain\""},
        {L"", L"\"\""},
        {L"with blank", L"\"with blank\""},
        {L"a\\b", L"\"a\\b\""},
        {L"ends\\", L"\"ends\\\\\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"back\\\"quote", L"\"back\\\\\\\"quote\""},
        {L"\"$1\"; s=$?", L"\"\\\"$1\\\"; s=$?\""},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
        EXPECT_EQ(std::wstring(tools::QuoteArgument(rows[i].argument)), rows[i].quoted) << "row " << i;
}

TEST(CommandText, GivesTheDebuggerPathsLiterally)
{
    static const struct {
        const wchar_t* path;
        bool accepted;
        const wchar_t* text;
    } rows[] = {
        {L"/home/user/x64/Debug/hello", true, L"/home/user/x64/Debug/hello"},
        {L"C:\\work\\x64\\Debug\\hello.exe", true, L"C:\\work\\x64\\Debug\\hello.exe"},
        {L"/home/user/my projects/hello", true, L"'/home/user/my projects/hello'"},
        {L"/tmp/a\\ b", true, L"'/tmp/a\\ b'"},
        {L"/tmp/ends\\", true, L"'/tmp/ends\\'"},
        {L"/home/o'brien/hello", true, L"\"/home/o'brien/hello\""},
        {L"C:\\o'brien\\hello.exe", true, L"\"C:\\\\o'brien\\\\hello.exe\""},
        {L"/tmp/`expr`/hello", false, L""},
        {L"/tmp/\"q\"/hello", true, L"'/tmp/\"q\"/hello'"},
        {L"/tmp/o'\"q\\/hello", true, L"\"/tmp/o'\\\"q\\\\/hello\""},
        {L"/tmp/line\n/hello", false, L""},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        QString text;
        EXPECT_EQ(tools::DebuggerPathText(rows[i].path, text), rows[i].accepted) << "row " << i;
        if (rows[i].accepted) {
            EXPECT_EQ(std::wstring(text), rows[i].text) << "row " << i;
        }
    }
}

} // namespace

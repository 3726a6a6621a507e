// The last build's result read from the log lines the builders write, as
// real builds write them (clang's and lld's messages included), in pieces
// split anywhere.
#include "shell/BuildResult.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One case: the bytes of a whole build log and the text the result must show once all of them are
// taken.
struct Row {
    const char* what;
    const char* log;
    const wchar_t* result;
};

// The rows fix what counts as an error. Warnings, clang's own "2 errors generated." and quoted
// source holding "error:" add nothing, while the linker's message and the driver's line after it
// count one each, giving "2 errors". A failure with no counted error reads "Build failed", and a
// log with no end line yet stays at "Building...".
const Row kRows[] = {
    {"nothing built yet", "", L""},
    {"a file built", "Build started...\r\n> /w/a.cpp\r\nBuild: /w/a\r\nBuild successful...\r\n", L"Build succeeded"},
    {"still building", "Build started...\r\n> /w/a.cpp\r\n", L"Building..."},
    {"two compile errors",
     "Build started...\r\n> /w/a.cpp\r\n"
     "/w/a.cpp:3:5: error: use of undeclared identifier 'x'\r\n    x = 1;\r\n    ^\r\n"
     "/w/a.cpp:4:1: warning: unused variable 'y' [-Wunused-variable]\r\n"
     "/w/a.cpp:7:2: error: expected ';' after expression\r\n2 errors generated.\r\n"
     "Compilation failed...\r\n",
     L"2 errors"},
    {"one fatal error", "Build started...\r\n/w/a.cpp:1:10: fatal error: 'nope.h' file not found\r\nCompilation failed...\r\n",
     L"1 error"},
    {"a link error",
     "Build started...\r\nBuild: /w/a\r\n/usr/bin/ld.lld: error: undefined symbol: f()\r\n"
     "clang++: error: linker command failed with exit code 1 (use -v to see invocation)\r\nBuild failed...\r\n",
     L"2 errors"},
    {"quoted source is no error",
     "Build started...\r\n/w/a.cpp:2:1: warning: x\r\n    puts(\"error: no\"); // error: no\r\nBuild successful...\r\n",
     L"Build succeeded"},
    {"failed without a message", "Build started...\r\nCompilation failed...\r\n", L"Build failed"},
    {"no toolchain", "Toolchain not found...\r\n", L"Build failed"},
    {"stopped", "Build started...\r\nBuild stopped.\r\n", L"Build stopped"},
    {"built and run", "Build started...\r\nBuild: /w/a\r\nRunning: /w/a\r\n", L"Build succeeded"},
    {"a solution built",
     "Build solution started...\r\nBuild started project: App\r\nBuild ended .... App\r\n"
     "========== Build: 1 succeeded, 0 failed, 0 up-to-date, 0 skipped\r\n",
     L"Build succeeded"},
    {"a solution failed",
     "Build solution started...\r\n/w/a.cpp:3:5: error: x\r\nCompilation failed...\r\n"
     "========== Build: 1 succeeded, 1 failed, 0 up-to-date, 0 skipped\r\n",
     L"1 error"},
    {"a second build counts afresh",
     "Build started...\r\n/w/a.cpp:3:5: error: x\r\nCompilation failed...\r\n"
     "Build started...\r\n/w/a.cpp:3:5: error: y\r\nCompilation failed...\r\n",
     L"1 error"},
    {"LF line ends", "Build started...\n/w/a.cpp:3:5: error: x\nCompilation failed...\n", L"1 error"},
};

// Cutting the log at each offset a small piece size gives shows that lines split between calls,
// even between \r and \n, are put together again.
TEST(BuildResult, EachLogGivesItsResult)
{
    for (const Row& row : kRows) {
        const std::string log = row.log;
        // Whole, then in pieces of every size up to 7 bytes.
        for (size_t piece = 0; piece <= 7; ++piece) {
            // A fresh object for each piece size, so no count or half line carries over from the
            // round before.
            vantrel::BuildResult result;
            // An empty log makes the step 0, which is harmless only because the loop below then
            // never runs.
            const size_t step = piece == 0 ? log.size() : piece;
            // The last piece may be short: 18 bytes in pieces of 7 go in as 7, 7 and 4.
            for (size_t at = 0; at < log.size(); at += step)
                result.Take(log.data() + at, std::min(step, log.size() - at));
            EXPECT_EQ(std::wstring((const wchar_t*)result.Text()), row.result) << row.what << ", pieces of " << piece;
        }
    }
}

// The return value tells whether the shown text differs after the call, not whether a line was
// understood. The lengths passed are exact byte counts, with \r\n as two.
TEST(BuildResult, TakeSaysWhenTheTextChangedAndResetForgets)
{
    vantrel::BuildResult result;
    EXPECT_TRUE(result.Take("Build started...\r\n", 18));
    EXPECT_FALSE(result.Take("> /w/a.cpp\r\n", 12));
    // The error is not shown while the build runs: the text stays "Building...", so nothing
    // changed.
    EXPECT_FALSE(result.Take("/w/a.cpp:1:1: error: x\r\n", 24));
    // A line without its end has no effect until the rest arrives in the next call.
    EXPECT_FALSE(result.Take("Build stop", 10));
    EXPECT_TRUE(result.Take("ped.\r\n", 6));
    // Stopping outranks the error taken earlier, which would otherwise read "1 error".
    EXPECT_EQ(std::wstring((const wchar_t*)result.Text()), L"Build stopped");
    result.Reset();
    // Empty text is also what an object that has taken no log gives, as in the first row.
    EXPECT_EQ(result.Text().GetLength(), 0);
}

}  // namespace

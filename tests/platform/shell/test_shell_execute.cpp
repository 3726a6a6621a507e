// ShellExecuteW hands the address, whole and as one argument, to the
// desktop's opener. The opener here is a stand-in script first on PATH that
// writes down its arguments: the real one would start a browser.
#include <win32.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class ShellExecuteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(std::getenv("VANTREL_TEST_TMP")) / "opener";
        fs::create_directories(folder);
        log = folder / "arguments";
        fs::remove(log);
        const fs::path script = folder / "xdg-open";
        // Each argument is written in its own brackets, so a split address would show as two
        // groups. The script writes to a .part file and renames it, so a log that exists is
        // complete.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" << log.string()
                              << ".part' && mv '" << log.string() << ".part' '" << log.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        // The old PATH stays behind the test folder because the script itself needs mv.
        setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    // The opener is a separate process that may finish after ShellExecuteW returns, so this waits
    // up to 500 times 10 ms, about 5 seconds. If no log appears, the result is an empty string.
    std::string Logged()
    {
        for (int i = 0; i < 500 && !fs::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    fs::path log;
    std::string oldPath;
};

TEST_F(ShellExecuteTest, TheAddressReachesTheOpenerAsOneArgument)
{
    struct Row {
        const wchar_t* verb;
        const wchar_t* file;
        const char* logged;
    };
    // A null verb, "open" and an empty verb all mean opening. The second row would be split, or
    // would run a command, if a shell ever read it.
    static const Row rows[] = {
        {nullptr, L"https://example.org/update?a=1&b=2", "[https://example.org/update?a=1&b=2]"},
        {L"open", L"https://example.org/a b;$(touch x)", "[https://example.org/a b;$(touch x)]"},
        {L"", L"/tmp/some file.txt", "[/tmp/some file.txt]"},
    };
    for (const Row& row : rows) {
        // Otherwise Logged would return the previous row's text at once.
        fs::remove(log);
        const auto answer = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, row.verb, row.file, nullptr, nullptr, SW_SHOW));
        // ShellExecuteW returns a number in the form of a handle; values above 32 mean success.
        EXPECT_GT(answer, 32) << row.logged;
        EXPECT_EQ(Logged(), row.logged);
    }
    // The touch in the second row would have made this file in the current folder.
    EXPECT_FALSE(fs::exists("x")) << "nothing went through a shell";
}

TEST_F(ShellExecuteTest, WhatCannotBeOpenedIsRefused)
{
    struct Row {
        const char* what;
        const wchar_t* verb;
        const wchar_t* file;
        INT_PTR answer;
    };
    // A missing or unusable file answers SE_ERR_FNF, while a good address with an unsupported verb
    // answers SE_ERR_NOASSOC.
    static const Row rows[] = {
        {"no file", nullptr, nullptr, SE_ERR_FNF},
        {"an empty file", nullptr, L"", SE_ERR_FNF},
        {"an option of the opener", nullptr, L"--manual", SE_ERR_FNF},
        {"another verb", L"print", L"https://example.org/", SE_ERR_NOASSOC},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, row.verb, row.file, nullptr, nullptr, SW_SHOW)),
                  row.answer)
            << row.what;
    }
    EXPECT_FALSE(fs::exists(log)) << "the opener never ran";
}

TEST_F(ShellExecuteTest, NoOpenerAnswersNoAssociation)
{
    // SetUp makes no folder of this name, so the search finds no xdg-open. TearDown restores PATH.
    setenv("PATH", (folder / "none").c_str(), 1);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, L"https://example.org/", nullptr, nullptr, SW_SHOW)),
              SE_ERR_NOASSOC);
}

} // namespace

// The clang version read from a compiler's --version text, and from the
// compiler itself.
#include "tools/ClangVersion.h"

#include "tools/ToolChainProfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Each code unit is cut down to one char, which is enough for the ASCII version numbers compared
// here.
std::string Text(const quarn::core::QString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out.push_back(static_cast<char>(((const wchar_t*)text)[i]));
    return out;
}

}  // namespace

TEST(ClangVersion, TheNumberAfterClangVersionIsRead)
{
    struct Row {
        const wchar_t* text;
        const char* version;
    };
    // The g++ row has a version number but lacks the words "clang version", so the result is
    // empty, as it is when no number follows them.
    static const Row rows[] = {
        {L"Debian clang version 14.0.6\nTarget: x86_64-pc-linux-gnu\nThread model: posix\n", "14.0.6"},
        {L"clang version 17.0.0 (https://github.com/llvm/llvm-project 1234)\n", "17.0.0"},
        {L"Ubuntu clang version 18.1.3 (1ubuntu1)\r\nTarget: aarch64\r\n", "18.1.3"},
        {L"clang version 13.0\n", "13.0"},
        {L"g++ (Debian 12.2.0-14) 12.2.0\n", ""},
        {L"clang version \n", ""},
        {L"", ""},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(Text(tools::ClangVersionIn(rows[i].text)), rows[i].version) << "row " << i;
}

TEST(ClangVersion, AMissingCompilerHasNoVersion)
{
    // A compiler that cannot be run gives an empty text, the same answer as output without a
    // version.
    EXPECT_EQ(Text(tools::ClangVersion(L"/nonexistent/bin/clang++")), "");
    EXPECT_EQ(Text(tools::ClangVersion(L"")), "");
}

TEST(ClangVersion, TheInstalledCompilerAnswersWhatItPrints)
{
    // The first compiler of the profile's folders that exists here.
    std::string path;
    // The list ends with a null pointer. "bin/clang++" is appended directly, so each root has to
    // end with a slash: "/usr/" would give "/usr/bin/clang++".
    for (const wchar_t* const* root = tools::LinuxProfile.fallbackRoots; *root != nullptr && path.empty(); ++root) {
        std::wstring candidate = std::wstring(*root) + L"bin/clang++";
        const std::string narrow(candidate.begin(), candidate.end());
        if (FILE* f = std::fopen(narrow.c_str(), "rb")) {
            std::fclose(f);
            path = narrow;
        }
    }
    if (path.empty())
        GTEST_SKIP() << "no clang++ here";
    std::string printed;
    // The quotes keep a path with spaces together as one shell word. Longer lines arrive in pieces
    // of up to 255 characters and are joined in printed.
    if (FILE* pipe = popen(("'" + path + "' --version").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
            printed += buffer;
        pclose(pipe);
    }
    const std::wstring wide(printed.begin(), printed.end());
    const std::string expected = Text(tools::ClangVersionIn(wide.c_str()));
    // ClangVersion also answers with an empty text on failure, so an empty expectation would let
    // the comparison below pass without a version having been read.
    ASSERT_FALSE(expected.empty()) << printed;
    const std::wstring widePath(path.begin(), path.end());
    EXPECT_EQ(Text(tools::ClangVersion(widePath.c_str())), expected);
}

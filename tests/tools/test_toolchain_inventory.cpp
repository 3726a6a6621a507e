// The toolchain check: which tools a search path or the discovered
// toolchain holds, the message naming what is missing and the Debian
// packages, and the versions read from real --version texts.
#include "tools/DiscoverToolChain.h"
#include "tools/ToolchainInventory.h"

#include "ToolTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// A folder holding programs of these names.
fs::path ToolFolder(const std::vector<std::string>& names)
{
    const fs::path folder = tooltest::FreshFolder();
    for (const std::string& name : names) {
        tooltest::WriteFile(folder / name, "#!/bin/sh\n");
        chmod((folder / name).c_str(), 0755);
    }
    return folder;
}

TEST(ToolchainCheck, NamesWhatIsMissingAndItsPackages)
{
    struct Case {
        const char* name;
        std::vector<std::string> onPath;
        const wchar_t* message; // the start of the message; null: none
    };
    static const Case cases[] = {
        {"nothing", {}, L"No complete clang toolchain was found: clang, clang++, lld missing."},
        {"no clang++ or lld", {"clang", "ccache"}, L"No complete clang toolchain was found: clang++, lld missing."},
        {"no lld", {"clang", "clang++"}, L"No complete clang toolchain was found: lld missing."},
        {"complete", {"clang", "clang++", "ld.lld"}, nullptr},
    };
    for (const Case& c : cases) {
        tools::ToolChainSet none;
        tools::FoundTool found[tools::InventorySize];
        tools::TakeInventory(none, Q(ToolFolder(c.onPath)), found);
        const std::wstring message = W(tools::MissingToolchainMessage(found));
        if (c.message == nullptr) {
            EXPECT_EQ(message, L"") << c.name;
            continue;
        }
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << testing::PrintToString(message);
    }

    tools::ToolChainSet none;
    tools::FoundTool found[tools::InventorySize];
    tools::TakeInventory(none, Q(ToolFolder({"clang"})), found);
    const std::wstring message = W(tools::MissingToolchainMessage(found));
    EXPECT_NE(message.find(L"Install the Debian packages: clang lld"), std::wstring::npos) << message;
    EXPECT_NE(message.find(L"apt-get install clang lld"), std::wstring::npos) << message;
}

TEST(ToolchainCheck, TheDiscoveredToolchainIsCompleteHere)
{
    tools::ToolChainSet toolchains;
    ASSERT_TRUE(tools::DiscoverToolChain(toolchains));
    tools::FoundTool found[tools::InventorySize];
    // An empty search path: everything comes from the toolchain's folder.
    tools::TakeInventory(toolchains, L"", found);
    EXPECT_EQ(W(tools::MissingToolchainMessage(found)), L"");
    EXPECT_EQ(W(found[1].path), W(toolchains.chains[0]->clangxxPath));
    const std::wstring report = W(tools::InventoryReport(found));
    EXPECT_NE(report.find(L"clang++: " + W(toolchains.chains[0]->clangxxPath) + L", "), std::wstring::npos)
        << report;
    EXPECT_NE(report.find(L"ccache: not found (Debian package ccache)"), std::wstring::npos) << report;
}

TEST(ToolchainCheck, ReadsVersionsFromWhatToolsPrint)
{
    struct Case {
        const wchar_t* printed;
        const wchar_t* version;
    };
    static const Case cases[] = {
        {L"Debian clang version 14.0.6\nTarget: x86_64-pc-linux-gnu\n", L"14.0.6"},
        {L"Traceback (most recent call last):\n  File \"<string>\", line 1\nlldb version 14.0.6\n", L"14.0.6"},
        {L"ccache version 4.7.5\nFeatures: file-storage\n", L"4.7.5"},
        {L"distcc 3.4 x86_64-pc-linux-gnu\n  (protocols 1, 2 and 3)\r\nGeneral Public License version 2 or later.\n",
         L"3.4"},
        {L"Debian LLD 14.0.6 (compatible with GNU linkers)\n", L"14.0.6"},
        {L"tool 1.2.3\r\n", L"1.2.3"},
        {L"no numbers here\n", L""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(W(tools::VersionIn(c.printed)), c.version) << testing::PrintToString(std::wstring(c.printed));
}

} // namespace

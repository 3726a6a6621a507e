// Finding the toolchain: the folder beside the program first, then the
// profile's fallback folders, then the system libraries; and choosing a
// record for a platform.
#include "tools/DiscoverToolChain.h"

#include "LogCapture.h"
#include "ToolTestFiles.h"

#include <gtest/gtest.h>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// The folder the Linux profile falls back to on this machine.
std::wstring LinuxFallbackRoot()
{
    for (const wchar_t* const* root = tools::LinuxProfile.fallbackRoots; *root != nullptr; ++root) {
        if (fs::exists(fs::path(*root)))
            return *root;
    }
    return L"";
}

TEST(DiscoverToolChain, LinuxProfileFindsTheDistributionsTools)
{
    const fs::path program = tooltest::FreshFolder();
    tools::ToolChainSet toolchains;
    testlog::LogCapture log;

    ASSERT_TRUE(tools::DiscoverToolChain(toolchains, tools::LinuxProfile, Q(program) + L"/"));
    EXPECT_TRUE(toolchains.found);
    ASSERT_EQ(toolchains.chains.GetCount(), 1u);
    EXPECT_EQ(log.Text(), L"");

    const std::wstring root = LinuxFallbackRoot();
    const tools::CppToolChain& chain = *toolchains.chains[0];
    EXPECT_EQ(W(chain.platformName), L"x64");
    EXPECT_EQ(chain.platformId, 0);
    EXPECT_EQ(W(chain.clangPath), root + L"bin/clang");
    EXPECT_EQ(W(chain.clangxxPath), root + L"bin/clang++");
    EXPECT_EQ(W(chain.lldLinkPath), root + L"bin/clang++");
    EXPECT_EQ(W(chain.lldbPath), root + L"bin/lldb");
    EXPECT_EQ(W(chain.commonFlags), L" -fms-extensions -fstack-protector-strong  ");
    EXPECT_EQ(W(chain.configFlags), L"");
    ASSERT_EQ(chain.libraryFolders.GetCount(), 2u);
    EXPECT_EQ(W(*chain.libraryFolders[0]), root + L"lib");
    EXPECT_TRUE(fs::is_directory(fs::path(W(*chain.libraryFolders[1]))));
    EXPECT_TRUE(fs::exists(fs::path(W(chain.clangxxPath))));
}

TEST(DiscoverToolChain, ABinFolderBesideTheProgramWinsEvenWhenEmpty)
{
    const fs::path program = tooltest::FreshFolder();
    fs::create_directories(program / "bin");
    const std::wstring root = (program / "").wstring();

    tools::ToolChainSet toolchains;
    ASSERT_TRUE(tools::DiscoverToolChain(toolchains, tools::LinuxProfile, root.c_str()));
    const tools::CppToolChain& chain = *toolchains.chains[0];
    EXPECT_EQ(W(chain.clangPath), root + L"bin/clang");
    EXPECT_EQ(W(chain.lldbPath), root + L"bin/lldb");
    EXPECT_EQ(W(*chain.libraryFolders[0]), root + L"lib");
}

TEST(DiscoverToolChain, WindowsProfileWithoutToolFolderIsSilent)
{
    // None of the Windows fallback folders can exist here.
    const fs::path program = tooltest::FreshFolder();
    tools::ToolChainSet toolchains;
    toolchains.found = true;
    testlog::LogCapture log;

    EXPECT_FALSE(tools::DiscoverToolChain(toolchains, tools::WindowsProfile, Q(program) + L"/"));
    EXPECT_FALSE(toolchains.found);
    EXPECT_EQ(toolchains.chains.GetCount(), 0u);
    EXPECT_EQ(log.Text(), L"");
}

TEST(DiscoverToolChain, WindowsProfileWithoutSdkLogsTwoLines)
{
    // The registry finds nothing on this platform, so there is no SDK.
    const fs::path program = tooltest::FreshFolder();
    fs::create_directories(program / "bin");
    tools::ToolChainSet toolchains;
    testlog::LogCapture log;

    EXPECT_FALSE(tools::DiscoverToolChain(toolchains, tools::WindowsProfile, Q(program) + L"/"));
    EXPECT_FALSE(toolchains.found);
    EXPECT_EQ(toolchains.chains.GetCount(), 0u);
    EXPECT_EQ(log.Text(), L"SDK  not found, please install Windows 10 SDK!\n"
                          L"go to https://developer.microsoft.com/windows/downloads/windows-sdk/\n");
}

TEST(DiscoverToolChain, TheRunningProgramUsesItsPlatformsProfile)
{
    tools::ToolChainSet toolchains;
    ASSERT_TRUE(tools::DiscoverToolChain(toolchains));
    EXPECT_EQ(toolchains.chains[0]->profile, &tools::CurrentProfile());
    EXPECT_EQ(&tools::CurrentProfile(), &tools::LinuxProfile);
}

TEST(ToolChainSet, FindsTheRecordForAPlatform)
{
    tools::ToolChainSet toolchains;
    EXPECT_EQ(toolchains.FindToolChain(0), nullptr);

    tools::CppToolChain* x64 = new tools::CppToolChain(tools::LinuxProfile);
    tools::CppToolChain* other = new tools::CppToolChain(tools::LinuxProfile);
    other->platformId = 5;
    toolchains.chains.Add(x64);
    toolchains.chains.Add(other);

    static const struct {
        int platform;
        int expected; // index into chains
    } rows[] = {{0, 0}, {5, 1}, {1, 0}, {2, 0}, {-1, 0}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
        EXPECT_EQ(toolchains.FindToolChain(rows[i].platform), toolchains.chains[rows[i].expected]) << "row " << i;
}

} // namespace

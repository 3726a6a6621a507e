// Finding the toolchain: the folder beside the program first, then the
// profile's fallback folders, then the system libraries; and choosing a
// record for a platform.
#include "tools/DiscoverToolChain.h"

#include "LogCapture.h"
#include "ToolTestFiles.h"

#include <gtest/gtest.h>

#include <initializer_list>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// The folder the Linux profile falls back to on this machine.
std::wstring LinuxFallbackRoot()
{
    // The list ends with a null pointer, so the loop needs no count and the profile's order
    // decides. Only the folder's existence is checked here, so the paths expected from it hold
    // where the first existing folder also contains the compiler.
    for (const wchar_t* const* root = tools::LinuxProfile.fallbackRoots; *root != nullptr; ++root) {
        if (fs::exists(fs::path(*root)))
            return *root;
    }
    return L"";
}

TEST(DiscoverToolChain, LinuxProfileFindsTheDistributionsTools)
{
    // The folder is new and empty, so nothing beside the program can satisfy the search and it has
    // to go on to the fallback folders.
    const fs::path program = tooltest::FreshFolder();
    tools::ToolChainSet toolchains;
    testlog::LogCapture log;

    ASSERT_TRUE(tools::DiscoverToolChain(toolchains, tools::LinuxProfile, Q(program) + L"/"));
    EXPECT_TRUE(toolchains.found);
    // This machine's record first, then one per other platform.
    ASSERT_EQ(toolchains.chains.GetCount(), 3u);
    EXPECT_EQ(log.Text(), L"");

    // The root carries its own trailing slash, so "bin/clang" is appended without a separator in
    // the checks below.
    const std::wstring root = LinuxFallbackRoot();
    const tools::CppToolChain& chain = *toolchains.chains[0];
    EXPECT_EQ(W(chain.platformName), L"x64");
    EXPECT_EQ(chain.platformId, 0);
    EXPECT_EQ(W(chain.clangPath), root + L"bin/clang");
    EXPECT_EQ(W(chain.clangxxPath), root + L"bin/clang++");
    // Linking goes through the clang++ driver, so the linker path equals the compiler path.
    EXPECT_EQ(W(chain.lldLinkPath), root + L"bin/clang++");
    EXPECT_EQ(W(chain.lldbPath), root + L"bin/lldb");
    // The comparison is exact: the leading blank and the two trailing ones belong to the value.
    EXPECT_EQ(W(chain.commonFlags), L" -fms-extensions -fstack-protector-strong  ");
    EXPECT_EQ(W(chain.configFlags), L"");
    ASSERT_EQ(chain.libraryFolders.GetCount(), 2u);
    EXPECT_EQ(W(*chain.libraryFolders[0]), root + L"lib");
    EXPECT_TRUE(fs::is_directory(fs::path(W(*chain.libraryFolders[1]))));
    EXPECT_TRUE(fs::exists(fs::path(W(chain.clangxxPath))));
    EXPECT_EQ(W(chain.targetFlags), L"");
    EXPECT_EQ(W(chain.missing), L"");

    // The other platforms build with the same tools for their own target,
    // linking against the target's libraries only.
    static const struct {
        int id;
        const wchar_t* name;
        const wchar_t* triple;
    } others[] = {{1, L"arm64", L"aarch64-linux-gnu"}, {2, L"arm", L"arm-linux-gnueabihf"}};
    for (const auto& other : others) {
        const tools::CppToolChain* record = toolchains.FindToolChain(other.id);
        ASSERT_NE(record, nullptr) << other.id;
        // FindToolChain falls back to the first record for an unknown platform, so a non-null
        // result alone would not show that the platform has its own.
        EXPECT_NE(record, &chain) << other.id;
        EXPECT_EQ(W(record->platformName), other.name);
        EXPECT_EQ(W(record->clangxxPath), W(chain.clangxxPath)) << other.id;
        // For id 1 this is " --target=aarch64-linux-gnu ", with a blank on both sides to keep it
        // apart from neighbouring flags.
        EXPECT_EQ(W(record->targetFlags), std::wstring(L" --target=") + other.triple + L" ") << other.id;
        ASSERT_EQ(record->libraryFolders.GetCount(), 1u) << other.id;
        EXPECT_EQ(W(*record->libraryFolders[0]), std::wstring(L"/usr/") + other.triple + L"/lib") << other.id;
    }
}

// Makes an empty file for each name under the folder.
void MakeFiles(const fs::path& folder, std::initializer_list<const char*> names)
{
    // A name that ends in a slash, such as "bin/", has an empty file name and the folder itself as
    // its parent path; two rows below use this to get a bare folder.
    for (const char* name : names)
        tooltest::WriteFile(folder / name, "");
}

TEST(DiscoverToolChain, TakesTheFirstFolderThatHoldsTheCompiler)
{
    // Folders as a machine may have them: the program's own, a newer LLVM
    // that holds only some tools, an older complete one, and the system's.
    const fs::path base = tooltest::FreshFolder();
    const fs::path program = base / "program";
    const fs::path newer = base / "llvm-20";
    const fs::path older = base / "llvm-14";
    const fs::path system = base / "usr";
    // Joining with an empty path adds the trailing slash. These strings own the text that the
    // pointers in fallback refer to, so they have to outlive every search.
    const std::wstring roots[] = {(newer / "").wstring(), (older / "").wstring(), (system / "").wstring()};
    const wchar_t* const fallback[] = {roots[0].c_str(), roots[1].c_str(), roots[2].c_str(), nullptr};
    // The profile is copied so that the shared Linux profile keeps its own fallback list.
    tools::ToolChainProfile profile = tools::LinuxProfile;
    profile.fallbackRoots = fallback;

    static const struct {
        const char* name;
        std::initializer_list<const char*> program, newer, older, system;
        int expected; // -1 the program's folder, 0 to 2 a fallback, 3 none
    } rows[] = {
        {"complete program folder", {"bin/clang++", "bin/clang"}, {"bin/clang++"}, {"bin/clang++"}, {}, -1},
        {"empty bin beside the program", {"bin/"}, {}, {"bin/clang++"}, {}, 1},
        {"newer folder without the compiler", {}, {"bin/lldb", "bin/clang"}, {"bin/clang++"}, {"bin/clang++"}, 1},
        {"only the system's", {}, {"lib/x"}, {}, {"bin/clang++"}, 2},
        {"a folder named like the compiler", {"bin/clang++/"}, {}, {}, {"bin/clang++"}, 2},
        {"nowhere", {"bin/clang"}, {"bin/lldb"}, {}, {}, 3},
    };
    for (const auto& row : rows) {
        // Each row starts from empty folders. Otherwise the compiler made beside the program in
        // the first row would win in the second, where the older folder is expected.
        fs::remove_all(base);
        fs::create_directories(program);
        fs::create_directories(newer);
        fs::create_directories(older);
        fs::create_directories(system);
        MakeFiles(program, row.program);
        MakeFiles(newer, row.newer);
        MakeFiles(older, row.older);
        MakeFiles(system, row.system);

        tools::ToolChainSet toolchains;
        testlog::LogCapture log;
        const bool found = tools::DiscoverToolChain(toolchains, profile, Q(program) + L"/");
        // A search that finds nothing is as silent as one that succeeds.
        EXPECT_EQ(log.Text(), L"") << row.name;
        if (row.expected == 3) {
            EXPECT_FALSE(found) << row.name;
            EXPECT_FALSE(toolchains.found) << row.name;
            // The checks below read the first record, which a failed search does not promise.
            continue;
        }
        ASSERT_TRUE(found) << row.name;
        // Expected -1 picks the program's folder, other values index roots: 1 gives llvm-14, so
        // the compiler must be llvm-14/bin/clang++.
        const std::wstring root = row.expected < 0 ? (program / "").wstring() : roots[row.expected];
        EXPECT_EQ(W(toolchains.chains[0]->clangxxPath), root + L"bin/clang++") << row.name;
        // The libraries come from the same root as the compiler, never mixed from two folders of
        // the list.
        EXPECT_EQ(W(*toolchains.chains[0]->libraryFolders[0]), root + L"lib") << row.name;
    }
}

TEST(DiscoverToolChain, WindowsProfileWithoutToolFolderIsSilent)
{
    // None of the Windows fallback folders can exist here.
    const fs::path program = tooltest::FreshFolder();
    tools::ToolChainSet toolchains;
    // Set beforehand to show that a failed search clears the flag rather than leaving an old
    // success standing.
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
    // With the compiler present beside the program the search gets past the tool folder and stops
    // at the SDK instead, which is reported, unlike a missing tool folder.
    tooltest::WriteFile(program / "bin" / "clang++.exe", "");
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
    // Addresses are compared: a record points at its profile and holds no copy, so the profile has
    // to live as long as the record.
    EXPECT_EQ(toolchains.chains[0]->profile, &tools::CurrentProfile());
    EXPECT_EQ(&tools::CurrentProfile(), &tools::LinuxProfile);
}

TEST(ToolChainSet, FindsTheRecordForAPlatform)
{
    tools::ToolChainSet toolchains;
    // An empty set has no first record to fall back to, so the answer is null.
    EXPECT_EQ(toolchains.FindToolChain(0), nullptr);

    tools::CppToolChain* x64 = new tools::CppToolChain(tools::LinuxProfile);
    tools::CppToolChain* other = new tools::CppToolChain(tools::LinuxProfile);
    other->platformId = 5;
    toolchains.chains.Add(x64);
    toolchains.chains.Add(other);

    // Platform 5 matches the second record; 1, 2 and -1 match none and get the first one, index 0.
    static const struct {
        int platform;
        int expected; // index into chains
    } rows[] = {{0, 0}, {5, 1}, {1, 0}, {2, 0}, {-1, 0}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
        EXPECT_EQ(toolchains.FindToolChain(rows[i].platform), toolchains.chains[rows[i].expected]) << "row " << i;
}

} // namespace

// The Windows 10 SDK: the version folder is the lexically greatest folder
// under "include", chosen on real folders; the registry finds nothing here.
#include "tools/WindowsSdk.h"

#include "ToolTestFiles.h"

#include <gtest/gtest.h>

#include <vector>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

TEST(WindowsSdk, ChoosesTheVersionFolderLexically)
{
    static const struct {
        std::vector<const char*> folders;
        std::vector<const char*> files;
        const wchar_t* chosen;
    } rows[] = {
        {{"10.0.17763.0", "10.0.19041.0"}, {}, L"10.0.19041.0"},
        {{"10.0.22000.0", "10.0.19041.0"}, {}, L"10.0.22000.0"},
        {{"10.0.9.0", "10.0.10240.0"}, {}, L"10.0.9.0"},
        {{"10.0.19041.0", "wdf"}, {}, L"wdf"},
        {{"10.0.19041.0", "Wdf"}, {}, L"Wdf"},
        {{"10.0.19041.0"}, {"zz-not-a-folder"}, L"10.0.19041.0"},
        {{}, {"10.0.22000.0"}, L""},
        {{}, {}, L""},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        const fs::path root = tooltest::FreshFolder(std::to_string(i));
        // Made even for rows without entries, so they test an empty "include"; the missing one has
        // its own test.
        fs::create_directories(root / "include");
        for (const char* folder : rows[i].folders)
            fs::create_directories(root / "include" / folder);
        for (const char* file : rows[i].files)
            tooltest::WriteFile(root / "include" / file, "");
        EXPECT_EQ(W(tools::ChooseSdkVersion(Q(root))), rows[i].chosen) << "row " << i;
    }
}

TEST(WindowsSdk, MissingIncludeFolderChoosesNothing)
{
    // The root itself exists, and only "include" is absent.
    const fs::path root = tooltest::FreshFolder();
    EXPECT_EQ(W(tools::ChooseSdkVersion(Q(root))), L"");
}

TEST(WindowsSdk, TheRegistryNamesNoSdkHere)
{
    // Both are passed to be filled, but only the answer is checked.
    QString root, version;
    EXPECT_FALSE(tools::FindWindowsSdk(root, version));
}

} // namespace

/*
 * Compares the module path with the target of /proc/self/exe, and the module folder with that path
 * cut just after its last separator.
 */
#include "files/ModulePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using quarn::core::QString;

namespace {

std::wstring Text(const QString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

} // namespace

TEST(ModulePath, IsTheRunningProgram)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::wstring path = Text(quarn::files::GetModulePath());
    EXPECT_EQ(path, std::wstring(self.begin(), self.end()));

    const std::wstring folder = Text(quarn::files::GetModuleFolder());
    // Stops the test on an empty folder, for which the call to back below would be undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), PATH_SEP);
    EXPECT_EQ(folder, path.substr(0, path.rfind(PATH_SEP) + 1));
}

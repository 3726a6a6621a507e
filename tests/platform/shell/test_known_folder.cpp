// SHGetKnownFolderPath: the local application-data folder is the user's
// configuration folder.
#include <win32.h>

#include "platform/kernel/kernel_private.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// Returns the folder as UTF-8, or an empty string on failure. The path starts as a non-null
// marker, so the check after a failure proves that the call cleared it.
std::string LocalAppData(HRESULT* result = nullptr)
{
    PWSTR path = reinterpret_cast<PWSTR>(1);
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path);
    if (result != nullptr)
        *result = hr;
    if (FAILED(hr)) {
        EXPECT_EQ(path, nullptr);
        return std::string();
    }
    const std::string text = platform::kernel::ToUtf8(path);
    CoTaskMemFree(path);
    return text;
}

// False for a missing path as well as for a plain file.
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Puts an environment variable back when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name)
    {
        const char* value = std::getenv(name);
        // Tells an unset variable from one set to an empty text, as the two are put back
        // differently. The value is copied because a later setenv can invalidate what getenv
        // returned.
        had_ = value != nullptr;
        if (had_)
            value_ = value;
    }
    ~SavedVariable()
    {
        if (had_)
            setenv(name_, value_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    bool had_;
    std::string value_;
};

TEST(KnownFolder, LocalAppDataIsXdgConfigHome)
{
    SavedVariable saved("XDG_CONFIG_HOME");
    const std::string folder = std::string(std::getenv("VANTREL_TEST_TMP")) + "/xdg";
    setenv("XDG_CONFIG_HOME", (folder + "/").c_str(), 1);
    HRESULT result = E_FAIL;
    EXPECT_EQ(LocalAppData(&result), folder); // no trailing separator
    EXPECT_EQ(result, S_OK);
    EXPECT_TRUE(IsFolder(folder)); // made when missing, as it always exists on Windows
}

TEST(KnownFolder, WithoutXdgConfigHomeItIsDotConfig)
{
    SavedVariable savedConfig("XDG_CONFIG_HOME");
    SavedVariable savedHome("HOME");
    // HOME is moved into the test's folder, so the .config made by the call does not land in the
    // user's real home.
    const std::string home = std::string(std::getenv("VANTREL_TEST_TMP")) + "/home";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(LocalAppData(), home + "/.config");
    EXPECT_TRUE(IsFolder(home + "/.config"));
    // The relative value must give the same folder as no value at all.
    setenv("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ(LocalAppData(), home + "/.config");
}

TEST(KnownFolder, OtherFoldersAreRefused)
{
    const KNOWNFOLDERID other = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    // An unknown folder must set the output to null, and a null output pointer is refused even for
    // the known folder.
    PWSTR path = reinterpret_cast<PWSTR>(1);
    EXPECT_EQ(SHGetKnownFolderPath(other, 0, nullptr, &path), E_INVALIDARG);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, nullptr), E_INVALIDARG);
}

} // namespace

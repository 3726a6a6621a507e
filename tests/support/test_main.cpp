// Every test program starts here: HOME and XDG_CONFIG_HOME point at a fresh
// folder of its own, so no test ever touches the user's files or settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::string base = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
    if (mkdtemp(base.data()) == nullptr)
        return 2;
    const std::string config = base + "/config";
    std::filesystem::create_directories(config);
    setenv("HOME", base.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("VANTREL_TEST_TMP", base.c_str(), 1);

    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    return result;
}

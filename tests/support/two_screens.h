// Two screens side by side on Qt's offscreen platform: the primary one at
// the origin and a larger second one to its right. Call UseTwoScreens before
// the window system starts (in SetUpTestSuite, before StartWindows).
#pragma once

#include <win32.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vantrel::test {

inline constexpr RECT kPrimaryScreen = {0, 0, 1280, 1024};
inline constexpr RECT kSecondScreen = {1280, 0, 3200, 1080};

inline void UseTwoScreens()
{
    const char* folder = std::getenv("VANTREL_TEST_TMP");
    const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/two-screens.json";
    std::ofstream(path) << R"({"screens": [
        {"name": "primary", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "second", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
}

} // namespace vantrel::test

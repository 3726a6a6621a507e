// The real program from start to end: a first start with no settings file,
// its window shown, Alt+F4 typed at it, a clean exit, and a complete
// settings file left behind. Keys come from xdotool, as a user's would.
#include "CleanExit.h"
#include "Desktop.h"
#include "SettingsReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Program;

}  // namespace

TEST(Vantrel, FirstStartShowsTheWindowClosesOnAltF4AndWritesTheSettings)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "needs the X server that scripts/test starts";
    const char* config = getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    const fs::path settings = fs::path(config) / "Orlimar" / "Vantrel" / "vtr.sconf";
    ASSERT_FALSE(fs::exists(settings)) << "the start must be a first start";

    Program program(VANTREL_EXECUTABLE);
    ASSERT_GT(program.pid, 0) << "could not start " << VANTREL_EXECUTABLE;
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);

    e2e::Keys(window, "alt+F4");

    ASSERT_TRUE(e2e::EndsCleanly(program)) << "after Alt+F4";

    ASSERT_TRUE(fs::exists(settings));
    e2e::SettingsReader file(settings);
    EXPECT_EQ(file.Int32(), 2000) << "version";
    EXPECT_EQ(file.Int32(), 0) << "theme";
    file.Int32();  // explorerWidth: whatever the layout made of it
    file.Int32();  // outputTop
    EXPECT_FALSE(file.Bool()) << "outputVisible";
    EXPECT_FALSE(file.Bool()) << "explorerVisible";
    EXPECT_TRUE(file.Bool()) << "showStartPage";
    EXPECT_TRUE(file.String().empty()) << "newProjectLocation";
    EXPECT_TRUE(file.String().empty()) << "compilerParams";
    EXPECT_TRUE(file.String().empty()) << "linkerParams";
    EXPECT_EQ(file.Int32(), 0) << "open files";
    EXPECT_FALSE(file.overrun) << "the file ends early";
    EXPECT_TRUE(file.AtEnd()) << "the file goes on after its last value";
}

namespace {

bool IsBrowserProcess(int pid)
{
    return e2e::CommandName(pid).rfind("QtWebEngine", 0) == 0;
}

bool Alive(int pid)
{
    return fs::exists("/proc/" + std::to_string(pid));
}

}  // namespace

// The start page runs the browser in processes of its own; none of them may
// outlive the program.
TEST(Vantrel, QuittingLeavesNoBrowserProcessBehind)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "needs the X server that scripts/test starts";
    Program program(VANTREL_EXECUTABLE);
    ASSERT_GT(program.pid, 0) << "could not start " << VANTREL_EXECUTABLE;
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);

    std::vector<int> browser;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            browser.clear();
            for (int pid : e2e::Descendants(program.pid))
                if (IsBrowserProcess(pid))
                    browser.push_back(pid);
            return !browser.empty();
        },
        std::chrono::seconds(30)))
        << "the start page started no browser process";

    e2e::Keys(window, "alt+F4");
    EXPECT_TRUE(e2e::EndsCleanly(program)) << "after Alt+F4";
    for (int pid : browser)
        EXPECT_TRUE(e2e::WaitUntil([&] { return !Alive(pid); }, std::chrono::seconds(10)))
            << "browser process " << pid << " outlived the program";
}

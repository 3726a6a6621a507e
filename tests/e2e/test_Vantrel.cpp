// The real program from start to end: a first start with no settings file,
// its window shown, Alt+F4 typed at it, a clean exit, and a complete
// settings file left behind. Keys come from xdotool, as a user's would.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous limits, only so that a broken start fails instead of hanging.
constexpr auto kStartLimit = 60s;
constexpr auto kExitLimit = 60s;

std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            output += buffer.data();
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

// The first visible top-level window titled exactly "Vantrel", or empty.
std::string FindMainWindow()
{
    std::string ids = Shell("xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null");
    return ids.substr(0, ids.find('\n'));
}

class Program {
public:
    explicit Program(const char* path)
    {
        char* argv[] = {const_cast<char*>(path), nullptr};
        if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
            pid = -1;
    }
    ~Program()
    {
        if (pid > 0 && !exitStatus) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool Running()
    {
        Poll();
        return pid > 0 && !exitStatus;
    }

    // The exit status once the program ended within the limit.
    std::optional<int> WaitForExit(std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        return exitStatus;
    }

    pid_t pid = -1;
    std::optional<int> exitStatus;

private:
    void Poll()
    {
        if (pid <= 0 || exitStatus)
            return;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

// Reads the settings file's values in their archive encoding.
class SettingsReader {
public:
    explicit SettingsReader(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    int32_t Int32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= (uint32_t)Byte() << (8 * i);
        return (int32_t)v;
    }
    bool Bool() { return Byte() != 0; }
    std::u16string String()
    {
        uint32_t count = (uint32_t)Int32();
        std::u16string text;
        for (uint32_t i = 0; i + 1 < count; i += 2) {
            uint8_t low = Byte();
            text += (char16_t)(low | (Byte() << 8));
        }
        if (count % 2 != 0)
            Byte();
        return text;
    }
    bool AtEnd() const { return at == bytes.size(); }
    bool overrun = false;

private:
    uint8_t Byte()
    {
        if (at >= bytes.size()) {
            overrun = true;
            return 0;
        }
        return (uint8_t)bytes[at++];
    }

    std::vector<char> bytes;
    size_t at = 0;
};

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

    std::string window;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (window.empty() && program.Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        window = FindMainWindow();
    }
    ASSERT_FALSE(window.empty()) << "no window titled Vantrel appeared";

    // Sent to the window itself: no window manager gives it the focus here.
    Shell("xdotool key --window " + window + " alt+F4 2>/dev/null");

    std::optional<int> status = program.WaitForExit(kExitLimit);
    ASSERT_TRUE(status.has_value()) << "the program did not end after Alt+F4";
    EXPECT_EQ(*status, 0);

    ASSERT_TRUE(fs::exists(settings));
    SettingsReader file(settings);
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

// Whole-program scenarios: the real vantrel under the X server, keys and
// the mouse from xdotool, real clang and lld. The terminal a program runs
// in is a stand-in first on PATH (no terminal window can be answered here):
// it records what it was asked to run and its folder, and answers the exit
// code the test chose. Each test runs in a HOME of its own.
#include "CleanExit.h"
#include "Desktop.h"
#include "SettingsReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::EndsCleanly;
using e2e::Keys;
using e2e::Program;
using e2e::Type;
using e2e::WaitUntil;
using namespace std::chrono_literals;

// How long a build may take while the rest of the suite loads the machine.
constexpr auto kBuildLimit = 150s;

// The Output panel's text lines, from the top of its text control when the
// panel reaches up to the drag point: the first at +36 pixels, 16 apart.
constexpr int kFirstOutputLine = 36;
constexpr int kOutputLineHeight = 16;
// Where the output splitter is dragged to, below the window's top.
constexpr int kDragTo = 200;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The archive's text: its byte count, then UTF-16 little-endian units.
std::string ArchiveText(const std::string& ascii)
{
    std::string bytes;
    const uint32_t count = (uint32_t)ascii.size() * 2;
    for (int i = 0; i < 4; ++i)
        bytes += (char)((count >> (8 * i)) & 0xFF);
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::string ArchiveInt(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += (char)((value >> (8 * i)) & 0xFF);
    return bytes;
}

class ScenarioTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "needs the X server that scripts/test starts";
        const char* base = getenv("VANTREL_TEST_TMP");
        ASSERT_NE(base, nullptr);
        folder = fs::path(base) / "work";
        terminal = fs::path(base) / "terminal";
        fs::create_directories(folder);
        fs::create_directories(terminal / "bin");
        const fs::path script = terminal / "bin" / "x-terminal-emulator";
        WriteFile(script, "#!/bin/sh\n"
                          "printf '%s\\0' \"$@\" > \"$VANTREL_FAKE_TERMINAL/args\"\n"
                          "pwd > \"$VANTREL_FAKE_TERMINAL/folder\"\n"
                          "exit \"$(cat \"$VANTREL_FAKE_TERMINAL/exit-code\" 2>/dev/null || echo 0)\"\n");
        chmod(script.c_str(), 0755);
        setenv("VANTREL_FAKE_TERMINAL", terminal.c_str(), 1);
        setenv("PATH", ((terminal / "bin").string() + ":" + getenv("PATH")).c_str(), 1);
        unsetenv("VANTREL_TEST_FILEDIALOG");
        WriteSettingsWithoutStartPage();
    }

    // The start page has scenarios of its own; here the program starts
    // with the settings at their defaults but for it.
    static void WriteSettingsWithoutStartPage()
    {
        std::string bytes = ArchiveInt(2000) + ArchiveInt(0) + ArchiveInt(0) + ArchiveInt(0);
        bytes += std::string(2, '\0'); // outputVisible, explorerVisible
        bytes += '\0';                  // showStartPage
        bytes += ArchiveInt(0) + ArchiveInt(0) + ArchiveInt(0) + ArchiveInt(0); // three texts, no open files
        WriteFile(fs::path(getenv("XDG_CONFIG_HOME")) / "Orlimar" / "Vantrel" / "vtr.sconf", bytes);
    }

    // What the terminal was asked to run, each argument whole.
    std::vector<std::string> TerminalArguments() const
    {
        std::vector<std::string> arguments;
        const std::string text = ReadFile(terminal / "args");
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\0', start);
            arguments.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }

    bool TerminalRan() const { return fs::exists(terminal / "args"); }

    // Shows the Output panel (Alt+2) and drags its splitter up, so every
    // line of a short build log shows from the top. Answers the screen y
    // the splitter was dropped at.
    int OpenTallOutput(const std::string& window)
    {
        Keys(window, "alt+2");
        std::this_thread::sleep_for(300ms);
        const e2e::Geometry g = e2e::GeometryOf(window);
        const int x = g.x + g.width / 2;
        // The splitter lies 147 to 142 pixels above the client's bottom,
        // which is the window's here (no frame is drawn without a manager).
        const int splitter = g.y + g.height - 145;
        const int target = g.y + kDragTo;
        e2e::Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(splitter) +
                   " sleep 0.2 mousedown 1 sleep 0.2 mousemove " + std::to_string(x) + " " +
                   std::to_string((splitter + target) / 2) + " sleep 0.2 mousemove " + std::to_string(x) + " " +
                   std::to_string(target) + " sleep 0.2 mouseup 1");
        std::this_thread::sleep_for(300ms);
        outputX = g.x + 200;
        return target;
    }

    int OutputLineY(int dropY, int line) const { return dropY + kFirstOutputLine + kOutputLineHeight * line; }

    void DoubleClick(int x, int y)
    {
        e2e::Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                   " click --repeat 2 --delay 80 1");
    }

    void Click(int x, int y)
    {
        e2e::Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    // The Output panel's text, as a user would take it: select all and copy
    // there, paste into a new file and save it ("file.cpp" in the folder).
    std::vector<std::string> CopyOutputThroughNewFile(const std::string& window, int dropY)
    {
        const fs::path saved = folder / "file.cpp";
        const std::string before = fs::exists(saved) ? ReadFile(saved) : "";
        Click(outputX, OutputLineY(dropY, 0));
        Keys(window, "ctrl+a ctrl+c ctrl+n");
        std::this_thread::sleep_for(300ms);
        Keys(window, "ctrl+v ctrl+s");
        WaitUntil([&] { return fs::exists(saved) && ReadFile(saved) != before; }, 10s);
        return Lines(ReadFile(saved));
    }

    // Waits for the program's outside tools (the compiler) to come and go.
    static void WaitForTools(const Program& program)
    {
        const std::string children = "pgrep -P " + std::to_string(program.pid);
        WaitUntil([&] { return !e2e::Shell(children).empty(); }, 30s);
        WaitUntil([&] { return e2e::Shell(children).empty(); }, kBuildLimit);
        std::this_thread::sleep_for(500ms);
    }

    fs::path folder;
    fs::path terminal;
    int outputX = 0;
};

TEST_F(ScenarioTest, NewFileTypedAndBuiltWithF7IsSavedCompiledLinkedAndRun)
{
    Program program(VANTREL_EXECUTABLE, {}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Vantrel appeared";
    const int dropY = OpenTallOutput(window);

    Keys(window, "ctrl+n");
    std::this_thread::sleep_for(300ms);
    // The editor closes the bracket itself; End steps over it.
    Type(window, "int main(");
    Keys(window, "End");
    Type(window, " { return 0; ");
    Keys(window, "F7");

    ASSERT_TRUE(WaitUntil([&] { return TerminalRan(); }, kBuildLimit)) << "the terminal was never asked to run";
    // "New file" names its editor file.cpp, in the program's current folder.
    EXPECT_EQ(ReadFile(folder / "file.cpp"), "int main() { return 0; }");
    const fs::path program_ = folder / "x64" / "Debug" / "file";
    EXPECT_TRUE(fs::is_regular_file(program_));
    const std::vector<std::string> arguments = TerminalArguments();
    bool named = false;
    for (const std::string& argument : arguments)
        named = named || argument.find("file") != std::string::npos;
    EXPECT_TRUE(named) << "the program is not among the terminal's arguments";
    EXPECT_EQ(fs::path(e2e::Shell("cat '" + (terminal / "folder").string() + "'")), folder);

    const std::vector<std::string> lines = CopyOutputThroughNewFile(window, dropY);
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    // Compiled, linked and run: the messages in the builder's order.
    ASSERT_EQ(lines.size(), 4u) << all;
    EXPECT_EQ(lines[0], "Build started...");
    EXPECT_EQ(lines[1], "> file.cpp");
    EXPECT_EQ(lines[2], "Build: x64/Debug/file");
    EXPECT_EQ(lines[3], "Running: x64/Debug/file");

    Keys(window, "alt+F4");
    EXPECT_TRUE(EndsCleanly(program));
}

TEST_F(ScenarioTest, ACompileErrorShowsInTheOutputAndADoubleClickPutsTheCaretOnItsLine)
{
    const fs::path source = folder / "broken.cpp";
    WriteFile(source, "int main()\n{\n    return not_declared_anywhere;\n}\n");
    setenv("VANTREL_TEST_FILEDIALOG", source.c_str(), 1);

    Program program(VANTREL_EXECUTABLE, {}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Vantrel appeared";
    const int dropY = OpenTallOutput(window);

    Keys(window, "ctrl+o");
    std::this_thread::sleep_for(500ms);
    Keys(window, "ctrl+F7");
    WaitForTools(program);
    EXPECT_FALSE(TerminalRan());

    // The third line of the log is the compiler's first message. A mark
    // typed after the double click lands where the caret is; saving shows
    // where that was. Under load the log may still be growing: try again.
    auto marked = [&] { return ReadFile(source).find("/*J*/") != std::string::npos; };
    for (int attempt = 0; attempt < 3 && !marked(); ++attempt) {
        DoubleClick(outputX, OutputLineY(dropY, 2));
        std::this_thread::sleep_for(500ms);
        if (const char* shot = getenv("VANTREL_E2E_SHOT"); shot != nullptr && attempt == 0)
            e2e::Shell(std::string("import-im6.q16 -window root ") + shot);
        Keys(window, "slash asterisk J asterisk slash ctrl+s");
        WaitUntil(marked, 5s);
    }
    ASSERT_TRUE(marked());
    EXPECT_EQ(ReadFile(source), "int main()\n{\n/*J*/    return not_declared_anywhere;\n}\n");

    unsetenv("VANTREL_TEST_FILEDIALOG");
    const std::vector<std::string> lines = CopyOutputThroughNewFile(window, dropY);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Build started...");
    EXPECT_EQ(lines[1], "> " + source.string());
    EXPECT_EQ(lines[2].rfind(source.string() + ":3:12: error: ", 0), 0u) << lines[2];
    EXPECT_EQ(lines.back(), "Compilation failed...");

    Keys(window, "alt+F4");
    EXPECT_TRUE(EndsCleanly(program));
}

TEST_F(ScenarioTest, TheDemoSolutionFromTheCommandLineBuildsWithCtrlF5AndRunsWithF5)
{
    // Demo with its one project App1, the default, sources main.cpp and test.cpp.
    const fs::path solution = folder / "Demo" / "Demo.xsln";
    WriteFile(solution, ArchiveText("Demo") + ArchiveInt(0) + ArchiveInt(1) + ArchiveText("App1"));
    ASSERT_EQ(fs::file_size(solution), 32u);
    const fs::path project = folder / "Demo" / "App1";
    WriteFile(project / "App1.xpro", ArchiveInt(0) + ArchiveInt(2) + ArchiveText("main.cpp") + ArchiveText("test.cpp"));
    ASSERT_EQ(fs::file_size(project / "App1.xpro"), 48u);
    WriteFile(project / "main.cpp", "int main() { return 0; }\n");
    WriteFile(project / "test.cpp", "");

    Program program(VANTREL_EXECUTABLE, {solution.string()}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Vantrel appeared";

    const fs::path executable = project / "x64" / "Debug" / "App1";
    // The build makes its output folder first; without it the key went astray.
    for (int attempt = 0; attempt < 3 && !fs::exists(project / "x64"); ++attempt) {
        Keys(window, "ctrl+F5");
        WaitUntil([&] { return fs::exists(project / "x64"); }, 10s);
    }
    ASSERT_TRUE(WaitUntil([&] { return fs::is_regular_file(executable); }, kBuildLimit)) << "Ctrl+F5 made no program";
    WaitForTools(program);
    EXPECT_FALSE(TerminalRan()) << "Build ran the program";

    Keys(window, "F5");
    ASSERT_TRUE(WaitUntil([&] { return TerminalRan(); }, kBuildLimit)) << "F5 did not run the program";
    bool named = false;
    for (const std::string& argument : TerminalArguments())
        named = named || fs::path(argument) == executable;
    EXPECT_TRUE(named) << "the default project's program is not what the terminal was asked to run";

    Keys(window, "alt+F4");
    EXPECT_TRUE(EndsCleanly(program));
}

TEST_F(ScenarioTest, AltOneAndAltTwoShowThePanesAndTheSettingsRememberThem)
{
    const fs::path settings = fs::path(getenv("XDG_CONFIG_HOME")) / "Orlimar" / "Vantrel" / "vtr.sconf";
    const fs::path source = folder / "lines.cpp";
    WriteFile(source, "one\r\ntwo\r\nthree\r\n");
    setenv("VANTREL_TEST_FILEDIALOG", source.c_str(), 1);
    {
        Program program(VANTREL_EXECUTABLE, {}, folder.string());
        const std::string window = program.WaitForMainWindow();
        ASSERT_FALSE(window.empty()) << "no window titled Vantrel appeared";
        Keys(window, "alt+1 alt+2 alt+1");
        // Ctrl+Shift+X with nothing selected cuts the caret line, line end and all.
        Keys(window, "ctrl+o");
        std::this_thread::sleep_for(500ms);
        Keys(window, "ctrl+shift+x ctrl+s");
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(source) == "two\r\nthree\r\n"; }, 10s)) << ReadFile(source);
        Keys(window, "alt+F4");
        ASSERT_TRUE(EndsCleanly(program));
    }
    e2e::SettingsReader file(settings);
    EXPECT_EQ(file.Int32(), 2000) << "version";
    file.Int32(); // theme
    file.Int32(); // explorerWidth
    file.Int32(); // outputTop
    EXPECT_TRUE(file.Bool()) << "outputVisible";
    EXPECT_TRUE(file.Bool()) << "explorerVisible";
}

TEST_F(ScenarioTest, QuittingWhileAModifiedEditorCannotBeSavedKeepsTheWindowAndTheText)
{
    const fs::path source = folder / "keep.cpp";
    WriteFile(source, "int kept;\n");
    setenv("VANTREL_TEST_FILEDIALOG", source.c_str(), 1);

    Program program(VANTREL_EXECUTABLE, {}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Vantrel appeared";
    Keys(window, "ctrl+o");
    std::this_thread::sleep_for(500ms);
    Type(window, "int typed; ");

    // The file cannot be written any more: a folder stands in its place
    // (read-only files are writable for the root user these tests may run as).
    fs::remove(source);
    fs::create_directory(source);
    Keys(window, "alt+F4");
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(program.Running()) << "the window closed although the save failed";

    // Once the file can be written again, the typed text is all there.
    fs::remove(source);
    Keys(window, "ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return fs::is_regular_file(source); }, 10s));
    EXPECT_EQ(ReadFile(source), "int typed; int kept;\n");
    Keys(window, "alt+F4");
    EXPECT_TRUE(EndsCleanly(program));
}

}  // namespace

// Whole-program scenarios: the real vantrel under the X server, keys and
// the mouse from xdotool, real clang and lld. The terminal a program runs
// in is a stand-in first on PATH (no terminal window can be answered here):
// it records what it was asked to run and its folder, and answers the exit
// code the test chose. Each test runs in a HOME of its own. Nothing waits a
// fixed time: each step waits for what the program shows next (its window,
// a file it writes, a dialog it answers on standard error, the Output
// panel's text on the clipboard), up to a generous limit.
#include "CleanExit.h"
#include "Desktop.h"
#include "SettingsReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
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

// The toolbar's lists: the middle of their closed box below the window's
// top (the menu bar comes first), and the height of an entry of the list
// they open.
constexpr int kToolbarListY = 36;
constexpr int kListEntryHeight = 21;

// The Output panel's text lines, below its splitter: the first at +36
// pixels, 16 apart.
constexpr int kFirstOutputLine = 36;
constexpr int kOutputLineHeight = 16;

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
        settings = fs::path(getenv("XDG_CONFIG_HOME")) / "Orlimar" / "Vantrel" / "vtr.sconf";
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
        unsetenv("VANTREL_TEST_MESSAGEBOX");
        unsetenv("VANTREL_TEST_POPUPMENU");
        WriteSettingsWithoutStartPage();
    }

    // The start page has scenarios of its own; here the program starts
    // with the settings at their defaults but for it.
    void WriteSettingsWithoutStartPage() const
    {
        std::string bytes = ArchiveInt(2000) + ArchiveInt(0) + ArchiveInt(0) + ArchiveInt(0);
        bytes += std::string(2, '\0'); // outputVisible, explorerVisible
        bytes += '\0';                  // showStartPage
        bytes += ArchiveInt(0) + ArchiveInt(0) + ArchiveInt(0) + ArchiveInt(0); // three texts, no open files
        WriteFile(settings, bytes);
    }

    // The files the settings list as open, as the program last wrote them.
    std::vector<std::string> OpenFilesInSettings() const
    {
        e2e::SettingsReader file(settings);
        for (int i = 0; i < 4; ++i)
            file.Int32(); // version, theme, explorerWidth, outputTop
        for (int i = 0; i < 3; ++i)
            file.Bool(); // outputVisible, explorerVisible, showStartPage
        for (int i = 0; i < 3; ++i)
            file.String(); // newProjectLocation, compilerParams, linkerParams
        std::vector<std::string> files;
        for (int count = file.Int32(); count > 0 && !file.overrun; --count) {
            const std::u16string path = file.String();
            files.emplace_back(path.begin(), path.end());
        }
        return files;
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

    // Ctrl+O, which VANTREL_TEST_FILEDIALOG answers: true once the program
    // has said so for the times-th time. The file opens before any later
    // key is handled.
    static bool OpenFile(Program& program, const std::string& window, size_t times = 1)
    {
        Keys(window, "ctrl+o");
        return program.WaitForErrorOutput("IFileDialog: ", times, 10s);
    }

    // Where the Output panel's splitter lies once the panel shows: 147 to
    // 142 pixels above the client's bottom, which is the window's here (no
    // frame is drawn without a window manager).
    void FindOutputPanel(const std::string& window)
    {
        const e2e::Geometry g = e2e::GeometryOf(window);
        outputX = g.x + 200;
        splitterY = g.y + g.height - 145;
    }

    // The screen y of the middle of a line of the Output panel's text when
    // its first line is in sight: the first at +36 pixels, 16 apart.
    int OutputLineY(int line) const { return splitterY + kFirstOutputLine + kOutputLineHeight * line; }

    void DoubleClick(int x, int y)
    {
        e2e::Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                   " click --repeat 2 --delay 80 1");
    }

    void Click(int x, int y)
    {
        e2e::Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    // The Output panel's lines once complete() accepts them, as a user would
    // take them: a click into the panel, then select all and copy there, as
    // often as it takes. The last lines copied when the limit passed.
    std::vector<std::string> OutputLines(const std::string& window,
                                         const std::function<bool(const std::vector<std::string>&)>& complete)
    {
        Click(outputX, OutputLineY(0));
        std::vector<std::string> lines;
        WaitUntil(
            [&] {
                Keys(window, "ctrl+a ctrl+c");
                lines = Lines(e2e::Clipboard());
                return complete(lines);
            },
            kBuildLimit, e2e::kPollXEvery);
        return lines;
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }

    fs::path folder;
    fs::path terminal;
    fs::path settings;
    int outputX = 0;
    int splitterY = 0;
};

TEST_F(ScenarioTest, NewFileTypedAndBuiltWithF7IsSavedCompiledLinkedAndRun)
{
    // A new file has none behind it yet: F7 asks where to save it, and the
    // answer is file.cpp in the folder.
    setenv("VANTREL_TEST_FILEDIALOG", (folder / "file.cpp").c_str(), 1);
    Program program(VANTREL_EXECUTABLE, {}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);

    Keys(window, "ctrl+n");
    // The editor closes the bracket itself; End steps over it.
    Type(window, "int main(");
    Keys(window, "End");
    Type(window, " { return 0; ");
    Keys(window, "F7");

    ASSERT_TRUE(WaitUntil([&] { return TerminalRan(); }, kBuildLimit)) << "the terminal was never asked to run";
    EXPECT_EQ(ReadFile(folder / "file.cpp"), "int main() { return 0; }");
    const fs::path program_ = folder / "x64" / "Debug" / "file";
    EXPECT_TRUE(fs::is_regular_file(program_));
    const std::vector<std::string> arguments = TerminalArguments();
    bool named = false;
    for (const std::string& argument : arguments)
        named = named || argument.find("file") != std::string::npos;
    EXPECT_TRUE(named) << "the program is not among the terminal's arguments";
    EXPECT_EQ(fs::path(e2e::Shell("cat '" + (terminal / "folder").string() + "'")), folder);

    // Compiled, linked and run: the messages in the builder's order.
    FindOutputPanel(window);
    const std::vector<std::string> lines = OutputLines(window, [](const std::vector<std::string>& lines) {
        return !lines.empty() && lines.back().rfind("Running: ", 0) == 0;
    });
    ASSERT_EQ(lines.size(), 4u) << Joined(lines);
    EXPECT_EQ(lines[0], "Build started...");
    // Saved where the user chose, so the build names the file in full.
    EXPECT_EQ(lines[1], "> " + (folder / "file.cpp").string());
    EXPECT_EQ(lines[2], "Build: " + program_.string());
    EXPECT_EQ(lines[3], "Running: " + program_.string());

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
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);

    ASSERT_TRUE(OpenFile(program, window)) << "Ctrl+O asked for no file";
    Keys(window, "ctrl+F7");
    FindOutputPanel(window);
    const std::vector<std::string> lines = OutputLines(window, [](const std::vector<std::string>& lines) {
        return !lines.empty() && lines.back() == "Compilation failed...";
    });
    ASSERT_GE(lines.size(), 4u) << Joined(lines);
    EXPECT_EQ(lines[0], "Build started...");
    EXPECT_EQ(lines[1], "> " + source.string());
    EXPECT_EQ(lines[2].rfind(source.string() + ":3:12: error: ", 0), 0u) << lines[2];
    EXPECT_EQ(lines.back(), "Compilation failed...");
    EXPECT_FALSE(TerminalRan());

    // The third line of the log is the compiler's first message. A mark
    // typed after the double click lands where the caret is; saving shows
    // where that was.
    Keys(window, "ctrl+Home");
    DoubleClick(outputX, OutputLineY(2));
    if (const char* shot = getenv("VANTREL_E2E_SHOT"); shot != nullptr)
        e2e::Shell(std::string("import-im6.q16 -window root ") + shot);
    Keys(window, "slash asterisk J asterisk slash ctrl+s");
    const std::string marked = "int main()\n{\n/*J*/    return not_declared_anywhere;\n}\n";
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(source) == marked; }, 10s)) << ReadFile(source);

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
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);

    const fs::path executable = project / "x64" / "Debug" / "App1";
    Keys(window, "ctrl+F5");
    ASSERT_TRUE(WaitUntil([&] { return fs::is_regular_file(executable); }, kBuildLimit)) << "Ctrl+F5 made no program";
    FindOutputPanel(window);
    const std::vector<std::string> lines = OutputLines(window, [](const std::vector<std::string>& lines) {
        return !lines.empty() && lines.back().rfind("========== Build: ", 0) == 0;
    });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "========== Build: 1 succeeded, 0 failed, 0 up-to-date, 0 skipped") << Joined(lines);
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

// The project's context menu (its entry chosen by the popup menu's answer)
// and the open dialog (two files, one in the project's folder, one beside
// it) add them; the project file stores them in its own format,
// the second by its relative name, and Ctrl+F5 builds all four with clang.
TEST_F(ScenarioTest, FilesAddedInsideAndOutsideTheProjectFolderBuildIntoItsProgram)
{
    const fs::path solution = folder / "Demo" / "Demo.xsln";
    WriteFile(solution, ArchiveText("Demo") + ArchiveInt(0) + ArchiveInt(1) + ArchiveText("App1"));
    const fs::path project = folder / "Demo" / "App1";
    WriteFile(project / "App1.xpro", ArchiveInt(0) + ArchiveInt(2) + ArchiveText("main.cpp") + ArchiveText("test.cpp"));
    WriteFile(project / "main.cpp", "#include <cstdio>\nextern \"C\" int extra();\nint util();\n"
                                    "int main() { std::printf(\"%d\\n\", extra() + util()); return 0; }\n");
    WriteFile(project / "test.cpp", "");
    WriteFile(project / "util.cpp", "int util() { return 1; }\n");
    WriteFile(folder / "Demo" / "lib" / "extra.c", "int extra(void) { return 41; }\n");
    setenv("VANTREL_TEST_POPUPMENU", "157", 1); // "Add existing item"
    // A second click would be told that the files are in the project already.
    setenv("VANTREL_TEST_MESSAGEBOX", "OK", 1);
    setenv("VANTREL_TEST_FILEDIALOG", ((project / "util.cpp").string() + ":" + (folder / "Demo/lib/extra.c").string()).c_str(), 1);

    Program program(VANTREL_EXECUTABLE, {solution.string()}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);
    // App1, the explorer's second row: 42 pixels in, 110 down from the
    // window's corner.
    const e2e::Geometry g = e2e::GeometryOf(window);
    const std::string added = ArchiveInt(0) + ArchiveInt(4) + ArchiveText("main.cpp") + ArchiveText("test.cpp") +
                              ArchiveText("util.cpp") + ArchiveText("../lib/extra.c");
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!program.WaitForErrorOutput("IFileDialog: Add existing item to App1: ", 1, 2s))
                e2e::Shell("xdotool mousemove " + std::to_string(g.x + 42) + " " + std::to_string(g.y + 110) +
                           " click 3");
            return ReadFile(project / "App1.xpro") == added;
        },
        20s))
        << "the project file holds no added files";

    const fs::path executable = project / "x64" / "Debug" / "App1";
    Keys(window, "ctrl+F5");
    ASSERT_TRUE(WaitUntil([&] { return fs::is_regular_file(executable); }, kBuildLimit)) << "Ctrl+F5 made no program";
    EXPECT_EQ(e2e::Shell(executable.string()), "42");

    Keys(window, "alt+F4");
    EXPECT_TRUE(EndsCleanly(program));
    unsetenv("VANTREL_TEST_POPUPMENU");
}

TEST_F(ScenarioTest, AltOneAndAltTwoShowThePanesAndTheSettingsRememberThem)
{
    const fs::path source = folder / "lines.cpp";
    WriteFile(source, "one\r\ntwo\r\nthree\r\n");
    setenv("VANTREL_TEST_FILEDIALOG", source.c_str(), 1);
    {
        Program program(VANTREL_EXECUTABLE, {}, folder.string());
        const std::string window = program.WaitForMainWindow();
        ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);
        Keys(window, "alt+1 alt+2 alt+1");
        // Ctrl+Shift+X with nothing selected cuts the caret line, line end and all.
        ASSERT_TRUE(OpenFile(program, window)) << "Ctrl+O asked for no file";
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
    // Should the program tell of the failed save, the box is answered.
    setenv("VANTREL_TEST_MESSAGEBOX", "OK", 1);

    Program program(VANTREL_EXECUTABLE, {}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);
    ASSERT_TRUE(OpenFile(program, window)) << "Ctrl+O asked for no file";
    Type(window, "int typed; ");

    // The file cannot be written any more: a folder stands in its place
    // (read-only files are writable for the root user these tests may run as).
    fs::remove(source);
    fs::create_directory(source);
    // A key after Alt+F4 is handled only once Alt+F4 is: Ctrl+O of the open
    // file asks again (and then shows its tab), so the window is still there.
    Keys(window, "alt+F4");
    EXPECT_TRUE(OpenFile(program, window, 2));
    ASSERT_TRUE(program.Running()) << "the window closed although the save failed";

    // Once the file can be written again, the typed text is all there.
    fs::remove(source);
    Keys(window, "ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return fs::is_regular_file(source); }, 10s));
    EXPECT_EQ(ReadFile(source), "int typed; int kept;\n");
    Keys(window, "alt+F4");
    EXPECT_TRUE(EndsCleanly(program));
}

// Closing the window while the compiler still writes its warnings to the
// Output panel: Alt+F4 comes at delays spread from 0 to 500 ms after the
// compiler started, with a fresh start of the program for each. Every run
// must end cleanly, write its settings (they list the file it had open)
// and leave no compiler running. VANTREL_E2E_CLOSE_RUNS sets the number of
// runs.
TEST_F(ScenarioTest, ClosingTheWindowDuringACompileEndsCleanlyAndWritesTheSettings)
{
    const char* wanted = getenv("VANTREL_E2E_CLOSE_RUNS");
    const int runs = wanted != nullptr ? std::max(1, atoi(wanted)) : 50;
    const fs::path source = folder / "warnings.cpp";
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += "#warning warning " + std::to_string(i) + "\n";
    WriteFile(source, text + "int main() { return 0; }\n");
    setenv("VANTREL_TEST_FILEDIALOG", source.c_str(), 1);
    const std::vector<std::string> opened{source.string()};

    std::string failed; // the delays of the runs that failed
    std::vector<std::pair<int, int>> compilers; // each run's compiler, with its delay
    for (int run = 0; run < runs; ++run) {
        const int delay = runs == 1 ? 0 : run * 500 / (runs - 1);
        SCOPED_TRACE("run " + std::to_string(run + 1) + " of " + std::to_string(runs) + ", Alt+F4 " +
                     std::to_string(delay) + " ms after the compiler started");
        WriteSettingsWithoutStartPage();
        Program program(VANTREL_EXECUTABLE, {}, folder.string());
        const std::string window = program.WaitForMainWindow();
        ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);
        ASSERT_TRUE(OpenFile(program, window)) << "Ctrl+O asked for no file";
        Keys(window, "ctrl+F7");
        std::vector<int> started;
        ASSERT_TRUE(WaitUntil(
            [&] {
                started = program.Started("clang++");
                return !started.empty();
            },
            kBuildLimit))
            << "Ctrl+F7 started no compiler";
        for (int pid : started)
            compilers.emplace_back(pid, delay);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        Keys(window, "alt+F4");

        const testing::AssertionResult ended = EndsCleanly(program);
        EXPECT_TRUE(ended);
        const bool saved = OpenFilesInSettings() == opened;
        EXPECT_TRUE(saved) << "the settings were not written";
        if (!ended || !saved)
            failed += " " + std::to_string(delay);
    }
    EXPECT_EQ(failed, "") << "the runs that failed, by their delay in ms";

    // The compilers end with their programs; they are given a moment
    // together here rather than one after each run.
    auto outlived = [&] {
        std::string delays;
        for (const auto& [pid, delay] : compilers)
            if (e2e::CommandName(pid) == "clang++")
                delays += " " + std::to_string(delay);
        return delays;
    };
    WaitUntil([&] { return outlived().empty(); }, 5s);
    EXPECT_EQ(outlived(), "") << "the runs whose compiler outlived the program, by their delay in ms";
    for (const auto& [pid, delay] : compilers)
        if (e2e::CommandName(pid) == "clang++")
            kill(pid, SIGKILL);
}

}  // namespace

// A restart without a solution on the command line opens the last one, in
// the window's last place and size, with the configuration and platform
// the user chose on the toolbar; the recent lists survive it. The session
// file beside the settings file holds them.
TEST_F(ScenarioTest, ARestartReopensTheLastSolutionInItsPlaceWithItsChoices)
{
    const fs::path solution = folder / "Demo" / "Demo.xsln";
    WriteFile(solution, ArchiveText("Demo") + ArchiveInt(0) + ArchiveInt(1) + ArchiveText("App1"));
    const fs::path project = folder / "Demo" / "App1";
    WriteFile(project / "App1.xpro", ArchiveInt(0) + ArchiveInt(1) + ArchiveText("main.cpp"));
    WriteFile(project / "main.cpp", "int main() { return 0; }\n");
    const fs::path session = settings.parent_path() / "vtr.session";
    {
        Program program(VANTREL_EXECUTABLE, {solution.string()}, folder.string());
        const std::string window = program.WaitForMainWindow();
        ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);
        e2e::Shell("xdotool windowmove " + window + " 60 40 windowsize " + window + " 900 640");
        ASSERT_TRUE(WaitUntil(
            [&] {
                const e2e::Geometry g = e2e::GeometryOf(window);
                return g.x == 60 && g.y == 40 && g.width == 900 && g.height == 640;
            },
            10s));
        // Release in the first list, arm64 in the second: a click opens
        // each below the menu bar, a click on the second entry takes it.
        for (const int x : {60 + 580 + 60, 60 + 705 + 40}) {
            Click(x, 40 + kToolbarListY);
            e2e::Shell("xdotool sleep 0.5");
            Click(x, 40 + kToolbarListY + kListEntryHeight);
            e2e::Shell("xdotool sleep 0.3");
        }
        Keys(window, "alt+F4");
        ASSERT_TRUE(EndsCleanly(program));
    }
    const std::string remembered = ReadFile(session);
    EXPECT_EQ(remembered.rfind("vantrel-session 1\n", 0), 0u) << remembered;
    EXPECT_NE(remembered.find("\nwindow 60 40 900 640 0\n"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("\nconfiguration Release\n"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("\nplatform arm64\n"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("\nsolution " + solution.string() + "\n"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("\nrecent-solution " + solution.string() + "\n"), std::string::npos) << remembered;
    // vtr.sconf holds its fields and no more: 35 bytes without open files.
    EXPECT_EQ(ReadFile(settings).size(), 35u);

    Program program(VANTREL_EXECUTABLE, {}, folder.string());
    const std::string window = program.WaitForMainWindow();
    ASSERT_FALSE(window.empty()) << e2e::NoWindow(program);
    const e2e::Geometry g = e2e::GeometryOf(window);
    EXPECT_EQ(g.x, 60);
    EXPECT_EQ(g.y, 40);
    EXPECT_EQ(g.width, 900);
    EXPECT_EQ(g.height, 640);
    // Ctrl+F5 builds the reopened solution in the restored choices.
    Keys(window, "ctrl+F5");
    const fs::path program64 = project / "arm64" / "Release" / "App1";
    EXPECT_TRUE(WaitUntil([&] { return fs::is_regular_file(program64); }, kBuildLimit))
        << "no program in " << program64;
    EXPECT_NE(e2e::Shell("file -b '" + program64.string() + "'").find("ARM aarch64"), std::string::npos);
    Keys(window, "alt+F4");
    EXPECT_TRUE(EndsCleanly(program));
}

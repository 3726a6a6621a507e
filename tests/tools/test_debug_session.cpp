// A real debugger session: the program's output and the debugger's replies
// reach the log, the session works in the program's folder while the IDE's
// stays as it is, and a path the debugger's reader would not take literally
// is refused.
#include "tools/DebugSession.h"

#include "tools/DebuggerEnvironment.h"

#include "tools/Config.h"
#include "tools/DiscoverToolChain.h"

#include "LogCapture.h"
#include "ToolTestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <string>

using quarn::core::QObArray;
using quarn::core::QString;
using tooltest::Q;

namespace {

namespace fs = std::filesystem;

struct DebugConfig : tools::Config {
    // Number 0 selects the debug flags, so the programs are compiled with -O0 -g for the debugger.
    DebugConfig() { id = 0; }
};

class DebugSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tools::DiscoverToolChain(toolchains));
        toolchains.chains[0]->SetConfiguration(DebugConfig(), L"", L"");
        folder = tooltest::FreshFolder();
    }

    // Compiles and links the source into the program, or fails the test.
    void MakeProgram(const fs::path& exe, const std::string& source)
    {
        // The source is main.cpp beside the program, whatever the program is called. Two programs
        // made in one folder would overwrite each other's source.
        tooltest::WriteFile(exe.parent_path() / "main.cpp", source);
        // The build has its own capture, which ends with this method. The tests open theirs
        // afterwards, so they see only what the session logs.
        testlog::LogCapture build;
        QString object;
        ASSERT_TRUE(toolchains.chains[0]->Compile(Q(exe.parent_path() / "main.cpp"), Q(exe.parent_path()), object))
            << build.Text();
        QObArray<QString> objects;
        objects.Add(new QString(object));
        ASSERT_TRUE(toolchains.chains[0]->Link(objects, Q(exe))) << build.Text();
    }

    QString Debugger() const { return toolchains.chains[0]->lldbPath; }

    tools::ToolChainSet toolchains;
    fs::path folder;
};

// The program's lines come through the debugger's terminal, ended by CR LF.
bool HasLine(const testlog::LogCapture& log, const std::wstring& line)
{
    for (std::wstring shown : log.Lines()) {
        if (!shown.empty() && shown.back() == L'\r')
            shown.pop_back();
        if (shown == line)
            return true;
    }
    return false;
}

// Debian's lldb finds its Python module only through the folder the
// session gives it; without it every session began with a traceback.
TEST_F(DebugSessionTest, TheSessionsLogHoldsNoPythonTraceback)
{
    ASSERT_GT(tools::LldbModuleFolder(Debugger()).GetLength(), 0)
        << "lldb's Python module (python3-lldb-N) is installed by scripts/setup";
    const fs::path exe = folder / "quiet";
    MakeProgram(exe, "int main() { return 0; }\n");

    // Also when the user has a PYTHONPATH of their own.
    setenv("PYTHONPATH", "/nonexistent-vantrel-folder", 1);
    testlog::LogCapture log;
    EXPECT_TRUE(tools::DebugSession(Debugger(), Q(exe)));
    unsetenv("PYTHONPATH");
    EXPECT_FALSE(log.Contains(L"Traceback (most recent call last)")) << log.Text();
    EXPECT_FALSE(log.Contains(L"ModuleNotFoundError")) << log.Text();
    EXPECT_TRUE(log.Contains(L"exited with status = 0")) << log.Text();
}

// The module folder goes first on PYTHONPATH; the rest of the environment
// stays as it is.
TEST(DebuggerEnvironment, ThePythonPathGainsTheFolderFirst)
{
    static const struct {
        const char* name;
        const char* before; // null: not set
        std::wstring expected;
    } rows[] = {
        {"none set", nullptr, L"PYTHONPATH=/m"},
        {"one of the user's", "/u", L"PYTHONPATH=/m:/u"},
        {"set but empty", "", L"PYTHONPATH=/m"},
    };
    for (const auto& row : rows) {
        if (row.before != nullptr)
            setenv("PYTHONPATH", row.before, 1);
        else
            unsetenv("PYTHONPATH");
        setenv("VANTREL_KEPT", "yes", 1);
        quarn::core::QArray<WCHAR> block;
        tools::EnvironmentWithPythonPath(L"/m", block);
        ASSERT_GE(block.GetCount(), 2u) << row.name;
        EXPECT_EQ(block[block.GetCount() - 1], 0) << row.name;
        int pythonPaths = 0;
        bool kept = false;
        for (const WCHAR* entry = &block[0]; *entry != 0; entry += std::wcslen(entry) + 1) {
            const std::wstring text(entry);
            if (text.rfind(L"PYTHONPATH=", 0) == 0) {
                ++pythonPaths;
                EXPECT_EQ(text, row.expected) << row.name;
            }
            kept = kept || text == L"VANTREL_KEPT=yes";
        }
        EXPECT_EQ(pythonPaths, 1) << row.name;
        EXPECT_TRUE(kept) << row.name;
    }
    unsetenv("PYTHONPATH");
    unsetenv("VANTREL_KEPT");
    quarn::core::QArray<WCHAR> none;
    tools::EnvironmentWithPythonPath(L"", none);
    EXPECT_EQ(none.GetCount(), 0u);
}

TEST_F(DebugSessionTest, TheProgramsOutputReachesTheLog)
{
    // A blank in the path takes the quoted form of the file command.
    const fs::path exe = folder / "my program" / "hello";
    MakeProgram(exe, "#include <cstdio>\nint main() { std::puts(\"output of the program\"); return 0; }\n");

    testlog::LogCapture log;
    EXPECT_TRUE(tools::DebugSession(Debugger(), Q(exe)));
    EXPECT_TRUE(log.Contains(L"output of the program")) << log.Text();
    // This line is the debugger's own and the one above is the program's: both streams must end up
    // in the same log.
    EXPECT_TRUE(log.Contains(L"exited with status = 0")) << log.Text();
    // A closing line feed makes the next log entry start on a line of its own.
    EXPECT_EQ(log.Text().back(), L'\n');
}

TEST_F(DebugSessionTest, RefusesAPathTheDebuggerWouldNotTakeLiterally)
{
    testlog::LogCapture log;
    // LLDB evaluates text between backticks in a command as an expression. Neither this folder nor
    // the program is ever made, so the refusal rests on the path's text alone.
    const QString exe = Q(folder / "`touch x`" / "hello");
    EXPECT_FALSE(tools::DebugSession(Debugger(), exe));
    EXPECT_EQ(log.Text(), std::wstring(L"Refused: a character of this path would change the debugger's command: ") +
                              static_cast<const wchar_t*>(exe) + L"\n");
}

TEST_F(DebugSessionTest, DebugProgramLogsAndWorksInTheFolder)
{
    const fs::path exe = folder / "app" / "where";
    // The program prints its own folder and the one the IDE (this test,
    // named by VANTREL_IDE_PID) has while the program runs.
    MakeProgram(exe, "#include <cstdio>\n#include <cstdlib>\n#include <string>\n#include <unistd.h>\n"
                     "int main() {\n"
                     "    char here[4096]; std::printf(\"cwd=%s\\n\", getcwd(here, sizeof here));\n"
                     "    const std::string ide =\n"
                     "        std::string(\"/proc/\") + std::getenv(\"VANTREL_IDE_PID\") + \"/cwd\";\n"
                     "    char folder[4096] = {};\n"
                     "    if (readlink(ide.c_str(), folder, sizeof folder - 1) > 0)\n"
                     "        std::printf(\"ide=%s\\n\", folder);\n"
                     "    return 0;\n}\n");

    testlog::LogCapture log;
    wchar_t before[1024] = {};
    GetCurrentDirectoryW(1024, before);
    setenv("VANTREL_IDE_PID", std::to_string(getpid()).c_str(), 1);
    EXPECT_TRUE(tools::DebugProgram(Debugger(), Q(exe), Q(exe.parent_path())));
    unsetenv("VANTREL_IDE_PID");
    wchar_t after[1024] = {};
    GetCurrentDirectoryW(1024, after);

    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0], L"Debug: " + exe.wstring());
    EXPECT_TRUE(HasLine(log, L"cwd=" + exe.parent_path().wstring())) << log.Text();
    EXPECT_TRUE(HasLine(log, L"ide=" + std::wstring(before))) << log.Text();
    EXPECT_EQ(std::wstring(after), std::wstring(before));
}

} // namespace

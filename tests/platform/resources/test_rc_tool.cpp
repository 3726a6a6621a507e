// The vantrel_rc command: what it writes on success, and its messages and
// exit codes on failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Runs the vantrel_rc command through the shell on scripts written to a scratch directory, then
// checks its exit code, its exact error text and the files it leaves. Each test writes its input,
// calls Run, and reads the results back. Run replaces errors_, so the messages of one run must be
// checked before the next. The tests expect exit code 0 for success, 1 for a script that cannot be
// read or compiled, and 2 for a wrong command line.
class RcTool : public ::testing::Test {
protected:
    // VANTREL_TEST_TMP must be set in the environment before the fixture is built.
    std::string dir_ = std::string(std::getenv("VANTREL_TEST_TMP")) + "/tool";

    void SetUp() override { fs::create_directories(dir_); }

    void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the tool finds the file
        // complete.
        std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
    }

    // A missing file reads as empty, so an empty result does not show that the file exists.
    std::string Read(const std::string& name)
    {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the tool with the arguments (already quoted); answers its exit
    // code, its standard error in errors_.
    int Run(const std::string& args)
    {
        const std::string command = "'" VANTREL_RC "' " + args + " 2> '" + dir_ + "/stderr.txt'";
        const int status = std::system(command.c_str());
        errors_ = Read("stderr.txt");
        // std::system answers a wait status, not the exit code itself. -1 stands for a command
        // that did not exit normally and so matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors_;
};

TEST_F(RcTool, WritesTheTableAndItsDependencies)
{
    Write("ids.h", "#define ID_PAGE 5\n");
    Write("page.html", "<p>hi</p>");
    Write("good.rc", "#include \"ids.h\"\nID_PAGE HTML \"page.html\"\n");
    // Opens a single quote that each use closes after the file name, as in d + "good.rc'".
    const std::string d = "'" + dir_ + "/";
    ASSERT_EQ(Run("-o " + d + "good.cpp' --depfile " + d + "good.d' " + d + "good.rc'"), 0) << errors_;
    EXPECT_EQ(errors_, "");
    const std::string table = Read("good.cpp");
    EXPECT_NE(table.find("RegisterTable(table)"), std::string::npos);
    // Type 23 is HTML, 5 is the value of ID_PAGE, and 9 is the length of "<p>hi</p>".
    EXPECT_NE(table.find("{23, nullptr, 5, nullptr, data0, 9}"), std::string::npos) << table;
    EXPECT_EQ(Read("good.d"),
              dir_ + "/good.cpp: " + dir_ + "/good.rc " + dir_ + "/ids.h " + dir_ + "/page.html\n");
}

TEST_F(RcTool, WindowsHeaderComesFromTheIncludePathAndIsADependency)
{
    Write("win.rc", "#include <windows.h>\n1 MENU\nBEGIN\n  MENUITEM \"x\", IDOK\nEND\n");
    const std::string d = "'" + dir_ + "/";
    const std::string include = std::string("-I '") + VANTREL_WIN32_INCLUDE_DIR + "' ";
    ASSERT_EQ(Run(include + "-o " + d + "win.cpp' --depfile " + d + "win.d' " + d + "win.rc'"), 0) << errors_;
    const std::string deps = Read("win.d");
    for (const char* header : {"/win32.h", "/win32/types.h", "/win32/user.h", "/win32/comctl.h"})
        EXPECT_NE(deps.find(VANTREL_WIN32_INCLUDE_DIR + std::string(header)), std::string::npos) << header << deps;

    EXPECT_EQ(Run("-o " + d + "win.cpp' " + d + "win.rc'"), 1) << "no include path";
    EXPECT_EQ(errors_, dir_ + "/win.rc:1: cannot find include file 'windows.h': it is read from win32.h, which is "
                              "not on the include path\n" + dir_ + "/win.rc:4: 'IDOK' is not defined\n");
}

TEST_F(RcTool, ReportsEveryErrorAndWritesNothing)
{
    Write("bad.rc", "1 MENU\nBEGIN\n  MENUITEM \"a\" 1\nEND\n2 HTML \"missing.html\"\n");
    // An output left by an earlier run would make the check at the end fail for the wrong reason.
    fs::remove(dir_ + "/bad.cpp");
    const std::string d = "'" + dir_ + "/";
    EXPECT_EQ(Run("-o " + d + "bad.cpp' " + d + "bad.rc'"), 1);
    // The second message shows that the compiler picks up again at the next statement after an
    // error.
    EXPECT_EQ(errors_, dir_ + "/bad.rc:3: expected ',' after the item text, found '1'\n" + dir_
                           + "/bad.rc:5: cannot find file 'missing.html'\n");
    EXPECT_FALSE(fs::exists(dir_ + "/bad.cpp"));
}

TEST_F(RcTool, AnUnreadableScriptOrAWrongCommandLineFails)
{
    const std::string d = "'" + dir_ + "/";
    EXPECT_EQ(Run("-o " + d + "x.cpp' " + d + "nothere.rc'"), 1);
    EXPECT_EQ(errors_, dir_ + "/nothere.rc: cannot read the file\n");
    EXPECT_EQ(Run(d + "nothere.rc'"), 2) << "no output named";
    EXPECT_EQ(Run("--bogus -o x.cpp y.rc"), 2);
}

} // namespace

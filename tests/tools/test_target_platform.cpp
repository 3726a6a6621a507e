// The platforms build for their own machines: arm64 and arm with clang's
// --target and Debian's cross libraries, checked with file(1), run through
// qemu-user; a platform whose libraries are missing is refused with one
// line naming the packages, and nothing lands in its folder.
#include "tools/TargetPlatform.h"

#include "BuilderTest.h"
#include "FakeTerminal.h"

#include "tools/FileBuilder.h"
#include "tools/ProgramMachine.h"
#include "tools/SolutionBuilder.h"

#include <cstdio>

using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

namespace fs = std::filesystem;

// What file(1) says about the program.
std::string Describe(const fs::path& program)
{
    std::string text;
    // The -b option leaves the file name out of the answer, so a search for a machine name cannot
    // match the path. The quotes keep a path with spaces one word for the shell.
    FILE* pipe = popen(("file -b '" + program.string() + "'").c_str(), "r");
    // Empty text matches no description, so a failed start shows up as a failed check in the
    // caller.
    if (pipe == nullptr)
        return text;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    pclose(pipe);
    return text;
}

TEST(TargetPlatform, MissingCrossLibrariesNameTheirPackages)
{
    const fs::path root = tooltest::FreshFolder();
    // Index 1 is arm64 and index 2 is arm, here and in the tests below.
    const tools::TargetPlatform& arm64 = *tools::FindTargetPlatform(1);
    // The rows build on each other: a file made for one row stays under the root for the next, so
    // their order matters. A header alone changes nothing, crt1.o takes the C library's package
    // off the list, crtbeginS.o takes off libgcc's, and libstdc++.so empties it.
    static const struct {
        const char* name;
        const char* file; // made before the check; null for none
        const wchar_t* missing;
    } rows[] = {
        {"nothing", nullptr, L"libc6-dev-arm64-cross, libgcc-12-dev-arm64-cross, libstdc++-12-dev-arm64-cross"},
        {"the C library's headers only", "usr/aarch64-linux-gnu/include/stdio.h",
         L"libc6-dev-arm64-cross, libgcc-12-dev-arm64-cross, libstdc++-12-dev-arm64-cross"},
        {"the C library", "usr/aarch64-linux-gnu/lib/crt1.o",
         L"libgcc-12-dev-arm64-cross, libstdc++-12-dev-arm64-cross"},
        {"libgcc", "usr/lib/gcc-cross/aarch64-linux-gnu/12/crtbeginS.o", L"libstdc++-12-dev-arm64-cross"},
        {"libstdc++", "usr/lib/gcc-cross/aarch64-linux-gnu/12/libstdc++.so", nullptr},
    };
    for (const auto& row : rows) {
        // The files are empty, so it is their presence that counts here, not their content.
        if (row.file != nullptr)
            tooltest::WriteFile(root / row.file, "");
        const std::wstring line = W(tools::MissingCrossLibraries(arm64, Q(root)));
        // A null entry stands for a complete set of libraries, for which the function returns an
        // empty line rather than a message.
        if (row.missing == nullptr)
            EXPECT_EQ(line, L"") << row.name;
        else
            EXPECT_EQ(line, std::wstring(L"The arm64 platform cannot be built on this machine: its C and C++ "
                                         L"libraries are missing (install ") +
                                row.missing + L").")
                << row.name;
    }
}

TEST(TargetPlatform, TheMachineOfAProgramComesFromItsHeader)
{
    const fs::path folder = tooltest::FreshFolder();
    static const struct {
        const char* name;
        // Seven bytes and eleven zeros make 18, which puts the last two bytes at offset 18, where
        // an ELF header keeps its machine number. Low byte first, b7 00 gives 183, 28 00 gives 40
        // and 3e 00 gives 62. The lengths are passed explicitly because a zero byte would
        // otherwise end the string, and "ELF" is a separate literal because its E would be read as
        // another hex digit of \x7f.
        std::string bytes;
        // The value -1 covers whatever is not read as a little-endian ELF header. The big-endian
        // row holds 183 in its own byte order and still gives -1.
        int machine;
        // Empty both for this machine's own programs and for files whose machine is unknown, so an
        // empty answer alone does not prove that a file can run here.
        const wchar_t* foreign;
    } rows[] = {
        {"AArch64", std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(11, '\0') + std::string("\xb7\x00", 2),
         183, L"arm64"},
        {"ARM", std::string("\x7f" "ELF\x01\x01\x01", 7) + std::string(11, '\0') + std::string("\x28\x00", 2), 40,
         L"arm"},
        {"x86-64", std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(11, '\0') + std::string("\x3e\x00", 2),
         62, L""},
        {"big-endian", std::string("\x7f" "ELF\x02\x02\x01", 7) + std::string(11, '\0') + std::string("\x00\xb7", 2),
         -1, L""},
        {"a script", "#!/bin/sh\necho this is no program\n", -1, L""},
        {"too short", "\x7f" "ELF", -1, L""},
    };
    for (const auto& row : rows) {
        const fs::path file = folder / row.name;
        tooltest::WriteFile(file, row.bytes);
        EXPECT_EQ(tools::ProgramMachine(Q(file)), row.machine) << row.name;
        EXPECT_EQ(W(tools::ForeignPlatformOf(Q(file))), row.foreign) << row.name;
    }
    // A file that does not exist gives the same answer as one that is no program.
    EXPECT_EQ(tools::ProgramMachine(Q(folder / "missing")), -1);
}

class TargetBuildTest : public tooltest::BuilderTest {
protected:
    // Adds a project App with main.cpp, built with the C++ library.
    void AddProject()
    {
        auto* project = new tools::Project(L"App");
        project->folder = Q(folder / "App");
        // The iostream header makes the compile need the target's C++ headers and the link its C++
        // library, so the C library alone is not enough for this project.
        tooltest::WriteFile(folder / "App" / "main.cpp",
                            "#include <iostream>\nint main() { std::cout << \"cross\\n\"; return 3; }\n");
        project->sourceFiles.Add(new tools::MyFileItem(L"main.cpp", Q(folder / "App" / "main.cpp")));
        App().solution.projects.Add(project);
        App().solution.defaultProject = 0;
    }
};

// Each foreign platform: built for its machine when its libraries are
// here, else refused in one line with nothing in its folder.
TEST_F(TargetBuildTest, EachPlatformBuildsForItsOwnMachineOrSaysWhatIsMissing)
{
    static const struct {
        int platform;
        const char* name;
        const char* described;
    } rows[] = {
        {1, "arm64", "ARM aarch64"},
        {2, "arm", "ARM, EABI5"},
    };
    for (const auto& row : rows) {
        // Without this the second row would hold two projects named App, and the summary would no
        // longer count one.
        App().solution.projects.RemoveAll();
        AddProject();
        App().solution.activePlatform = row.platform;
        // The toolchain is looked up by the same index as the active platform, so the record
        // checked here belongs to the platform being built.
        const tools::CppToolChain* chain = App().toolchains.FindToolChain(row.platform);
        ASSERT_NE(chain, nullptr) << row.name;
        delete log;
        // One capture for each row, since the refusal branch counts the lines exactly.
        log = new testlog::LogCapture;
        tools::SolutionBuilder builder(tools::Build, &App().solution);
        const bool built = builder.Build(tools::Build);
        const fs::path program = folder / "App" / row.name / "Debug" / "App";
        // The discovered record picks the branch, so the test has something to check whether or
        // not the cross libraries are installed.
        if (chain->missing.GetLength() > 0) {
            EXPECT_FALSE(built) << row.name;
            const std::vector<std::wstring> lines = Lines();
            // The start line, the reason and the summary. The count also guards the indexing
            // below.
            ASSERT_EQ(lines.size(), 3u) << row.name << ": " << log->Text().size();
            EXPECT_EQ(lines[1], W(chain->missing)) << row.name;
            EXPECT_EQ(lines[2], L"========== Build: 0 succeeded, 1 failed, 0 up-to-date, 0 skipped") << row.name;
            // Not even an empty output folder may be left behind.
            EXPECT_FALSE(fs::exists(folder / "App" / row.name)) << row.name;
            continue;
        }
        ASSERT_TRUE(built) << row.name << ": " << std::string(log->Text().begin(), log->Text().end());
        EXPECT_NE(Describe(program).find(row.described), std::string::npos) << row.name << ": " << Describe(program);
        // The object is checked as well as the program, which shows that the target reached the
        // compile step and not only the link.
        EXPECT_NE(Describe(folder / "App" / row.name / "Debug" / "main.o").find(row.described), std::string::npos)
            << row.name;
    }
}

// Where the libraries are missing (here made so by the record's line, as
// discovery sets it) the file and the solution build say so once and
// write nothing.
TEST_F(TargetBuildTest, APlatformThatCannotBeBuiltIsRefusedInOneLine)
{
    // This is the record the application itself holds, so the solution builder below sees the
    // changed text without being given the toolchain.
    tools::CppToolChain* chain = App().toolchains.FindToolChain(2);
    ASSERT_NE(chain, nullptr);
    const QString saved = chain->missing;
    // The root named here is never created, so no library is found under it and all three packages
    // are listed, whatever this machine has installed.
    chain->missing = W(tools::MissingCrossLibraries(*tools::FindTargetPlatform(2), Q(folder / "empty-root"))).c_str();
    AddProject();
    App().solution.activePlatform = 2;

    tools::SolutionBuilder solution(tools::Build, &App().solution);
    EXPECT_FALSE(solution.Build(tools::Build));
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{
                           L"Build solution started...",
                           L"The arm platform cannot be built on this machine: its C and C++ libraries are missing "
                           L"(install libc6-dev-armhf-cross, libgcc-12-dev-armhf-cross, libstdc++-12-dev-armhf-cross).",
                           L"========== Build: 0 succeeded, 1 failed, 0 up-to-date, 0 skipped"}));

    delete log;
    log = new testlog::LogCapture;
    tools::FileBuilder file(tools::BuildAndRun, Q(folder / "App" / "main.cpp"));
    // The file builder is handed its toolchain directly. Its refusal is the reason alone, without
    // the start and summary lines of a solution build.
    file.toolchain = chain;
    EXPECT_FALSE(file.Build(tools::BuildAndRun));
    EXPECT_EQ(Lines(), std::vector<std::wstring>{W(chain->missing)});
    // Puts back what discovery found, for later users of the record. The checks since the change
    // are all EXPECT, so a failing one does not leave the test before this line.
    chain->missing = saved;
    EXPECT_FALSE(fs::exists(folder / "App" / "arm"));
}

// The native platform still makes a program of this machine, named x64.
TEST_F(TargetBuildTest, TheMachinesOwnPlatformStaysAsItWas)
{
    // No platform is chosen, so this covers the default one.
    AddProject();
    tools::SolutionBuilder builder(tools::Build, &App().solution);
    ASSERT_TRUE(builder.Build(tools::Build));
    EXPECT_NE(Describe(folder / "App" / "x64" / "Debug" / "App").find("x86-64"), std::string::npos);
    // Empty flags mean that no --target is passed for the machine's own platform.
    EXPECT_EQ(W(SharedToolChain()->targetFlags), L"");
}

// Build and run file on arm64 runs the program through qemu-user with the
// target's libraries, in a console as every run; Debug refuses it.
TEST_F(TargetBuildTest, AnArm64ProgramRunsThroughQemuAndIsNotDebugged)
{
    const tools::CppToolChain* chain = App().toolchains.FindToolChain(1);
    ASSERT_NE(chain, nullptr);
    // Skipped rather than failed, because what follows needs a program that was really built.
    if (chain->missing.GetLength() > 0)
        GTEST_SKIP() << "the arm64 libraries are not installed (scripts/setup installs them)";
    // Made before the build, because BuildAndRun opens the terminal from within Build.
    tooltest::FakeTerminal terminal(folder / "terminal");
    const fs::path source = folder / "cross.cpp";
    tooltest::WriteFile(source, "#include <cstdio>\nint main() { std::puts(\"from arm64\"); return 3; }\n");
    App().solution.activePlatform = 1;

    tools::FileBuilder builder(tools::BuildAndRun, Q(source));
    builder.toolchain = App().toolchains.FindToolChain(1);
    const bool ran = builder.Build(tools::BuildAndRun);
    // A file built on its own gets its output folders beside the source, and the program takes the
    // source's name without the extension.
    const fs::path program = folder / "arm64" / "Debug" / "cross";
    // The program has to exist even where it cannot be run, so the build is checked before the
    // emulator is looked for.
    ASSERT_TRUE(fs::exists(program)) << std::string(log->Text().begin(), log->Text().end());
    EXPECT_NE(Describe(program).find("ARM aarch64"), std::string::npos);
    // Without the emulator the build still succeeds but the run is refused, so Build returns false
    // and the last line tells what to install.
    if (!fs::exists("/usr/bin/qemu-aarch64")) {
        EXPECT_FALSE(ran);
        EXPECT_EQ(Lines().back(), L"Cannot run " + program.wstring() +
                                      L" on this machine: it is a program for arm64; install qemu-user to run it here.");
        return;
    }
    ASSERT_TRUE(terminal.Ran());
    const std::vector<std::string> arguments = terminal.Arguments();
    // A native run passes seven arguments, 0 to 6. A foreign one appends three: the --through
    // marker, the emulator and the root of the target's libraries. The program keeps its place at
    // index 5.
    ASSERT_EQ(arguments.size(), 10u);
    EXPECT_EQ(arguments[5], program.string());
    EXPECT_EQ(arguments[7], "--through");
    EXPECT_EQ(arguments[8], "/usr/bin/qemu-aarch64");
    EXPECT_EQ(arguments[9], "/usr/aarch64-linux-gnu");
    EXPECT_NE(terminal.Output().find("from arm64"), std::string::npos) << terminal.Output();
    // The 3 that main returns passes through the emulator and the script unchanged.
    EXPECT_NE(terminal.Output().find("Process ended with exit code 3."), std::string::npos) << terminal.Output();

    delete log;
    log = new testlog::LogCapture;
    // The program built above is still there, so the refusal is about its machine and not about a
    // missing file.
    tools::FileBuilder debug(tools::BuildAndDebug, Q(source));
    debug.toolchain = App().toolchains.FindToolChain(1);
    EXPECT_FALSE(debug.Build(tools::BuildAndDebug));
    EXPECT_EQ(Lines().back(), L"Cannot debug a program for arm64 on this machine; choose this machine's platform "
                              L"to debug.");
}

} // namespace

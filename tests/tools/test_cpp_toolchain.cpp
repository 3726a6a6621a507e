// The toolchain record: the flags each configuration sets, the exact
// compiler and linker texts of both profiles, which compiler a source gets,
// and real compiles and links with this platform's tools.
#include "tools/CppToolChain.h"

#include "tools/Config.h"
#include "tools/DiscoverToolChain.h"
#include "tools/ProcessRunner.h"
#include "tools/ProjectToolChain.h"

#include "LogCapture.h"
#include "ToolTestFiles.h"

#include <gtest/gtest.h>

using quarn::core::QObArray;
using quarn::core::QString;
using tooltest::Q;
using tooltest::W;

namespace {

// A configuration of the solution with that number.
struct TestConfig : tools::Config {
    // Only the number is set here. The tests pass 0 for the debug flags, 1 for the release flags
    // and 7 for a number that is neither.
    explicit TestConfig(int number) { id = number; }
};

// A Windows record as discovery fills it on a machine with the tools in
// C:\Vantrel and the SDK 10.0.19041.0.
tools::CppToolChain WindowsRecord()
{
    // Filled by hand, so tests that only compare texts or pick a compiler need none of these tools
    // installed.
    tools::CppToolChain chain(tools::WindowsProfile);
    chain.platformName = L"x64";
    chain.clangPath = L"C:\\Vantrel\\bin\\clang.exe";
    chain.clangxxPath = L"C:\\Vantrel\\bin\\clang++.exe";
    chain.lldLinkPath = L"C:\\Vantrel\\bin\\lld-link.exe";
    chain.lldbPath = L"C:\\Vantrel\\bin\\lldb.exe";
    chain.commonFlags = tools::WindowsProfile.commonFlags;
    // The order of these folders is the order of the -libpath arguments, which WindowsLinkText
    // compares exactly.
    chain.libraryFolders.Add(new QString(L"C:\\Vantrel\\lib"));
    chain.libraryFolders.Add(new QString(L"C:\\Kits\\10\\lib\\10.0.19041.0\\ucrt\\x64"));
    chain.libraryFolders.Add(new QString(L"C:\\Kits\\10\\lib\\10.0.19041.0\\um\\x64"));
    return chain;
}

TEST(CppToolChain, ConfigurationFlags)
{
    // Each row sets a configuration number and the user's raw parameter texts against the three
    // flag texts SetConfiguration must leave. Row 4 shows that a number other than 0, here 7, gets
    // the release flags and the release runtime.
    static const struct {
        int id;
        // May hold several lines. Each CR and each LF turns into one blank, so "-DA\r\n-DB" ends
        // up with two blanks between the flags and "-DA\n-DB" with one.
        const wchar_t* compilerParams;
        const wchar_t* linkerParams;
        // The configuration's own flags with the user's parameters appended. The blanks count too,
        // as the comparison is on the whole text: the debug flags end in three blanks, the release
        // flags in two.
        const wchar_t* configFlags;
        const wchar_t* runtimeLibFlag;
        // The linker parameters alone, with line breaks replaced the same way: "x\ry" gives "x y".
        // The runtime library is kept apart in runtimeLibFlag.
        const wchar_t* linkFlags;
    } rows[] = {
        {0, L"", L"", L" -O0  -g -D_DEBUG -Wall -Wextra   ", L" -defaultlib:libcrtd ", L""},
        {1, L"", L"", L" -O2  -D NDEBUG  -Wall -Wextra  ", L" -defaultlib:libcrt ", L""},
        {0, L"-DA\r\n-DB", L"-debug\n-verbose", L" -O0  -g -D_DEBUG -Wall -Wextra   -DA  -DB", L" -defaultlib:libcrtd ",
         L"-debug -verbose"},
        {1, L"-DA\n-DB", L"x\ry", L" -O2  -D NDEBUG  -Wall -Wextra  -DA -DB", L" -defaultlib:libcrt ", L"x y"},
        {7, L"", L"", L" -O2  -D NDEBUG  -Wall -Wextra  ", L" -defaultlib:libcrt ", L""},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        // A new record for each row, so no flags of the row before can hide a missing assignment.
        tools::CppToolChain chain = WindowsRecord();
        chain.SetConfiguration(TestConfig(rows[i].id), rows[i].compilerParams, rows[i].linkerParams);
        EXPECT_EQ(W(chain.configFlags), rows[i].configFlags) << "row " << i;
        EXPECT_EQ(W(chain.runtimeLibFlag), rows[i].runtimeLibFlag) << "row " << i;
        EXPECT_EQ(W(chain.linkFlags), rows[i].linkFlags) << "row " << i;
    }
}

TEST(CppToolChain, LinuxProfileHasNoWindowsFlags)
{
    tools::CppToolChain chain(tools::LinuxProfile);
    chain.SetConfiguration(TestConfig(0), L"", L"");
    EXPECT_EQ(W(chain.configFlags), L" -O0  -g -fstandalone-debug -D_DEBUG -Wall -Wextra   ");
    EXPECT_EQ(W(chain.runtimeLibFlag), L"");
    // The second call on the same record must replace the flags of the first: a leftover -g or
    // -D_DEBUG would fail the exact comparison.
    chain.SetConfiguration(TestConfig(1), L"", L"");
    EXPECT_EQ(W(chain.configFlags), L" -O2  -D NDEBUG  -Wall -Wextra  ");
    EXPECT_EQ(W(chain.runtimeLibFlag), L"");
    // The prefix covers both -DWIN64 and -DWIN32, the defines the Windows profile puts in its
    // common flags.
    EXPECT_EQ(std::wstring(tools::LinuxProfile.commonFlags).find(L"-DWIN"), std::wstring::npos);
}

TEST(CppToolChain, CompileTextOfBothProfiles)
{
    // The text is built in a fixed order: common flags, configuration flags with the user's
    // parameters, then -MD -c -o, the quoted object and the quoted source. On Linux the default
    // -std=c++20 goes in before the user's -DA, so a -std given by the user comes later and wins,
    // as clang takes the last one.
    static const struct {
        const tools::ToolChainProfile* profile;
        const wchar_t* source;
        const wchar_t* object;
        const wchar_t* text;
    } rows[] = {
        {&tools::WindowsProfile, L"C:\\work\\hello.cpp", L"C:\\work\\x64\\Debug\\hello.obj",
         L" -fms-extensions -fstack-protector-strong    -DWIN64 -DWIN32 -D_WINDOWS  "
         L" -O0  -g -D_DEBUG -Wall -Wextra   -DA  -DB"
         L" -MD -c -o \"C:\\work\\x64\\Debug\\hello.obj\" \"C:\\work\\hello.cpp\""},
        // Here C++ is C++20 unless a project says otherwise.
        {&tools::LinuxProfile, L"/work/hello.cpp", L"/work/x64/Debug/hello.o",
         L" -fms-extensions -fstack-protector-strong  "
         L" -O0  -g -fstandalone-debug -D_DEBUG -Wall -Wextra   -std=c++20 -DA  -DB"
         L" -MD -c -o \"/work/x64/Debug/hello.o\" \"/work/hello.cpp\""},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        tools::CppToolChain chain(*rows[i].profile);
        // CompileArguments starts its text with the record's commonFlags, so they must be filled
        // in before the comparison.
        chain.commonFlags = rows[i].profile->commonFlags;
        chain.SetConfiguration(TestConfig(0), L"-DA\r\n-DB", L"");
        EXPECT_EQ(W(chain.CompileArguments(rows[i].source, rows[i].object)), rows[i].text) << "row " << i;
    }
}

TEST(CppToolChain, WindowsLinkText)
{
    tools::CppToolChain chain = WindowsRecord();
    // Configuration 1 brings in libcrt without the d, and "-debug" is merely the user's linker
    // text. It lands after the system libraries and before the folders.
    chain.SetConfiguration(TestConfig(1), L"", L"-debug");
    QObArray<QString> objects;
    objects.Add(new QString(L"C:\\work\\x64\\Release\\main.obj"));
    objects.Add(new QString(L"C:\\work\\x64\\Release\\test.obj"));
    // The profile holds the function that builds the link text, so the Windows form can be checked
    // on any platform. Each folder and object is quoted as a whole argument, -libpath: included,
    // which keeps a path with blanks in one piece.
    EXPECT_EQ(W(tools::WindowsProfile.linkArguments(chain, objects, L"C:\\work\\x64\\Release\\App1.exe")),
              L"-out:\"C:\\work\\x64\\Release\\App1.exe\" -defaultlib:libcrt "
              L"kernel32.lib user32.lib gdi32.lib  winspool.lib comdlg32.lib advapi32.lib shell32.lib ole32.lib "
              L"oleaut32.lib uuid.lib -debug"
              L" \"-libpath:C:\\Vantrel\\lib\" "
              L" \"-libpath:C:\\Kits\\10\\lib\\10.0.19041.0\\ucrt\\x64\" "
              L" \"-libpath:C:\\Kits\\10\\lib\\10.0.19041.0\\um\\x64\" "
              L" \"C:\\work\\x64\\Release\\main.obj\" "
              L" \"C:\\work\\x64\\Release\\test.obj\" ");
}

TEST(CppToolChain, LinuxLinkText)
{
    tools::CppToolChain chain(tools::LinuxProfile);
    chain.libraryFolders.Add(new QString(L"/usr/lib/llvm-14/lib"));
    chain.libraryFolders.Add(new QString(L"/usr/lib/x86_64-linux-gnu"));
    // The Linux text has no runtime library, so the user's -lm directly follows the output path,
    // ahead of the -L folders and the objects.
    chain.SetConfiguration(TestConfig(0), L"", L"-lm");
    QObArray<QString> objects;
    objects.Add(new QString(L"/src/App1/x64/Debug/main.o"));
    EXPECT_EQ(W(tools::LinuxProfile.linkArguments(chain, objects, L"/src/App1/x64/Debug/App1")),
              L"-fuse-ld=lld -o \"/src/App1/x64/Debug/App1\" -lm"
              L" \"-L/usr/lib/llvm-14/lib\" "
              L" \"-L/usr/lib/x86_64-linux-gnu\" "
              L" \"/src/App1/x64/Debug/main.o\" ");
}

// A project's settings sit between the configuration's flags and the
// user's parameters, in both profiles; a library's commands.
TEST(CppToolChain, ProjectSettingsInTheCommandsOfBothProfiles)
{
    static const struct {
        const tools::ToolChainProfile* profile;
        // A relative folder is joined to the project's folder, so "inc" becomes /p/App/inc, while
        // C:\inc is absolute and stays as it is. The Windows row needs absolute paths because both
        // rows are given /p/App as the project's folder.
        const wchar_t* include;
        const wchar_t* library;
        // The built output of another project. It is linked after this project's objects and
        // before the libraries the settings name.
        const wchar_t* dependency;
        const wchar_t* source;
        const wchar_t* object;
        const wchar_t* output;
        const wchar_t* archive;
        const wchar_t* compileText;
        const wchar_t* outputName;
        const wchar_t* linkText;
        const wchar_t* archiveText;
    } rows[] = {
        {&tools::LinuxProfile, L"inc", L"lib/libx.a", L"/p/Core/x64/Debug/libCore.a", L"/p/App/a.c", L"/p/App/a.o",
         L"/p/App/libApp.so", L"/p/App/libApp.a",
         L" -fms-extensions -fstack-protector-strong   -O0  -g -fstandalone-debug -D_DEBUG -Wall -Wextra   -std=c99 -fPIC "
         L"\"-I/p/App/inc\" \"-DV=\\\"1 2\\\"\" -Wshadow  -DU -std=c11  -MD -c -o \"/p/App/a.o\" \"/p/App/a.c\"",
         L"libApp.so",
         L"-fuse-ld=lld -shared -o \"/p/App/libApp.so\" -pthread -lz \"/p/App/a.o\"  "
         L"\"/p/Core/x64/Debug/libCore.a\"  \"-lm\"  \"/p/App/lib/libx.a\" ",
         L"rcs \"/p/App/libApp.a\"  \"/p/App/a.o\" "},
        {&tools::WindowsProfile, L"C:\\inc", L"C:\\lib\\x.lib", L"C:\\p\\Core\\x64\\Debug\\Core.lib",
         L"C:\\p\\App\\a.c", L"C:\\p\\App\\a.obj", L"C:\\p\\App\\App.dll", L"C:\\p\\App\\App.lib",
         L" -fms-extensions -fstack-protector-strong    -DWIN64 -DWIN32 -D_WINDOWS   -O0  -g -D_DEBUG -Wall -Wextra   "
         L"-std=c99 \"-IC:\\inc\" \"-DV=\\\"1 2\\\"\" -Wshadow  -DU -std=c11 "
         L" -MD -c -o \"C:\\p\\App\\a.obj\" \"C:\\p\\App\\a.c\"",
         L"App.dll",
         L"-out:\"C:\\p\\App\\App.dll\" -dll -defaultlib:libcrtd kernel32.lib user32.lib gdi32.lib  winspool.lib "
         L"comdlg32.lib advapi32.lib shell32.lib ole32.lib oleaut32.lib uuid.lib -pthread -lz \"C:\\p\\App\\a.obj\"  "
         L"\"C:\\p\\Core\\x64\\Debug\\Core.lib\"  \"m.lib\"  \"C:\\lib\\x.lib\" ",
         L"-out:\"C:\\p\\App\\App.lib\"  \"C:\\p\\App\\a.obj\" "},
    };
    for (const auto& row : rows) {
        tools::ProjectSettings settings;
        // The kind shapes several texts: -fPIC in the Linux compile, -shared or -dll in the link,
        // and libApp.so or App.dll as the output's name.
        settings.kind = tools::ProjectKind::SharedLibrary;
        // The project's C standard appears as -std=c99 because the source is a .c file. The user's
        // -std=c11 follows it and so takes effect.
        settings.cStandard = L"c99";
        settings.scopes[0].includeFolders.Add(new QString(row.include));
        // The quotes belong to the value. They are escaped inside a quoted argument, so the
        // compiler receives -DV="1 2" as one argument despite the blank.
        settings.scopes[0].defines.Add(new QString(L"V=\"1 2\""));
        // Scope 1 applies to configuration 0. The source is C, so -std=c++17 is dropped from this
        // text and only -Wshadow remains; the user's -std=c++20 below is dropped likewise.
        settings.scopes[1].compilerFlags.Add(new QString(L"-Wshadow -std=c++17"));
        // Scope 2 must stay out of configuration 0: RELEASE_ONLY is in none of the expected texts.
        settings.scopes[2].defines.Add(new QString(L"RELEASE_ONLY"));
        settings.scopes[0].linkerFlags.Add(new QString(L"-pthread"));
        // A bare name takes the platform's form, -lm or m.lib, whereas an entry with a folder,
        // like the next one, is passed as a path.
        settings.scopes[0].libraries.Add(new QString(L"m"));
        settings.scopes[0].libraries.Add(new QString(row.library));
        QObArray<QString> dependencies;
        dependencies.Add(new QString(row.dependency));

        tools::CppToolChain chain(*row.profile);
        chain.commonFlags = row.profile->commonFlags;
        chain.SetConfiguration(TestConfig(0), L"-DU -std=c11 -std=c++20", L"-lz");
        // Runs on a record that already has its configuration, and gets the same number again to
        // choose the scope. The project's flags still come out ahead of the user's: -pthread
        // before -lz.
        tools::ApplyProjectSettings(chain, settings, L"/p/App", TestConfig(0), dependencies);
        const std::wstring name = row.profile->name;
        EXPECT_EQ(W(chain.CompileArguments(row.source, row.object)), row.compileText) << name;
        EXPECT_EQ(W(tools::ProjectOutputName(L"App", settings.kind, *row.profile)), row.outputName) << name;
        QObArray<QString> objects;
        objects.Add(new QString(row.object));
        EXPECT_EQ(W(row.profile->linkArguments(chain, objects, row.output)), row.linkText) << name;
        // An archive takes only objects. The function is not given the record, so no flags,
        // libraries or dependencies can enter this text.
        EXPECT_EQ(W(row.profile->archiveArguments(objects, row.archive)), row.archiveText) << name;
    }
    // What a program links of a shared library: the import library there.
    EXPECT_EQ(W(tools::LinkInputPath(L"C:\\o\\Core.dll", tools::ProjectKind::SharedLibrary, tools::WindowsProfile)),
              L"C:\\o\\Core.lib");
    // On Linux the shared library itself is linked, so its path comes back unchanged.
    EXPECT_EQ(W(tools::LinkInputPath(L"/o/libCore.so", tools::ProjectKind::SharedLibrary, tools::LinuxProfile)),
              L"/o/libCore.so");
    // A program offers nothing to link against, which the empty path tells the caller.
    EXPECT_EQ(W(tools::LinkInputPath(L"/o/App", tools::ProjectKind::Program, tools::LinuxProfile)), L"");
}

TEST(CppToolChain, CSourcesGoToTheCCompiler)
{
    // Only the last extension counts, and its case does not: x.C is C, x.c.cpp is C++. A name
    // without an extension goes to the C++ compiler.
    static const struct {
        const wchar_t* source;
        bool c;
    } rows[] = {
        {L"C:\\work\\x.c", true},   {L"C:\\work\\x.C", true},     {L"/work/x.c", true},
        {L"C:\\work\\x.cpp", false}, {L"C:\\work\\x.cc", false},  {L"/work/x.CPP", false},
        {L"/work/x.c.cpp", false},   {L"/work/noextension", false}, {L"/work/x.cxx", false},
    };
    const tools::CppToolChain chain = WindowsRecord();
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        EXPECT_EQ(W(chain.CompilerFor(rows[i].source)), rows[i].c ? L"C:\\Vantrel\\bin\\clang.exe"
                                                                  : L"C:\\Vantrel\\bin\\clang++.exe")
            << "row " << i;
    }
}

// With the tools of this machine.
class RealToolChain : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes GoogleTest skip the test's body, so the tests can use
        // chain without checking it for null.
        ASSERT_TRUE(tools::DiscoverToolChain(toolchains));
        chain = toolchains.chains[0];
        chain->SetConfiguration(TestConfig(0), L"", L"");
        folder = tooltest::FreshFolder();
    }

    tools::ToolChainSet toolchains;
    // Points into toolchains, so it is valid only as long as that set is.
    tools::CppToolChain* chain = nullptr;
    std::filesystem::path folder;
};

TEST_F(RealToolChain, CompilesLinksAndRunsTheStartingProgram)
{
    tooltest::WriteFile(folder / "main.cpp", tooltest::MainTemplate);
    testlog::LogCapture log;

    QString object;
    ASSERT_TRUE(chain->Compile(Q(folder / "main.cpp"), Q(folder), object)) << std::wstring(log.Text());
    // The object takes the source's base name and is placed in the folder given as second
    // argument.
    EXPECT_EQ(W(object), (folder / "main.o").wstring());
    EXPECT_TRUE(std::filesystem::exists(folder / "main.o"));

    QObArray<QString> objects;
    objects.Add(new QString(object));
    ASSERT_TRUE(chain->Link(objects, Q(folder / "hello"))) << std::wstring(log.Text());
    // Compiler and linker must both have been silent. That also makes the later comparison exact,
    // since the same capture then holds the program's output alone.
    EXPECT_EQ(log.Text(), L"");

    EXPECT_EQ(tools::RunTool(Q(folder / "hello"), L""), 0);
    EXPECT_EQ(log.Text(), L"Hello world!\n");
}

TEST_F(RealToolChain, CAndCppSourcesCompileAsTheirLanguage)
{
    // "class" is a name in C and a keyword in C++.
    const std::string source = "int class = 1;\n";
    tooltest::WriteFile(folder / "plain.c", source);
    tooltest::WriteFile(folder / "plain.cpp", source);
    testlog::LogCapture log;

    QString object;
    EXPECT_TRUE(chain->Compile(Q(folder / "plain.c"), Q(folder), object)) << std::wstring(log.Text());
    // The same bytes must now fail, which shows that the extension, through the choice of
    // compiler, decides the language.
    EXPECT_FALSE(chain->Compile(Q(folder / "plain.cpp"), Q(folder), object));
    EXPECT_TRUE(log.Contains(L"error"));
}

TEST_F(RealToolChain, CompileErrorShowsTheCompilersOutput)
{
    tooltest::WriteFile(folder / "broken.cpp", "int main() { return missing; }\n");
    testlog::LogCapture log;

    QString object;
    EXPECT_FALSE(chain->Compile(Q(folder / "broken.cpp"), Q(folder), object));
    // The object's path is set even though the compile failed, so callers must go by the return
    // value and not by this string.
    EXPECT_EQ(W(object), (folder / "broken.o").wstring());
    // Column 21 is where "missing" starts in the source line, so this is the compiler's own
    // message passed on to the log.
    EXPECT_TRUE(log.Contains(L"broken.cpp:1:21: error: use of undeclared identifier 'missing'"))
        << std::wstring(log.Text());
}

TEST_F(RealToolChain, NothingToLinkRunsNothing)
{
    testlog::LogCapture log;
    QObArray<QString> objects;
    // An empty list makes Link return false without a log line or an output file.
    EXPECT_FALSE(chain->Link(objects, Q(folder / "empty")));
    EXPECT_EQ(log.Text(), L"");
    EXPECT_FALSE(std::filesystem::exists(folder / "empty"));
}

TEST_F(RealToolChain, QuotesAndBackslashesInPathsBuildOnLinux)
{
    // Legal file name characters here: they are quoted by the splitting
    // rules, a backslash before a quote included.
    const auto odd = folder / "say \"hi\\\" there\\" / "a\"b.cpp";
    tooltest::WriteFile(odd, tooltest::MainTemplate);
    testlog::LogCapture log;

    QString object;
    ASSERT_TRUE(chain->Compile(Q(odd), Q(odd.parent_path()), object)) << std::wstring(log.Text());
    EXPECT_TRUE(std::filesystem::exists(odd.parent_path() / "a\"b.o"));
    QObArray<QString> objects;
    objects.Add(new QString(object));
    // The quote in the output's name tests the linker's command as well, and the run below tests
    // the path of the program itself.
    ASSERT_TRUE(chain->Link(objects, Q(odd.parent_path() / "out\"put"))) << std::wstring(log.Text());
    EXPECT_EQ(log.Text(), L"");
    EXPECT_EQ(tools::RunTool(Q(odd.parent_path() / "out\"put"), L""), 0);
}

TEST(CppToolChain, PathsEachProfileRefuses)
{
    // Windows keeps refusing the quote its command texts cannot carry; on
    // Linux only a control character is refused.
    static const struct {
        const tools::ToolChainProfile* profile;
        const wchar_t* source;
        const wchar_t* folder;
    } rows[] = {
        {&tools::WindowsProfile, L"C:\\work\\say\"hi.cpp", L"C:\\work"},
        {&tools::LinuxProfile, L"/tmp/line\nbreak.cpp", L"/tmp"},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        // The record has no tool paths, and none are needed: the path is refused before a tool
        // would run.
        tools::CppToolChain chain(*rows[i].profile);
        testlog::LogCapture log;
        QString object;
        EXPECT_FALSE(chain.Compile(rows[i].source, rows[i].folder, object)) << "row " << i;
        // The whole log is compared, so the refusal must be its only content. The path is shown
        // unaltered, line break included.
        EXPECT_EQ(log.Text(), std::wstring(L"Refused: a character of this path would change the command: ") +
                                  rows[i].source + L"\n")
            << "row " << i;
    }
}

TEST_F(RealToolChain, PathsWithBlanksAndShellCharactersCompile)
{
    // A shell would act on $(x), ; and &. The build succeeds only if they reach the tools as plain
    // characters of one argument.
    const auto odd = folder / "my files $(x);&" / "hello world.cpp";
    tooltest::WriteFile(odd, tooltest::MainTemplate);
    testlog::LogCapture log;

    QString object;
    ASSERT_TRUE(chain->Compile(Q(odd), Q(odd.parent_path()), object)) << std::wstring(log.Text());
    QObArray<QString> objects;
    objects.Add(new QString(object));
    ASSERT_TRUE(chain->Link(objects, Q(odd.parent_path() / "hello world"))) << std::wstring(log.Text());
    EXPECT_TRUE(std::filesystem::exists(odd.parent_path() / "hello world"));
}

} // namespace

// The compiler and the object's name come from splitting the source path,
// which must work however long its folder is.
TEST_F(RealToolChain, CompilesASourceInALongFolder)
{
    // The least number of characters added to the test folder's path, one case well past the
    // other.
    static const size_t extraLengths[] = {288, 1000};
    for (size_t extra : extraLengths) {
        auto deep = folder;
        // Each step adds 201 characters, a separator and 200 letters, so 288 takes two steps (402)
        // and 1000 takes five (1005). The length is spread over several folders because Linux file
        // systems commonly limit a single name to 255 bytes.
        while (deep.string().size() < folder.string().size() + extra)
            deep /= std::string(200, 'd');
        tooltest::WriteFile(deep / "plain.c", "int value = 1;\n");
        testlog::LogCapture log;

        // A path cut short would lose the .c at its end, and the C++ compiler would be chosen
        // instead.
        EXPECT_EQ(W(chain->CompilerFor(Q(deep / "plain.c"))), W(chain->clangPath)) << extra;
        QString object;
        EXPECT_TRUE(chain->Compile(Q(deep / "plain.c"), Q(deep), object)) << extra << std::wstring(log.Text());
        EXPECT_EQ(W(object), (deep / "plain.o").wstring()) << extra;
        EXPECT_TRUE(std::filesystem::exists(deep / "plain.o")) << extra;
    }
}

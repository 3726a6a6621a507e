// Reading the compiler's dependency files, and where they lie.
#include "tools/UpToDate.h"
#include "tools/FileTimes.h"

#include "ToolTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

TEST(ParseDependencies, TakesEveryFileAfterTheTarget)
{
    // The rows follow make's escaping: a backslash before a blank or a hash is dropped, $$ stands
    // for one dollar, and a backslash at a line's end continues the list. Thus /p/c$$d.h gives
    // /p/c$d.h, while /p/a\b.cpp keeps its backslash.
    static const struct {
        const char* name;
        const wchar_t* text;
        std::vector<std::wstring> files;
    } rows[] = {
        {"one line", L"/p/x64/Debug/main.o: /p/main.cpp /p/a.h\n", {L"/p/main.cpp", L"/p/a.h"}},
        {"continued lines", L"main.o: /p/main.cpp \\\n  /usr/include/stdio.h \\\n  /p/b.h\n",
         {L"/p/main.cpp", L"/usr/include/stdio.h", L"/p/b.h"}},
        {"escaped blank", L"/p/my\\ app/x.o: /p/my\\ app/x.cpp /p/my\\ app/x.h\n",
         {L"/p/my app/x.cpp", L"/p/my app/x.h"}},
        {"hash and dollar", L"x.o: /p/a\\#b.cpp /p/c$$d.h\n", {L"/p/a#b.cpp", L"/p/c$d.h"}},
        {"colon inside the target", L"/p/a:b/x.o: /p/a:b/x.cpp\n", {L"/p/a:b/x.cpp"}},
        {"other backslashes stay", L"x.o: /p/a\\b.cpp\n", {L"/p/a\\b.cpp"}},
        {"carriage returns", L"x.o: /p/x.cpp \\\r\n /p/y.h\r\n", {L"/p/x.cpp", L"/p/y.h"}},
        {"no colon", L"garbage without a target", {}},
        {"empty", L"", {}},
        {"nothing after the colon", L"x.o:\n", {}},
    };
    for (const auto& row : rows) {
        // A new array for each row, so that no files from the row before are counted.
        QObArray<QString> files;
        tools::ParseDependencies(row.text, files);
        std::vector<std::wstring> got;
        for (size_t i = 0; i < files.GetCount(); ++i)
            got.push_back(tooltest::W(*files[i]));
        EXPECT_EQ(got, row.files) << row.name;
    }
}

TEST(DependencyPath, ReplacesTheObjectsSuffix)
{
    // Only a dot in the last path component starts a suffix: /p/v1.2/main becomes /p/v1.2/main.d,
    // not /p/v1.d.
    static const struct {
        const wchar_t* object;
        const wchar_t* dependencies;
    } rows[] = {
        {L"/p/x64/Debug/main.o", L"/p/x64/Debug/main.d"},
        {L"/p/x64/Debug/main.obj", L"/p/x64/Debug/main.d"},
        {L"/p/v1.2/main", L"/p/v1.2/main.d"},
        {L"main.o", L"main.d"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tooltest::W(tools::DependencyPath(row.object)), row.dependencies) << tooltest::W(row.object);
}

TEST(UpToDate, AnOutputWithoutItsNotesIsNeverCurrent)
{
    const auto folder = tooltest::FreshFolder();
    // The source is written before the object, which leaves it no newer than the object when the
    // current state is checked below.
    tooltest::WriteFile(folder / "a.cpp", "int a;\n");
    tooltest::WriteFile(folder / "a.o", "object");
    EXPECT_FALSE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc a")) << "no command, no dependencies";
    // Adds one of the two missing notes, so the next check can fail only for want of a.d.
    tools::RecordCommand(tooltest::Q(folder / "a.o"), L"cc a");
    EXPECT_FALSE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc a")) << "no dependency file";
    // With the recorded command and this file beside the object, both notes are there and the
    // answer turns true for the first time.
    tooltest::WriteFile(folder / "a.d", "a.o: " + (folder / "a.cpp").string() + "\n");
    EXPECT_TRUE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc a"));
    EXPECT_FALSE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc -O2 a")) << "another command";
    // The object and a.d stay in place, so the false that follows comes from the lost command
    // alone.
    tools::ForgetCommand(tooltest::Q(folder / "a.o"));
    EXPECT_FALSE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc a")) << "forgotten";

    QObArray<QString> objects;
    // The object in the list exists, but "app" was never written.
    objects.Add(new QString(tooltest::Q(folder / "a.o")));
    EXPECT_FALSE(tools::IsProgramCurrent(tooltest::Q(folder / "app"), L"ld", objects)) << "no program";
}

TEST(UpToDate, ObjectsSharingAHeaderSeeItTouchedByTheNextCheck)
{
    namespace fs = std::filesystem;
    const auto folder = tooltest::FreshFolder();
    const fs::path header = folder / "shared.h";
    tooltest::WriteFile(header, "int shared;\n");
    for (const char* name : {"a", "b"}) {
        const fs::path object = folder / (std::string(name) + ".o");
        tooltest::WriteFile(folder / (std::string(name) + ".cpp"), "#include \"shared.h\"\n");
        tooltest::WriteFile(object, "object");
        tooltest::WriteFile(folder / (std::string(name) + ".d"),
                            std::string(name) + ".o: " + (folder / (std::string(name) + ".cpp")).string() + " " +
                                header.string() + "\n");
        tools::RecordCommand(tooltest::Q(object), L"cc");
        fs::last_write_time(object, fs::last_write_time(header) + std::chrono::seconds(10));
    }
    {
        tools::FileTimes times;
        EXPECT_TRUE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc", &times));
        EXPECT_TRUE(tools::IsObjectCurrent(tooltest::Q(folder / "b.o"), L"cc", &times));
    }
    // Touched after one check: the next check looks again.
    fs::last_write_time(header, fs::last_write_time(folder / "a.o") + std::chrono::seconds(10));
    tools::FileTimes times;
    EXPECT_FALSE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc", &times));
    EXPECT_FALSE(tools::IsObjectCurrent(tooltest::Q(folder / "b.o"), L"cc", &times));
    fs::remove(header);
    tools::FileTimes afterRemoval;
    EXPECT_FALSE(tools::IsObjectCurrent(tooltest::Q(folder / "a.o"), L"cc", &afterRemoval)) << "a header gone";
}

} // namespace

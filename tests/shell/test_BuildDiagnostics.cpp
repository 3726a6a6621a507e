// The last build's diagnostics as the log brings them: which file and unit
// each belongs to, which a new compile, link or build drops, and the order
// the next-error walk takes.
#include "shell/BuildDiagnostics.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using tools::DiagnosticSeverity;
using vantrel::BuildDiagnostic;
using vantrel::BuildDiagnostics;

namespace {

class BuildDiagnosticsTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a.cpp", "b.cpp", "h.h"})
            std::ofstream(temp.Path(name)) << "int x;\n";
        a = temp.Path("a.cpp").string();
        b = temp.Path("b.cpp").string();
        h = temp.Path("h.h").string();
    }

    // Feeds the lines, each starting where the one before ended.
    void Log(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            diagnostics.TakeLine(line + "\n", position);
            position += (LRESULT)line.size() + 1;
        }
    }

    // "file:line" of each entry in order, file by its name.
    std::vector<std::string> Places() const
    {
        std::vector<std::string> places;
        for (const BuildDiagnostic& entry : diagnostics.Entries()) {
            const std::wstring path = (const wchar_t*)entry.path;
            places.push_back(std::filesystem::path(path).filename().string() + ":" + std::to_string(entry.line));
        }
        return places;
    }

    std::string NameOf(const BuildDiagnostic* entry) const
    {
        if (entry == nullptr)
            return "none";
        return std::filesystem::path(std::wstring((const wchar_t*)entry->path)).filename().string() + ":" +
               std::to_string(entry->line);
    }

    testing_files::TempFolder temp;
    std::string a, b, h;
    BuildDiagnostics diagnostics;
    LRESULT position = 0;
};

TEST_F(BuildDiagnosticsTest, ABuildsMessagesBecomeEntriesOfTheirFiles)
{
    Log({"Build started project: p", "> " + a, "In file included from " + a + ":1:", h + ":2:3: warning: w [-Wx]",
         a + ":5:9: error: e", "    int y = ;", "            ^", a + ":1:5: note: n", "2 errors generated.",
         "> " + b, b + ":3:1: error: e2",
         "/nowhere/gone.cpp:1:1: error: a file that does not exist", "Build: " + temp.Path("p").string(),
         "ld.lld: error: undefined symbol: g()", ">>> referenced by b.cpp:7 (b.cpp:7)",
         ">>>               /tmp/b.o:(main)", "clang: error: linker command failed with exit code 1"});
    EXPECT_EQ(Places(), (std::vector<std::string>{"h.h:2", "a.cpp:5", "a.cpp:1", "b.cpp:3", "b.cpp:7"}));
    ASSERT_TRUE(diagnostics.TakeChanged());
    EXPECT_FALSE(diagnostics.TakeChanged());

    const std::vector<BuildDiagnostic>& entries = diagnostics.Entries();
    EXPECT_EQ(entries[0].severity, DiagnosticSeverity::Warning);
    EXPECT_EQ(entries[0].message, "w [-Wx]");
    EXPECT_EQ(entries[0].column, 3);
    EXPECT_EQ(entries[1].severity, DiagnosticSeverity::Error);
    EXPECT_EQ(entries[2].severity, DiagnosticSeverity::Note);
    // The header's message belongs to the compile that reported it.
    EXPECT_EQ(std::wstring((const wchar_t*)entries[0].unit), temp.Wide("a.cpp"));
    // The linker named the source by its file name alone.
    EXPECT_TRUE(entries[4].fromLinker);
    EXPECT_EQ(entries[4].message, "undefined symbol: g()");

    // Each is found by where its line starts in the log.
    for (const BuildDiagnostic& entry : entries)
        EXPECT_EQ(diagnostics.AtLogPosition(entry.logPosition), &entry) << entry.message;
    EXPECT_EQ(diagnostics.AtLogPosition(0), nullptr);

    EXPECT_EQ(diagnostics.MarksOf(temp.Wide("a.cpp").c_str()).size(), 2u);
    EXPECT_EQ(diagnostics.MarksOf(temp.Wide("h.h").c_str()).size(), 1u);
}

// A compile drops what the source's last compile reported, a new build the
// link's; what an up-to-date source reported stays.
TEST_F(BuildDiagnosticsTest, ANewCompileDropsOnlyItsSourcesMessages)
{
    Log({"> " + a, h + ":2:3: warning: from a", a + ":5:9: error: e", "> " + b, b + ":3:1: warning: kept",
         h + ":2:3: warning: from b", "Build: /p", ">>> referenced by b.cpp:7"});
    Log({"ld.lld: error: undefined symbol: g()", ">>> referenced by " + b + ":7"});
    EXPECT_EQ(Places(), (std::vector<std::string>{"h.h:2", "a.cpp:5", "b.cpp:3", "h.h:2", "b.cpp:7"}));

    diagnostics.LogCleared();
    position = 0;
    EXPECT_EQ(Places(), (std::vector<std::string>{"h.h:2", "a.cpp:5", "b.cpp:3", "h.h:2"}));
    for (const BuildDiagnostic& entry : diagnostics.Entries())
        EXPECT_EQ(entry.logPosition, -1) << entry.message;
    EXPECT_EQ(diagnostics.AtLogPosition(-1), nullptr);

    Log({"> " + a});
    EXPECT_EQ(Places(), (std::vector<std::string>{"b.cpp:3", "h.h:2"}));
    Log({a + ":6:1: error: moved"});
    EXPECT_EQ(Places(), (std::vector<std::string>{"b.cpp:3", "h.h:2", "a.cpp:6"}));
    ASSERT_TRUE(diagnostics.TakeChanged());

    // Lines an editor's edits moved are kept when it closes.
    std::vector<editor::DiagnosticMark> marks = diagnostics.MarksOf(temp.Wide("b.cpp").c_str());
    ASSERT_EQ(marks.size(), 1u);
    marks[0].line = 9;
    diagnostics.KeepLines(marks);
    EXPECT_EQ(Places(), (std::vector<std::string>{"b.cpp:9", "h.h:2", "a.cpp:6"}));
}

TEST_F(BuildDiagnosticsTest, RelativePathsAreThoseOfTheToolsWorkingFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(temp.Path("sub"));
    std::filesystem::current_path(temp.Path("sub"));
    Log({"../h.h:1:1: error: up and over", "./../a.cpp:2:1: error: here and up", "h.h:1:1: error: not here"});
    std::filesystem::current_path(before);
    ASSERT_EQ(diagnostics.Entries().size(), 2u);
    EXPECT_EQ(std::wstring((const wchar_t*)diagnostics.Entries()[0].path), temp.Wide("h.h"));
    EXPECT_EQ(std::wstring((const wchar_t*)diagnostics.Entries()[1].path), temp.Wide("a.cpp"));
}

TEST_F(BuildDiagnosticsTest, TheWalkGoesRoundInTheOrderReported)
{
    EXPECT_EQ(diagnostics.Next(), nullptr);
    EXPECT_EQ(diagnostics.Previous(), nullptr);
    Log({"> " + a, a + ":1:1: error: one", h + ":2:1: warning: two", "> " + b, b + ":3:1: note: three"});

    static const struct {
        bool forward;
        const char* lands;
    } steps[] = {
        {true, "a.cpp:1"}, {true, "h.h:2"},  {true, "b.cpp:3"},  {true, "a.cpp:1"},
        {false, "b.cpp:3"}, {false, "h.h:2"}, {false, "a.cpp:1"},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(NameOf(steps[i].forward ? diagnostics.Next() : diagnostics.Previous()), steps[i].lands) << "step " << i;

    // Going back first starts at the last; a visit moves the walk there.
    BuildDiagnostics fresh;
    fresh.TakeLine(b + ":3:1: note: three", 0);
    fresh.TakeLine(a + ":1:1: error: one", 40);
    EXPECT_EQ(NameOf(fresh.Previous()), "a.cpp:1");
    diagnostics.Visit(diagnostics.Entries()[1].id);
    EXPECT_EQ(NameOf(diagnostics.Next()), "b.cpp:3");

    // The one visited went with a new compile: the walk starts again.
    Log({"> " + b});
    EXPECT_EQ(NameOf(diagnostics.Next()), "a.cpp:1");
}

}  // namespace

// The project settings file: read back what was written, hand edits kept
// through a save, every kind of bad line refused with its number and text,
// and the language a flag or a source belongs to.
#include "tools/ProjectSettingsFile.h"

#include "tools/ProjectDependencies.h"
#include "tools/SourceLanguage.h"

#include "ToolTestFiles.h"

#include <gtest/gtest.h>

using quarn::core::QObArray;
using quarn::core::QString;
using tooltest::Q;
using tooltest::W;
namespace fs = std::filesystem;

namespace {

// The bar keeps entries apart, so "a b" as one entry differs from "a" and "b" as two. The array
// holds pointers, hence the dereference.
std::wstring Joined(const QObArray<QString>& texts)
{
    std::wstring out;
    for (size_t i = 0; i < texts.GetCount(); ++i)
        out += (i ? L"|" : L"") + W(*texts[i]);
    return out;
}

// Gives each field that ExpectSame compares a value in at least one scope, so a field lost in
// writing or reading shows up. Scope 0 holds for every configuration and has no prefix in the
// file, scope 1 is written as "Debug." and scope 2 as "Release.".
tools::ProjectSettings Everything()
{
    tools::ProjectSettings settings;
    settings.kind = tools::ProjectKind::SharedLibrary;
    settings.cStandard = L"gnu11";
    settings.cxxStandard = L"c++17";
    settings.scopes[0].includeFolders.Add(new QString(L"include"));
    settings.scopes[0].includeFolders.Add(new QString(L"../common dir"));
    // The value itself has an equals sign and quotes, so a line must be split at its first equals
    // sign only.
    settings.scopes[0].defines.Add(new QString(L"VERSION=\"1.0\""));
    settings.scopes[1].defines.Add(new QString(L"TRACE"));
    // One entry with a blank in it must come back as one entry and not be split into two flags.
    settings.scopes[2].compilerFlags.Add(new QString(L"-flto -O3"));
    settings.scopes[0].linkerFlags.Add(new QString(L"-pthread"));
    settings.scopes[0].libraries.Add(new QString(L"m"));
    settings.scopes[2].libraries.Add(new QString(L"lib/libfast.a"));
    settings.dependencies.Add(new QString(L"Core"));
    settings.runFolder = L"data";
    settings.runArguments = L"--verbose \"a b\"";
    return settings;
}

// Compares field by field and goes on after a difference, so one run shows them all. A setting
// that is added later is covered only once it is compared here and filled in by Everything.
void ExpectSame(const tools::ProjectSettings& a, const tools::ProjectSettings& b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(W(a.cStandard), W(b.cStandard));
    EXPECT_EQ(W(a.cxxStandard), W(b.cxxStandard));
    for (int s = 0; s < tools::ScopeCount; ++s) {
        EXPECT_EQ(Joined(a.scopes[s].includeFolders), Joined(b.scopes[s].includeFolders)) << "scope " << s;
        EXPECT_EQ(Joined(a.scopes[s].defines), Joined(b.scopes[s].defines)) << "scope " << s;
        EXPECT_EQ(Joined(a.scopes[s].compilerFlags), Joined(b.scopes[s].compilerFlags)) << "scope " << s;
        EXPECT_EQ(Joined(a.scopes[s].linkerFlags), Joined(b.scopes[s].linkerFlags)) << "scope " << s;
        EXPECT_EQ(Joined(a.scopes[s].libraries), Joined(b.scopes[s].libraries)) << "scope " << s;
    }
    EXPECT_EQ(Joined(a.dependencies), Joined(b.dependencies));
    EXPECT_EQ(W(a.runFolder), W(b.runFolder));
    EXPECT_EQ(W(a.runArguments), W(b.runArguments));
}

} // namespace

TEST(ProjectSettingsFile, WrittenSettingsReadBack)
{
    const fs::path folder = tooltest::FreshFolder();
    // The settings file stands beside the project file and adds ".props" to its name.
    const QString path = tools::ProjectSettingsPath(Q(folder), L"App1");
    EXPECT_EQ(W(path), (folder / "App1.xpro.props").wstring());

    QString error;
    ASSERT_TRUE(tools::WriteProjectSettings(path, Everything(), error)) << W(error);
    tools::ProjectSettings read;
    ASSERT_TRUE(tools::ReadProjectSettings(path, read, error)) << W(error);
    ExpectSame(read, Everything());

    const std::string text = tooltest::ReadFile(folder / "App1.xpro.props");
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the heading.
    EXPECT_EQ(text.rfind("# Vantrel project settings", 0), 0u) << text;
    // The line breaks on both sides make the match a whole line, so "kind" cannot be found inside
    // a longer name or value.
    EXPECT_NE(text.find("\nkind = shared-library\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDebug.define = TRACE\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nRelease.library = lib/libfast.a\n"), std::string::npos) << text;
}

TEST(ProjectSettingsFile, NoFileMeansTheDefaultsAndNothingIsWrittenForThem)
{
    const fs::path folder = tooltest::FreshFolder();
    const QString path = Q(folder / "App1.xpro.props");
    tools::ProjectSettings read;
    // The value is set to something other than the default beforehand, so the comparison shows
    // that a missing file resets the settings instead of leaving them alone.
    read.kind = tools::ProjectKind::StaticLibrary;
    QString error;
    ASSERT_TRUE(tools::ReadProjectSettings(path, read, error));
    ExpectSame(read, tools::ProjectSettings());

    // Saving the defaults of a project that never had a file makes none.
    ASSERT_TRUE(tools::WriteProjectSettings(path, tools::ProjectSettings(), error)) << W(error);
    EXPECT_FALSE(fs::exists(folder / "App1.xpro.props"));
}

TEST(ProjectSettingsFile, HandEditsSurviveASave)
{
    const fs::path folder = tooltest::FreshFolder();
    const fs::path file = folder / "App1.xpro.props";
    // Written by hand: comments, odd blanks, a byte-order mark, CR LF.
    tooltest::WriteFile(file, "\xEF\xBB\xBF# my notes\r\n"
                              "\r\n"
                              "   include=  src/include   \r\n"
                              "define = A\r\n"
                              "\t# why B: see the docs\r\n"
                              "define = B\r\n"
                              "c++-standard = gnu++20\r\n");
    tools::ProjectSettings settings;
    QString error;
    ASSERT_TRUE(tools::ReadProjectSettings(Q(file), settings, error)) << W(error);
    // The blanks around the name and the value are not part of them, though the save below keeps
    // them as typed.
    EXPECT_EQ(Joined(settings.scopes[0].includeFolders), L"src/include");
    // A repeated define adds to the list in file order, whereas a single setting such as kind may
    // appear only once.
    EXPECT_EQ(Joined(settings.scopes[0].defines), L"A|B");
    EXPECT_EQ(W(settings.cxxStandard), L"gnu++20");

    // The dialog drops A, adds C and changes the standard.
    settings.scopes[0].defines.RemoveAt(0, 1);
    // C has no line of its own in the file yet, so the save has to add one.
    settings.scopes[0].defines.Add(new QString(L"C"));
    settings.cxxStandard = L"c++2b";
    ASSERT_TRUE(tools::WriteProjectSettings(Q(file), settings, error)) << W(error);
    // Only the changed lines differ: the line of A is gone, the standard is changed where it
    // stands, and C comes at the end rather than after B. The comment between A and B stays, as do
    // the blank line, the odd spacing, the byte-order mark and the CR LF endings, which the new
    // line takes on too.
    EXPECT_EQ(tooltest::ReadFile(file), "\xEF\xBB\xBF# my notes\r\n"
                                        "\r\n"
                                        "   include=  src/include   \r\n"
                                        "\t# why B: see the docs\r\n"
                                        "define = B\r\n"
                                        "c++-standard = c++2b\r\n"
                                        "define = C\r\n");

    // Saving what is there changes nothing, not even the time.
    const fs::file_time_type before = fs::last_write_time(file);
    ASSERT_TRUE(tools::ReadProjectSettings(Q(file), settings, error));
    // The time is set back ten seconds because a rewrite right after the last one might get the
    // same time on a file system with a coarse clock and go unnoticed.
    fs::last_write_time(file, before - std::chrono::seconds(10));
    ASSERT_TRUE(tools::WriteProjectSettings(Q(file), settings, error));
    EXPECT_EQ(fs::last_write_time(file), before - std::chrono::seconds(10));
}

TEST(ProjectSettingsFile, BadLinesAreRefusedWithTheirNumberAndText)
{
    static const struct {
        const char* name;
        const char* text;
        const wchar_t* error;
    } rows[] = {
        {"unknown setting", "define = A\nwarp = 9\n", L"line 2: unknown setting \"warp\": warp = 9"},
        {"no equals sign", "include src\n", L"line 1: not \"name = value\": include src"},
        {"unknown kind", "kind = plugin\n", L"line 1: kind is console, static-library or shared-library: kind = plugin"},
        {"C++ standard for C", "c-standard = c++17\n", L"line 1: not a C standard (such as c17 or gnu11): c-standard = c++17"},
        {"C standard for C++", "c++-standard = c99\n",
         L"line 1: not a C++ standard (such as c++20 or gnu++17): c++-standard = c99"},
        {"set twice", "kind = console\nkind = static-library\n",
         L"line 2: kind is set twice: kind = static-library"},
        {"empty value", "# x\ninclude =\n", L"line 2: include needs a value: include ="},
        {"unknown configuration", "Profile.define = X\n",
         L"line 1: unknown configuration \"Profile\" (Debug or Release): Profile.define = X"},
        {"not per configuration", "Debug.kind = console\n", L"line 1: kind holds for every configuration: Debug.kind = console"},
        {"control character", "define = A\x01" "B\n", L"line 1: holds a control character: define = A?B"},
        {"not UTF-8", "define = A\ninclude = \xC3(\n", L"line 2: not UTF-8 text: include = \xFFFD("},
        {"every bad line", "x = 1\ndefine = A\ny = 2\n",
         L"line 1: unknown setting \"x\": x = 1\nline 3: unknown setting \"y\": y = 2"},
    };
    const fs::path folder = tooltest::FreshFolder();
    for (const auto& row : rows) {
        const fs::path file = folder / "App1.xpro.props";
        tooltest::WriteFile(file, row.text);
        tools::ProjectSettings settings;
        QString error;
        EXPECT_FALSE(tools::ReadProjectSettings(Q(file), settings, error)) << row.name;
        // The message starts with the path on a line of its own. It is checked here because the
        // write below is given the same variable.
        EXPECT_EQ(W(error), file.wstring() + L":\n" + row.error) << row.name;
        // Nothing of a refused file is used.
        ExpectSame(settings, tools::ProjectSettings());
        // And a save does not replace it.
        EXPECT_FALSE(tools::WriteProjectSettings(Q(file), Everything(), error)) << row.name;
        // The save is refused although Everything is valid: replacing the file would lose the
        // lines the user has yet to mend.
        EXPECT_EQ(tooltest::ReadFile(file), row.text) << row.name;
    }
}

TEST(ProjectSettingsFile, AFileTooLargeIsRefused)
{
    const fs::path folder = tooltest::FreshFolder();
    const fs::path file = folder / "App1.xpro.props";
    // Two megabytes of "#" make one long comment, which would be acceptable at a smaller size, so
    // only the size can be the ground for refusal.
    tooltest::WriteFile(file, std::string(2 * 1024 * 1024, '#'));
    tools::ProjectSettings settings;
    QString error;
    EXPECT_FALSE(tools::ReadProjectSettings(Q(file), settings, error));
    EXPECT_NE(W(error).find(L"too large"), std::wstring::npos) << W(error);
}

TEST(SourceLanguage, SourcesAndStandardFlags)
{
    // Case matters for one letter: ".c" is C, while ".C" is C++, as compilers on Unix take it. The
    // dot in the folder name "/p.c" gives the file readme no language.
    static const struct {
        const wchar_t* source;
        tools::SourceLanguage language;
    } sources[] = {
        {L"/p/a.c", tools::SourceLanguage::C},       {L"/p/a.C", tools::SourceLanguage::Cxx},
        {L"/p/a.cpp", tools::SourceLanguage::Cxx},   {L"/p/a.CC", tools::SourceLanguage::Cxx},
        {L"/p/a.cxx", tools::SourceLanguage::Cxx},   {L"/p/a.s", tools::SourceLanguage::Other},
        {L"/p.c/readme", tools::SourceLanguage::Other},
    };
    for (const auto& row : sources)
        EXPECT_EQ(tools::LanguageOf(row.source), row.language) << W(row.source);

    // A standard flag is dropped only when it belongs to the other language, and the blanks around
    // it stay: "-O2  -std=gnu++17" for C leaves "-O2" and its two blanks. A flag wholly in quotes
    // is recognised and goes with its quotes, but the same text inside the -DNAME value is part of
    // another argument and stays. For a source of neither language nothing is dropped.
    static const struct {
        const wchar_t* flags;
        tools::SourceLanguage language;
        const wchar_t* kept;
    } flags[] = {
        {L"-std=c99 -Wall", tools::SourceLanguage::Cxx, L" -Wall"},
        {L"-std=c99 -Wall", tools::SourceLanguage::C, L"-std=c99 -Wall"},
        {L"-O2  -std=gnu++17", tools::SourceLanguage::C, L"-O2  "},
        {L"-O2 --std=c++20 -g", tools::SourceLanguage::Cxx, L"-O2 --std=c++20 -g"},
        {L"\"-std=c11\" -DX", tools::SourceLanguage::Cxx, L" -DX"},
        {L"-DNAME=\"-std=c99 x\" -g", tools::SourceLanguage::Cxx, L"-DNAME=\"-std=c99 x\" -g"},
        {L"-std=c99", tools::SourceLanguage::Other, L"-std=c99"},
        {L"", tools::SourceLanguage::C, L""},
    };
    for (const auto& row : flags)
        EXPECT_EQ(W(tools::FlagsForLanguage(row.flags, row.language)), row.kept) << W(row.flags);
}

TEST(ProjectDependencies, OrderAndCycles)
{
    // 0 App -> 1 Gui, 2 Core; 1 Gui -> 2 Core; 2 Core -> 3 Base.
    tools::DependencyLists lists;
    // The list at index i holds the numbers of the projects that project i needs directly.
    for (int i = 0; i < 4; ++i)
        lists.Add(new quarn::core::QArray<int>);
    lists[0]->Add(1);
    lists[0]->Add(2);
    lists[1]->Add(2);
    lists[2]->Add(3);
    quarn::core::QArray<int> cycle;
    // Core is reached from App both directly and through Gui. Two ways to one project are not a
    // cycle, so a search that only marks visited projects would be wrong here.
    EXPECT_FALSE(tools::FindDependencyCycle(lists, cycle));

    // Each project before the ones it needs, as a linker takes them.
    quarn::core::QArray<int> all;
    tools::AllDependencies(lists, 0, all);
    // Core is listed once although two projects need it, and the starting project 0 is not in its
    // own result.
    ASSERT_EQ(all.GetCount(), 3u);
    EXPECT_EQ(all[0], 1);
    EXPECT_EQ(all[1], 2);
    EXPECT_EQ(all[2], 3);

    // Base now needs Gui, which closes the ring 1, 2, 3. App leads into the ring but is not part
    // of it.
    lists[3]->Add(1);
    ASSERT_TRUE(tools::FindDependencyCycle(lists, cycle));
    std::string path;
    for (size_t i = 0; i < cycle.GetCount(); ++i)
        path += std::to_string(cycle[i]) + " ";
    // The cycle starts and ends with the same project, so it can be shown to the user as a closed
    // chain, and the 0 from which it was reached is left out.
    EXPECT_EQ(path, "1 2 3 1 ");

    tools::DependencyLists self;
    self.Add(new quarn::core::QArray<int>);
    self[0]->Add(0);
    quarn::core::QArray<int> selfCycle;
    ASSERT_TRUE(tools::FindDependencyCycle(self, selfCycle));
    // A project that needs itself is the shortest cycle. Its number stands at both ends, which
    // makes two entries.
    EXPECT_EQ(selfCycle.GetCount(), 2u);
}

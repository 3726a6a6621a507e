// Adding files to a project and taking them out on real files: the filter
// each file goes to, the relative names the project file stores for files
// inside and outside the project folder, what a save writes and a load
// reads back, new files that never replace one on disk, and a solution
// made from a folder of existing sources.
#include "tools/ItemTemplates.h"
#include "tools/Solution.h"

#include "ExampleFiles.h"

#include <algorithm>

using namespace testfiles;
using tools::Project;
namespace fs = std::filesystem;

namespace {

// Joins the stored names in list order. These are the names as the project file holds them, such
// as "../lib/x.c", not the full paths.
std::string List(const quarn::core::QObArray<tools::MyFileItem>& items)
{
    std::string out;
    for (size_t i = 0; i < items.GetCount(); ++i)
        out += (i ? "," : "") + Text(items[i]->name);
    return out;
}

// Every file under the folder, relative, sorted.
std::vector<std::string> Tree(const fs::path& folder)
{
    std::vector<std::string> out;
    // The iterator does not follow links to folders, so a link that leads back into the tree is
    // neither walked nor listed. It gives entries in no fixed order, hence the sort before two
    // trees can be compared.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            out.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A solution folder with the project App1 (its file not written yet).
class ProjectItemsTest : public testing::Test {
protected:
    // Sets by hand the two paths that a load would otherwise fill in. The folder has no final
    // separator here; the test of stored names also tries it with one.
    void SetUp() override
    {
        root = FreshFolder();
        fs::create_directories(root / "App1");
        project.folder = Q(root / "App1");
        project.filePath = Q(root / "App1" / "App1.xpro");
    }

    fs::path root;
    Project project{L"App1"};
};

} // namespace

TEST(ProjectItems, TheExtensionDecidesTheFilter)
{
    // Upper and lower case count the same, as X.CPP and a.HH show. Only the last part of the path
    // is looked at, so "dir.c/file" has no extension, and a name that merely starts with a dot,
    // such as ".c", has none either.
    static const struct {
        const char* name;
        Project::FileKind kind;
    } rows[] = {
        {"main.cpp", Project::FileKind::Source},   {"x.c", Project::FileKind::Source},
        {"X.CPP", Project::FileKind::Source},      {"a.cc", Project::FileKind::Source},
        {"a.cxx", Project::FileKind::Source},      {"a.c++", Project::FileKind::Source},
        {"a.h", Project::FileKind::Header},        {"a.hpp", Project::FileKind::Header},
        {"a.HH", Project::FileKind::Header},       {"a.inl", Project::FileKind::Header},
        {"README.md", Project::FileKind::Other},   {"Makefile", Project::FileKind::Other},
        {"a.o", Project::FileKind::Other},         {"dir.c/file", Project::FileKind::Other},
        {".c", Project::FileKind::Other},          {"lib/.h", Project::FileKind::Other},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Project::KindOf(Q(row.name)), row.kind) << row.name;
    }
}

TEST_F(ProjectItemsTest, StoredNamesAreRelativeToTheProjectFolder)
{
    // None of these files exists, so the names come from the paths alone. App10 begins with the
    // same letters as App1 but is another folder: a comparison of plain text would take it for the
    // project folder, so whole path parts have to match. "App1/../lib/y.c" must be resolved first,
    // or it would seem to lie inside App1.
    static const struct {
        const char* path; // under root
        const char* stored;
    } rows[] = {
        {"App1/util.cpp", "util.cpp"},
        {"App1/sub/deep/x.c", "sub/deep/x.c"},
        {"lib/x.c", "../lib/x.c"},
        {"x.h", "../x.h"},
        {"App1/../lib/y.c", "../lib/y.c"},
        {"App10/z.c", "../App10/z.c"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Text(project.StoredNameOf(Q(root / row.path))), row.stored) << row.path;
    }
    // Two folders up, from a project folder that ends with a separator.
    project.folder = Q((root / "App1").string() + "/");
    // The way leads from App1 up to root and from there to its parent, which makes two "..". The
    // final separator on the folder must not count as a further level.
    EXPECT_EQ(Text(project.StoredNameOf(Q(root.parent_path() / "other" / "w.c"))),
              "../../other/w.c");
}

TEST_F(ProjectItemsTest, AddedFilesGoToTheirFiltersAndSurviveASaveAndALoad)
{
    for (const char* file : {"App1/main.cpp", "App1/util.h", "lib/x.c", "include/x.h", "README.md"})
        Touch(root / file);
    // The order of the rows matters: the last two name files that earlier rows have added. The
    // very last spells lib/x.c by way of App1, so a duplicate is found by the resolved path and
    // not by its spelling.
    static const struct {
        const char* path;
        Project::AddResult result;
    } rows[] = {
        {"App1/main.cpp", Project::AddResult::Added},   {"App1/util.h", Project::AddResult::Added},
        {"lib/x.c", Project::AddResult::Added},         {"include/x.h", Project::AddResult::Added},
        {"README.md", Project::AddResult::NotCode},     {"App1/main.cpp", Project::AddResult::AlreadyListed},
        {"App1/../lib/x.c", Project::AddResult::AlreadyListed},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(project.AddExistingFile(Q(root / row.path)), row.result) << row.path;
    }
    // Within each filter the files stand in the order they were added, and README.md is in neither
    // list.
    EXPECT_EQ(List(project.headerFiles), "util.h,../include/x.h");
    EXPECT_EQ(List(project.sourceFiles), "main.cpp,../lib/x.c");
    EXPECT_EQ(Text(project.sourceFiles[1]->path), (root / "lib" / "x.c").string());

    ASSERT_TRUE(project.Save());
    // The relative names are what is written, headers first, so the file holds nothing of where
    // root lies.
    EXPECT_EQ(ReadBytes(root / "App1" / "App1.xpro"), Int32(2) + String("util.h") + String("../include/x.h") +
                                                          Int32(2) + String("main.cpp") + String("../lib/x.c"));
    Project loaded(L"App1");
    ASSERT_TRUE(loaded.Load(Q(root / "App1")));
    EXPECT_EQ(List(loaded.headerFiles), "util.h,../include/x.h");
    // Load joins the stored "../include/x.h" to the project folder and resolves the "..". FindFile
    // relies on this, as it is asked for the plain full path below.
    EXPECT_EQ(Text(loaded.headerFiles[1]->path), (root / "include" / "x.h").string());
    EXPECT_EQ(Text(loaded.sourceFiles[0]->path), (root / "App1" / "main.cpp").string());
    EXPECT_NE(loaded.FindFile(Q(root / "lib" / "x.c")), nullptr);
}

TEST_F(ProjectItemsTest, RemovingAFileKeepsItOnDisk)
{
    Touch(root / "App1" / "a.c", "int a;\n");
    Touch(root / "App1" / "b.h");
    ASSERT_EQ(project.AddExistingFile(Q(root / "App1" / "a.c")), Project::AddResult::Added);
    ASSERT_EQ(project.AddExistingFile(Q(root / "App1" / "b.h")), Project::AddResult::Added);
    tools::MyFileItem* item = project.FindFile(Q(root / "App1" / "a.c"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(project.RemoveFile(item));
    // By now the pointer is in neither list, so the second call must report false and leave b.h
    // listed, as the checks below confirm.
    EXPECT_FALSE(project.RemoveFile(item)) << "removed twice";
    EXPECT_EQ(List(project.sourceFiles), "");
    EXPECT_EQ(List(project.headerFiles), "b.h");
    EXPECT_EQ(ReadText(root / "App1" / "a.c"), "int a;\n");
}

TEST_F(ProjectItemsTest, ANewItemGetsItsTemplateAndNeverReplacesAFile)
{
    quarn::core::QString reason;
    // One call both writes the file into the project folder and lists it under the filter of its
    // extension.
    ASSERT_TRUE(project.CreateItem(L"calc.c", tools::NewFileText(L"calc.c"), reason)) << Text(reason);
    EXPECT_EQ(ReadText(root / "App1" / "calc.c"), "#include <stdio.h>\n\n");
    EXPECT_EQ(List(project.sourceFiles), "calc.c");

    // old.h is on disk but not in the project, so it is the disk and not the list that decides the
    // refusal. A refused item must not be listed either.
    Touch(root / "App1" / "old.h", "keep me\n");
    EXPECT_FALSE(project.CreateItem(L"old.h", tools::NewFileText(L"old.h"), reason));
    EXPECT_NE(Text(reason).find("already exists"), std::string::npos) << Text(reason);
    EXPECT_EQ(ReadText(root / "App1" / "old.h"), "keep me\n");
    EXPECT_EQ(List(project.headerFiles), "");

    // A name that is neither source nor header is refused before anything is created, so no stray
    // file is left.
    EXPECT_FALSE(project.CreateItem(L"notes.txt", "", reason));
    EXPECT_FALSE(fs::exists(root / "App1" / "notes.txt"));
}

TEST(ProjectItems, TemplatesFollowTheKind)
{
    EXPECT_EQ(tools::NewFileText(L"a.cpp"), "#include <iostream>\n\n");
    EXPECT_EQ(tools::NewFileText(L"a.hpp"), "#pragma once\n\n");
    EXPECT_EQ(tools::ClassHeaderText(L"Shape"), "#pragma once\n\nclass Shape {\npublic:\n    Shape();\n    ~Shape();\n};\n");
    EXPECT_EQ(tools::ClassSourceText(L"Shape"), "#include \"Shape.h\"\n\nShape::Shape()\n{\n}\n\nShape::~Shape()\n{\n}\n");
    // A class name may start with a letter or an underscore and go on with digits. Empty text, a
    // leading digit, a blank, a dash, a dot and a letter outside ASCII are refused; the name also
    // ends up in the #include line of the class source.
    for (const wchar_t* good : {L"Shape", L"_x", L"a1_b"})
        EXPECT_TRUE(tools::IsClassName(good)) << Text(good);
    for (const wchar_t* bad : {L"", L"1a", L"a b", L"a-b", L"a.h", L"na\u00efve"})
        EXPECT_FALSE(tools::IsClassName(bad)) << Text(bad);
}

TEST(SolutionFromSources, ListsEverySourceAndHeaderUnderTheFolder)
{
    const fs::path folder = FreshFolder() / "mycalc";
    for (const char* file : {"main.c", "src/calc.c", "src/Deep/more/z.cpp", "include/calc.h", "include/b.hpp",
                             "README.md", "Makefile", ".git/hook.c", "src/.hidden/h.c"})
        Touch(folder / file, "x");
    // The link leads to src under a second name. If it were followed, calc.c would be listed again
    // as "../loop/calc.c".
    fs::create_symlink(folder / "src", folder / "loop");
    const std::vector<std::string> before = Tree(folder);

    tools::Solution solution;
    quarn::core::QString reason;
    ASSERT_TRUE(solution.MakeFromSources(Q(folder), reason)) << Text(reason);
    EXPECT_TRUE(solution.IsOpen());
    EXPECT_EQ(Text(solution.name), "mycalc");
    ASSERT_EQ(solution.projects.GetCount(), 1u);
    const Project& project = *solution.projects[0];
    // The new project lies one level down, in mycalc/mycalc, so each stored name starts with
    // "../". Files under .git and src/.hidden are left out.
    EXPECT_EQ(List(project.headerFiles), "../include/b.hpp,../include/calc.h");
    // This is not plain byte order, which would put the capital D of src/Deep before the small c
    // of src/calc.c.
    EXPECT_EQ(List(project.sourceFiles), "../main.c,../src/calc.c,../src/Deep/more/z.cpp");
    EXPECT_EQ(Text(project.sourceFiles[1]->path), (folder / "src" / "calc.c").string());

    // Nothing but the two new files.
    std::vector<std::string> after = before;
    // Tree gives sorted paths relative to the folder, so the two additions are sorted in before
    // the comparison.
    after.push_back("mycalc.xsln");
    after.push_back("mycalc/mycalc.xpro");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(Tree(folder), after);
    EXPECT_EQ(ReadBytes(folder / "mycalc.xsln"), String("mycalc") + Int32(0) + Int32(1) + String("mycalc"));

    // It loads as any solution does.
    tools::Solution loaded;
    ASSERT_TRUE(loaded.Load(Q(folder / "mycalc.xsln")));
    ASSERT_EQ(loaded.projects.GetCount(), 1u);
    EXPECT_EQ(List(loaded.projects[0]->sourceFiles), "../main.c,../src/calc.c,../src/Deep/more/z.cpp");
    EXPECT_EQ(Text(loaded.projects[0]->sourceFiles[0]->path), (folder / "main.c").string());
}

TEST(SolutionFromSources, RefusesWithoutTouchingAnything)
{
    const fs::path base = FreshFolder();
    static const struct {
        const char* what;
        std::vector<const char*> files; // under base/app
        const char* reason;             // part of the reason given
    } rows[] = {
        {"a solution of that name", {"main.c", "app.xsln"}, "app.xsln\" already exists"},
        {"a project of that name", {"main.c", "app/app.xpro"}, "app.xpro\" already exists"},
        {"no sources", {"README.md", ".git/x.c"}, "No C or C++ source"},
    };
    for (const auto& row : rows) {
        // Each row has its own parent folder, but the last part is always "app", because the
        // solution and project names come from it and have to collide with app.xsln and
        // app/app.xpro.
        const fs::path folder = base / row.what / "app";
        for (const char* file : row.files)
            Touch(folder / file, "keep");
        const std::vector<std::string> before = Tree(folder);
        tools::Solution solution;
        quarn::core::QString reason;
        EXPECT_FALSE(solution.MakeFromSources(Q(folder), reason)) << row.what;
        // The quote inside the expected text is the end of the quoted path in the message, so the
        // user is told which file is in the way. In the last row the only source is in .git, which
        // does not count.
        EXPECT_NE(Text(reason).find(row.reason), std::string::npos) << row.what << ": " << Text(reason);
        EXPECT_EQ(Tree(folder), before) << row.what;
        EXPECT_FALSE(solution.IsOpen()) << row.what;
    }
    tools::Solution solution;
    quarn::core::QString reason;
    // A folder that does not exist is refused and must not be created on the way.
    EXPECT_FALSE(solution.MakeFromSources(Q(base / "missing"), reason));
    EXPECT_FALSE(fs::exists(base / "missing"));
}

TEST(SolutionFromSources, ARefusalLeavesTheOpenSolutionOpen)
{
    const fs::path base = FreshFolder();
    Touch(base / "one" / "main.c");
    Touch(base / "two" / "README.md");
    tools::Solution solution;
    quarn::core::QString reason;
    ASSERT_TRUE(solution.MakeFromSources(Q(base / "one"), reason)) << Text(reason);
    // The folder "two" has no source. The same object still holds "one", so its state may be
    // replaced only once the new solution is certain to be made.
    EXPECT_FALSE(solution.MakeFromSources(Q(base / "two"), reason));
    EXPECT_TRUE(solution.IsOpen());
    EXPECT_EQ(Text(solution.name), "one");
}

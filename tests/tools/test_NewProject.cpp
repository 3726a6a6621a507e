// New projects: Solution::AddNewProject, Project::Create and AddNewFile on
// real folders.
#include "tools/Solution.h"

#include "ExampleFiles.h"

#include <algorithm>
#include <iterator>

using namespace testfiles;
using quarn::core::QString;
using tools::Project;
using tools::Solution;
namespace fs = std::filesystem;

namespace {

// A copy of the text expected in a new main.cpp, spelled out here so that the tests compare the
// written file with a fixed text and not with whatever the program holds.
const std::string mainTemplate =
    "#include<iostream>\n"
    "using namespace std;\n"
    "\n"
    "int main()\n"
    "{\n"
    "     cout<<\"Hello world!\"<<endl;\n"
    "     return 0;\n"
    "}\n";

// Goes through the raw bytes, so a changed line ending or a stray zero byte shows up in a
// comparison.
std::string FileText(const fs::path& path)
{
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Joins the names in array order, with a comma before each but the first, so one string checks
// number, names and order together. An empty solution gives "".
std::string ProjectNames(const Solution& solution)
{
    std::string out;
    for (size_t i = 0; i < solution.projects.GetCount(); ++i)
        out += (i ? "," : "") + Text(solution.projects[i]->name);
    return out;
}

} // namespace

TEST(NewProject, TheMainTemplateIs104Bytes)
{
    // Line by line with the newlines: 19 + 21 + 1 + 11 + 2 + 33 + 15 + 2 = 104. An accidental edit
    // of the copy above fails here first, before it confuses the file comparisons.
    EXPECT_EQ(mainTemplate.size(), 104u);
}

// With nothing open and false as the fourth argument, the call makes a solution folder under the
// location and a project folder inside it. The test checks the files on disk, then the object in
// memory, then a second object loaded from those files.
TEST(NewProject, MakesTheExampleSolution)
{
    const fs::path location = FreshFolder();
    Solution solution;
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Q(location), false));

    const fs::path demo = location / "Demo";
    EXPECT_EQ(ReadBytes(demo / "Demo.xsln"), demoSolution);
    EXPECT_EQ(ReadBytes(demo / "App1" / "App1.xpro"), app1Project);
    EXPECT_EQ(FileText(demo / "App1" / "main.cpp"), mainTemplate);
    EXPECT_EQ(fs::file_size(demo / "App1" / "test.cpp"), 0u);
    // Whole listings are compared, so an extra file, such as a temporary one left by a save, fails
    // the test as surely as a missing one.
    EXPECT_EQ(Entries(demo), (std::vector<std::string>{"App1", "Demo.xsln"}));
    EXPECT_EQ(Entries(demo / "App1"), (std::vector<std::string>{"App1.xpro", "main.cpp", "test.cpp"}));

    EXPECT_TRUE(solution.IsOpen());
    EXPECT_EQ(solution.defaultProject, 0);
    EXPECT_EQ(Text(solution.name), "Demo");
    EXPECT_EQ(Text(solution.folder), demo.string());
    EXPECT_EQ(Text(solution.filePath), (demo / "Demo.xsln").string());
    ASSERT_EQ(solution.projects.GetCount(), 1u);
    const Project& project = *solution.projects[0];
    // Paths are compared as text. A project that was just created has no separator at the end of
    // its folder, while Project::Load leaves one there, so code that joins paths must cope with
    // both forms.
    EXPECT_EQ(Text(project.folder), (demo / "App1").string());
    EXPECT_EQ(Text(project.filePath), (demo / "App1" / "App1.xpro").string());
    EXPECT_EQ(project.headerFiles.GetCount(), 0u);
    ASSERT_EQ(project.sourceFiles.GetCount(), 2u);
    EXPECT_EQ(Text(project.sourceFiles[0]->name), "main.cpp");
    EXPECT_EQ(Text(project.sourceFiles[0]->path), (demo / "App1" / "main.cpp").string());
    EXPECT_EQ(Text(project.sourceFiles[1]->name), "test.cpp");

    // And it loads back as it was made.
    Solution loaded;
    // A separate object is used so that what it holds can come from nowhere but the disk.
    ASSERT_TRUE(loaded.Load(Q(demo / "Demo.xsln")));
    EXPECT_EQ(ProjectNames(loaded), "App1");
    EXPECT_EQ(loaded.projects[0]->sourceFiles.GetCount(), 2u);
}

TEST(NewProject, ALocationWithATrailingSeparatorGivesTheSameFolders)
{
    const fs::path location = FreshFolder();
    Solution solution;
    // Joining must not double the separator: the result has to be the text ".../Demo", and a "//"
    // in it would fail the string comparisons below even though the system would open the same
    // folder.
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Q(location.string() + "/"), false));
    EXPECT_EQ(Text(solution.folder), (location / "Demo").string());
    EXPECT_EQ(Text(solution.filePath), (location / "Demo" / "Demo.xsln").string());
    EXPECT_EQ(Text(solution.projects[0]->filePath), (location / "Demo" / "App1" / "App1.xpro").string());
    EXPECT_EQ(ReadBytes(location / "Demo" / "Demo.xsln"), demoSolution);
}

TEST(NewProject, ProjectsJoinTheOpenSolutionSortedAndTheDefaultNumberStays)
{
    const fs::path location = FreshFolder();
    Solution solution;
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Q(location), false));
    // With true and a solution open, the solution name and the location play no part: the project
    // goes into the open solution's folder. Both arguments are given odd values here so that any
    // use of them leaves a visible folder behind.
    ASSERT_TRUE(solution.AddNewProject(L"Ignored", L"Beta", Q(location / "elsewhere"), true));
    ASSERT_TRUE(solution.AddNewProject(L"Ignored", L"Alpha", Q(location / "elsewhere"), true));

    EXPECT_EQ(ProjectNames(solution), "Alpha,App1,Beta");
    // The number is not adjusted when the sort moves projects. App1 was at position 0 and is at 1
    // once Alpha has joined, yet the stored value is still 0.
    EXPECT_EQ(solution.defaultProject, 0);
    EXPECT_EQ(Text(solution.name), "Demo");
    EXPECT_FALSE(fs::exists(location / "elsewhere"));
    EXPECT_FALSE(fs::exists(location / "Ignored"));
    // The solution file is up to date after the joins without a separate save: its name, the
    // number 0, the count 3, then the project names in sorted order.
    EXPECT_EQ(ReadBytes(location / "Demo" / "Demo.xsln"),
              String("Demo") + Int32(0) + Int32(3) + String("Alpha") + String("App1") + String("Beta"));
    for (const char* name : {"Alpha", "Beta"}) {
        const fs::path folder = location / "Demo" / name;
        // A project file lists file names but not the project's own name, so Alpha and Beta have
        // the same bytes as App1.
        EXPECT_EQ(ReadBytes(folder / (std::string(name) + ".xpro")), app1Project) << name;
        EXPECT_EQ(FileText(folder / "main.cpp"), mainTemplate) << name;
    }
}

TEST(NewProject, WithoutAddToSolutionTheOpenOneIsSavedAndClosedFirst)
{
    const fs::path location = FreshFolder();
    Solution solution;
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Q(location), false));
    // Deleting the file makes the save visible: if it exists again afterwards, the call below must
    // have written it.
    fs::remove(location / "Demo" / "Demo.xsln");

    // The new solution cannot even be started there, yet the old file is
    // back: it was written before anything of the new one.
    EXPECT_FALSE(solution.AddNewProject(L"Next", L"Main", Q(location / "no" / "such" / "place"), false));
    EXPECT_EQ(ReadBytes(location / "Demo" / "Demo.xsln"), demoSolution);
    // After the failure neither solution is open, but name, folder and filePath already describe
    // the one that was attempted. IsOpen, not a filled name, tells whether there is a solution to
    // work with.
    EXPECT_FALSE(solution.IsOpen());
    EXPECT_EQ(solution.projects.GetCount(), 0u);
    EXPECT_EQ(Text(solution.name), "Next");
    EXPECT_EQ(Text(solution.folder), (location / "no" / "such" / "place" / "Next").string());
    EXPECT_EQ(Text(solution.filePath), (location / "no" / "such" / "place" / "Next" / "Next.xsln").string());

    // The values left by the failed attempt do not get in the way: the same object can be used
    // again at once with a location that exists.
    ASSERT_TRUE(solution.AddNewProject(L"Next", L"Main", Q(location), false));
    EXPECT_EQ(ProjectNames(solution), "Main");
    EXPECT_EQ(solution.defaultProject, 0);
}

TEST(NewProject, ExistingFilesAreNeverEmptiedOrReplaced)
{
    // These are the four files a new solution with one project consists of. Each takes a turn as
    // the one already there, so a check that covers just the first files to be made would fail in
    // a later row.
    static const char* const existing[] = {"Demo.xsln", "App1/App1.xpro", "App1/main.cpp", "App1/test.cpp"};
    for (const char* file : existing) {
        const fs::path location = FreshFolder();
        const fs::path demo = location / "Demo";
        const Bytes old = {'o', 'l', 'd'};
        WriteBytes(demo / file, old);
        Solution solution;

        QString reason;
        EXPECT_FALSE(solution.AddNewProject(L"Demo", L"App1", Q(location), false, &reason)) << file;
        EXPECT_EQ(Text(reason), "\"" + (demo / file).string() + "\" already exists; existing files are never replaced.")
            << file;
        EXPECT_EQ(ReadBytes(demo / file), old) << file;
        EXPECT_FALSE(solution.IsOpen()) << file;
        EXPECT_EQ(solution.projects.GetCount(), 0u) << file;
        // Nothing new was made beside it.
        std::vector<std::string> made;
        // Counts regular files and passes over folders, so an App1 folder may have been made, but
        // no file may have. With App1/test.cpp in the way, for example, Demo.xsln must not be
        // there either.
        for (const auto& entry : fs::recursive_directory_iterator(demo)) {
            if (entry.is_regular_file())
                made.push_back(fs::relative(entry.path(), demo).string());
        }
        EXPECT_EQ(made, (std::vector<std::string>{file})) << file;
    }
}

TEST(NewProject, AProjectOfTheSameNameCannotJoinTwice)
{
    const fs::path location = FreshFolder();
    Solution solution;
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Q(location), false));
    // Changes the content so that a rewrite with the template could not go unnoticed.
    WriteBytes(location / "Demo" / "App1" / "main.cpp", {'m', 'i', 'n', 'e'});

    QString reason;
    EXPECT_FALSE(solution.AddNewProject(L"Demo", L"App1", Q(location), true, &reason));
    // Both App1.xpro and main.cpp are in the way here; the message names the project file.
    EXPECT_EQ(Text(reason), "\"" + (location / "Demo" / "App1" / "App1.xpro").string() +
                                "\" already exists; existing files are never replaced.");
    EXPECT_EQ(ProjectNames(solution), "App1");
    EXPECT_EQ(FileText(location / "Demo" / "App1" / "main.cpp"), "mine");
    EXPECT_EQ(ReadBytes(location / "Demo" / "App1" / "App1.xpro"), app1Project);
    EXPECT_EQ(ReadBytes(location / "Demo" / "Demo.xsln"), demoSolution);
}

TEST(NewProject, ASolutionFileThatCannotBeMadeIsExplained)
{
    // Two levels are missing. The solution folder is made below an existing location, but the
    // location itself is not, which the last check confirms.
    const fs::path location = FreshFolder() / "missing" / "deeper";
    Solution solution;
    QString reason;
    EXPECT_FALSE(solution.AddNewProject(L"Demo", L"App1", Q(location), false, &reason));
    const std::string prefix = "Cannot create \"" + (location / "Demo" / "Demo.xsln").string() + "\": ";
    // The text after the prefix comes from the system and may differ between machines, so it is
    // only required not to be empty.
    EXPECT_EQ(Text(reason).substr(0, prefix.size()), prefix);
    EXPECT_GT(Text(reason).size(), prefix.size()) << "the system's reason follows";
    EXPECT_FALSE(fs::exists(location));
}

TEST(NewProject, AProjectThatCannotBeMadeLeavesNoEmptySolutionFile)
{
    const fs::path location = FreshFolder();
    Solution solution;
    // Longer than a file name may be here.
    const std::wstring tooLong(256, L'p');
    EXPECT_FALSE(solution.AddNewProject(L"Demo", tooLong.c_str(), Q(location), false));
    EXPECT_FALSE(solution.IsOpen());
    // An empty Demo.xsln left here would block the retry below, because creation refuses to
    // replace an existing file. The Demo folder itself may stay, since the retry works with it.
    EXPECT_TRUE(Entries(location / "Demo").empty());

    // So the same solution can be made next.
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Q(location), false));
    EXPECT_EQ(ReadBytes(location / "Demo" / "Demo.xsln"), demoSolution);
}

TEST(NewProject, CreateNeedsASolutionFolder)
{
    Project project(L"App1");
    // Without a folder there is no place for the project, and the call must fail before it lists
    // main.cpp or test.cpp.
    EXPECT_FALSE(project.Create(L""));
    EXPECT_EQ(project.sourceFiles.GetCount(), 0u);
}

TEST(NewProject, OnlyMainCppGetsTheTemplate)
{
    // The name must match exactly: a capital letter, a trailing space or another extension gives
    // an empty file. All rows still succeed and are listed.
    static const struct {
        const wchar_t* name;
        const char* file;
        bool filled;
    } rows[] = {
        {L"main.cpp", "main.cpp", true},
        {L"Main.cpp", "Main.cpp", false},
        {L"main.cpp ", "main.cpp ", false},
        {L"test.cpp", "test.cpp", false},
        {L"main.c", "main.c", false},
    };
    for (const auto& row : rows) {
        const fs::path folder = FreshFolder();
        Project project(L"P");
        // AddNewFile builds its path from the folder member, so setting that is enough and Create
        // is not needed.
        project.folder = Q(folder);
        EXPECT_TRUE(project.AddNewFile(row.name)) << row.file;
        EXPECT_EQ(FileText(folder / row.file), row.filled ? mainTemplate : "") << row.file;
        ASSERT_EQ(project.sourceFiles.GetCount(), 1u) << row.file;
        EXPECT_EQ(Text(project.sourceFiles[0]->path), (folder / row.file).string()) << row.file;
    }
}

TEST(NewProject, AFileThatCannotBeWrittenIsStillListed)
{
    const fs::path folder = FreshFolder();
    Project project(L"P");
    project.folder = Q(folder / "missing");
    // The result true means that the file was listed, not that it was written. A caller who needs
    // the file on disk has to look for it.
    EXPECT_TRUE(project.AddNewFile(L"main.cpp"));
    EXPECT_EQ(project.sourceFiles.GetCount(), 1u);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(NewProject, AddNewFileLeavesAnExistingFileAlone)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "main.cpp", {'k', 'e', 'e', 'p'});
    Project project(L"P");
    project.folder = Q(folder);
    // Unlike a failed write, an existing file makes the call return false and keeps the name off
    // the list.
    EXPECT_FALSE(project.AddNewFile(L"main.cpp"));
    EXPECT_EQ(FileText(folder / "main.cpp"), "keep");
    EXPECT_EQ(project.sourceFiles.GetCount(), 0u);
}

namespace {

// Everything below the folder, as relative paths: shows what a creation
// wrote, wherever it wrote it.
std::vector<std::string> Tree(const fs::path& folder)
{
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no fixed order; sorting lets the result be compared with a literal
    // list.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The names the loader refuses: "../Evil" wrote beside the solution folder,
// "." and "" left main.cpp and ".xpro" loose in it.
static const struct {
    const wchar_t* name;
    // The end of the message. The tests put "The project name " or "The solution name " before it,
    // so one table serves both.
    const char* why;
} refusedNames[] = {
    {L"", "cannot be empty."},
    {L".", "cannot be \".\" or \"..\"."},
    {L"..", "cannot be \".\" or \"..\"."},
    {L"../Evil", "cannot hold \"/\" or \"\\\"."},
    {L"a/b", "cannot hold \"/\" or \"\\\"."},
    {L"/tmp", "cannot hold \"/\" or \"\\\"."},
    {L"..\\Evil", "cannot hold \"/\" or \"\\\"."},
    {L"Evil/", "cannot hold \"/\" or \"\\\"."},
};

} // namespace

TEST(NewProject, RefusesProjectNamesTheLoaderRefusesAndTouchesNothing)
{
    for (size_t i = 0; i < std::size(refusedNames); ++i) {
        const fs::path base = FreshFolder();
        // The location lies one level below the folder that is inspected, so that something
        // written beside it, and not just inside it, is seen.
        const fs::path location = base / "work";
        fs::create_directories(location);
        Solution solution;
        QString reason;
        EXPECT_FALSE(solution.AddNewProject(L"Demo", refusedNames[i].name, Q(location), false, &reason))
            << "row " << i;
        EXPECT_EQ(Text(reason), std::string("The project name ") + refusedNames[i].why) << "row " << i;
        // Not even the Demo folder exists, so the name is checked before anything is made.
        EXPECT_EQ(Tree(base), (std::vector<std::string>{"work"})) << "row " << i;
        EXPECT_FALSE(solution.IsOpen()) << "row " << i;

        // Create has to refuse the name by itself as well. The folder is made first, so a missing
        // folder cannot be the cause of the failure.
        Project project(refusedNames[i].name);
        fs::create_directories(location / "Demo");
        EXPECT_FALSE(project.Create(Q(location / "Demo"))) << "row " << i;
        EXPECT_EQ(Tree(base), (std::vector<std::string>{"work", "work/Demo"})) << "row " << i;
        EXPECT_EQ(project.sourceFiles.GetCount(), 0u) << "row " << i;
    }
}

TEST(NewProject, RefusesSolutionNamesTheLoaderRefusesAndTouchesNothing)
{
    for (size_t i = 0; i < std::size(refusedNames); ++i) {
        const fs::path base = FreshFolder();
        const fs::path location = base / "work";
        fs::create_directories(location);
        Solution solution;
        QString reason;
        EXPECT_FALSE(solution.AddNewProject(refusedNames[i].name, L"App1", Q(location), false, &reason))
            << "row " << i;
        EXPECT_EQ(Text(reason), std::string("The solution name ") + refusedNames[i].why) << "row " << i;
        // A solution named "../Evil" would land at base/Evil, next to work, which is why the
        // listing starts at base.
        EXPECT_EQ(Tree(base), (std::vector<std::string>{"work"})) << "row " << i;
        EXPECT_FALSE(solution.IsOpen()) << "row " << i;
    }
}

// A refused name leaves the open solution open and unsaved; joining it
// needs no solution name at all.
TEST(NewProject, ARefusedNameLeavesTheOpenSolutionAsItWas)
{
    const fs::path location = FreshFolder();
    Solution solution;
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Q(location), false));
    const std::vector<std::string> before = Tree(location);
    static const bool addToSolution[] = {true, false};
    for (bool add : addToSolution) {
        QString reason;
        // Both ways of adding must refuse. With false, an accepted call saves and closes the open
        // solution, so the names have to be checked before that.
        EXPECT_FALSE(solution.AddNewProject(L"Other", L"../Evil", Q(location), add, &reason)) << add;
        EXPECT_EQ(Text(reason), "The project name cannot hold \"/\" or \"\\\".") << add;
        // This one always passes false, because the solution name matters only when a new solution
        // is made. The last call of the test joins with ".." and succeeds.
        EXPECT_FALSE(solution.AddNewProject(L"..", L"App2", Q(location), false, &reason)) << add;
        EXPECT_EQ(Text(reason), "The solution name cannot be \".\" or \"..\".") << add;
        EXPECT_TRUE(solution.IsOpen()) << add;
        EXPECT_EQ(ProjectNames(solution), "App1") << add;
        EXPECT_EQ(Tree(location), before) << add;
    }
    EXPECT_TRUE(solution.AddNewProject(L"..", L"Beta", Q(location), true));
    EXPECT_EQ(ProjectNames(solution), "App1,Beta");
    // An empty text means that the name is accepted.
    EXPECT_EQ(Project::NameRefusal(L"Beta", L"project").GetLength(), 0);
}

// A solution name near the file-name limit: the save's temporary file
// must still find room, and no empty solution file may stay.
TEST(NewProject, ASolutionNameNearTheLimitIsMadeWhole)
{
    const fs::path location = FreshFolder();
    // With ".xsln" the file name has 251 characters, four short of the usual limit of 255, so a
    // temporary name made by adding a longer suffix would not fit.
    const std::string name(246, 's');
    Solution solution;
    ASSERT_TRUE(solution.AddNewProject(Q(name), L"App1", Q(location), false));
    const fs::path folder = location / name;
    EXPECT_EQ(ReadBytes(folder / (name + ".xsln")), String(name) + Int32(0) + Int32(1) + String("App1"));
    EXPECT_EQ(ReadBytes(folder / "App1" / "App1.xpro"), app1Project);
    EXPECT_EQ(Tree(folder), (std::vector<std::string>{"App1", "App1/App1.xpro", "App1/main.cpp",
                                                      "App1/test.cpp", name + ".xsln"}));
}

// When the closing save fails, the solution and project files made empty
// for it go again rather than stand empty where the files belong.
TEST(NewProject, AFailedSaveLeavesNoEmptySolutionOrProjectFile)
{
    const fs::path location = FreshFolder();
    Solution solution;
    // Starts as true so that the check below passes only if the call itself returned false.
    bool made = true;
    {
        // Demo.xsln needs 32 bytes, App1.xpro 48 and main.cpp 104, so none of them fits into 20.
        // The inner block ends the limit before the checks run.
        FileSizeLimit limit(20);
        made = solution.AddNewProject(L"Demo", L"App1", Q(location), false);
    }
    EXPECT_FALSE(made);
    EXPECT_FALSE(fs::exists(location / "Demo" / "Demo.xsln"));
    EXPECT_FALSE(fs::exists(location / "Demo" / "App1" / "App1.xpro"));
    for (const auto& entry : fs::recursive_directory_iterator(location)) {
        // test.cpp is empty when made.
        if (entry.is_regular_file() && entry.path().filename() != "test.cpp") {
            EXPECT_NE(fs::file_size(entry.path()), 0u) << entry.path() << " is empty";
        }
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

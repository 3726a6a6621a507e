// Solution::Load and Solution::Save on real files.
#include "tools/Solution.h"

#include "ExampleFiles.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace testfiles;
using quarn::core::QString;
using tools::Project;
using tools::Solution;
namespace fs = std::filesystem;

namespace {

// The example solution on disk in folder/Demo; answers the solution file.
fs::path WriteDemo(const fs::path& folder)
{
    // No folder is made first, here or in the callers, so WriteBytes has to create the missing
    // parents itself.
    WriteBytes(folder / "Demo" / "Demo.xsln", demoSolution);
    WriteBytes(folder / "Demo" / "App1" / "App1.xpro", app1Project);
    return folder / "Demo" / "Demo.xsln";
}

// Joins the names in list order with commas and no spaces, so two projects give "App1,Beta" and an
// empty list gives "". Unavailable projects are listed too, so a matching result says nothing
// about whether their files could be read.
std::string ProjectNames(const Solution& solution)
{
    std::string out;
    for (size_t i = 0; i < solution.projects.GetCount(); ++i)
        out += (i ? "," : "") + Text(solution.projects[i]->name);
    return out;
}

} // namespace

// Builds the solution in memory instead of loading it, so the bytes are checked without help from
// the reader.
TEST(SolutionFile, SavesTheExampleByteForByte)
{
    const fs::path folder = FreshFolder();
    // Save does not create missing folders, so the project's folder has to exist before it is
    // called.
    fs::create_directories(folder / "App1");
    Solution solution;
    solution.name = L"Demo";
    solution.filePath = Q(folder / "Demo.xsln");
    solution.defaultProject = 0;
    Project* project = new Project(L"App1");
    project->filePath = Q(folder / "App1" / "App1.xpro");
    // The paths "x" and "y" are arbitrary. Only the item names reach the project file: a solution
    // loaded from disk, whose items have full paths, is expected to save to the same app1Project
    // bytes.
    project->sourceFiles.Add(new tools::MyFileItem(L"main.cpp", L"x"));
    project->sourceFiles.Add(new tools::MyFileItem(L"test.cpp", L"y"));
    solution.projects.Add(project);

    EXPECT_TRUE(solution.Save());
    EXPECT_EQ(ReadBytes(folder / "Demo.xsln"), demoSolution);
    EXPECT_EQ(ReadBytes(folder / "App1" / "App1.xpro"), app1Project);
    // The exact listing also catches a temporary file that a save might leave beside the real one.
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"App1", "Demo.xsln"}));
    EXPECT_EQ(Entries(folder / "App1"), (std::vector<std::string>{"App1.xpro"}));
}

// The files hold names only; the folders and paths checked here are worked out from where the
// solution file lies. A project is looked for at solution folder + name + "/" + name + ".xpro",
// and its items lie directly in the project's folder.
TEST(SolutionFile, LoadsTheExample)
{
    const fs::path folder = FreshFolder();
    const fs::path path = WriteDemo(folder);
    Solution solution;
    ASSERT_TRUE(solution.Load(Q(path)));

    EXPECT_TRUE(solution.IsOpen());
    EXPECT_EQ(Text(solution.name), "Demo");
    EXPECT_EQ(solution.defaultProject, 0);
    EXPECT_EQ(Text(solution.filePath), path.string());
    // Stored folders end with "/", so a name can be appended directly.
    EXPECT_EQ(Text(solution.folder), (folder / "Demo").string() + "/");
    // An ASSERT, since the lines below index the list and must not run when it is shorter.
    ASSERT_EQ(solution.projects.GetCount(), 1u);
    const Project& project = *solution.projects[0];
    EXPECT_EQ(Text(project.name), "App1");
    EXPECT_EQ(Text(project.folder), (folder / "Demo" / "App1").string() + "/");
    EXPECT_EQ(Text(project.filePath), (folder / "Demo" / "App1" / "App1.xpro").string());
    EXPECT_EQ(project.headerFiles.GetCount(), 0u);
    ASSERT_EQ(project.sourceFiles.GetCount(), 2u);
    EXPECT_EQ(Text(project.sourceFiles[0]->name), "main.cpp");
    EXPECT_EQ(Text(project.sourceFiles[0]->path), (folder / "Demo" / "App1" / "main.cpp").string());
    EXPECT_EQ(Text(project.sourceFiles[1]->name), "test.cpp");
    EXPECT_EQ(Text(project.sourceFiles[1]->path), (folder / "Demo" / "App1" / "test.cpp").string());
    // The same pointer as in the list is expected, not an equal copy.
    EXPECT_EQ(solution.GetDefaultProject(), solution.projects[0]);
}

// A project that cannot be read stays in the solution, unavailable, with the
// reason; closing the solution writes its file back unchanged and leaves the
// damaged project file for the user to mend.
TEST(SolutionFile, KeepsProjectsThatCannotBeReadAsUnavailable)
{
    const fs::path folder = FreshFolder();
    // Layout of a solution file: its name, the index of the default project, the number of
    // projects, then one name for each. Here the default is index 2, "Broken", out of 6.
    const Bytes solutionBytes = String("S") + Int32(2) + Int32(6) + String("Gone") + String("App1") +
                                String("Broken") + String("Beta") + String("..") + String("../App1");
    WriteBytes(folder / "S.xsln", solutionBytes);
    WriteBytes(folder / "App1" / "App1.xpro", app1Project);
    const Bytes broken = Int32(1);  // names one header and ends
    WriteBytes(folder / "Broken" / "Broken.xpro", broken);
    // No headers and no sources is a valid project, so Beta must come out available although it is
    // as empty as the failed ones.
    WriteBytes(folder / "Beta" / "Beta.xpro", Int32(0) + Int32(0));
    // A project file where the name would lead, so only the name check keeps it out.
    WriteBytes(folder.parent_path() / "App1" / "App1.xpro", app1Project);

    Solution solution;
    // Load succeeds although four of the six projects cannot be used; only damage to the solution
    // file itself makes it fail.
    ASSERT_TRUE(solution.Load(Q(folder / "S.xsln")));
    static const struct {
        const char* name;
        bool available;
        const wchar_t* reason;
    } rows[] = {
        {"Gone", false, L"The system cannot find the path specified."},
        {"App1", true, L""},
        {"Broken", false, L"The project file is damaged."},
        {"Beta", true, L""},
        {"..", false, L"The project name cannot be \".\" or \"..\"."},
        {"../App1", false, L"The project name cannot hold \"/\" or \"\\\"."},
    };
    // The loop below indexes both lists together, so their sizes must agree first.
    ASSERT_EQ(solution.projects.GetCount(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Project& project = *solution.projects[i];
        EXPECT_EQ(Text(project.name), rows[i].name);
        EXPECT_EQ(project.IsAvailable(), rows[i].available) << rows[i].name;
        // An available project has an empty reason, so this also checks that no error text is set
        // on App1 and Beta.
        EXPECT_EQ(std::wstring(project.loadError), rows[i].reason) << rows[i].name;
        if (!rows[i].available) {
            // Broken counts one header before it ends; nothing half read may remain in its lists.
            EXPECT_EQ(project.headerFiles.GetCount() + project.sourceFiles.GetCount(), 0u) << rows[i].name;
        }
    }
    // The index counts unavailable projects as well. If "Gone" were dropped from the list, index 2
    // would mean Beta instead of Broken.
    EXPECT_EQ(solution.defaultProject, 2);
    EXPECT_EQ(solution.GetDefaultProject(), solution.projects[2]);

    // Close saves before it empties the list, and the comparisons below rely on that write. All
    // six names must return in their order, even those refused as project names.
    solution.Close();
    EXPECT_EQ(ReadBytes(folder / "S.xsln"), solutionBytes);
    EXPECT_EQ(ReadBytes(folder / "Broken" / "Broken.xpro"), broken);
    EXPECT_FALSE(fs::exists(folder / "Gone")) << "nothing is made for a missing project";
    EXPECT_EQ(ReadBytes(folder / "App1" / "App1.xpro"), app1Project);
}

// Only the whole names "." and ".." are refused, not names that begin with dots, so "..App"
// passes. The empty name is refused too.
TEST(SolutionFile, TheNamesThatAreNotPlainNames)
{
    EXPECT_FALSE(Project::IsPlainName(L""));
    EXPECT_FALSE(Project::IsPlainName(L"."));
    EXPECT_FALSE(Project::IsPlainName(L"a\\b"));
    EXPECT_TRUE(Project::IsPlainName(L"..App"));
}

// Loads a damaged file over an open solution. Each row breaks the layout at a different point, and
// the failed Load must leave every checked field of Demo as it was, so nothing may be taken over
// before the new file has been read in full.
TEST(SolutionFile, DamagedFilesFailAndLeaveTheOpenSolutionAsItWas)
{
    // A name's count is in bytes, two for each character: "App1" counts 8. The odd-count row
    // claims 9 and supplies 8, so a reader that halves the count to 4 characters would wrongly
    // accept it. In the plain text row the first four letters are taken as the name's count, which
    // is over a billion in either byte order, with only eight bytes left.
    static const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"empty file", {}},
        {"a name and nothing more", String("Other")},
        {"no project count", String("Other") + Int32(0)},
        {"a project name cut short", String("Other") + Int32(0) + Int32(1) + Int32(8) + Bytes{0x41, 0}},
        {"the last name cut by one byte of an odd count",
         String("Other") + Int32(0) + Int32(1) + Int32(9) + Bytes{'A', 0, 'p', 0, 'p', 0, '1', 0}},
        {"fewer names than counted", String("Other") + Int32(0) + Int32(2) + String("App1")},
        {"a negative project count", String("Other") + Int32(0) + Int32(-1)},
        {"a huge project count", String("Other") + Int32(0) + Int32(0x7fffffff) + String("App1")},
        {"a huge name count", Int32(0x7ffffffe) + Bytes(16, 0)},
        {"a negative name count", Int32(-2) + Bytes(16, 0)},
        {"plain text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
    };
    for (const auto& row : rows) {
        const fs::path folder = FreshFolder();
        const fs::path demo = WriteDemo(folder);
        WriteBytes(folder / "Other" / "Other.xsln", row.bytes);
        // A good project file lies where the damaged solution would look for App1, so a missing
        // project cannot be what makes the row fail.
        WriteBytes(folder / "Other" / "App1" / "App1.xpro", app1Project);
        Solution solution;
        ASSERT_TRUE(solution.Load(Q(demo))) << row.what;

        EXPECT_FALSE(solution.Load(Q(folder / "Other" / "Other.xsln"))) << row.what;
        EXPECT_EQ(Text(solution.name), "Demo") << row.what;
        EXPECT_EQ(Text(solution.filePath), demo.string()) << row.what;
        EXPECT_EQ(Text(solution.folder), (folder / "Demo").string() + "/") << row.what;
        EXPECT_EQ(solution.defaultProject, 0) << row.what;
        EXPECT_EQ(ProjectNames(solution), "App1") << row.what;
        EXPECT_EQ(ReadBytes(demo), demoSolution) << row.what;
    }
}

// Starts from a solution that was never loaded, so the checks show that a failed Load does not
// store even the path it was given.
TEST(SolutionFile, AMissingFileFailsAndChangesNothing)
{
    const fs::path folder = FreshFolder();
    Solution solution;
    EXPECT_FALSE(solution.Load(Q(folder / "Nothing.xsln")));
    EXPECT_FALSE(solution.IsOpen());
    EXPECT_EQ(solution.name.GetLength(), 0);
    EXPECT_EQ(solution.filePath.GetLength(), 0);
}

// Load itself writes back the solution that is open before it switches to the new one; the caller
// need not call Close.
TEST(SolutionFile, OpeningASecondSolutionSavesTheFirst)
{
    const fs::path folder = FreshFolder();
    const fs::path demo = WriteDemo(folder);
    WriteBytes(folder / "Two" / "Two.xsln", String("Two") + Int32(0) + Int32(1) + String("Beta"));
    WriteBytes(folder / "Two" / "Beta" / "Beta.xpro", Int32(0) + Int32(0));
    Solution solution;
    ASSERT_TRUE(solution.Load(Q(demo)));
    // Both files are deleted so that finding them again below proves they were written by the
    // second Load.
    fs::remove(demo);
    fs::remove(folder / "Demo" / "App1" / "App1.xpro");

    ASSERT_TRUE(solution.Load(Q(folder / "Two" / "Two.xsln")));
    EXPECT_EQ(ReadBytes(demo), demoSolution);
    EXPECT_EQ(ReadBytes(folder / "Demo" / "App1" / "App1.xpro"), app1Project);
    EXPECT_EQ(Text(solution.name), "Two");
    EXPECT_EQ(ProjectNames(solution), "Beta");
}

// Close empties the list and marks the solution as not open, but keeps its name and path. Having a
// path is therefore no sign that there is something to save.
TEST(SolutionFile, CloseTwiceWritesOnce)
{
    const fs::path folder = FreshFolder();
    const fs::path demo = WriteDemo(folder);
    Solution solution;
    ASSERT_TRUE(solution.Load(Q(demo)));
    fs::remove(demo);

    solution.Close();
    EXPECT_EQ(ReadBytes(demo), demoSolution);
    EXPECT_FALSE(solution.IsOpen());
    EXPECT_EQ(solution.projects.GetCount(), 0u);
    EXPECT_EQ(Text(solution.name), "Demo");
    EXPECT_EQ(Text(solution.filePath), demo.string());
    // Deleted again, so that any write by the second Close or by Save would show up as a new file.
    fs::remove(demo);

    solution.Close();
    EXPECT_FALSE(fs::exists(demo));
    // With no open solution Save reports failure and writes nothing, although filePath still names
    // a usable place.
    EXPECT_FALSE(solution.Save());
    EXPECT_FALSE(fs::exists(demo));
}

// A default index of -1 loads with success, yet IsOpen answers false while the list is filled. The
// next Load must still clear that list: appending to it would give "App1,App1" instead of "App1".
TEST(SolutionFile, ASolutionWithoutDefaultProjectDropsItsListOnTheNextLoad)
{
    const fs::path folder = FreshFolder();
    const fs::path demo = WriteDemo(folder);
    WriteBytes(folder / "Demo" / "Closed.xsln", String("Closed") + Int32(-1) + Int32(1) + String("App1"));
    Solution solution;
    ASSERT_TRUE(solution.Load(Q(folder / "Demo" / "Closed.xsln")));
    EXPECT_FALSE(solution.IsOpen());
    EXPECT_EQ(ProjectNames(solution), "App1");

    ASSERT_TRUE(solution.Load(Q(demo)));
    EXPECT_EQ(ProjectNames(solution), "App1");
    EXPECT_EQ(solution.defaultProject, 0);
}

// With no "/" in the path the folder is empty, and the project path becomes "" + "/" + name + "/"
// + name + ".xpro", which starts at the root.
TEST(SolutionFile, ABareFileNameGivesAnEmptyFolder)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "Bare.xsln", String("Bare") + Int32(0) + Int32(1) + String("NoSuchProjectHere"));
    // The current folder belongs to the whole process. It is put back before the first ASSERT,
    // because a failing ASSERT leaves the test at once and would skip the restore.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    Solution solution;
    const bool loaded = solution.Load(L"Bare.xsln");
    fs::current_path(previous);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(solution.folder.GetLength(), 0);
    EXPECT_EQ(Text(solution.filePath), "Bare.xsln");
    // Looked for at /NoSuchProjectHere, from the root, and not found there.
    ASSERT_EQ(solution.projects.GetCount(), 1u);
    EXPECT_EQ(Text(solution.projects[0]->filePath), "/NoSuchProjectHere/NoSuchProjectHere.xpro");
    EXPECT_FALSE(solution.projects[0]->IsAvailable());
}

// A save that breaks off partway must leave the old contents in place, so the new bytes may not be
// written straight over the good file.
TEST(SolutionFile, AShortWriteKeepsTheGoodFileAndFails)
{
    const fs::path folder = FreshFolder();
    const fs::path demo = WriteDemo(folder);
    Solution solution;
    ASSERT_TRUE(solution.Load(Q(demo)));
    // 30 characters take 60 bytes in the file, so the name alone is more than the limit of 20 set
    // below.
    solution.name = L"A much longer name than before";
    bool saved = true;
    {
        // The inner scope confines the limit to the Save call; the checks that follow run outside
        // it.
        FileSizeLimit limit(20);
        saved = solution.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(demo), demoSolution);
    EXPECT_EQ(ReadBytes(folder / "Demo" / "App1" / "App1.xpro"), app1Project);
    // Nothing partly written may stay behind in either folder.
    EXPECT_EQ(Entries(folder / "Demo"), (std::vector<std::string>{"App1", "Demo.xsln"}));
    EXPECT_EQ(Entries(folder / "Demo" / "App1"), (std::vector<std::string>{"App1.xpro"}));
}

// Save must report the lost folder and not create it again.
TEST(SolutionFile, SaveFailsWhenTheFolderIsGone)
{
    const fs::path folder = FreshFolder();
    const fs::path demo = WriteDemo(folder);
    Solution solution;
    ASSERT_TRUE(solution.Load(Q(demo)));
    fs::remove_all(folder / "Demo");
    EXPECT_FALSE(solution.Save());
    EXPECT_FALSE(fs::exists(folder / "Demo"));
}

// Paths of several hundred bytes are ordinary here; the projects must load,
// or the next save would write the solution without them.
TEST(SolutionFile, ASolutionInALongFolderLoadsItsProjectsAndSavesThemBack)
{
    static const size_t folderLengths[] = {288, 1000};
    for (size_t length : folderLengths) {
        const fs::path folder = FolderOfLength(FreshFolder(), length);
        // Checks the helper first: a folder of another length would leave the case untested
        // without any sign.
        ASSERT_EQ(folder.string().size(), length);
        WriteBytes(folder / "Demo.xsln", demoSolution);
        WriteBytes(folder / "App1" / "App1.xpro", app1Project);
        Solution solution;
        ASSERT_TRUE(solution.Load(Q(folder / "Demo.xsln"))) << length;
        EXPECT_EQ(Text(solution.folder), folder.string() + "/") << length;
        EXPECT_EQ(ProjectNames(solution), "App1") << length;
        ASSERT_EQ(solution.projects.GetCount(), 1u) << length;
        EXPECT_EQ(solution.projects[0]->sourceFiles.GetCount(), 2u) << length;

        solution.Close();
        EXPECT_EQ(ReadBytes(folder / "Demo.xsln"), demoSolution) << length;
        EXPECT_EQ(ReadBytes(folder / "App1" / "App1.xpro"), app1Project) << length;
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"App1", "Demo.xsln"})) << length;
    }
}

// A path whose folder cannot be worked out must not load as a solution
// without projects.
TEST(SolutionFile, APathThatCannotBeSplitFailsToLoad)
{
    const fs::path folder = FreshFolder();
    const fs::path demo = WriteDemo(folder);
    const QString path = Q(demo);
    std::wstring text(static_cast<const wchar_t*>(path), static_cast<size_t>(path.GetLength()));
    // The zero character is added as a string of length 1, since appending a literal would stop at
    // it. The text before it is the path of a real solution, so code that stopped at the zero
    // would load Demo and the test would fail.
    text += std::wstring(1, L'\0') + L"/elsewhere/Demo.xsln";
    Solution solution;
    // The length is passed explicitly so that the part after the zero character is kept.
    EXPECT_FALSE(solution.Load(QString(text.c_str(), static_cast<int>(text.size()))));
    EXPECT_FALSE(solution.IsOpen());
    EXPECT_EQ(solution.projects.GetCount(), 0u);
    EXPECT_EQ(ReadBytes(demo), demoSolution);
}

// Saving must not change who may read the files, nor turn a linked
// solution file into a copy.
TEST(SolutionFile, SavingKeepsModesAndWritesThroughLinks)
{
    const fs::path folder = FreshFolder();
    const fs::path demo = WriteDemo(folder);
    // Modes are set explicitly, so the result does not depend on the umask the tests run under.
    chmod(demo.c_str(), 0640);
    chmod((folder / "Demo" / "App1" / "App1.xpro").c_str(), 0600);
    // The solution file opened by a link in another folder.
    fs::create_directories(folder / "links");
    fs::create_symlink(demo, folder / "links" / "Demo.xsln");
    Solution solution;
    ASSERT_TRUE(solution.Load(Q(folder / "Demo" / "Demo.xsln")));
    // Changes the contents, so the comparison below proves that the file was really rewritten
    // before its mode is checked.
    solution.name = L"Renamed";
    solution.Close();
    const Bytes renamed = String("Renamed") + Int32(0) + Int32(1) + String("App1");
    EXPECT_EQ(ReadBytes(demo), renamed);

    struct stat info;
    ASSERT_EQ(stat(demo.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission bits with setuid, setgid and
    // sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_EQ(stat((folder / "Demo" / "App1" / "App1.xpro").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    ASSERT_TRUE(solution.Load(Q(folder / "links" / "Demo.xsln")));
    EXPECT_EQ(ProjectNames(solution), "App1");
    // Back to the first name, so the target must change from the "Renamed" bytes to demoSolution.
    // A save that replaced the link with a new file would leave the target as "Renamed".
    solution.name = L"Demo";
    solution.Close();
    EXPECT_TRUE(fs::is_symlink(folder / "links" / "Demo.xsln"));
    EXPECT_EQ(ReadBytes(demo), demoSolution);
    // Neither a temporary file nor a project folder may appear beside the link.
    EXPECT_EQ(Entries(folder / "links"), (std::vector<std::string>{"Demo.xsln"}));
    EXPECT_EQ(Entries(folder / "Demo"), (std::vector<std::string>{"App1", "Demo.xsln"}));
}

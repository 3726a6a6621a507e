// Project::Load and Project::Save on real files.
#include "tools/Project.h"

#include "ExampleFiles.h"

using namespace testfiles;
using tools::MyFileItem;
using tools::Project;
namespace fs = std::filesystem;

namespace {

// Joins the names in list order, with no comma at either end. An empty list gives "", so the tests
// can write an expected empty list as plain text.
std::string List(const quarn::core::QObArray<MyFileItem>& items)
{
    std::string out;
    for (size_t i = 0; i < items.GetCount(); ++i)
        out += (i ? "," : "") + Text(items[i]->name);
    return out;
}

} // namespace

TEST(ProjectFile, LoadsTheListsInFileOrder)
{
    // The layout is a header count, that many names, a source count and that many names, so two
    // zero counts make a valid project with no files. The row with b.h before a.h shows that the
    // stored order is kept and not sorted.
    static const struct {
        const char* what;
        Bytes bytes;
        const char* headers;
        const char* sources;
    } rows[] = {
        {"the example", app1Project, "", "main.cpp,test.cpp"},
        {"no files", Int32(0) + Int32(0), "", ""},
        {"headers and sources", Int32(2) + String("b.h") + String("a.h") + Int32(1) + String("a.cpp"), "b.h,a.h",
         "a.cpp"},
        {"trailing bytes are not read", Int32(0) + Int32(0) + Bytes{1, 2, 3}, "", ""},
    };
    for (const auto& row : rows) {
        const fs::path folder = FreshFolder();
        WriteBytes(folder / "App1" / "App1.xpro", row.bytes);
        Project project(L"App1");
        // Load is given the folder, not the file, and has to find App1.xpro in it by itself.
        ASSERT_TRUE(project.Load(Q(folder / "App1"))) << row.what;
        EXPECT_EQ(List(project.headerFiles), row.headers) << row.what;
        EXPECT_EQ(List(project.sourceFiles), row.sources) << row.what;
    }
}

TEST(ProjectFile, DerivesEveryPathFromTheFolder)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "App1" / "App1.xpro", Int32(1) + String("a.h") + Int32(1) + String("main.cpp"));
    static const struct {
        const char* what;
        const char* suffix;
    } rows[] = {{"without a separator", ""}, {"with a separator", "/"}};
    for (const auto& row : rows) {
        Project project(L"App1");
        // The rows differ only in the final "/", and the expected folder ends in exactly one: a
        // missing separator is added and one that is there is not doubled.
        ASSERT_TRUE(project.Load(Q((folder / "App1").string() + row.suffix))) << row.what;
        const std::string expectedFolder = (folder / "App1").string() + "/";
        EXPECT_EQ(Text(project.folder), expectedFolder) << row.what;
        EXPECT_EQ(Text(project.filePath), expectedFolder + "App1.xpro") << row.what;
        EXPECT_EQ(Text(project.headerFiles[0]->path), expectedFolder + "a.h") << row.what;
        EXPECT_EQ(Text(project.sourceFiles[0]->path), expectedFolder + "main.cpp") << row.what;
        EXPECT_EQ(project.outputPath.GetLength(), 0) << row.what;
    }
}

TEST(ProjectFile, DamagedFilesFailWithoutFiles)
{
    // In "fewer headers than counted" the zero meant as the source count stands where the length
    // of the second name belongs, so nothing is left for the source count itself. In the row with
    // 0x7fffffff headers only twelve bytes follow the count.
    static const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"empty file", {}},
        {"three bytes", Bytes{0, 0, 0}},
        {"no source count", Int32(0)},
        {"fewer headers than counted", Int32(2) + String("a.h") + Int32(0)},
        {"a name cut short", Int32(0) + Int32(1) + Int32(16) + Bytes{'m', 0, 'a', 0}},
        {"a negative header count", Int32(-1) + Int32(0)},
        {"a negative source count", Int32(0) + Int32(-5)},
        {"a huge count of empty names", Int32(0x7fffffff) + Int32(0) + Int32(0) + Int32(0)},
        {"a huge name", Int32(1) + Int32(0x7ffffff0) + Bytes(8, 'x')},
        {"a negative name length", Int32(1) + Int32(-4) + Bytes(8, 'x')},
        // The byte count 9 with its last byte cut off: the eight bytes there
        // would read as a whole "main".
        {"an odd name cut by its last byte", Int32(0) + Int32(1) + Int32(9) + Bytes{'m', 0, 'a', 0, 'i', 0, 'n', 0}},
        {"an odd name, whole", Int32(0) + Int32(1) + Int32(9) + Bytes{'m', 0, 'a', 0, 'i', 0, 'n', 0, 0}},
        {"an odd count of one byte", Int32(0) + Int32(1) + Int32(1) + Bytes{'m'}},
    };
    for (const auto& row : rows) {
        const fs::path folder = FreshFolder();
        WriteBytes(folder / "App1" / "App1.xpro", row.bytes);
        Project project(L"App1");
        EXPECT_FALSE(project.Load(Q(folder / "App1"))) << row.what;
        // Both lists must be empty even where a whole name came before the damage, as a.h does in
        // the row that counts two headers.
        EXPECT_EQ(project.headerFiles.GetCount(), 0u) << row.what;
        EXPECT_EQ(project.sourceFiles.GetCount(), 0u) << row.what;
        EXPECT_FALSE(project.IsAvailable()) << row.what;
        EXPECT_EQ(std::wstring(project.loadError), L"The project file is damaged.") << row.what;
        // The damaged file stays as it is for the user to mend.
        EXPECT_FALSE(project.Save()) << row.what;
        EXPECT_EQ(ReadBytes(folder / "App1" / "App1.xpro"), row.bytes) << row.what;
    }
}

TEST(ProjectFile, AMissingProjectFileFails)
{
    // The fresh folder holds no App1, so the reason is a missing path and not damage. The Save
    // that follows must not make the folder either.
    const fs::path folder = FreshFolder();
    Project project(L"App1");
    EXPECT_FALSE(project.Load(Q(folder / "App1")));
    EXPECT_EQ(std::wstring(project.loadError), L"The system cannot find the path specified.");
    EXPECT_FALSE(project.Save());
    EXPECT_FALSE(fs::exists(folder / "App1"));
}

TEST(ProjectFile, SavesTheListsByteForByte)
{
    const fs::path folder = FreshFolder();
    Project project(L"App1");
    // Saving needs filePath alone: the folder is not set here, and the items have empty paths
    // because only their names reach the file.
    project.filePath = Q(folder / "App1.xpro");
    project.sourceFiles.Add(new MyFileItem(L"main.cpp", L""));
    project.sourceFiles.Add(new MyFileItem(L"test.cpp", L""));
    ASSERT_TRUE(project.Save());
    EXPECT_EQ(ReadBytes(folder / "App1.xpro"), app1Project);

    project.headerFiles.Add(new MyFileItem(L"a.h", L""));
    ASSERT_TRUE(project.Save());
    // The second save writes the whole file anew, and the header section comes first although its
    // item was added last.
    EXPECT_EQ(ReadBytes(folder / "App1.xpro"),
              Int32(1) + String("a.h") + Int32(2) + String("main.cpp") + String("test.cpp"));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"App1.xpro"}));
}

TEST(ProjectFile, SaveFailsWithoutAPathOrFolder)
{
    const fs::path folder = FreshFolder();
    Project unnamed(L"App1");
    EXPECT_FALSE(unnamed.Save());
    Project lost(L"App1");
    lost.filePath = Q(folder / "gone" / "App1.xpro");
    EXPECT_FALSE(lost.Save());
    EXPECT_TRUE(Entries(folder).empty());
}

TEST(ProjectFile, AShortWriteKeepsTheGoodFileAndFails)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "App1" / "App1.xpro", app1Project);
    Project project(L"App1");
    ASSERT_TRUE(project.Load(Q(folder / "App1")));
    project.headerFiles.Add(new MyFileItem(L"a_rather_long_header_name.h", L""));
    bool saved = true;
    {
        // The old file has 48 bytes and the new one would need 106: the header name has 27
        // characters, 54 bytes, plus 4 for its length. Both are beyond 30, so the save cannot
        // finish. The block ends the limit before the files are compared, and saved starts as true
        // so that only Save can make it false.
        FileSizeLimit limit(30);
        saved = project.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(folder / "App1" / "App1.xpro"), app1Project);
    EXPECT_EQ(Entries(folder / "App1"), (std::vector<std::string>{"App1.xpro"}));
}

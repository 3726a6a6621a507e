// The settings file: where it lives, its fields in file order, and what a
// missing, old, short or damaged file gives.
#include "shell/AppSettings.h"

#include "tests/tools/FileBytes.h"
#include "tools/ErrorBox.h"

#include <cstdlib>

using namespace testfiles;
using vantrel::AppSettings;
namespace fs = std::filesystem;

namespace {

// Tests saving and loading of the settings by comparing the file's bytes and the loaded fields
// with a plain model, Fields. Encoded turns a Fields into the bytes the file should hold, and Read
// turns a loaded AppSettings back into a Fields for ExpectFields to compare. The path is worked
// out from XDG_CONFIG_HOME at each call, so that variable must be set and a test that changes it
// has to put it back. Load chooses settingsPath and Save writes there, so the tests call Load
// before Save or set the path themselves.
fs::path SettingsFile()
{
    return fs::path(std::getenv("XDG_CONFIG_HOME")) / "Orlimar" / "Vantrel" / "vtr.sconf";
}

// Every field in file order, as in the file.
struct Fields {
    int theme = 0, explorerWidth = 0, outputTop = 0;
    // A default Fields stands for fresh settings throughout the tests, so showStartPage starts as
    // true here just as in AppSettings.
    bool outputVisible = false, explorerVisible = false, showStartPage = true;
    std::string location, compiler, linker;
    std::vector<std::string> openFiles;
};

// Everything before the count of open files.
Bytes Head(const Fields& f, int version = 2000)
{
    // The version, three numbers and three one-byte flags take 19 bytes. Each string then adds a
    // 4-byte length and 2 bytes per character.
    return Int32(version) + Int32(f.theme) + Int32(f.explorerWidth) + Int32(f.outputTop) + Bool(f.outputVisible) +
           Bool(f.explorerVisible) + Bool(f.showStartPage) + String(f.location) + String(f.compiler) +
           String(f.linker);
}

// Writes a count that matches the list. Rows that need a wrong count join Head with a count of
// their own instead.
Bytes Encoded(const Fields& f, int version = 2000)
{
    Bytes bytes = Head(f, version) + Int32(static_cast<int>(f.openFiles.size()));
    for (const std::string& path : f.openFiles)
        bytes = bytes + String(path);
    return bytes;
}

// The list holds pointers to strings, hence the dereference in the loop.
Fields Read(const AppSettings& s)
{
    Fields f;
    f.theme = s.theme;
    f.explorerWidth = s.explorerWidth;
    f.outputTop = s.outputTop;
    f.outputVisible = s.outputVisible;
    f.explorerVisible = s.explorerVisible;
    f.showStartPage = s.showStartPage;
    f.location = Text(s.newProjectLocation);
    f.compiler = Text(s.compilerParams);
    f.linker = Text(s.linkerParams);
    for (size_t i = 0; i < s.openFiles.GetCount(); ++i)
        f.openFiles.push_back(Text(*s.openFiles[i]));
    return f;
}

void ExpectFields(const AppSettings& s, const Fields& expected, const std::string& what)
{
    const Fields f = Read(s);
    EXPECT_EQ(f.theme, expected.theme) << what;
    EXPECT_EQ(f.explorerWidth, expected.explorerWidth) << what;
    EXPECT_EQ(f.outputTop, expected.outputTop) << what;
    EXPECT_EQ(f.outputVisible, expected.outputVisible) << what;
    EXPECT_EQ(f.explorerVisible, expected.explorerVisible) << what;
    EXPECT_EQ(f.showStartPage, expected.showStartPage) << what;
    EXPECT_EQ(f.location, expected.location) << what;
    EXPECT_EQ(f.compiler, expected.compiler) << what;
    EXPECT_EQ(f.linker, expected.linker) << what;
    EXPECT_EQ(f.openFiles, expected.openFiles) << what;
}

// Each value differs from its default, so a field that is skipped or left unread shows up in a
// comparison.
Fields Full()
{
    Fields f;
    f.theme = 2;
    f.explorerWidth = 240;
    f.outputTop = 480;
    f.outputVisible = true;
    f.explorerVisible = true;
    f.showStartPage = false;
    f.location = "/home/me/src";
    f.compiler = "-O2 -Wall";
    f.linker = "-lm";
    f.openFiles = {"/home/me/src/a.cpp", "/home/me/src/b.h"};
    return f;
}

// Records what the error box would show.
std::vector<std::string> shownErrors;
void RecordError(const quarn::core::QString& message)
{
    shownErrors.push_back(Text(message));
}

// Routes error messages to shownErrors while it lives, then puts the earlier handler back.
// Construction empties the shared list, so a test counts only its own errors.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder() : previous(tools::SetErrorBoxHandler(RecordError)) { shownErrors.clear(); }
    ~ErrorBoxRecorder() { tools::SetErrorBoxHandler(previous); }

private:
    tools::ErrorBoxHandler previous;
};

} // namespace

TEST(AppSettings, FreshSettingsHoldTheDefaults)
{
    AppSettings settings;
    EXPECT_EQ(settings.settingsPath.GetLength(), 0);
    ExpectFields(settings, Fields{}, "fresh");
}

TEST(AppSettings, FirstStartKeepsTheDefaultsAndSavesACompleteFile)
{
    FreshFolder();
    // Removes the vendor folder as well, so Load has to create both levels; the directory check
    // below relies on that.
    fs::remove_all(SettingsFile().parent_path().parent_path());
    AppSettings settings;
    // False because there was no file to read, yet the path and folder are ready for the first
    // Save.
    EXPECT_FALSE(settings.Load(L"/nowhere/vtr.sconf"));
    EXPECT_EQ(Text(settings.settingsPath), SettingsFile().string());
    EXPECT_TRUE(fs::is_directory(SettingsFile().parent_path()));
    ExpectFields(settings, Fields{}, "first start");

    ErrorBoxRecorder errors;
    ASSERT_TRUE(settings.Save());
    EXPECT_TRUE(shownErrors.empty());
    // Spelled out byte by byte rather than made with Encoded, so a mistake in the helpers cannot
    // hide one in the format. 2000 is 0x07D0, stored low byte first, and the whole file is 35
    // bytes.
    const Bytes defaults = {
        0xD0, 0x07, 0x00, 0x00,  // version 2000
        0x00, 0x00, 0x00, 0x00,  // theme
        0x00, 0x00, 0x00, 0x00,  // explorerWidth
        0x00, 0x00, 0x00, 0x00,  // outputTop
        0x00, 0x00, 0x01,        // outputVisible, explorerVisible, showStartPage
        0x00, 0x00, 0x00, 0x00,  // newProjectLocation
        0x00, 0x00, 0x00, 0x00,  // compilerParams
        0x00, 0x00, 0x00, 0x00,  // linkerParams
        0x00, 0x00, 0x00, 0x00,  // no open files
    };
    EXPECT_EQ(ReadBytes(SettingsFile()), defaults);
    // Also shows that saving leaves no temporary file beside the settings.
    EXPECT_EQ(Entries(SettingsFile().parent_path()), (std::vector<std::string>{"vtr.sconf"}));
}

TEST(AppSettings, SavesEveryFieldInFileOrderAndReadsItBack)
{
    FreshFolder();
    AppSettings settings;
    // Called for its side effect: a fresh object has an empty settingsPath, and Load fills it in
    // even when there is no file.
    settings.Load(L"/nowhere/vtr.sconf");
    const Fields full = Full();
    settings.theme = full.theme;
    settings.explorerWidth = full.explorerWidth;
    settings.outputTop = full.outputTop;
    settings.outputVisible = full.outputVisible;
    settings.explorerVisible = full.explorerVisible;
    settings.showStartPage = full.showStartPage;
    settings.newProjectLocation = Q(full.location);
    settings.compilerParams = Q(full.compiler);
    settings.linkerParams = Q(full.linker);
    for (const std::string& path : full.openFiles)
        settings.openFiles.Add(new quarn::core::QString(Q(path)));
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadBytes(SettingsFile()), Encoded(full));

    AppSettings again;
    EXPECT_TRUE(again.Load(L"/nowhere/vtr.sconf"));
    ExpectFields(again, full, "read back");
}

TEST(AppSettings, ReadsWhatTheFileHoldsAndStopsWhereItEnds)
{
    const Fields full = Full();
    const Bytes complete = Encoded(full);
    // The offset just after the compiler parameters: 19 bytes of numbers and flags, 4 + 24 for the
    // 12-character location and 4 + 18 for the 9 characters of the parameters, 69 in all.
    const size_t throughCompiler = 4 * 4 + 3 + (4 + 2 * full.location.size()) + (4 + 2 * full.compiler.size());

    Fields cutAfterCompiler = full;
    cutAfterCompiler.linker.clear();
    cutAfterCompiler.openFiles.clear();
    // A cut at byte 17 leaves the 16 bytes of numbers and one flag. The other two flags keep their
    // defaults, which differ from those in Full, so a misread would be seen.
    Fields cutInFlags;
    cutInFlags.theme = full.theme;
    cutInFlags.explorerWidth = full.explorerWidth;
    cutInFlags.outputTop = full.outputTop;
    cutInFlags.outputVisible = true;
    Fields theme7;
    theme7.theme = 7;
    Fields noFiles = full;
    noFiles.openFiles.clear();

    // The rows fix two rules. Load answers false when the data ends early or the count is
    // negative, but keeps what it read completely; a string cut short is dropped whole. Another
    // version answers true with defaults, even when nothing follows the version number.
    const struct {
        const char* what;
        Bytes bytes;
        bool loaded;
        Fields expected;
    } rows[] = {
        {"complete", complete, true, full},
        {"version 1999", Encoded(full, 1999), true, Fields{}},
        {"only another version", Int32(0), true, Fields{}},
        {"cut after the compiler parameters", Bytes(complete.begin(), complete.begin() + throughCompiler), false,
         cutAfterCompiler},
        {"cut inside the flags", Bytes(complete.begin(), complete.begin() + 17), false, cutInFlags},
        {"theme 7", Encoded(theme7), true, theme7},
        {"count 0", Head(full) + Int32(0), true, noFiles},
        {"count 3 with two strings", Head(full) + Int32(3) + String(full.openFiles[0]) + String(full.openFiles[1]),
         false, full},
        {"a negative count", Head(full) + Int32(-1) + String(full.openFiles[0]), false, noFiles},
        {"a huge count", Head(full) + Int32(0x7fffffff) + String(full.openFiles[0]), false,
         [&] {
             Fields f = noFiles;
             f.openFiles = {full.openFiles[0]};
             return f;
         }()},
        {"a path cut short", Head(full) + Int32(1) + Int32(20) + Bytes{'/', 0, 'a', 0}, false, noFiles},
        {"the compiler parameters cut short",
         Bytes(complete.begin(), complete.begin() + throughCompiler - 2), false, [&] {
             Fields f = cutAfterCompiler;
             f.compiler.clear();
             return f;
         }()},
        {"empty file", {}, false, Fields{}},
    };
    // Each row needs a new object, because fields the file does not reach keep their earlier
    // values and loaded paths are appended.
    for (const auto& row : rows) {
        FreshFolder();
        WriteBytes(SettingsFile(), row.bytes);
        AppSettings settings;
        EXPECT_EQ(settings.Load(L"/nowhere/vtr.sconf"), row.loaded) << row.what;
        ExpectFields(settings, row.expected, row.what);
    }
}

// Loading version 1999 leaves the defaults in place, so the next Save replaces the old values with
// a complete version 2000 file of defaults.
TEST(AppSettings, AnOldVersionIsRewrittenInFullAtTheNextSave)
{
    FreshFolder();
    WriteBytes(SettingsFile(), Encoded(Full(), 1999));
    AppSettings settings;
    ASSERT_TRUE(settings.Load(L"/nowhere/vtr.sconf"));
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadBytes(SettingsFile()), Encoded(Fields{}));
}

TEST(AppSettings, OpenFilesAreAppendedToTheList)
{
    FreshFolder();
    WriteBytes(SettingsFile(), Encoded(Full()));
    AppSettings settings;
    // Added before Load, so the expected list has it first, ahead of the two paths from the file.
    settings.openFiles.Add(new quarn::core::QString(L"/kept"));
    ASSERT_TRUE(settings.Load(L"/nowhere/vtr.sconf"));
    Fields expected = Full();
    expected.openFiles.insert(expected.openFiles.begin(), "/kept");
    ExpectFields(settings, expected, "appended");
}

// The path passed to Load is only a fallback. While the data folder can be used, settingsPath
// points there even though it holds no file, and the theme 5 beside the program is ignored.
TEST(AppSettings, AFileBesideTheProgramIsNotReadWhileTheDataFolderExists)
{
    const fs::path folder = FreshFolder();
    fs::remove(SettingsFile());
    Fields other;
    other.theme = 5;
    WriteBytes(folder / "vtr.sconf", Encoded(other));
    AppSettings settings;
    EXPECT_FALSE(settings.Load(Q(folder / "vtr.sconf")));
    EXPECT_EQ(Text(settings.settingsPath), SettingsFile().string());
    EXPECT_EQ(settings.theme, 0);
}

TEST(AppSettings, WithoutTheDataFolderTheFileBesideTheProgramIsUsed)
{
    const fs::path folder = FreshFolder();
    WriteBytes(folder / "blocker", {'x'});
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = std::getenv("XDG_CONFIG_HOME");
    // A configuration folder below a plain file cannot be made.
    setenv("XDG_CONFIG_HOME", (folder / "blocker" / "config").c_str(), 1);
    Fields other;
    other.theme = 5;
    WriteBytes(folder / "vtr.sconf", Encoded(other));
    AppSettings settings;
    const bool loaded = settings.Load(Q(folder / "vtr.sconf"));
    // Restored before the checks, since later tests build their paths from this variable.
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);

    EXPECT_TRUE(loaded);
    EXPECT_EQ(Text(settings.settingsPath), (folder / "vtr.sconf").string());
    EXPECT_EQ(settings.theme, 5);
}

TEST(AppSettings, AFailedSaveShowsTheErrorAndAnswersFalse)
{
    const fs::path folder = FreshFolder();
    AppSettings settings;
    // Set directly, without Load, to a folder that does not exist. Save must report this once and
    // must not create the folder.
    settings.settingsPath = Q(folder / "missing" / "vtr.sconf");
    ErrorBoxRecorder errors;
    EXPECT_FALSE(settings.Save());
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_FALSE(shownErrors[0].empty());
    EXPECT_TRUE(Entries(folder).empty());
}

// The good file is 159 bytes. The new text has 57 characters instead of 9, so the next file needs
// 96 bytes more, 255, and cannot fit under a limit of 159.
TEST(AppSettings, AShortWriteKeepsTheGoodFile)
{
    FreshFolder();
    const Bytes good = Encoded(Full());
    WriteBytes(SettingsFile(), good);
    AppSettings settings;
    ASSERT_TRUE(settings.Load(L"/nowhere/vtr.sconf"));
    settings.compilerParams = L"a much longer text than the one before, so the file grows";
    ErrorBoxRecorder errors;
    bool saved = true;
    {
        // The limit is confined to this block, so it covers the Save alone and not the checks
        // after it.
        FileSizeLimit limit(good.size());
        saved = settings.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(shownErrors.size(), 1u);
    // The old content must survive byte for byte, so a failed Save may not have truncated or
    // partly overwritten it.
    EXPECT_EQ(ReadBytes(SettingsFile()), good);
    EXPECT_EQ(Entries(SettingsFile().parent_path()), (std::vector<std::string>{"vtr.sconf"}));
}

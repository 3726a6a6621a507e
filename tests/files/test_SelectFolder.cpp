// SelectFolder over the real file-open dialog object, answered through the
// platform's test hook.
#include "files/SelectFolder.h"

#include "tests/files/FileDialogTest.h"
#include "tests/files/TempFolder.h"

namespace {

using platform::ole::FileDialogAnswer;
using platform::ole::FileDialogCall;
using quarn::core::QString;
using quarn::files::SelectFolder;
using testing_files::TempFolder;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;

using SelectFolderTest = testing_files::FileDialogTest;

TEST_F(SelectFolderTest, MissingStartingFolderShowsNoDialog)
{
    TempFolder folder;
    // The prepared answer would succeed, so a false result can only come from the check of the
    // starting folder, made before the dialog is shown.
    answer = FileDialogAnswer{FileDialogAnswer::Chosen, {folder.Wide()}};
    QString path(folder.Wide("missing").c_str());
    EXPECT_FALSE(SelectFolder(path, nullptr));
    EXPECT_EQ(shown, 0);
    EXPECT_STREQ(path, folder.Wide("missing").c_str());
}

TEST_F(SelectFolderTest, ChosenFolderComesBackAsItsPath)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path("start"));
    std::filesystem::create_directories(folder.Path("chosen"));
    // A real window is needed here so that the owner handle seen by the dialog can be compared
    // with it.
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    static const struct {
        const char* name;
        bool empty; // no starting folder: the dialog opens where it likes
    } rows[] = {{"with start", false}, {"empty start", true}};
    for (const auto& row : rows) {
        // The fixture's fields last for the whole test. Without this reset the second row would
        // find shown at 2 and could pass on values recorded by the first.
        shown = 0;
        seen = FileDialogCall{};
        answer = FileDialogAnswer{FileDialogAnswer::Chosen, {folder.Wide("chosen")}};
        QString path;
        if (!row.empty)
            path = folder.Wide("start").c_str();
        EXPECT_TRUE(SelectFolder(path, owner.hwnd)) << row.name;
        EXPECT_EQ(shown, 1) << row.name;
        EXPECT_STREQ(path, folder.Wide("chosen").c_str()) << row.name;
        EXPECT_EQ(seen.owner, owner.hwnd) << row.name;
        EXPECT_TRUE(seen.options & FOS_PICKFOLDERS) << row.name;
        // The dialog's own defaults stay: the option is added, not set.
        EXPECT_TRUE(seen.options & FOS_NOCHANGEDIR) << row.name;
        // A starting folder is handed over twice, as the current and as the default folder; with
        // an empty string neither is set.
        EXPECT_EQ(seen.folder, row.empty ? L"" : folder.Wide("start")) << row.name;
        EXPECT_EQ(seen.defaultFolder, row.empty ? L"" : folder.Wide("start")) << row.name;
    }
}

TEST_F(SelectFolderTest, CancelLeavesTheStringUnchanged)
{
    TempFolder folder;
    // A default-made answer stands for a cancelled dialog. The count of 1 below separates this
    // from the missing folder, which also returns false but shows nothing.
    answer = FileDialogAnswer{};
    QString path(folder.Wide().c_str());
    EXPECT_FALSE(SelectFolder(path, nullptr));
    EXPECT_EQ(shown, 1);
    EXPECT_STREQ(path, folder.Wide().c_str());
}

// A plain TEST, since the fixture isn't wanted here; it starts the windows itself. The path "/"
// exists, so the false result isn't due to the check of the starting folder, and the caller's
// string must survive this failure too.
TEST(SelectFolderWithoutOle, AnswersFalse)
{
    vantrel::test::StartWindows();
    QString path(L"/");
    EXPECT_FALSE(SelectFolder(path, nullptr)); // the dialog cannot be made
    EXPECT_STREQ(path, L"/");
}

} // namespace

// SelectSavePath over the real file-save dialog object, answered through the
// platform's test hook.
#include "files/SelectSavePath.h"

#include "tests/files/FileDialogTest.h"
#include "tests/files/TempFolder.h"

namespace {

using platform::ole::FileDialogAnswer;
using platform::ole::FileDialogCall;
using quarn::core::QString;
using quarn::files::SelectSavePath;
using testing_files::TempFolder;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;

using SelectSavePathTest = testing_files::FileDialogTest;

// The test hook answers in place of a user and records in seen what the dialog was given, so one
// call checks both the setup and the returned path.
TEST_F(SelectSavePathTest, TheDialogIsSetUpAndTheChosenPathComesBack)
{
    TempFolder folder;
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    // The file need not exist yet: it is where the caller will save.
    answer = FileDialogAnswer{FileDialogAnswer::Chosen, {folder.Wide("new file.cpp")}};
    // The old value has to be replaced as a whole by the chosen full path.
    QString path(L"old.cpp");
    EXPECT_TRUE(SelectSavePath(path, owner.hwnd));
    EXPECT_STREQ(path, folder.Wide("new file.cpp").c_str());

    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.owner, owner.hwnd);
    EXPECT_EQ(seen.title, L"Save as");
    // Compared for equality, not bit by bit as for the folder dialog: these two options must be
    // the only ones set.
    EXPECT_EQ(seen.options, static_cast<FILEOPENDIALOGOPTIONS>(FOS_NOTESTFILECREATE | FOS_FORCEFILESYSTEM));
    // ASSERT ends the test here if the list is empty; the lines below would otherwise index past
    // its end.
    ASSERT_EQ(seen.fileTypes.size(), 1u);
    EXPECT_EQ(seen.fileTypes[0].first, L"All Files");
    EXPECT_EQ(seen.fileTypes[0].second, L"*.*");
    EXPECT_EQ(seen.defaultExtension, L"");
}

TEST_F(SelectSavePathTest, NoOwnerIsAllowed)
{
    answer = FileDialogAnswer{FileDialogAnswer::Chosen, {L"/srv/out.txt"}};
    QString path;
    EXPECT_TRUE(SelectSavePath(path, nullptr));
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_STREQ(path, L"/srv/out.txt");
}

TEST_F(SelectSavePathTest, CancelLeavesTheStringUnchanged)
{
    // Cancelling returns false after the dialog was shown once, and the caller's path stays usable
    // as it was.
    answer = FileDialogAnswer{};
    QString path(L"/srv/kept.cpp");
    EXPECT_FALSE(SelectSavePath(path, nullptr));
    EXPECT_EQ(shown, 1);
    EXPECT_STREQ(path, L"/srv/kept.cpp");
}

} // namespace

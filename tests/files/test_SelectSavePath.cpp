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

// Runs the save dialog without a user: the fixture's hook counts the calls in shown, copies what
// was set on the dialog into seen and returns answer. A test therefore sets answer before it calls
// SelectSavePath and reads seen afterwards. The cases cover the dialog's options, the proposed
// name and folder, the last used folder, a missing owner and a cancelled dialog.
TEST_F(SelectSavePathTest, TheDialogIsSetUpAndTheChosenPathComesBack)
{
    TempFolder folder;
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    // The file need not exist yet: it is where the caller will save.
    answer = FileDialogAnswer{FileDialogAnswer::Chosen, {folder.Wide("new file.cpp")}};
    // Starts with a different name, so the check below proves that the chosen path replaced it.
    QString path(L"old.cpp");
    EXPECT_TRUE(SelectSavePath(path, owner.hwnd));
    EXPECT_STREQ(path, folder.Wide("new file.cpp").c_str());

    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.owner, owner.hwnd);
    EXPECT_EQ(seen.title, L"Save as");
    // A file of the chosen name is not replaced without asking.
    EXPECT_EQ(seen.options,
              static_cast<FILEOPENDIALOGOPTIONS>(FOS_NOTESTFILECREATE | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT));
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(seen.fileTypes.size(), 1u);
    EXPECT_EQ(seen.fileTypes[0].first, L"All Files");
    EXPECT_EQ(seen.fileTypes[0].second, L"*.*");
    EXPECT_EQ(seen.defaultExtension, L"");
}

// The caller's proposal: a name, and a folder when it exists.
TEST_F(SelectSavePathTest, TheProposedNameAndFolderStartTheDialog)
{
    TempFolder folder;
    answer = FileDialogAnswer{FileDialogAnswer::Chosen, {folder.Wide("file.cpp")}};
    struct Row {
        const char* name;
        const wchar_t* fileName;
        std::wstring folder;
        std::wstring seenFolder;
    };
    // Not static, unlike other tables, because the paths depend on this run's temporary folder.
    const Row rows[] = {
        {"name and folder", L"file.cpp", folder.Wide(), folder.Wide()},
        {"a folder that is gone", L"file.cpp", folder.Wide("gone"), L""},
        {"nothing proposed", nullptr, L"", L""},
    };
    for (const Row& row : rows) {
        // Cleared so that values seen for the row before cannot satisfy this one.
        seen = FileDialogCall{};
        QString path;
        // An empty folder in the row is passed as null, meaning no proposal. The folder called
        // gone is not created, so it is left out of the dialog, and the call still succeeds.
        EXPECT_TRUE(SelectSavePath(path, nullptr, row.fileName, row.folder.empty() ? nullptr : row.folder.c_str()))
            << row.name;
        EXPECT_EQ(seen.fileName, row.fileName != nullptr ? row.fileName : L"") << row.name;
        EXPECT_EQ(seen.folder, row.seenFolder) << row.name;
    }
}

// A dialog given no folder opens where the user last chose a file.
TEST_F(SelectSavePathTest, WithoutAFolderTheLastOneChosenIsProposed)
{
    TempFolder folder;
    // The folder has to exist, though the two chosen files do not.
    std::filesystem::create_directories(folder.Path("sub"));
    answer = FileDialogAnswer{FileDialogAnswer::Chosen, {folder.Wide("sub/first.cpp")}};
    QString path;
    // Proposes the top folder, but the answer lies in sub. The second call thus shows which one is
    // remembered.
    ASSERT_TRUE(SelectSavePath(path, nullptr, L"first.cpp", folder.Wide().c_str()));
    EXPECT_EQ(seen.folder, folder.Wide());
    answer = FileDialogAnswer{FileDialogAnswer::Chosen, {folder.Wide("sub/second.cpp")}};
    ASSERT_TRUE(SelectSavePath(path, nullptr, L"second.cpp"));
    EXPECT_EQ(seen.folder, L"");
    // The folder of the chosen file is remembered, not the one proposed. It arrives as the recent
    // folder, while the explicit folder stays empty.
    EXPECT_EQ(seen.recentFolder, folder.Wide("sub"));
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
    // A default answer stands for a cancelled dialog.
    answer = FileDialogAnswer{};
    QString path(L"/srv/kept.cpp");
    EXPECT_FALSE(SelectSavePath(path, nullptr));
    // Shows that the false result came from the dialog and not from giving up before it was shown.
    EXPECT_EQ(shown, 1);
    EXPECT_STREQ(path, L"/srv/kept.cpp");
}

} // namespace

// The common file dialogs: their interfaces and counts, what Show hands the
// test hook, the answers it gives back, the real Qt dialog, and the message
// queue kept running while a dialog is open.
#include "tests/support/window_test.h"

#include "platform/ole/test_hooks.h"
#include "tests/files/TempFolder.h"
#include "tests/support/thread_handshake.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using platform::ole::FileDialogAnswer;
using platform::ole::FileDialogCall;
using testing_files::TempFolder;
using vantrel::test::PumpMessages;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Gives each test a thread with OLE initialized and clears whatever the test installed. Most tests
// answer a dialog through a hook: Show passes it a FileDialogCall, and the FileDialogAnswer it
// returns decides whether Show ends with a choice, ends as cancelled, or keeps the dialog open
// until an answer or Close arrives. With no hook installed, Show runs the real Qt dialog, which
// the last test drives.
class FileDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        // SUCCEEDED also accepts S_FALSE, which OleInitialize returns when the thread is already
        // initialized. That case counts as a success too and needs its own OleUninitialize.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        PumpMessages();
    }
    void TearDown() override
    {
        // Hooks capture locals of the test body by reference, so one left installed would refer to
        // variables that are gone when the next dialog calls it.
        platform::ole::PlatformSetFileDialogHook(nullptr);
        unsetenv("VANTREL_TEST_FILEDIALOG");
        Recorder::SetHandler(nullptr);
        OleUninitialize();
    }

    // Returns the one reference made by CoCreateInstance, which the caller has to release. A
    // failed creation is only recorded by EXPECT_EQ and gives back null, so the tests assert on
    // the pointer before they use it.
    template <class Dialog>
    Dialog* Create(const CLSID& clsid, const IID& iid)
    {
        Dialog* dialog = nullptr;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, iid,
                                   reinterpret_cast<void**>(&dialog)),
                  S_OK);
        return dialog;
    }
    IFileOpenDialog* Open() { return Create<IFileOpenDialog>(CLSID_FileOpenDialog, IID_IFileOpenDialog); }
    IFileSaveDialog* Save() { return Create<IFileSaveDialog>(CLSID_FileSaveDialog, IID_IFileSaveDialog); }

    // Fills in only the kind and the paths. A test that also wants to report a changed file type
    // sets fileTypeIndex on the returned answer.
    static FileDialogAnswer Choose(std::vector<std::wstring> paths)
    {
        FileDialogAnswer answer;
        answer.kind = FileDialogAnswer::Chosen;
        answer.paths = std::move(paths);
        return answer;
    }
};

// Turns the dialog's single result into a path. The two placeholder texts keep the failing steps
// apart in a test's output: "(no result)" when GetResult refuses, "(no path)" when the item has no
// file system path.
std::wstring ResultPath(IFileDialog* dialog)
{
    IShellItem* item = nullptr;
    if (dialog->GetResult(&item) != S_OK)
        return L"(no result)";
    LPWSTR text = nullptr;
    std::wstring path = L"(no path)";
    if (item->GetDisplayName(SIGDN_FILESYSPATH, &text) == S_OK) {
        path = text;
        // GetDisplayName allocates the text for the caller, so it is copied into the string first
        // and then freed.
        CoTaskMemFree(text);
    }
    item->Release();
    return path;
}

// Both dialog classes go through the same checks: which interfaces they answer, what a refusal
// leaves in the out pointer, and how references are counted.
TEST_F(FileDialogTest, QueryInterfaceAnswersTheDialogsOwnInterfaces)
{
    static const struct {
        const char* name;
        CLSID clsid;
        IID own;
        IID other;
    } rows[] = {
        {"open", CLSID_FileOpenDialog, IID_IFileOpenDialog, IID_IFileSaveDialog},
        {"save", CLSID_FileSaveDialog, IID_IFileSaveDialog, IID_IFileOpenDialog},
    };
    for (const auto& row : rows) {
        IUnknown* unknown = nullptr;
        ASSERT_EQ(CoCreateInstance(row.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&unknown)),
                  S_OK)
            << row.name;
        // Each successful query adds a reference that is released within the loop. The exact
        // counts checked further down depend on that balance.
        for (const IID& iid : {IID_IUnknown, IID_IModalWindow, IID_IFileDialog, row.own}) {
            IUnknown* asked = nullptr;
            EXPECT_EQ(unknown->QueryInterface(iid, reinterpret_cast<void**>(&asked)), S_OK) << row.name;
            EXPECT_EQ(asked, unknown) << row.name; // one object, one interface pointer
            if (asked != nullptr)
                asked->Release();
        }
        for (const IID& iid : {row.other, IID_IShellItem}) {
            // Starting from a non-null value shows that the refused query itself clears the out
            // pointer.
            void* asked = reinterpret_cast<void*>(1);
            EXPECT_EQ(unknown->QueryInterface(iid, &asked), E_NOINTERFACE) << row.name;
            EXPECT_EQ(asked, nullptr) << row.name;
        }
        EXPECT_EQ(unknown->QueryInterface(IID_IUnknown, nullptr), E_POINTER) << row.name;
        // Only the creation reference is left here, so the count goes from 1 to 2, back to 1 and
        // then to 0. The last Release gives up the object, and unknown must not be used after it.
        EXPECT_EQ(unknown->AddRef(), 2u) << row.name;
        EXPECT_EQ(unknown->Release(), 1u) << row.name;
        EXPECT_EQ(unknown->Release(), 0u) << row.name;

        // The sibling's interface is refused at creation as well, and the out pointer is cleared
        // just as in QueryInterface.
        void* wrong = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoCreateInstance(row.clsid, nullptr, CLSCTX_INPROC_SERVER, row.other, &wrong), E_NOINTERFACE)
            << row.name;
        EXPECT_EQ(wrong, nullptr) << row.name;
        // The interface asked for is the right one this time, so only the class context can be the
        // cause of this refusal.
        EXPECT_EQ(CoCreateInstance(row.clsid, nullptr, CLSCTX_REMOTE_SERVER, row.own, &wrong), REGDB_E_CLASSNOTREG)
            << row.name;
    }
}

TEST_F(FileDialogTest, DefaultsAndRefusals)
{
    IFileOpenDialog* open = Open();
    ASSERT_NE(open, nullptr);
    FILEOPENDIALOGOPTIONS options = 0;
    EXPECT_EQ(open->GetOptions(&options), S_OK);
    // A fresh open dialog insists that both the folder and the file exist.
    // ShowHandsTheSettingsToTheHookAndTheChoiceBack shows that SetOptions replaces these defaults
    // instead of adding to them.
    EXPECT_EQ(options, static_cast<FILEOPENDIALOGOPTIONS>(FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST | FOS_NOCHANGEDIR));
    IShellItem* item = reinterpret_cast<IShellItem*>(1);
    EXPECT_EQ(open->GetResult(&item), E_UNEXPECTED); // nothing chosen yet
    EXPECT_EQ(item, nullptr);
    IShellItemArray* items = nullptr;
    EXPECT_EQ(open->GetResults(&items), E_UNEXPECTED);
    EXPECT_EQ(open->SetFolder(nullptr), E_INVALIDARG);
    EXPECT_EQ(open->SetFileTypes(0, nullptr), E_INVALIDARG);
    static const COMDLG_FILTERSPEC types[] = {{L"All", L"*.*"}};
    // The refused call with no types does not use up the single permitted one: this first valid
    // list is still accepted, and only the next is turned away.
    EXPECT_EQ(open->SetFileTypes(1, types), S_OK);
    EXPECT_EQ(open->SetFileTypes(1, types), E_UNEXPECTED); // only once per dialog
    EXPECT_EQ(open->Close(S_OK), E_UNEXPECTED);            // not shown
    open->Release();

    IFileSaveDialog* save = Save();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetOptions(&options), S_OK);
    // A save dialog asks before overwriting and does not require the file to exist, since the name
    // may be a new one.
    EXPECT_EQ(options, static_cast<FILEOPENDIALOGOPTIONS>(FOS_OVERWRITEPROMPT | FOS_NOREADONLYRETURN |
                                                          FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR));
    save->Release();
}

// As on Windows, a dialog opens where the user last chose a file, in any
// file dialog of the process, unless the program names a folder; a
// cancelled dialog leaves that folder as it was.
TEST_F(FileDialogTest, TheLastFolderChosenIsWhereTheNextDialogOpens)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path("one"));
    std::filesystem::create_directories(folder.Path("two"));
    struct Row {
        const char* name;
        bool save;
        const char* chosen; // null: cancelled
        std::wstring recentBefore;
    };
    // The rows depend on their order, each expecting the folder left by the last successful
    // choice. The first sees the base folder from x.cpp, the second sees "one", the cancelled one
    // sees "two", and the fourth still sees "two" because the cancel changed nothing.
    const Row rows[] = {
        {"opened in one", false, "one/a.cpp", folder.Wide()},
        {"saved in two", true, "two/b.cpp", folder.Wide("one")},
        {"cancelled", false, nullptr, folder.Wide("two")},
        {"after the cancel", true, "one/c.cpp", folder.Wide("two")},
    };
    // A first choice, as earlier tests of this process may have chosen
    // somewhere else.
    platform::ole::PlatformSetFileDialogHook([&](const FileDialogCall&) { return Choose({folder.Wide("x.cpp")}); });
    IFileSaveDialog* first = Save();
    ASSERT_EQ(first->Show(nullptr), S_OK);
    first->Release();
    for (const Row& row : rows) {
        FileDialogCall seen;
        platform::ole::PlatformSetFileDialogHook([&](const FileDialogCall& call) {
            // The call is copied because the checks run after Show has returned.
            seen = call;
            // A default-constructed answer stands for the user cancelling.
            return row.chosen != nullptr ? Choose({folder.Wide(row.chosen)}) : FileDialogAnswer{};
        });
        IFileDialog* dialog = row.save ? static_cast<IFileDialog*>(Save()) : static_cast<IFileDialog*>(Open());
        ASSERT_NE(dialog, nullptr) << row.name;
        // The result is not compared, as the cancelled row ends with an error code. What counts
        // here is what the hook was given.
        dialog->Show(nullptr);
        EXPECT_EQ(seen.recentFolder, row.recentBefore) << row.name;
        // The remembered folder travels in its own field, so a hook can tell it from a folder set
        // with SetFolder.
        EXPECT_EQ(seen.folder, L"") << row.name << ": no folder of the program's";
        dialog->Release();
    }
}

TEST_F(FileDialogTest, ShowHandsTheSettingsToTheHookAndTheChoiceBack)
{
    TempFolder folder;
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    // Show is given this child on purpose: the owner reported to the hook must be the top-level
    // window above it.
    HWND child = Recorder::Create(owner.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20});
    IFileOpenDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    static const COMDLG_FILTERSPEC types[] = {{L"All files (*.*)", L"*.*"}, {L"Source", L"*.c;*.cpp"}};
    IShellItem* start = nullptr;
    ASSERT_EQ(SHCreateItemFromParsingName(folder.Wide().c_str(), nullptr, IID_IShellItem,
                                          reinterpret_cast<void**>(&start)),
              S_OK);
    EXPECT_EQ(dialog->SetFileTypes(2, types), S_OK);
    // File type indexes count from one, so 2 selects "Source", which is fileTypes[1] in the list
    // the hook receives.
    EXPECT_EQ(dialog->SetFileTypeIndex(2), S_OK);
    EXPECT_EQ(dialog->SetDefaultExtension(L"cpp"), S_OK);
    EXPECT_EQ(dialog->SetOptions(FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT), S_OK);
    EXPECT_EQ(dialog->SetTitle(L"Open file"), S_OK);
    EXPECT_EQ(dialog->SetFolder(start), S_OK);
    EXPECT_EQ(dialog->SetFileName(L"main.cpp"), S_OK);
    // The test's reference is gone before Show, so the dialog has to keep for itself what it needs
    // of the folder.
    start->Release();

    FileDialogCall seen;
    bool ownerDisabled = false;
    platform::ole::PlatformSetFileDialogHook([&](const FileDialogCall& call) {
        seen = call;
        // Sampled inside the hook, because the owner is disabled only while the dialog is open.
        // The checks after Show expect it enabled again.
        ownerDisabled = !IsWindowEnabled(owner.hwnd);
        FileDialogAnswer answer = Choose({folder.Wide("a.cpp"), folder.Wide("b.h")});
        // Plays a user who switches from the second filter to the first. GetFileTypeIndex must
        // then answer 1 and not the 2 set by the program.
        answer.fileTypeIndex = 1;
        return answer;
    });
    EXPECT_EQ(dialog->Show(child), S_OK);

    EXPECT_EQ(seen.owner, owner.hwnd); // the top-level window owns it
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.title, L"Open file");
    EXPECT_EQ(seen.options, static_cast<FILEOPENDIALOGOPTIONS>(FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT));
    ASSERT_EQ(seen.fileTypes.size(), 2u);
    EXPECT_EQ(seen.fileTypes[1].first, L"Source");
    EXPECT_EQ(seen.fileTypes[1].second, L"*.c;*.cpp");
    EXPECT_EQ(seen.fileTypeIndex, 2u);
    EXPECT_EQ(seen.defaultExtension, L"cpp");
    EXPECT_EQ(seen.folder, folder.Wide());
    EXPECT_EQ(seen.fileName, L"main.cpp");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));

    UINT index = 0;
    EXPECT_EQ(dialog->GetFileTypeIndex(&index), S_OK);
    EXPECT_EQ(index, 1u);
    // With two files chosen, GetResult answers the first. The whole selection comes from
    // GetResults.
    EXPECT_EQ(ResultPath(dialog), folder.Wide("a.cpp"));
    IShellItemArray* items = nullptr;
    ASSERT_EQ(dialog->GetResults(&items), S_OK);
    DWORD count = 0;
    EXPECT_EQ(items->GetCount(&count), S_OK);
    ASSERT_EQ(count, 2u);
    IShellItem* second = nullptr;
    // Items count from zero, unlike file types: index 1 is b.h, and index 2 lies past the end of
    // the two items.
    ASSERT_EQ(items->GetItemAt(1, &second), S_OK);
    LPWSTR text = nullptr;
    ASSERT_EQ(second->GetDisplayName(SIGDN_FILESYSPATH, &text), S_OK);
    EXPECT_STREQ(text, folder.Wide("b.h").c_str());
    CoTaskMemFree(text);
    second->Release();
    // The variable still holds the pointer released above, so finding null afterwards proves that
    // the refused call cleared it.
    EXPECT_EQ(items->GetItemAt(2, &second), E_INVALIDARG);
    EXPECT_EQ(second, nullptr);
    items->Release();
    dialog->Release();
}

TEST_F(FileDialogTest, CancellingAnswersErrorCancelled)
{
    IFileSaveDialog* dialog = Save();
    ASSERT_NE(dialog, nullptr);
    platform::ole::PlatformSetFileDialogHook([](const FileDialogCall&) { return FileDialogAnswer{}; });
    EXPECT_EQ(dialog->Show(nullptr), HRESULT_FROM_WIN32(ERROR_CANCELLED));
    IShellItem* item = nullptr;
    // A cancelled dialog has no result, and says so with the same error as one that was never
    // shown.
    EXPECT_EQ(dialog->GetResult(&item), E_UNEXPECTED);
    dialog->Release();
}

// Show blocks the window's thread, so a message sent from another thread is answered only if the
// dialog's own loop serves it. The same thread then supplies the dialog's answer from outside the
// loop.
TEST_F(FileDialogTest, OtherThreadsAreServedWhileTheDialogIsOpen)
{
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    Recorder::SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 7)
            return 42;
        return std::nullopt;
    });
    IFileSaveDialog* dialog = Save();
    ASSERT_NE(dialog, nullptr);
    LRESULT sent = 0;
    std::thread other;
    platform::ole::PlatformSetFileDialogHook([&](const FileDialogCall&) {
        // Taken here because the hook runs on the thread that called Show. Inside the lambda
        // below, gettid would name the worker instead.
        const pid_t gui = gettid();
        // The thread id is captured by value since this local ends when the hook returns, while
        // the thread goes on. The variables captured by reference belong to the test body, which
        // joins the thread before it ends.
        other = std::thread([&, gui] {
            sent = SendMessageW(owner.hwnd, WM_USER + 7, 0, 0);
            // Once the dialog's loop sleeps again, the answer has to wake it.
            vantrel::test::AwaitSleeping(gui);
            EXPECT_TRUE(platform::ole::PlatformAnswerFileDialog(Choose({L"/tmp/x/../saved.txt"})));
        });
        FileDialogAnswer open;
        // Makes Show go on running its loop after the hook returns, until PlatformAnswerFileDialog
        // or Close ends it.
        open.kind = FileDialogAnswer::StaysOpen;
        return open;
    });
    EXPECT_EQ(dialog->Show(owner.hwnd), S_OK);
    // The join has to come before sent is read, as the other thread writes it.
    other.join();
    EXPECT_EQ(sent, 42);
    // The result path is normalized: "x/.." drops out of /tmp/x/../saved.txt.
    EXPECT_EQ(ResultPath(dialog), L"/tmp/saved.txt");
    EXPECT_FALSE(platform::ole::PlatformAnswerFileDialog(FileDialogAnswer{})); // none waits now
    dialog->Release();
}

TEST_F(FileDialogTest, CloseEndsTheDialogWithItsResult)
{
    IFileOpenDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    platform::ole::PlatformSetFileDialogHook([&](const FileDialogCall&) {
        // Closed from within the dialog's loop, as an event sink would.
        QTimer::singleShot(0, [dialog] { dialog->Close(E_ABORT); });
        // The zero timer can fire only once events are processed, so the hook returns first and
        // Close meets a dialog that is already open.
        FileDialogAnswer open;
        open.kind = FileDialogAnswer::StaysOpen;
        return open;
    });
    // Show passes on the very code given to Close, not the usual cancelled error.
    EXPECT_EQ(dialog->Show(nullptr), E_ABORT);
    dialog->Release();
}

// The real dialog, accepted by a timer inside the dialog's modal loop. The
// variable of scripted runs answers nothing here: only a test build's main
// reads it.
TEST_F(FileDialogTest, RealDialogShowsTheSettingsAndReturnsTheChoice)
{
    // The path differs from picked.cpp, so if the variable did take effect, the result check at
    // the end would fail.
    setenv("VANTREL_TEST_FILEDIALOG", "/srv/data/chosen.cpp", 1);
    TempFolder folder;
    // The file has to be there because the open dialog's default options accept existing files
    // only.
    testing_files::WriteBytes(folder.Path("picked.cpp"), {'x'});
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    IFileOpenDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    static const COMDLG_FILTERSPEC types[] = {{L"All files (*.*)", L"*.*"}, {L"Source file", L"*.c;*.cpp"}};
    ASSERT_EQ(dialog->SetFileTypes(2, types), S_OK);
    ASSERT_EQ(dialog->SetFileTypeIndex(2), S_OK);
    ASSERT_EQ(dialog->SetTitle(L"Open file"), S_OK);
    IShellItem* start = nullptr;
    ASSERT_EQ(SHCreateItemFromParsingName(folder.Wide().c_str(), nullptr, IID_IShellItem,
                                          reinterpret_cast<void**>(&start)),
              S_OK);
    ASSERT_EQ(dialog->SetFolder(start), S_OK);
    start->Release();

    QString title, directory;
    QStringList filters;
    QString selectedFilter;
    bool found = false;
    bool usable = false;
    bool ownerDisabled = false;
    // Queued before Show because Show does not return until the dialog ends. The timer fires
    // inside the modal loop, where the dialog can be inspected and accepted.
    QTimer::singleShot(0, [&] {
        // The test holds no pointer to the Qt dialog, so it looks for a visible QFileDialog among
        // the application's windows. Its settings are copied to locals, as the checks run after
        // the dialog has closed.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<QFileDialog*>(widget);
            if (shown == nullptr || !shown->isVisible())
                continue;
            found = true;
            usable = shown->isEnabled();
            ownerDisabled = !IsWindowEnabled(owner.hwnd);
            title = shown->windowTitle();
            directory = shown->directory().absolutePath();
            filters = shown->nameFilters();
            selectedFilter = shown->selectedNameFilter();
            shown->selectFile(QStringLiteral("picked.cpp"));
            // QFileDialog declares accept as protected. The call through QDialog is allowed and,
            // being virtual, still reaches the override.
            static_cast<QDialog*>(shown)->accept(); // QFileDialog::accept checks the name, then accepts
        }
    });
    EXPECT_EQ(dialog->Show(owner.hwnd), S_OK);
    EXPECT_TRUE(found);
    EXPECT_TRUE(usable); // the disabled owner does not disable its dialog
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
    EXPECT_EQ(title, QStringLiteral("Open file"));
    EXPECT_EQ(directory.toStdWString(), folder.Wide());
    // Patterns are rewritten in Qt's form and added in brackets: "*.*" becomes "(*)", and
    // "*.c;*.cpp" becomes "(*.c *.cpp)" with a space for the semicolon.
    EXPECT_EQ(filters, QStringList({QStringLiteral("All files (*.*) (*)"), QStringLiteral("Source file (*.c *.cpp)")}));
    EXPECT_EQ(selectedFilter, QStringLiteral("Source file")); // shown as the program named it
    EXPECT_EQ(ResultPath(dialog), folder.Wide("picked.cpp"));
    UINT index = 0;
    EXPECT_EQ(dialog->GetFileTypeIndex(&index), S_OK);
    // The filter selected in the Qt dialog is mapped back to the one-based index of the program's
    // list.
    EXPECT_EQ(index, 2u);
    dialog->Release();
}

} // namespace

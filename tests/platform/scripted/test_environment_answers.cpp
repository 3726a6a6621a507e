// The answers a test build's scripted runs give through the environment:
// each variable sets its hook once installed, and a box, a dialog or a menu
// then shows nothing and answers what the variable says.
#include "tests/support/window_test.h"

#include "platform/ole/test_hooks.h"
#include "platform/scripted/environment_answers.h"
#include "platform/user/test_hooks.h"

#include <cstdlib>
#include <string>

namespace {

using vantrel::test::PumpMessages;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Drives the environment answers end to end through the ordinary API calls. The fixture starts
// OLE, and Answer stores a value in the environment and then installs the answers, so the
// MessageBoxW, IFileOpenDialog or TrackPopupMenu call that follows can be compared with what the
// variable asked for. Variables and hooks belong to the whole process, which is why TearDown
// undoes both after each test.
class EnvironmentAnswersTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The file dialog test creates a COM object, so this must succeed first. S_FALSE, for a
        // thread already initialised, passes too.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        PumpMessages();
    }
    void TearDown() override
    {
        // Unsetting a variable does not take back a hook already installed from it, so both are
        // cleared.
        platform::user::PlatformSetMessageBoxHook(nullptr);
        platform::user::PlatformSetPopupMenuHook(nullptr);
        platform::ole::PlatformSetFileDialogHook(nullptr);
        for (const char* name : {"VANTREL_TEST_MESSAGEBOX", "VANTREL_TEST_FILEDIALOG", "VANTREL_TEST_POPUPMENU"})
            unsetenv(name);
        OleUninitialize();
    }
    static void Answer(const char* variable, const char* value)
    {
        // The final 1 overwrites, so each table row replaces the value of the row before it.
        setenv(variable, value, 1);
        platform::scripted::InstallEnvironmentAnswers();
    }
};

TEST_F(EnvironmentAnswersTest, MessageBoxesTakeTheNamedButtonOrTheirDefault)
{
    // An answer may be a name or a number: 7 is the value of IDNO. In the CANCEL row MB_DEFBUTTON2
    // makes No, the second button, the default.
    static const struct {
        const char* answer;
        UINT type;
        int expected;
    } kRows[] = {
        {"YES", MB_YESNO, IDYES},
        {"7", MB_YESNOCANCEL, IDNO},
        {"CANCEL", MB_YESNO | MB_DEFBUTTON2, IDNO}, // not offered: the default button
        {"OK", MB_OK, IDOK},
    };
    for (const auto& row : kRows) {
        Answer("VANTREL_TEST_MESSAGEBOX", row.answer);
        EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", row.type), row.expected) << row.answer;
    }
}

TEST_F(EnvironmentAnswersTest, FileDialogsTakeThePathsOrCancel)
{
    // A colon separates several paths, and GetResult then gives the first.
    static const struct {
        const char* value;
        HRESULT expected;
        const wchar_t* path;
    } kRows[] = {
        {"cancel", HRESULT_FROM_WIN32(ERROR_CANCELLED), L""},
        {"/srv/data/chosen.cpp", S_OK, L"/srv/data/chosen.cpp"},
        {"/srv/one.c:/srv/two.c", S_OK, L"/srv/one.c"},
    };
    for (const auto& row : kRows) {
        Answer("VANTREL_TEST_FILEDIALOG", row.value);
        IFileOpenDialog* dialog = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                   reinterpret_cast<void**>(&dialog)),
                  S_OK);
        EXPECT_EQ(dialog->Show(nullptr), row.expected) << row.value;
        std::wstring path;
        IShellItem* item = nullptr;
        // After a cancel no result is expected, so path stays empty and matches the row's L"".
        if (dialog->GetResult(&item) == S_OK) {
            LPWSTR text = nullptr;
            if (item->GetDisplayName(SIGDN_FILESYSPATH, &text) == S_OK) {
                path = text;
                CoTaskMemFree(text);
            }
            item->Release();
        }
        EXPECT_EQ(path, row.path) << row.value;
        dialog->Release();
    }
}

TEST_F(EnvironmentAnswersTest, PopupMenusTakeTheCommand)
{
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 31, L"&Copy path");
    AppendMenuW(popup, MF_STRING, 32, L"&Remove");
    Answer("VANTREL_TEST_POPUPMENU", "32");
    // With TPM_RETURNCMD the return value is the chosen id itself, not just TRUE.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, 0, owner.hwnd, nullptr), 32);
    DestroyMenu(popup);
}

} // namespace

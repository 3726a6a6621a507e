// The Options dialog on its real template: the theme list and what OK
// stores, with the theme chosen by keys; Cancel storing nothing; the
// parameters' line breaks kept both ways; and a new editor drawn in the
// theme chosen while an open one keeps its colours.
#include "shell/MyOptionsDialog.h"

#include "editor/MyCodeEditor.h"
#include "qwin/QTheme.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/SelectTheme.h"
#include "tests/shell/dialog_script.h"
#include "tools/Builder.h"
#include "tools/CppToolChain.h"


#include <filesystem>
#include <string>

using vantrel::MyApp;
using vantrel::MyOptionsDialog;
using vantrel::test::ControlText;
using vantrel::test::DialogScript;
using vantrel::test::Press;

namespace {

// Bare parent window for these tests: it overrides nothing but the class name, and serves as owner
// of the dialogs and parent of the editors.
class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"OptionsTestHost"; }
};

// Copies by explicit length instead of stopping at the first null, so a stray embedded null would
// show up as a difference in the comparison.
std::wstring Text(const quarn::core::QString& text)
{
    return std::wstring((const wchar_t*)text, text.GetLength());
}

// Builds a short-lived editor and reads back its default style's background, so the answer
// reflects the theme in force at the moment of the call. The callers give each editor under the
// host its own id: 5, 6 and 7.
COLORREF EditorBackground(quarn::qwin::QWindow& parent, int id)
{
    editor::MyCodeEditor page(L"new.cpp");
    page.Create(&parent, id, 0);
    return (COLORREF)page.scintilla.Send(SCI_STYLEGETBACK, STYLE_DEFAULT);
}

class MyOptionsDialogTest : public vantrel::test::WindowTest {
protected:
    // The settings belong to the application singleton and outlive a test, so the fields these
    // tests change are put back here. The stored theme number and the current theme are two
    // separate states, hence both the assignment and SelectTheme(1).
    void SetUp() override
    {
        host.Create(nullptr, 0, WS_OVERLAPPEDWINDOW);
        ShowWindow(host.handle, SW_SHOW);
        settings().theme = 1;
        settings().compilerParams = L"";
        settings().linkerParams = L"";
        vantrel::SelectTheme(1);
    }
    void TearDown() override { host.Destroy(); }

    // Returns a reference to the live settings: what a test assigns here is what the dialog starts
    // from, and what OK stores is read back the same way.
    static vantrel::AppSettings& settings() { return MyApp::Instance().settings; }

    Host host;
};

}  // namespace

TEST_F(MyOptionsDialogTest, TheStoredThemeSelectsItsEntryAndOkStoresTheSelection)
{
    struct Row {
        int stored;
        int selected;            // the list's selection at the start
        const wchar_t* shown;    // its text
        int storedAfterOk;       // OK without a change
        int themeAfterOk;        // the scheme number the current theme answers to
    };
    // The last row covers a number with no entry in the list: stored 7 gives selection -1 and an
    // empty text, OK then stores that -1, and the current theme is the one ThemeForNumber(2)
    // returns.
    static const Row rows[] = {
        {0, 0, L"Auto", 0, 0}, {1, 1, L"White", 1, 1}, {2, 2, L"Blue", 2, 2},
        {3, 3, L"Black", 3, 3}, {7, -1, L"", -1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("stored theme " + std::to_string(row.stored));
        settings().theme = row.stored;
        vantrel::SelectTheme(row.stored);
        MyOptionsDialog dialog(&host);
        // Starts at -2 because -1 is a real answer here, meaning no selection; a script step that
        // never ran therefore can't pass for the row with theme 7.
        int selected = -2;
        std::wstring shown = L"?";
        std::vector<std::pair<std::wstring, int>> items;
        // The script has to exist before DoModal, which doesn't return until the dialog closes.
        // Its step fills the locals above by reference, and they are compared after the dialog has
        // ended.
        DialogScript script({[&](HWND d) {
            HWND list = GetDlgItem(d, IDC_THEME);
            selected = (int)SendMessageW(list, CB_GETCURSEL, 0, 0);
            shown = ControlText(d, IDC_THEME);
            for (int i = 0; i < (int)SendMessageW(list, CB_GETCOUNT, 0, 0); ++i) {
                // CB_GETLBTEXT takes no buffer size, so the array must be longer than the longest
                // entry plus its terminating null.
                wchar_t text[32] = {};
                SendMessageW(list, CB_GETLBTEXT, i, (LPARAM)text);
                items.emplace_back(text, (int)SendMessageW(list, CB_GETITEMDATA, i, 0));
            }
            // Comes last in the step, since Enter ends the dialog and its controls can't be
            // queried after that.
            Press(VK_RETURN);
        }});
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(script.Done());
        const std::vector<std::pair<std::wstring, int>> expected = {
            {L"Auto", 0}, {L"White", 1}, {L"Blue", 2}, {L"Black", 3}};
        EXPECT_EQ(items, expected);
        EXPECT_EQ(selected, row.selected);
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(settings().theme, row.storedAfterOk);
        // Compares addresses, so it must be the very same theme object, not one that merely looks
        // alike. The next check holds the application's own pointer to the same object.
        EXPECT_EQ(&quarn::qwin::GetCurrentTheme(), &vantrel::ThemeForNumber(row.themeAfterOk));
        EXPECT_EQ(MyApp::Instance().currentTheme, &vantrel::ThemeForNumber(row.themeAfterOk));
    }
}

TEST_F(MyOptionsDialogTest, AThemeChosenWithKeysIsStoredAndDrawsTheNextEditor)
{
    // Measured before the dialog runs, while theme 1 is still current, to give the light value
    // that the dark one is set against.
    const COLORREF lightBefore = EditorBackground(host, 5);
    // Created under the light theme and kept alive across the dialog, so that its colours can be
    // read again after the change.
    editor::MyCodeEditor open(L"open.cpp");
    ASSERT_TRUE(open.Create(&host, 6, 0));
    DialogScript script({
        [](HWND d) { SetFocus(GetDlgItem(d, IDC_THEME)); },
        // From "White", two entries down is "Black".
        [](HWND) { Press(VK_DOWN); },
        [](HWND) { Press(VK_DOWN); },
        [](HWND) { Press(VK_RETURN); },
    });
    EXPECT_EQ(MyOptionsDialog::Run(&host), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(settings().theme, 3);
    EXPECT_EQ(&quarn::qwin::GetCurrentTheme(), &vantrel::ThemeForNumber(3));
    EXPECT_EQ(lightBefore, RGB(252, 252, 252));
    EXPECT_EQ(EditorBackground(host, 7), RGB(30, 30, 30)) << "a new editor takes the dark colours";
    EXPECT_EQ((COLORREF)open.scintilla.Send(SCI_STYLEGETBACK, STYLE_DEFAULT), RGB(252, 252, 252))
        << "an open editor keeps its colours";
}

TEST_F(MyOptionsDialogTest, CancelStoresNothing)
{
    // Differs from the empty text SetUp leaves, so both a lost value and a stored "xyz" would be
    // noticed.
    settings().compilerParams = L"-O2";
    MyOptionsDialog dialog(&host);
    DialogScript script({
        [](HWND d) { SetFocus(GetDlgItem(d, IDC_THEME)); },
        [](HWND) { Press(VK_DOWN); },
        [](HWND d) {
            SetFocus(GetDlgItem(d, IDC_COMPILER_PARAMS));
            vantrel::test::TypeText(GetFocus(), "xyz");
        },
        [](HWND) { Press(VK_ESCAPE); },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(settings().theme, 1);
    EXPECT_EQ(Text(settings().compilerParams), L"-O2");
    // The selection had moved on to another entry before Escape, so this also shows that moving
    // through the list leaves no changed theme behind.
    EXPECT_EQ(&quarn::qwin::GetCurrentTheme(), &vantrel::ThemeForNumber(1));
}

TEST_F(MyOptionsDialogTest, ParametersKeepTheirLineBreaksBothWays)
{
    // One text has its break in the middle, the other at the very end, where trimming would lose
    // it.
    settings().compilerParams = L"-Wall\r\n-DONE=1";
    settings().linkerParams = L"-lm\r\n";
    MyOptionsDialog dialog(&host);
    std::wstring shownCompiler, shownLinker;
    DialogScript script({
        [&](HWND d) {
            shownCompiler = ControlText(d, IDC_COMPILER_PARAMS);
            shownLinker = ControlText(d, IDC_LINKER_PARAMS);
            HWND edit = GetDlgItem(d, IDC_LINKER_PARAMS);
            SetFocus(edit);
            // Position 1000 lies far past the five characters of "-lm\r\n", so the edit control
            // puts the caret at the end and the typing is appended rather than replacing a
            // selection.
            SendMessageW(edit, EM_SETSEL, 1000, 1000);
        },
        // Enter in a multi-line edit is a line break, not OK.
        [](HWND) { vantrel::test::TypeText(GetFocus(), "-lz\r-lpthread"); },
        [](HWND d) { SendDlgItemMessageW(d, IDOK, BM_CLICK, 0, 0); },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shownCompiler, L"-Wall\r\n-DONE=1");
    EXPECT_EQ(shownLinker, L"-lm\r\n");
    EXPECT_EQ(Text(settings().compilerParams), L"-Wall\r\n-DONE=1");
    // The old "-lm\r\n" stays in front, and the typed "\r" comes back as "\r\n" between "-lz" and
    // "-lpthread".
    EXPECT_EQ(Text(settings().linkerParams), L"-lm\r\n-lz\r\n-lpthread");
}

TEST_F(MyOptionsDialogTest, TheNextBuildTakesTheParametersGivenHere)
{
    DialogScript script({
        [](HWND d) { SetFocus(GetDlgItem(d, IDC_COMPILER_PARAMS)); },
        [](HWND) { vantrel::test::TypeText(GetFocus(), "-DFROM=1\r-O3"); },
        [](HWND d) { SetFocus(GetDlgItem(d, IDC_LINKER_PARAMS)); },
        [](HWND) { vantrel::test::TypeText(GetFocus(), "-lm"); },
        [](HWND d) { SendDlgItemMessageW(d, IDOK, BM_CLICK, 0, 0); },
    });
    ASSERT_EQ(MyOptionsDialog::Run(&host), IDOK);
    EXPECT_TRUE(script.Done());
    // Taken after the dialog has closed, so the choice carries the parameters OK has just stored.
    const tools::BuildChoice choice = tools::BuildChoice::Current(MyApp::Instance().solution);
    tools::CppToolChain chain(tools::LinuxProfile);
    chain.SetConfiguration(*choice.configuration, choice.compilerParams, choice.linkerParams);
    const std::wstring flags = Text(chain.configFlags);
    // Compares just the last 13 characters, because the configuration's own flags come first. The
    // two blanks stand for the two characters of "\r\n", one each.
    EXPECT_EQ(flags.substr(flags.size() - std::wstring(L"-DFROM=1  -O3").size()), L"-DFROM=1  -O3")
        << "the line break became blanks";
    EXPECT_EQ(Text(chain.linkFlags), L"-lm");
}

// The launcher chosen with keys, the distcc hosts and the jobs typed here
// reach the next build and the build settings file beside vtr.sconf.
TEST_F(MyOptionsDialogTest, TheLauncherAndItsHostsReachTheNextBuildAndTheirFile)
{
    vantrel::BuildSettingsFile& file = MyApp::Instance().buildSettings;
    // A copy, not a reference: SetUp doesn't reset the build settings, so the test needs the old
    // values to put back at its end.
    const vantrel::BuildSettingsFile kept = file;
    // Default launcher settings make the list open on "Automatic", the entry the key presses below
    // count from.
    file.launcher = tools::LauncherSettings();
    // HOME is the test program's own folder.
    const std::string folder = std::string(getenv("HOME")) + "/options-launcher";
    std::filesystem::create_directories(folder);
    // Redirected before the dialog opens, so that OK writes into the test's folder and the file
    // can be loaded from there afterwards.
    file.path = quarn::core::QString((std::filesystem::path(folder) / "vtr.build.conf").wstring().c_str());
    std::wstring shown;
    std::vector<std::wstring> names;
    DialogScript script({
        [&](HWND d) {
            shown = ControlText(d, IDC_LAUNCHER);
            HWND list = GetDlgItem(d, IDC_LAUNCHER);
            for (int i = 0; i < (int)SendMessageW(list, CB_GETCOUNT, 0, 0); ++i) {
                wchar_t text[64] = {};
                SendMessageW(list, CB_GETLBTEXT, i, (LPARAM)text);
                names.push_back(text);
            }
            SetFocus(list);
        },
        // From "Automatic", three entries down is "distcc".
        [](HWND) { Press(VK_DOWN); },
        [](HWND) { Press(VK_DOWN); },
        [](HWND) { Press(VK_DOWN); },
        [](HWND d) { SetFocus(GetDlgItem(d, IDC_DISTCC_HOSTS)); },
        [](HWND) { vantrel::test::TypeText(GetFocus(), "build1/8 build2:3632/16"); },
        [](HWND d) {
            SetFocus(GetDlgItem(d, IDC_BUILD_JOBS));
            // Selects the whole field so that "20" replaces the number already there instead of
            // being inserted next to it.
            SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
        },
        [](HWND) { vantrel::test::TypeText(GetFocus(), "20"); },
        [](HWND d) { SendDlgItemMessageW(d, IDOK, BM_CLICK, 0, 0); },
    });
    ASSERT_EQ(MyOptionsDialog::Run(&host), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shown, L"Automatic (ccache if installed)");
    const std::vector<std::wstring> expected = {L"Automatic (ccache if installed)", L"None", L"ccache", L"distcc",
                                                L"ccache + distcc", L"icecc"};
    EXPECT_EQ(names, expected);

    const tools::BuildChoice choice = tools::BuildChoice::Current(MyApp::Instance().solution);
    EXPECT_EQ(choice.launcher.kind, tools::LauncherKind::Distcc);
    EXPECT_EQ(Text(choice.launcher.distccHosts), L"build1/8 build2:3632/16");
    EXPECT_EQ(choice.launcher.jobs, 20);

    // Loaded into a fresh object from disk, which checks the file separately from the values in
    // memory that the build choice was compared with above.
    tools::LauncherSettings saved;
    ASSERT_TRUE(tools::LoadLauncherSettings(file.path, saved));
    EXPECT_EQ(saved.kind, tools::LauncherKind::Distcc);
    EXPECT_EQ(Text(saved.distccHosts), L"build1/8 build2:3632/16");
    EXPECT_EQ(saved.jobs, 20);
    // Puts back the two members the test replaced, so later tests in the same process don't
    // inherit distcc or the temporary path.
    file.launcher = kept.launcher;
    file.path = kept.path;
}

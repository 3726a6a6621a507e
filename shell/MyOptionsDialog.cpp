/*
 * Edits two stores through one dialog: the theme and the compiler and linker parameters belong to
 * the application settings, the launcher, its hosts and the job count to the build settings.
 * OnInitDialog binds the controls and fills both lists, with the stored entries selected, before
 * StartUp. Exchange handles the text fields in both directions and reads the lists back. Only the
 * build settings are saved to their file here; a changed theme is applied at once.
 */
#include "shell/MyOptionsDialog.h"

#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/SelectTheme.h"

namespace vantrel {

namespace {

struct ThemeChoice {
    const wchar_t* name;
    int number;
};

// The theme list in its order; the number is what the settings store.
const ThemeChoice themeChoices[] = {
    {L"Auto", 0},
    {L"White", 1},
    {L"Blue", 2},
    {L"Black", 3},
};

// The launcher list, in the order of tools::LauncherKinds.
const wchar_t* const launcherNames[] = {
    L"Automatic (ccache if installed)", L"None", L"ccache", L"distcc", L"ccache + distcc", L"icecc",
};
// A name's position here is also its index into tools::LauncherKinds, so a kind added or moved
// there needs the same change in this list, and a new count needs a new number here.
static_assert(sizeof(launcherNames) / sizeof(launcherNames[0]) == 6, "one name per launcher kind");

}  // namespace

MyOptionsDialog::MyOptionsDialog(quarn::qwin::QWindow* owner) : MyBaseDialog(owner, IDD_OPTIONS) {}

INT_PTR MyOptionsDialog::Run(quarn::qwin::QWindow* owner)
{
    MyOptionsDialog dialog(owner);
    const INT_PTR answer = dialog.DoModal();
    // SWP_FRAMECHANGED makes the window recalculate its frame although size and position stay, and
    // SWP_NOCOPYBITS discards the old client contents, so everything is drawn anew. Without
    // SWP_NOZORDER the null handle means HWND_TOP, which also brings the window to the top.
    if (answer == IDOK && owner != nullptr)
        SetWindowPos(owner->handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOCOPYBITS);
    return answer;
}

bool MyOptionsDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    themeList.handle = GetDlgItem(handle, IDC_THEME);
    compilerEdit.handle = GetDlgItem(handle, IDC_COMPILER_PARAMS);
    linkerEdit.handle = GetDlgItem(handle, IDC_LINKER_PARAMS);
    launcherList.handle = GetDlgItem(handle, IDC_LAUNCHER);
    hostsEdit.handle = GetDlgItem(handle, IDC_DISTCC_HOSTS);
    jobsEdit.handle = GetDlgItem(handle, IDC_BUILD_JOBS);
    FillThemeList();
    FillLauncherList();
    return StartUp(msg, wParam, lParam, result);
}

void MyOptionsDialog::FillThemeList()
{
    const int stored = MyApp::Instance().settings.theme;
    for (const ThemeChoice& choice : themeChoices) {
        const LRESULT index = SendMessageW(themeList.handle, CB_ADDSTRING, 0, (LPARAM)choice.name);
        SendMessageW(themeList.handle, CB_SETITEMDATA, (WPARAM)index, (LPARAM)choice.number);
        // A stored number that names no entry leaves the list without a
        // selection.
        if (choice.number == stored)
            SendMessageW(themeList.handle, CB_SETCURSEL, (WPARAM)index, 0);
    }
}

void MyOptionsDialog::FillLauncherList()
{
    const tools::LauncherKind stored = MyApp::Instance().buildSettings.launcher.kind;
    for (int i = 0; i < tools::LauncherKindCount; ++i) {
        const LRESULT index = SendMessageW(launcherList.handle, CB_ADDSTRING, 0, (LPARAM)launcherNames[i]);
        // The data is the position in tools::LauncherKinds, not the kind's own value;
        // StoreLauncher looks the kind up again by it.
        SendMessageW(launcherList.handle, CB_SETITEMDATA, (WPARAM)index, (LPARAM)i);
        if (tools::LauncherKinds[i] == stored)
            SendMessageW(launcherList.handle, CB_SETCURSEL, (WPARAM)index, 0);
    }
}

void MyOptionsDialog::StoreLauncher()
{
    BuildSettingsFile& file = MyApp::Instance().buildSettings;
    const LRESULT selected = SendMessageW(launcherList.handle, CB_GETCURSEL, 0, 0);
    const LRESULT item = SendMessageW(launcherList.handle, CB_GETITEMDATA, (WPARAM)selected, 0);
    // Without a selection the stored kind stays. The range test keeps the item data a valid index
    // into the table.
    if (selected != CB_ERR && item >= 0 && item < tools::LauncherKindCount)
        file.launcher.kind = tools::LauncherKinds[item];
    hostsEdit.GetText(file.launcher.distccHosts);
    quarn::core::QString jobs;
    jobsEdit.GetText(jobs);
    // An empty or unreadable number takes what the hosts offer.
    tools::LauncherSettings parsed;
    // The typed number is read as a launcher setting: 8 becomes "jobs=8". Parsing into a separate
    // struct and copying only the jobs keeps the kind and hosts set above untouched.
    tools::ParseLauncherSettings(quarn::core::QString(L"jobs=") + jobs, parsed);
    file.launcher.jobs = parsed.jobs;
    // Saved once the kind, hosts and jobs are all in place, so the file gets them together.
    file.Save();
}

bool MyOptionsDialog::Exchange(bool toControls)
{
    AppSettings& settings = MyApp::Instance().settings;
    if (toControls) {
        // The two lists are not set here: their fill methods have already selected the stored
        // entries.
        compilerEdit.SetText(settings.compilerParams);
        linkerEdit.SetText(settings.linkerParams);
        const tools::LauncherSettings& launcher = MyApp::Instance().buildSettings.launcher;
        hostsEdit.SetText(launcher.distccHosts);
        quarn::core::QString jobs;
        jobs.Format(L"%d", launcher.jobs);
        jobsEdit.SetText(jobs);
        return true;
    }
    StoreLauncher();
    // With no selection this reads CB_ERR (-1), which is stored as given
    // and selects the blue scheme.
    const LRESULT selected = SendMessageW(themeList.handle, CB_GETCURSEL, 0, 0);
    const int number = (int)SendMessageW(themeList.handle, CB_GETITEMDATA, (WPARAM)selected, 0);
    // The theme is applied only when it changed: going from Blue to Black stores 3 and applies it,
    // while OK with Blue still selected does nothing here.
    if (number != settings.theme) {
        settings.theme = number;
        SelectTheme(number);
    }
    compilerEdit.GetText(settings.compilerParams);
    linkerEdit.GetText(settings.linkerParams);
    return true;
}

bool MyOptionsDialog::OnDestroy()
{
    // The controls go with the dialog; the wrappers must not outlive them
    // holding their handles.
    themeList.handle = nullptr;
    compilerEdit.handle = nullptr;
    linkerEdit.handle = nullptr;
    launcherList.handle = nullptr;
    hostsEdit.handle = nullptr;
    jobsEdit.handle = nullptr;
    return false;
}

}  // namespace vantrel

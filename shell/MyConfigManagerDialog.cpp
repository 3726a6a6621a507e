/*
 * Lets the user choose the solution's active configuration and platform from two combo boxes.
 * OnInitDialog fills them from the solution, Exchange writes the choice back, and Run compares the
 * values before and after to tell whether anything changed. The dialog works on the caller's
 * solution by reference, so that object must outlive it.
 */
#include "shell/MyConfigManagerDialog.h"

#include "resources/resource.h"
#include "tools/Solution.h"

namespace vantrel {

MyConfigManagerDialog::MyConfigManagerDialog(quarn::qwin::QWindow* owner, tools::Solution& solution)
    : QDialog(owner, IDD_CONFIGURATION_MANAGER), solution(solution)
{
}

bool MyConfigManagerDialog::Run(quarn::qwin::QWindow* owner, tools::Solution& solution)
{
    // Taken before the dialog runs, because Exchange overwrites both. Going from configuration 0
    // to 1 answers true; choosing the same entries again answers false.
    const int configuration = solution.activeConfiguration;
    const int platform = solution.activePlatform;
    MyConfigManagerDialog dialog(owner, solution);
    dialog.DoModal();
    return solution.activeConfiguration != configuration || solution.activePlatform != platform;
}

bool MyConfigManagerDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    configurationList.handle = GetDlgItem(handle, IDC_CONFIGURATION);
    platformList.handle = GetDlgItem(handle, IDC_PLATFORM);
    // Entries are added in array order, so a combo box index is also the index in the solution.
    // Exchange relies on this, and a sorting combo box would break it.
    for (size_t i = 0; i < solution.configurations.GetCount(); ++i)
        SendMessageW(configurationList.handle, CB_ADDSTRING, 0, (LPARAM)(const wchar_t*)solution.configurations[i]->name);
    for (size_t i = 0; i < solution.platforms.GetCount(); ++i)
        SendMessageW(platformList.handle, CB_ADDSTRING, 0, (LPARAM)(const wchar_t*)solution.platforms[i]->name);
    SendMessageW(configurationList.handle, CB_SETCURSEL, (WPARAM)solution.activeConfiguration, 0);
    SendMessageW(platformList.handle, CB_SETCURSEL, (WPARAM)solution.activePlatform, 0);
    CenterOnMonitor();
    return QDialog::OnInitDialog(msg, wParam, lParam, result);
}

bool MyConfigManagerDialog::Exchange(bool toControls)
{
    // Nothing to do in this direction, as OnInitDialog has already filled and selected the lists.
    if (toControls)
        return true;
    // Only an entry actually chosen replaces the active one.
    const LRESULT configuration = SendMessageW(configurationList.handle, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
    if (configuration >= 0)
        solution.activeConfiguration = (int)configuration;
    const LRESULT platform = SendMessageW(platformList.handle, CB_GETCURSEL, 0, 0);
    if (platform >= 0)
        solution.activePlatform = (int)platform;
    return true;
}

bool MyConfigManagerDialog::OnDestroy()
{
    // The controls go with the dialog, so their handles are dropped here.
    configurationList.handle = nullptr;
    platformList.handle = nullptr;
    return false;
}

}  // namespace vantrel

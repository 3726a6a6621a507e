// The main window's recent lists and what a restart restores.
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/MyBrowser.h"
#include "shell/MyWin.h"
#include "shell/RecentMenus.h"
#include "shell/StartPageRecent.h"
#include "tools/SolutionChoice.h"

namespace vantrel {

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

SessionSettings& Session()
{
    return MyApp::Instance().session;
}

// True for a file only: a folder of that name counts as missing, and so does a path whose
// attributes cannot be read for another reason, such as a drive that is not connected.
bool Exists(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The index of the configuration or platform with that name, or -1.
int ConfigurationIndex(const tools::Solution& solution, const QString& name)
{
    for (size_t i = 0; i < solution.configurations.GetCount(); ++i) {
        // The comparison is exact, case included; a name that differs in any way gives -1 and the
        // caller keeps the present choice.
        if (solution.configurations[i]->name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int PlatformIndex(const tools::Solution& solution, const QString& name)
{
    for (size_t i = 0; i < solution.platforms.GetCount(); ++i) {
        if (solution.platforms[i]->name == name)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void MyWin::FillRecentMenus()
{
    // Without a menu bar there is nothing to fill, which is no error.
    HMENU bar = GetMenu(handle);
    if (bar == nullptr)
        return;
    const SessionSettings& session = Session();
    FillRecentMenu(FindRecentMenu(bar, IDM_RECENT_FILES, IDM_RECENT_FILE_FIRST), session.recentFiles,
                   IDM_RECENT_FILE_FIRST, IDM_RECENT_FILES, L"No recent files");
    FillRecentMenu(FindRecentMenu(bar, IDM_RECENT_PROJECTS, IDM_RECENT_SOLUTION_FIRST), session.recentSolutions,
                   IDM_RECENT_SOLUTION_FIRST, IDM_RECENT_PROJECTS, L"No recent solutions");
}

namespace {

// Shows the lists as they stand now: the menus, the start pages' Recent
// list, and the session file, so that a crash keeps them too.
void Refresh(MyWin& window, bool solutionsChanged)
{
    window.FillRecentMenus();
    if (solutionsChanged) {
        const QString address = MyBrowser::StartPageAddress();
        // The list travels to the page as a fragment after the fixed address, so a start page is
        // recognised by the beginning of its address: one that already carries an older list still
        // matches.
        const QString updated = address + RecentFragment(Session().recentSolutions);
        for (int i = 0; i < window.tabs.GetCount(); ++i) {
            auto* page = dynamic_cast<MyBrowser*>(window.tabs.GetPage(i));
            if (page == nullptr)
                continue;
            const QString& shown = page->address;
            // The length is tested first because Left is asked for as many characters as the start
            // page address has.
            if (shown.GetLength() >= address.GetLength() && shown.Left(address.GetLength()) == address) {
                // The stored address is replaced along with the navigation, so it stays in step
                // with what the tab shows.
                page->address = updated;
                page->browser.Navigate(updated);
            }
        }
    }
    Session().Save();
}

} // namespace

// Passes false because the start pages list solutions, not files, and need not be loaded again.
void MyWin::NoteRecentFile(const QString& path)
{
    Session().recentFiles.Add(path);
    Refresh(*this, false);
}

void MyWin::NoteRecentSolution(const QString& path)
{
    Session().recentSolutions.Add(path);
    Refresh(*this, true);
}

// The result tells whether the id belongs to one of the recent lists, not whether anything was
// opened; a missing file or an unused slot still gives true, so the caller treats the command as
// handled.
bool MyWin::OpenRecent(UINT id)
{
    const bool files = id >= IDM_RECENT_FILE_FIRST && id < IDM_RECENT_FILE_FIRST + RecentList::kMaxEntries;
    const bool solutions =
        id >= IDM_RECENT_SOLUTION_FIRST && id < IDM_RECENT_SOLUTION_FIRST + RecentList::kMaxEntries;
    if (!files && !solutions)
        return false;
    RecentList& list = files ? Session().recentFiles : Session().recentSolutions;
    // The id's distance from the first id of its range is the position in the list: first id plus
    // 2 is index 2.
    const int index = static_cast<int>(id - (files ? IDM_RECENT_FILE_FIRST : IDM_RECENT_SOLUTION_FIRST));
    if (index >= list.GetCount())
        return true;
    // A copy of its own, since the entry is removed from the list below while the path is still
    // needed for the message.
    const QString path = list.At(index);
    if (!Exists(path)) {
        list.Remove(path);
        Refresh(*this, solutions);
        ShowMessageBox(QString(files ? L"The file no longer exists:\n" : L"The solution no longer exists:\n") + path +
                           L"\n\nIt was taken off the list.",
                       L"Message", MB_OK | MB_ICONWARNING);
        return true;
    }
    if (solutions) {
        OpenSolution(path);
        return true;
    }
    QObArray<QString> paths;
    paths.Add(new QString(path));
    // Noted only when the file did open, so a failed attempt does not change the list.
    if (OpenFiles(paths))
        NoteRecentFile(path);
    return true;
}

// Configuration and platform are restored by name, so a changed order does not matter, and an
// unknown name leaves the active one alone. Both are set before toolbar.FillLists, which follows
// them, and before the last solution is opened.
void MyWin::RestoreSession(bool openLastSolution)
{
    SessionSettings& session = Session();
    tools::Solution& solution = MyApp::Instance().solution;
    const int configuration = ConfigurationIndex(solution, session.configuration);
    if (configuration >= 0)
        solution.activeConfiguration = configuration;
    const int platform = PlatformIndex(solution, session.platform);
    if (platform >= 0)
        solution.activePlatform = platform;
    toolbar.FillLists();
    FillRecentMenus();
    // A solution gone since is simply not opened; the list keeps it until
    // it is chosen.
    if (openLastSolution && session.solution.GetLength() > 0 && Exists(session.solution))
        OpenSolution(session.solution);
}

// Fills the session settings in memory; this function does not write them to disk.
void MyWin::RememberSession()
{
    SessionSettings& session = Session();
    session.maximized = IsZoomed(handle) != FALSE;
    RECT rect = {};
    // A maximized or minimized window does not have its normal rectangle, so the values remembered
    // earlier are kept. Otherwise edges 100, 50, 1100, 750 are stored as position 100, 50 and size
    // 1000 by 700.
    if (!session.maximized && !IsIconic(handle) && GetWindowRect(handle, &rect) && rect.right > rect.left &&
        rect.bottom > rect.top) {
        session.hasWindow = true;
        session.left = rect.left;
        session.top = rect.top;
        session.width = rect.right - rect.left;
        session.height = rect.bottom - rect.top;
    }
    const tools::Solution& solution = MyApp::Instance().solution;
    session.configuration = tools::ActiveConfiguration(solution).name;
    session.platform = tools::ActivePlatform(solution).name;
    // An empty path records that no solution was open, and RestoreSession then opens none.
    session.solution = solution.IsOpen() ? QString(solution.filePath) : QString();
}

} // namespace vantrel

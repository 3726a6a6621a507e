/*
 * Runs the modal dialog that edits one project's settings: Run reads the settings file, the dialog
 * works on its own copy, and Exchange writes that copy back. One set of fields serves all scopes,
 * so shownScope records whose values they hold, and KeepScope must bring them back into the copy
 * before ShowScope overwrites them. The list boxes are filled before Exchange selects anything in
 * them. New settings are stored only if the solution's dependencies stay free of cycles and the
 * file can be written; otherwise the copy goes back to what it was before that attempt.
 */
#include "shell/MyPropertiesDialog.h"

#include "files/QPathStr.h"
#include "files/SelectFolder.h"
#include "resources/resource.h"
#include "tools/ProjectDependencies.h"
#include "tools/ProjectSettingsFile.h"
#include "tools/ProjectToolChain.h"
#include "tools/ToolChainProfile.h"

#include <iterator>

namespace vantrel {

using quarn::core::QObArray;
using quarn::core::QString;
using tools::ProjectSettings;
using tools::ScopedSettings;

namespace {

// The position in this array is the value of the project kind: Exchange selects by the kind's
// number and casts the selected index back. Reordering or inserting names without changing
// ProjectKind would silently store another kind.
const wchar_t* const KindNames[] = {L"Console program", L"Static library", L"Shared library"};

// The standards clang offers, as -std= takes them.
const wchar_t* const CStandards[] = {L"c89", L"c99", L"c11", L"c17", L"c2x",
                                     L"gnu89", L"gnu99", L"gnu11", L"gnu17", L"gnu2x"};
const wchar_t* const CxxStandards[] = {L"c++98",   L"c++11",   L"c++14",   L"c++17",   L"c++20",  L"c++2b",
                                       L"gnu++98", L"gnu++11", L"gnu++14", L"gnu++17", L"gnu++20", L"gnu++2b"};

// Anchors: the fields that run to the right edge grow with the dialog,
// the buttons keep to its right and bottom edges.
const int Stretched[] = {IDC_PROP_DEPENDS,        IDC_PROP_INCLUDES,     IDC_PROP_DEFINES,
                         IDC_PROP_COMPILER_FLAGS, IDC_PROP_LINKER_FLAGS, IDC_PROP_LIBRARIES,
                         IDC_PROP_RUN_FOLDER,     IDC_PROP_RUN_ARGUMENTS};
const int MovedRight[] = {IDC_PROP_RUN_BROWSE};
const int MovedToCorner[] = {IDOK, IDCANCEL};

// The separator stands only between items, so an empty list gives an empty text and nothing trails
// the last item. With a line break as separator, SplitLines takes the result apart again.
QString JoinLines(const QObArray<QString>& items, const wchar_t* separator)
{
    QString text;
    for (size_t i = 0; i < items.GetCount(); ++i) {
        if (i > 0)
            text += separator;
        text += *items[i];
    }
    return text;
}



// One item a line; blank lines go.
void SplitLines(const QString& text, QObArray<QString>& items)
{
    items.RemoveAll();
    int start = 0;
    // The bound includes the text's length so that a last line without a line feed is still taken;
    // end is then the length and the next start lies past it. "a\r\n\r\nb" has length 6: the line
    // feeds at 2 and 4 give "a" and a dropped blank line, then start 5 finds no feed, takes "b"
    // and moves on to 7, which ends the loop.
    while (start <= text.GetLength()) {
        int end = text.Find(L'\n', start);
        if (end < 0)
            end = text.GetLength();
        QString line = tools::TrimBlanks(text.Mid(start, end - start));
        // Edit controls end lines with a carriage return and a line feed, and the search stops at
        // the line feed only. The second trim removes blanks that stood before the carriage
        // return.
        if (line.GetLength() > 0 && line.GetLastChar() == L'\r')
            line = tools::TrimBlanks(line.Left(line.GetLength() - 1));
        if (line.GetLength() > 0)
            items.Add(new QString(line));
        start = end + 1;
    }
}

QString ControlText(HWND dialog, int id)
{
    QString text;
    const int length = GetWindowTextLengthW(GetDlgItem(dialog, id));
    if (length > 0) {
        QString buffer;
        GetWindowTextW(GetDlgItem(dialog, id), buffer.GetBuffer(length), length + 1);
        // Assigning through the pointer measures the text up to its terminator. The length asked
        // for beforehand may be larger than the text that was actually copied.
        text = static_cast<const wchar_t*>(buffer);
    }
    return text;
}

// A flags field shows the lines joined; unchanged, they stay as they were.
void KeepFlags(HWND dialog, int id, QObArray<QString>& flags)
{
    // Items {"-O2", "-g"} show as "-O2 -g". Left alone, they remain two items in the file; edited
    // to "-O2 -g3", they become one item holding the whole text, because splitting at blanks would
    // break quoted parameters. A field emptied by the user leaves no items.
    const QString text = tools::TrimBlanks(ControlText(dialog, id));
    if (text == JoinLines(flags, L" "))
        return;
    flags.RemoveAll();
    if (text.GetLength() > 0)
        flags.Add(new QString(text));
}

// Fills a standard list: "Default" (with the profile's standard), the
// known ones, and a value the file names that is not among them.
void FillStandards(HWND list, const wchar_t* const* names, size_t count, const wchar_t* fallback,
                   const QString& chosen)
{
    QString first = L"Default";
    if (fallback != nullptr && *fallback != 0)
        first += QString(L" (") + fallback + L")";
    SendMessageW(list, CB_ADDSTRING, 0, (LPARAM) static_cast<const wchar_t*>(first));
    // Index 0 is the default entry, so 0 also serves as "not found among the names" below. This
    // holds only while the list box does not sort its entries. For the C list, "c17" selects index
    // 4, while an unlisted standard is added after the ten names and selected at index 11.
    LRESULT selected = 0;
    for (size_t i = 0; i < count; ++i) {
        const LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)names[i]);
        if (chosen == names[i])
            selected = index;
    }
    if (chosen.GetLength() > 0 && selected == 0)
        selected = SendMessageW(list, CB_ADDSTRING, 0, (LPARAM) static_cast<const wchar_t*>(chosen));
    SendMessageW(list, CB_SETCURSEL, (WPARAM)selected, 0);
}

// The chosen standard; empty for the default.
QString ChosenStandard(HWND list)
{
    const LRESULT selected = SendMessageW(list, CB_GETCURSEL, 0, 0);
    QString text;
    // Covers both the default entry at index 0 and the -1 returned when nothing is selected. The
    // default is stored as an empty text, not as the label with the profile's standard in it, so
    // the project keeps following the profile.
    if (selected <= 0)
        return text;
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, (WPARAM)selected, 0);
    QString buffer;
    SendMessageW(list, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)buffer.GetBuffer((int)length));
    text = static_cast<const wchar_t*>(buffer);
    return text;
}

}  // namespace

// The settings are copied, so edits do not reach the caller's object. FillDependencies and
// Exchange recognise the project by its address, so it must be the very object in the solution's
// list; an equal copy would be offered as a dependency of itself.
MyPropertiesDialog::MyPropertiesDialog(quarn::qwin::QWindow* owner, const tools::Solution& solution,
                                       const tools::Project& project, const ProjectSettings& settings)
    : MyBaseDialog(owner, IDD_PROJECT_PROPERTIES), settings(settings), solution(solution), project(project)
{
}

INT_PTR MyPropertiesDialog::Run(quarn::qwin::QWindow* owner, const tools::Solution& solution,
                                const tools::Project& project)
{
    ProjectSettings settings;
    QString error;
    // A file that cannot be read ends the command before the dialog opens. Going on with partly
    // read or default settings would let OK overwrite what the user may still want to repair.
    if (!tools::ReadProjectSettings(tools::ProjectSettingsPath(project.folder, project.name), settings, error)) {
        const QString text = QString(L"The project settings cannot be shown; the file stays as it is until it is "
                                     L"mended or removed.\n\n") +
                             error;
        MessageBoxW(owner != nullptr ? owner->handle : nullptr, text, L"Message", MB_OK | MB_ICONWARNING);
        return IDCANCEL;
    }
    MyPropertiesDialog dialog(owner, solution, project, settings);
    return dialog.DoModal();
}

bool MyPropertiesDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The handles are fetched first because FillLists sends its messages through them, and StartUp
    // comes last, when the lists have their entries.
    kindList.handle = GetDlgItem(handle, IDC_PROP_KIND);
    cStandardList.handle = GetDlgItem(handle, IDC_PROP_C_STANDARD);
    cxxStandardList.handle = GetDlgItem(handle, IDC_PROP_CXX_STANDARD);
    configurationList.handle = GetDlgItem(handle, IDC_PROP_CONFIGURATION);
    dependsList = GetDlgItem(handle, IDC_PROP_DEPENDS);
    SetWindowTextW(handle, QString(L"Project Properties - ") + project.name);
    FillLists();
    for (int id : Stretched)
        anchors.Add({id, 1 | 2, {}});
    for (int id : MovedRight)
        anchors.Add({id, 2, {}});
    for (int id : MovedToCorner)
        anchors.Add({id, 2 | 8, {}});
    return StartUp(msg, wParam, lParam, result);
}

void MyPropertiesDialog::FillLists()
{
    for (const wchar_t* name : KindNames)
        SendMessageW(kindList.handle, CB_ADDSTRING, 0, (LPARAM)name);
    const tools::ToolChainProfile& profile = tools::CurrentProfile();
    FillStandards(cStandardList.handle, CStandards, std::size(CStandards), profile.defaultCStandard,
                  settings.cStandard);
    FillStandards(cxxStandardList.handle, CxxStandards, std::size(CxxStandards), profile.defaultCxxStandard,
                  settings.cxxStandard);

    SendMessageW(configurationList.handle, CB_ADDSTRING, 0, (LPARAM)L"All configurations");
    SendMessageW(configurationList.handle, CB_SETITEMDATA, 0, tools::AllConfigurations);
    for (size_t i = 0; i < solution.configurations.GetCount(); ++i) {
        const tools::Config& config = *solution.configurations[i];
        // A configuration without a scope of its own has no place in the settings, so it is not
        // offered.
        if (tools::ScopeOf(config) < 0)
            continue;
        const LRESULT index =
            SendMessageW(configurationList.handle, CB_ADDSTRING, 0, (LPARAM) static_cast<const wchar_t*>(config.name));
        // The scope travels with the entry as item data. Skipped configurations shift the list
        // positions, so an index could not be used as a scope.
        SendMessageW(configurationList.handle, CB_SETITEMDATA, (WPARAM)index, tools::ScopeOf(config));
    }
    // Selecting by message raises no CBN_SELCHANGE, so OnCommand does not run and KeepScope cannot
    // store the still empty fields over the settings. The first entry matches the scope Exchange
    // shows at the start.
    SendMessageW(configurationList.handle, CB_SETCURSEL, 0, 0);
    FillDependencies();
}

// In a solution of App, Lib and Util, with App's file naming Lib and Old, App's list offers Lib
// checked, Util unchecked and Old checked. A name the file repeats appears once, since the search
// also sees names added in earlier rounds.
void MyPropertiesDialog::FillDependencies()
{
    SendMessageW(dependsList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    QObArray<QString> names;
    for (size_t i = 0; i < solution.projects.GetCount(); ++i) {
        if (solution.projects[i] != &project)
            names.Add(new QString(solution.projects[i]->name));
    }
    // A name the file keeps that the solution lacks stays offered, so
    // that OK does not drop it unasked.
    for (size_t d = 0; d < settings.dependencies.GetCount(); ++d) {
        bool known = false;
        for (size_t i = 0; i < names.GetCount() && !known; ++i)
            known = *names[i] == *settings.dependencies[d];
        if (!known)
            names.Add(new QString(*settings.dependencies[d]));
    }
    for (size_t i = 0; i < names.GetCount(); ++i) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(*names[i]));
        SendMessageW(dependsList, LVM_INSERTITEMW, 0, (LPARAM)&item);
        bool checked = false;
        for (size_t d = 0; d < settings.dependencies.GetCount() && !checked; ++d)
            checked = *settings.dependencies[d] == *names[i];
        LVITEMW state = {};
        state.stateMask = LVIS_STATEIMAGEMASK;
        // State image 2 is the checked box and 1 the empty one; ReadDependencies tests for the
        // same 2. The state is set at index i, which relies on the list keeping the order of
        // insertion.
        state.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
        SendMessageW(dependsList, LVM_SETITEMSTATE, i, (LPARAM)&state);
    }
}

bool MyPropertiesDialog::Exchange(bool toControls)
{
    if (toControls) {
        SendMessageW(kindList.handle, CB_SETCURSEL, (WPARAM) static_cast<int>(settings.kind), 0);
        ShowScope(tools::AllConfigurations);
        SetDlgItemTextW(handle, IDC_PROP_RUN_FOLDER, settings.runFolder);
        SetDlgItemTextW(handle, IDC_PROP_RUN_ARGUMENTS, settings.runArguments);
        return true;
    }
    // The copy is taken before any control is read, so a refusal can undo this attempt. It already
    // includes the edits of scopes the user switched away from earlier.
    ProjectSettings chosen(settings);
    // Only the scope on display needs storing here; OnCommand kept the others when the selection
    // moved off them.
    KeepScope(shownScope);
    // Without a valid selection the kind stays as it was.
    const LRESULT kind = SendMessageW(kindList.handle, CB_GETCURSEL, 0, 0);
    if (kind >= 0 && kind < (LRESULT)std::size(KindNames))
        settings.kind = static_cast<tools::ProjectKind>(kind);
    settings.cStandard = ChosenStandard(cStandardList.handle);
    settings.cxxStandard = ChosenStandard(cxxStandardList.handle);
    ReadDependencies();
    settings.runFolder = tools::TrimBlanks(ControlText(handle, IDC_PROP_RUN_FOLDER));
    settings.runArguments = tools::TrimBlanks(ControlText(handle, IDC_PROP_RUN_ARGUMENTS));

    // The projects as they would depend on each other after OK.
    QObArray<QString> names;
    QObArray<QObArray<QString>> dependencies;
    for (size_t i = 0; i < solution.projects.GetCount(); ++i) {
        const tools::Project& other = *solution.projects[i];
        names.Add(new QString(other.name));
        auto* list = new QObArray<QString>;
        dependencies.Add(list);
        ProjectSettings read;
        QString ignored;
        // This project counts with the dependencies just ticked, since its file still holds the
        // old ones; the others count as their files say. A project whose file cannot be read takes
        // part with no dependencies, so it does not block OK. If B's file names A and the user
        // ticks B for A, the check finds the cycle and refuses.
        if (&other == &project)
            tools::CopyTexts(*list, settings.dependencies);
        else if (tools::ReadProjectSettings(tools::ProjectSettingsPath(other.folder, other.name), read, ignored))
            tools::CopyTexts(*list, read.dependencies);
    }
    const QString cycle = tools::DependencyCycle(names, dependencies);
    if (cycle.GetLength() > 0) {
        settings = chosen;
        return Refuse(QString(L"The projects would depend on each other in a cycle: ") + cycle, IDC_PROP_DEPENDS);
    }

    QString error;
    if (!tools::WriteProjectSettings(tools::ProjectSettingsPath(project.folder, project.name), settings, error)) {
        settings = chosen;
        return Refuse(QString(L"The project settings were not saved.\n\n") + error, IDOK);
    }
    return true;
}

// The names come from the list itself rather than from the solution, so ticked names that the
// solution lacks survive as well.
void MyPropertiesDialog::ReadDependencies()
{
    settings.dependencies.RemoveAll();
    const int count = (int)SendMessageW(dependsList, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        if (SendMessageW(dependsList, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK) != INDEXTOSTATEIMAGEMASK(2))
            continue;
        wchar_t text[512] = {};
        LVITEMW item = {};
        item.pszText = text;
        item.cchTextMax = 512;
        SendMessageW(dependsList, LVM_GETITEMTEXTW, i, (LPARAM)&item);
        settings.dependencies.Add(new QString(text));
    }
}

// The scope indexes the settings directly and must lie from 0 to below ScopeCount; ChosenScope
// keeps to that range. The record of the shown scope changes last, once the fields hold its
// values.
void MyPropertiesDialog::ShowScope(int scope)
{
    const ScopedSettings& scoped = settings.scopes[scope];
    SetDlgItemTextW(handle, IDC_PROP_INCLUDES, JoinLines(scoped.includeFolders, L"\r\n"));
    SetDlgItemTextW(handle, IDC_PROP_DEFINES, JoinLines(scoped.defines, L"\r\n"));
    SetDlgItemTextW(handle, IDC_PROP_COMPILER_FLAGS, JoinLines(scoped.compilerFlags, L" "));
    SetDlgItemTextW(handle, IDC_PROP_LINKER_FLAGS, JoinLines(scoped.linkerFlags, L" "));
    SetDlgItemTextW(handle, IDC_PROP_LIBRARIES, JoinLines(scoped.libraries, L"\r\n"));
    shownScope = scope;
}

void MyPropertiesDialog::KeepScope(int scope)
{
    ScopedSettings& scoped = settings.scopes[scope];
    SplitLines(ControlText(handle, IDC_PROP_INCLUDES), scoped.includeFolders);
    SplitLines(ControlText(handle, IDC_PROP_DEFINES), scoped.defines);
    KeepFlags(handle, IDC_PROP_COMPILER_FLAGS, scoped.compilerFlags);
    KeepFlags(handle, IDC_PROP_LINKER_FLAGS, scoped.linkerFlags);
    SplitLines(ControlText(handle, IDC_PROP_LIBRARIES), scoped.libraries);
}

int MyPropertiesDialog::ChosenScope()
{
    const LRESULT selected = SendMessageW(configurationList.handle, CB_GETCURSEL, 0, 0);
    // A failed query for the item data gives -1, which the range check below turns into the scope
    // for all configurations.
    const LRESULT scope = selected < 0 ? 0 : SendMessageW(configurationList.handle, CB_GETITEMDATA, (WPARAM)selected, 0);
    return scope >= 0 && scope < tools::ScopeCount ? (int)scope : tools::AllConfigurations;
}

bool MyPropertiesDialog::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    if (id == IDC_PROP_CONFIGURATION && code == CBN_SELCHANGE) {
        // The fields still hold the previous scope's text although the list already shows the new
        // choice, so they must be stored under shownScope, not under the chosen one. Swapping the
        // two calls would lose the edits.
        KeepScope(shownScope);
        ShowScope(ChosenScope());
        return true;
    }
    return MyBaseDialog::OnCommand(id, code, lParam);
}

bool MyPropertiesDialog::OnButton(int id)
{
    if (id == IDC_PROP_RUN_BROWSE) {
        BrowseRunFolder();
        return true;
    }
    return MyBaseDialog::OnButton(id);
}

// A folder inside the project's is kept relative to it, so the solution
// can move.
void MyPropertiesDialog::BrowseRunFolder()
{
    const QString typed = tools::TrimBlanks(ControlText(handle, IDC_PROP_RUN_FOLDER));
    // The picker starts at the folder already typed, or at the project's own when the field is
    // empty or names something that does not exist. Cancelling it leaves the field untouched.
    QString folder = typed.GetLength() > 0 ? tools::ProjectRelativePath(project.folder, typed) : QString(project.folder);
    if (GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES)
        folder = project.folder;
    if (!quarn::files::SelectFolder(folder, handle))
        return;
    quarn::files::QPathStr base(project.folder);
    // The trailing backslash keeps the comparison to whole folder names. With the project in
    // C:\work\app, the base is 12 characters long: C:\work\app\bin becomes "bin", while
    // C:\work\app2 does not match and stays a full path. The project folder itself is one
    // character shorter than the base, so the second test catches it and leaves the field empty.
    base.AddBackslash();
    if (folder.GetLength() >= base.GetLength() && folder.Left(base.GetLength()) == base)
        folder = folder.Mid(base.GetLength());
    else if (QString(folder) + PATH_SEP == base)
        folder = L"";
    SetDlgItemTextW(handle, IDC_PROP_RUN_FOLDER, folder);
}

// Returns false in every case, so Exchange can report the refusal and fail in one statement. The
// focus moves after the message box closes, to the control the user should turn to next.
bool MyPropertiesDialog::Refuse(const QString& text, int control)
{
    MessageBoxW(handle, text, L"Message", MB_OK);
    SetFocus(GetDlgItem(handle, control));
    return false;
}

bool MyPropertiesDialog::OnDestroy()
{
    // These handles belong to child windows that Windows destroys along with the dialog, so the
    // members drop them here rather than keep values that no longer name a window.
    kindList.handle = nullptr;
    cStandardList.handle = nullptr;
    cxxStandardList.handle = nullptr;
    configurationList.handle = nullptr;
    dependsList = nullptr;
    return false;
}

}  // namespace vantrel

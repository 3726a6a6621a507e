#include "shell/MyNewProjectDialog.h"

#include "files/SelectFolder.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "tools/Solution.h"

namespace vantrel {

using quarn::core::QString;

namespace {

// Unused places in children are null, which FillCategories skips: an entry with two names leaves
// the third null. A fourth child needs a larger array.
struct Category {
    const wchar_t* name;
    const wchar_t* children[3];
};

// Shown only: whatever is selected, the project made is the same.
const Category categories[] = {
    {L"C++ Applications", {L"Console Apps", L"Windows Apps", L"Universal Apps"}},
    {L"Java Applications", {L"Console Applications", L"Windows Applications"}},
    {L"Python Applications", {}},
    {L"Lua Applications", {}},
    {L"Ecosystem Project", {}},
    {L"Other", {L"Include Project", L"Modeling Project"}},
};

// An entry's position in the table is also its image index: OnInitDialog adds the icons in table
// order and FillTemplates gives entry i image i. Both loops must keep going through the table the
// same way.
struct Template {
    const wchar_t* name;
    UINT icon;
};

const Template templates[] = {
    {L"Win32 Console App", IDI_TEMPLATE_CONSOLE},
    {L"Win32  Lib", IDI_TEMPLATE_LIBRARY},
    {L"Ecosystem module", IDI_TEMPLATE_MODULE},
    {L"Win32  Lib", IDI_TEMPLATE_STATIC_LIBRARY},
};

constexpr int kIconSize = 32;

HTREEITEM InsertCategory(HWND tree, HTREEITEM parent, const wchar_t* text)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    // TVI_LAST keeps the table's order.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    return (HTREEITEM)SendMessageW(tree, TVM_INSERTITEMW, 0, (LPARAM)&insert);
}

}  // namespace

// The solution is kept by reference and must outlive the dialog. The dialog only reads it; Run
// makes the changes through its own non-const reference.
MyNewProjectDialog::MyNewProjectDialog(quarn::qwin::QWindow* owner, const tools::Solution& solution)
    : MyBaseDialog(owner, IDD_NEW_PROJECT), solution(solution)
{
}

bool MyNewProjectDialog::Run(quarn::qwin::QWindow* owner, tools::Solution& solution)
{
    MyNewProjectDialog dialog(owner, solution);
    if (dialog.DoModal() != IDOK)
        return false;
    // Has to be read before AddNewProject, which may close the solution. Open before and closed
    // after a failure gives true, so the caller refreshes; if nothing was open, a failure gives
    // false.
    const bool wasOpen = solution.IsOpen();
    QString reason;
    if (solution.AddNewProject(dialog.solutionName, dialog.projectName, dialog.location, dialog.addToSolution,
                               &reason))
        return true;
    // The refusal's reason, when there is one, tells the user what to change.
    QString text(L"Error creating  project/solution!");
    if (reason.GetLength() > 0)
        text += QString(L"\n\n") + reason;
    MessageBoxW(owner != nullptr ? owner->handle : nullptr, text, L"Message", MB_OK);
    // A solution that was open is closed before a new one is made, also
    // when making it then fails: the explorer must not go on showing it.
    return wasOpen && !solution.IsOpen();
}

bool MyNewProjectDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    templateTree.handle = GetDlgItem(handle, IDC_TEMPLATE_TREE);
    SetWindowTheme(templateTree.handle, L"explorer", nullptr);
    FillCategories();

    templateImages.list = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32, 10, 1);
    for (const Template& t : templates) {
        HICON icon = (HICON)LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(t.icon), IMAGE_ICON, kIconSize,
                                       kIconSize, LR_DEFAULTCOLOR);
        ImageList_ReplaceIcon(templateImages.list, -1, icon);
        if (icon != nullptr)
            DestroyIcon(icon);
    }
    templateList.handle = GetDlgItem(handle, IDC_TEMPLATE_LIST);
    SetWindowTheme(templateList.handle, L"explorer", nullptr);
    SendMessageW(templateList.handle, LVM_SETIMAGELIST, LVSIL_NORMAL, (LPARAM)templateImages.list);
    FillTemplates();

    nameEdit.handle = GetDlgItem(handle, IDC_PROJECT_NAME);
    solutionNameEdit.handle = GetDlgItem(handle, IDC_SOLUTION_NAME);
    locationBox.handle = GetDlgItem(handle, IDC_LOCATION);
    addToSolutionBox.handle = GetDlgItem(handle, IDC_ADD_TO_SOLUTION);
    addToSvnBox.handle = GetDlgItem(handle, IDC_ADD_TO_SVN);
    if (solution.IsOpen()) {
        EnableWindow(addToSolutionBox.handle, TRUE);
        EnableWindow(addToSvnBox.handle, TRUE);
    }
    StartUp(msg, wParam, lParam, result);
    // The name is typed first, though the template views come before it in
    // the tab order; FALSE keeps this focus.
    SetFocus(nameEdit.handle);
    SendMessageW(nameEdit.handle, EM_SETSEL, 0, -1);
    result = FALSE;
    return true;
}

void MyNewProjectDialog::FillCategories()
{
    for (const Category& category : categories) {
        HTREEITEM top = InsertCategory(templateTree.handle, TVI_ROOT, category.name);
        for (const wchar_t* child : category.children) {
            if (child != nullptr)
                InsertCategory(templateTree.handle, top, child);
        }
    }
}

void MyNewProjectDialog::FillTemplates()
{
    for (size_t i = 0; i < sizeof(templates) / sizeof(templates[0]); ++i) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        // The current count as index appends the entry: in an empty list it runs 0, 1, 2, 3, in
        // step with i.
        item.iItem = (int)SendMessageW(templateList.handle, LVM_GETITEMCOUNT, 0, 0);
        item.pszText = const_cast<wchar_t*>(templates[i].name);
        item.iImage = (int)i;
        SendMessageW(templateList.handle, LVM_INSERTITEMW, 0, (LPARAM)&item);
    }
}

bool MyNewProjectDialog::Exchange(bool toControls)
{
    AppSettings& settings = MyApp::Instance().settings;
    if (toControls) {
        location = settings.newProjectLocation;
        nameEdit.SetText(L"App1");
        solutionNameEdit.SetText(L"App1");
        locationBox.SetText(location);
        addToSolutionBox.SetChecked(addToSolution);
        addToSvnBox.SetChecked(addToSvn);
        return true;
    }
    nameEdit.GetText(projectName);
    solutionNameEdit.GetText(solutionName);
    locationBox.GetText(location);
    // Kept for the next time even when making the project then fails.
    settings.newProjectLocation = location;
    addToSolution = addToSolutionBox.IsChecked();
    addToSvn = addToSvnBox.IsChecked();
    return true;
}

bool MyNewProjectDialog::OnButton(int id)
{
    switch (id) {
    case IDC_BROWSE:
        Browse();
        return true;
    case IDC_ADD_TO_SOLUTION:
        AddToSolutionChanged();
        return true;
    case IDC_ADD_TO_SVN:
        addToSvn = addToSvnBox.IsChecked();
        return true;
    default:
        return MyBaseDialog::OnButton(id);
    }
}

void MyNewProjectDialog::Browse()
{
    // Starts from the location set at the start or by an earlier Browse,
    // not from text typed into the box since.
    QString folder = location;
    // The picker works on a copy, so when it reports no choice, the location and the box stay as
    // they were.
    if (!quarn::files::SelectFolder(folder, handle))
        return;
    quarn::files::QPathStr chosen(folder);
    chosen.AddBackslash();
    location = chosen;
    locationBox.SetText(location);
}

void MyNewProjectDialog::AddToSolutionChanged()
{
    addToSolution = addToSolutionBox.IsChecked();
    // A project that joins the open solution is made in its folder: the
    // solution's name and location do not apply then.
    EnableWindow(locationBox.handle, addToSolution ? FALSE : TRUE);
    EnableWindow(solutionNameEdit.handle, addToSolution ? FALSE : TRUE);
}

// Only the handles are cleared. The names, location and flags must survive, since Run uses them
// after DoModal has returned.
bool MyNewProjectDialog::OnDestroy()
{
    // The controls go with the dialog; the image list stays until the
    // dialog object goes.
    templateTree.handle = nullptr;
    templateList.handle = nullptr;
    nameEdit.handle = nullptr;
    solutionNameEdit.handle = nullptr;
    locationBox.handle = nullptr;
    addToSolutionBox.handle = nullptr;
    addToSvnBox.handle = nullptr;
    return false;
}

}  // namespace vantrel

/*
 * Shows a FindInFilesChoice in the dialog's controls and writes the checked input back into the
 * caller's struct. OnInitDialog binds the wrappers and fills the list before StartUp, since
 * Exchange works through them in both directions. The selected list entry decides two things:
 * whether the folder controls are enabled, and whether the folder has to exist.
 */
#include "shell/MyFindInFilesDialog.h"

#include "files/SelectFolder.h"
#include "resources/resource.h"

namespace vantrel {

using quarn::core::QString;

namespace {

// The "Look in" list's entries, by their item data.
constexpr LPARAM kLookInSolution = 0;
constexpr LPARAM kLookInFolder = 1;

void AddEntry(HWND list, const wchar_t* text, LPARAM data, bool selected)
{
    const LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)text);
    // The data tells the entries apart, not the index: without a solution "Folder" is at index 0
    // but still carries 1.
    SendMessageW(list, CB_SETITEMDATA, (WPARAM)index, data);
    if (selected)
        SendMessageW(list, CB_SETCURSEL, (WPARAM)index, 0);
}

}  // namespace

// The choice is held by reference, so the caller's struct must outlive the dialog.
MyFindInFilesDialog::MyFindInFilesDialog(quarn::qwin::QWindow* owner, FindInFilesChoice& choice, bool solutionOpen)
    : MyBaseDialog(owner, IDD_FIND_IN_FILES), choice(choice), solutionOpen(solutionOpen)
{
}

bool MyFindInFilesDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    textEdit.handle = GetDlgItem(handle, IDC_FIND_TEXT);
    matchCaseBox.handle = GetDlgItem(handle, IDC_MATCH_CASE);
    wholeWordBox.handle = GetDlgItem(handle, IDC_WHOLE_WORD);
    lookInList.handle = GetDlgItem(handle, IDC_LOOK_IN);
    folderEdit.handle = GetDlgItem(handle, IDC_FIND_FOLDER);
    browseButton.handle = GetDlgItem(handle, IDC_FIND_BROWSE);
    if (solutionOpen)
        AddEntry(lookInList.handle, L"Solution files", kLookInSolution, !choice.inFolder);
    // When it is the only entry it is selected even if the choice asks for solution files, so the
    // list starts with a selection either way.
    AddEntry(lookInList.handle, L"Folder", kLookInFolder, choice.inFolder || !solutionOpen);
    return StartUp(msg, wParam, lParam, result);
}

bool MyFindInFilesDialog::Exchange(bool toControls)
{
    if (toControls) {
        textEdit.SetText(choice.text);
        SendMessageW(textEdit.handle, EM_SETSEL, 0, -1);
        matchCaseBox.SetChecked(choice.matchCase);
        wholeWordBox.SetChecked(choice.wholeWord);
        folderEdit.SetText(choice.folder);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the folder controls must be brought in line with
        // the list here.
        ShowLookIn();
        return true;
    }
    QString text;
    textEdit.GetText(text);
    // Only an empty text is refused; spaces count as text to find.
    if (text.GetLength() == 0) {
        Refuse(L"Type the text to find.", textEdit.handle);
        return false;
    }
    QString folder;
    folderEdit.GetText(folder);
    const bool inFolder = FolderChosen();
    if (inFolder) {
        const DWORD attributes = GetFileAttributesW(folder);
        // The failure value has all bits set and would pass the directory test, so it is compared
        // first. The path of an existing file fails on the missing directory bit.
        if (folder.GetLength() == 0 || attributes == INVALID_FILE_ATTRIBUTES ||
            !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            Refuse(L"Choose a folder that exists.", folderEdit.handle);
            return false;
        }
    }
    // Nothing is written before all checks have passed, so a refused input leaves the caller's
    // choice as it was. The folder is kept even when the solution is searched, though it was not
    // checked then.
    choice.text = text;
    choice.matchCase = matchCaseBox.IsChecked();
    choice.wholeWord = wholeWordBox.IsChecked();
    choice.inFolder = inFolder;
    choice.folder = folder;
    return true;
}

bool MyFindInFilesDialog::OnCommand(UINT id, UINT code, LPARAM lParam)
{
    if (id == IDC_LOOK_IN && code == CBN_SELCHANGE) {
        ShowLookIn();
        return true;
    }
    return MyBaseDialog::OnCommand(id, code, lParam);
}

bool MyFindInFilesDialog::OnButton(int id)
{
    if (id == IDC_FIND_BROWSE) {
        Browse();
        return true;
    }
    return MyBaseDialog::OnButton(id);
}

bool MyFindInFilesDialog::FolderChosen()
{
    const LRESULT selected = SendMessageW(lookInList.handle, CB_GETCURSEL, 0, 0);
    // A list without a selection counts as the folder, so the folder is then checked rather than
    // skipped.
    return selected == CB_ERR || SendMessageW(lookInList.handle, CB_GETITEMDATA, (WPARAM)selected, 0) == kLookInFolder;
}

// The folder applies only when it is where the search looks.
void MyFindInFilesDialog::ShowLookIn()
{
    const BOOL folder = FolderChosen() ? TRUE : FALSE;
    EnableWindow(folderEdit.handle, folder);
    EnableWindow(browseButton.handle, folder);
}

void MyFindInFilesDialog::Browse()
{
    QString folder;
    folderEdit.GetText(folder);
    // A folder that is not there (typed, or gone) would keep the picker
    // from opening at all.
    if (GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES)
        folder = QString();
    // The same string carries the starting folder in and the chosen one out; the field keeps its
    // text unless a folder was picked.
    if (!quarn::files::SelectFolder(folder, handle))
        return;
    folderEdit.SetText(folder);
}

void MyFindInFilesDialog::Refuse(const wchar_t* text, HWND control)
{
    // The message box is modal, so the focus moves only after it closes, and the user lands in the
    // field to correct.
    MessageBoxW(handle, text, L"Message", MB_OK);
    SetFocus(control);
}

bool MyFindInFilesDialog::OnDestroy()
{
    // The controls go with the dialog; the wrappers must not outlive them
    // holding their handles.
    textEdit.handle = nullptr;
    matchCaseBox.handle = nullptr;
    wholeWordBox.handle = nullptr;
    lookInList.handle = nullptr;
    folderEdit.handle = nullptr;
    browseButton.handle = nullptr;
    return false;
}

}  // namespace vantrel

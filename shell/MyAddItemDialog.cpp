/*
 * Turns a chosen kind and a typed name into one or two new files of a project. OnInitDialog binds
 * the controls and fills the list before StartUp; Exchange then either sets the controls or reads
 * them and hands the values to MakeFiles. MakeFiles checks the name and the paths before it
 * creates anything, and a refusal keeps the result false with the name selected for retyping.
 */
#include "shell/MyAddItemDialog.h"

#include "resources/resource.h"
#include "tools/ItemTemplates.h"

#include <iterator>
#include <string>

namespace vantrel {

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

// A row's index serves as the Kind value, the list's item index and the index in FileNameFor, so a
// new kind needs its row at the matching place.
struct KindEntry {
    const wchar_t* text;
    const wchar_t* extension;
};

// In the order of MyAddItemDialog::Kind.
const KindEntry kKinds[] = {
    {L"C++ source file (.cpp)", L".cpp"},
    {L"C source file (.c)", L".c"},
    {L"Header file (.h)", L".h"},
    {L"Class (.h and .cpp)", L""},
};

bool IsPlainFileName(const QString& name)
{
    return tools::Project::NameRefusal(name, L"file").GetLength() == 0;
}

bool Exists(const QString& path)
{
    // Attributes are found for folders too, so a folder of that name also counts as existing.
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

MyAddItemDialog::MyAddItemDialog(quarn::qwin::QWindow* owner, tools::Project& project, Kind kind)
    : MyBaseDialog(owner, IDD_ADD_NEW_ITEM), project(project), kind(kind)
{
}

bool MyAddItemDialog::OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    kindList.handle = GetDlgItem(handle, IDC_ITEM_KIND);
    nameEdit.handle = GetDlgItem(handle, IDC_ITEM_NAME);
    for (const KindEntry& entry : kKinds)
        SendMessageW(kindList.handle, CB_ADDSTRING, 0, (LPARAM)entry.text);
    const QString where = QString(L"In the folder of project ") + project.name + L": " + project.folder;
    SetDlgItemTextW(handle, IDC_ITEM_FOLDER, where);
    return StartUp(msg, wParam, lParam, result);
}

bool MyAddItemDialog::Exchange(bool toControls)
{
    if (toControls) {
        SendMessageW(kindList.handle, CB_SETCURSEL, (WPARAM)kind, 0);
        SetFocus(nameEdit.handle);
        return true;
    }
    const LRESULT chosen = SendMessageW(kindList.handle, CB_GETCURSEL, 0, 0);
    // With nothing selected the list answers CB_ERR, which is -1; the kind the dialog was opened
    // with is used then.
    const Kind picked = chosen >= 0 && chosen < (LRESULT)std::size(kKinds) ? (Kind)chosen : kind;
    QString typed;
    nameEdit.GetText(typed);
    return MakeFiles(picked, typed);
}

QString MyAddItemDialog::FileNameFor(Kind kind, const QString& typed)
{
    // With the C source kind, "util" becomes "util.c", while "util.h" stays a header whatever kind
    // is selected.
    if (tools::Project::KindOf(typed) != tools::Project::FileKind::Other)
        return typed;
    return typed + kKinds[kind].extension;
}

bool MyAddItemDialog::MakeFiles(Kind picked, const QString& typed)
{
    if (typed.GetLength() == 0) {
        Refuse(L"Type a name for the new item.");
        return false;
    }
    if (!IsPlainFileName(typed)) {
        Refuse(tools::Project::NameRefusal(typed, L"file"));
        return false;
    }
    // Stricter than a file name, because the typed text is also handed to the templates as the
    // class's name.
    if (picked == Class && !tools::IsClassName(typed)) {
        Refuse(L"A class name starts with a letter or \"_\" and holds only letters, digits and \"_\".");
        return false;
    }
    // Both files of a class are checked before either is made.
    QObArray<QString> names;
    if (picked == Class) {
        names.Add(new QString(typed + L".h"));
        names.Add(new QString(typed + L".cpp"));
    } else {
        names.Add(new QString(FileNameFor(picked, typed)));
    }
    // With Foo.cpp on disk and Foo.h absent, this pass refuses at the second name, before Foo.h
    // has been made.
    for (size_t i = 0; i < names.GetCount(); ++i) {
        const QString path = tools::Project::ItemPath(project.folder, *names[i]);
        if (Exists(path)) {
            Refuse(QString(L"\"") + path + L"\" already exists; existing files are never replaced.");
            return false;
        }
    }
    for (size_t i = 0; i < names.GetCount(); ++i) {
        const QString& name = *names[i];
        std::string text;
        if (picked != Class)
            text = tools::NewFileText(name);
        else
            text = i == 0 ? tools::ClassHeaderText(typed) : tools::ClassSourceText(typed);
        QString reason;
        if (!project.CreateItem(name, text, reason)) {
            Refuse(reason);
            return false;
        }
        // Added only after CreateItem succeeds, so the list names just the files made, even when
        // the second file of a class fails.
        made.Add(new QString(tools::Project::ItemPath(project.folder, name)));
    }
    return true;
}

void MyAddItemDialog::Refuse(const QString& text)
{
    ShowMessageBox(text, L"Message", MB_OK);
    SendMessageW(nameEdit.handle, EM_SETSEL, 0, -1);
    SetFocus(nameEdit.handle);
}

bool MyAddItemDialog::OnDestroy()
{
    // The controls end with the dialog's window while these members live on, so they let go of
    // their handles.
    kindList.handle = nullptr;
    nameEdit.handle = nullptr;
    return false;
}

}  // namespace vantrel

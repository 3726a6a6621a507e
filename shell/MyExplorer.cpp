/*
 * Fills a tree with the solution and its projects, and turns clicks, keys and drops on it into
 * commands and paths for the parent window. Refresh stores a plain ITreeItem pointer in the lParam
 * of the items that stand for an object, and the other methods read it back and use dynamic_cast
 * to learn what was hit. The filter items hold 0 there. While a context menu is open, contextItem
 * takes precedence over the selection in TargetProject and TargetFile. The tree owns none of those
 * objects, so it must be cleared or refreshed before they are destroyed.
 */
#include "shell/MyExplorer.h"

#include "qwin/QMenu.h"
#include "resources/resource.h"
#include "shell/DroppedFiles.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/MyWinProjectCommands.h"
#include "shell/SelectTheme.h"
#include "tools/ContextMenu.h"

#include <cwchar>

namespace vantrel {

using quarn::core::QString;

namespace {

// TVS_INFOTIP is what makes the tree send TVN_GETINFOTIPW, and TVS_SHOWSELALWAYS keeps the
// selection visible while an editor has the focus. TVS_FULLROWSELECT has no effect together with
// TVS_HASLINES.
constexpr DWORD kTreeStyle = WS_CHILD | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS |
                             TVS_SHOWSELALWAYS | TVS_TRACKSELECT | TVS_FULLROWSELECT | TVS_INFOTIP;
constexpr LPARAM kTreeExStyle = TVS_EX_DOUBLEBUFFER | TVS_EX_RICHTOOLTIP | TVS_EX_AUTOHSCROLL |
                                TVS_EX_FADEINOUTEXPANDOS;
// Even on purpose of the control: without TVS_NONEVENHEIGHT an odd height is rounded down.
constexpr int kItemHeight = 20;

// The window the context menus belong to: the explorer's parent.
HWND menuOwner = nullptr;

// The chosen entry's command goes to the owner at once, while the explorer
// still knows which item the menu was opened on.
void ShowPopup(const tools::ContextMenuEntry* entries, size_t count, int x, int y)
{
    quarn::qwin::QMenu popup;
    popup.menu = CreatePopupMenu();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].text == nullptr)
            AppendMenuW(popup.menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(popup.menu, MF_STRING, entries[i].command, entries[i].text);
    }
    // 0 stands for a menu closed without a choice, so an entry whose command is 0 could never run.
    const int command = popup.TrackPopup(x, y, menuOwner);
    if (command != 0 && menuOwner != nullptr)
        SendMessageW(menuOwner, WM_COMMAND, (WPARAM)command, 0);
}

// A file outside the project folder shows without the "../" it starts
// with: the stored name is in its tip.
QString ShownName(const QString& stored)
{
    // Only leading steps go: "../../lib/a.h" moves start to 3, then 6, and shows "lib/a.h", while
    // "src/../a.h" stays whole.
    int start = 0;
    while (stored.Mid(start, 3) == L"../")
        start += 3;
    return stored.Mid(start);
}

}  // namespace

// The panel must exist before the tree, which is its child, and the tree before the messages that
// style it. The result is false if either window is lacking. menuOwner is shared by the whole
// file, so the explorer created last decides where menu commands go.
bool MyExplorer::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    if (!MyPanel::Create(parent, id, style | WS_CLIPCHILDREN) || handle == nullptr)
        return false;
    const bool created = tree.Create(this, kTreeId, kTreeStyle) && tree.handle != nullptr;
    SendMessageW(tree.handle, TVM_SETEXTENDEDSTYLE, 0, kTreeExStyle);
    SendMessageW(tree.handle, TVM_SETITEMHEIGHT, kItemHeight, 0);
    SetWindowTheme(tree.handle, L"explorer", nullptr);
    ApplyTheme();
    // Files dropped on a project join it.
    SetWindowLongPtrW(handle, GWL_EXSTYLE, GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
    // Null when the parent is not a MyWin; OnDropFiles then takes the files but does nothing with
    // them.
    owner = dynamic_cast<MyWin*>(parent);
    menuOwner = parent != nullptr ? parent->handle : nullptr;
    tools::SetContextMenuHandler(ShowPopup);
    return created;
}

void MyExplorer::ApplyTheme()
{
    // The text takes a colour readable on it.
    SendMessageW(tree.handle, TVM_SETBKCOLOR, 0, (LPARAM)AppTheme().EditorBackground());
}

bool MyExplorer::OnSize(UINT type, int cx, int cy)
{
    const RECT body = BodyRect(cx, cy);
    MoveWindow(tree.handle, body.left, body.top, body.right - body.left, body.bottom - body.top, TRUE);
    return true;
}

bool MyExplorer::OnLButtonUp(UINT keys, POINT& pt)
{
    // The panel does not hide itself; closing is left to the parent's command handler.
    if (InCloseButton(pt))
        SendMessageW(GetParent(handle), WM_COMMAND, IDM_CLOSE_EXPLORER, 0);
    return true;
}

// Adds the item with its text, then sets the lParam in a second message if there is one. A nonzero
// param must be a pointer already cast to ITreeItem*, since it is read back as exactly that type;
// casting straight from Project* could give a different address.
HTREEITEM MyExplorer::Insert(HTREEITEM parent, const wchar_t* text, LPARAM param)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(text);
    auto item = (HTREEITEM)SendMessageW(tree.handle, TVM_INSERTITEMW, 0, (LPARAM)&insert);
    if (item != nullptr && param != 0) {
        TVITEMW set = {};
        set.mask = TVIF_PARAM;
        set.hItem = item;
        set.lParam = param;
        SendMessageW(tree.handle, TVM_SETITEMW, 0, (LPARAM)&set);
    }
    return item;
}

// Greyed, without filters (its files are not known), the reason as its tip.
void MyExplorer::InsertUnavailable(tools::Project& project)
{
    const QString text = project.name + L" (unavailable)";
    TVINSERTSTRUCTW insert = {};
    insert.hParent = TVI_ROOT;
    // TVIF_STATEEX and uStateEx exist only in the extended item structure, hence itemex here. The
    // lParam is still set, so that OnGetInfoTip can reach the project's loadError.
    insert.itemex.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATEEX;
    insert.itemex.pszText = const_cast<LPWSTR>(static_cast<const wchar_t*>(text));
    insert.itemex.lParam = (LPARAM) static_cast<tools::ITreeItem*>(&project);
    insert.itemex.uStateEx = TVIS_EX_DISABLED;
    SendMessageW(tree.handle, TVM_INSERTITEMW, 0, (LPARAM)&insert);
}

void MyExplorer::Clear()
{
    SendMessageW(tree.handle, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
}

// Rebuilds the whole tree, so expansion and selection are lost; Reveal can bring a project or file
// back into view. Projects are inserted at the root beside the solution item, not below it, so
// climbing from the solution item finds no project.
bool MyExplorer::Refresh()
{
    Clear();
    tools::Solution& solution = MyApp::Instance().solution;
    const QString caption = L"Solution '" + solution.name + L"'";
    Insert(TVI_ROOT, caption, (LPARAM) static_cast<tools::ITreeItem*>(&solution));

    for (size_t i = 0; i < solution.projects.GetCount(); ++i) {
        tools::Project* project = solution.projects[i];
        if (!project->IsAvailable()) {
            InsertUnavailable(*project);
            continue;
        }
        HTREEITEM item = Insert(TVI_ROOT, project->name, 0);
        // The index counts unavailable projects too: with an unavailable project at 0 and
        // defaultProject 1, the second one is bold. An unavailable default never gets here.
        if ((int)i == solution.defaultProject) {
            TVITEMW bold = {};
            bold.mask = TVIF_STATE;
            bold.hItem = item;
            bold.state = TVIS_BOLD;
            bold.stateMask = TVIS_BOLD;
            SendMessageW(tree.handle, TVM_SETITEMW, 0, (LPARAM)&bold);
        }
        TVITEMW param = {};
        param.mask = TVIF_PARAM;
        param.hItem = item;
        param.lParam = (LPARAM) static_cast<tools::ITreeItem*>(project);
        SendMessageW(tree.handle, TVM_SETITEMW, 0, (LPARAM)&param);

        // The filters carry no object: a right or double click on them does nothing, but the climb
        // in ProjectAt passes through them to the project.
        HTREEITEM headers = Insert(item, L"Header Files", 0);
        Insert(item, L"Resource files", 0);
        HTREEITEM sources = Insert(item, L"Source files", 0);
        for (size_t h = 0; h < project->headerFiles.GetCount(); ++h)
            Insert(headers, ShownName(project->headerFiles[h]->name),
                   (LPARAM) static_cast<tools::ITreeItem*>(project->headerFiles[h]));
        for (size_t s = 0; s < project->sourceFiles.GetCount(); ++s)
            Insert(sources, ShownName(project->sourceFiles[s]->name),
                   (LPARAM) static_cast<tools::ITreeItem*>(project->sourceFiles[s]));
    }
    return true;
}

bool MyExplorer::OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result)
{
    // Notifications from other controls are left alone, told apart by the tree's id.
    if (header == nullptr || header->idFrom != (UINT_PTR)kTreeId)
        return true;
    switch (header->code) {
    case NM_SETFOCUS:
        focused = true;
        InvalidateRect(handle, nullptr, TRUE);
        SetFocus(tree.handle);
        break;
    case NM_KILLFOCUS:
        ShowUnfocused();
        break;
    case NM_RCLICK:
        OnRightClick();
        break;
    case NM_DBLCLK:
    case NM_RETURN:
        // Enter opens the selected item as a double click does.
        OnDoubleClick();
        break;
    case TVN_KEYDOWN:
        OnKeyDown(*reinterpret_cast<NMTVKEYDOWN*>(header));
        break;
    case TVN_GETINFOTIPW:
        OnGetInfoTip(*reinterpret_cast<NMTVGETINFOTIPW*>(header));
        break;
    default:
        break;
    }
    return true;
}

// Climbs from the selected item to the project above it, for example file, filter, project. Unlike
// TargetProject it ignores an open context menu and has no default to fall back on: null means the
// selection is in no project.
tools::Project* MyExplorer::SelectedProject()
{
    auto item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CARET, 0);
    for (; item != nullptr; item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)item)) {
        TVITEMW get = {};
        get.mask = TVIF_PARAM;
        get.hItem = item;
        SendMessageW(tree.handle, TVM_GETITEMW, 0, (LPARAM)&get);
        if (auto* project = dynamic_cast<tools::Project*>(reinterpret_cast<tools::ITreeItem*>(get.lParam)))
            return project;
    }
    return nullptr;
}

void MyExplorer::OnRightClick()
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    // The hit test needs tree coordinates and the menu needs screen ones, so the conversion is
    // done on a copy.
    TVHITTESTINFO hit = {};
    hit.pt = cursor;
    ScreenToClient(tree.handle, &hit.pt);
    auto item = (HTREEITEM)SendMessageW(tree.handle, TVM_HITTEST, 0, (LPARAM)&hit);
    if (item == nullptr)
        return;
    TVITEMW get = {};
    get.mask = TVIF_PARAM;
    get.hItem = item;
    SendMessageW(tree.handle, TVM_GETITEMW, 0, (LPARAM)&get);
    if (get.lParam == 0)
        return;
    GetCursorPos(&cursor);
    // A right click need not move the selection, so commands learn their item from here. The menu
    // sends its command before ShowContextMenu returns; posting it instead would let it arrive
    // after the reset below and act on the selected item.
    contextItem = reinterpret_cast<tools::ITreeItem*>(get.lParam);
    contextItem->ShowContextMenu(cursor.x, cursor.y);
    contextItem = nullptr;
}

void MyExplorer::OnKeyDown(const NMTVKEYDOWN& key)
{
    // No menu is open during a key press, so TargetFile looks at the selection; Delete on a
    // project, filter or the solution sends nothing.
    if (key.wVKey == VK_DELETE && TargetFile() != nullptr)
        SendMessageW(GetParent(handle), WM_COMMAND, IDM_REMOVE_FROM_PROJECT, 0);
}

// Null for a null handle, a failed read or a filter, so callers can pass the result straight to
// dynamic_cast.
tools::ITreeItem* MyExplorer::ItemAt(HTREEITEM item)
{
    if (item == nullptr)
        return nullptr;
    TVITEMW get = {};
    get.mask = TVIF_PARAM;
    get.hItem = item;
    if (!SendMessageW(tree.handle, TVM_GETITEMW, 0, (LPARAM)&get))
        return nullptr;
    return reinterpret_cast<tools::ITreeItem*>(get.lParam);
}

tools::Project* MyExplorer::ProjectAt(HTREEITEM item)
{
    for (; item != nullptr; item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)item)) {
        if (auto* project = dynamic_cast<tools::Project*>(ItemAt(item)))
            return project;
    }
    return nullptr;
}

// Compares addresses, not paths, so the file must be the very object held in a project's list. A
// null file ends the loop at once and gives null.
tools::Project* MyExplorer::ProjectOf(const tools::MyFileItem* file)
{
    tools::Solution& solution = MyApp::Instance().solution;
    for (size_t i = 0; file != nullptr && i < solution.projects.GetCount(); ++i) {
        tools::Project* project = solution.projects[i];
        for (const auto* list : {&project->headerFiles, &project->sourceFiles}) {
            for (size_t f = 0; f < list->GetCount(); ++f) {
                if ((*list)[f] == file)
                    return project;
            }
        }
    }
    return nullptr;
}

// An item under an open menu decides first: a project is itself, a file gives the project that
// holds it, with no fallback. Without a menu the selection decides. The default project serves the
// rest, such as the solution item or a selection outside any project.
tools::Project* MyExplorer::TargetProject()
{
    if (auto* project = dynamic_cast<tools::Project*>(contextItem))
        return project;
    if (auto* file = dynamic_cast<tools::MyFileItem*>(contextItem))
        return ProjectOf(file);
    if (contextItem == nullptr) {
        if (tools::Project* selected = ProjectAt((HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CARET, 0)))
            return selected;
    }
    return MyApp::Instance().solution.GetDefaultProject();
}

tools::MyFileItem* MyExplorer::TargetFile()
{
    // A menu opened on a project gives null even if a file is selected, so a file command cannot
    // hit an item the user did not point at.
    if (contextItem != nullptr)
        return dynamic_cast<tools::MyFileItem*>(contextItem);
    return dynamic_cast<tools::MyFileItem*>(ItemAt((HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

// Depth first from first and its siblings.
HTREEITEM MyExplorer::FindItem(HTREEITEM first, const tools::ITreeItem* wanted)
{
    // wanted must not be null, because a filter's lParam is null and would match. A childless item
    // passes a null first, which ends the recursion.
    for (HTREEITEM item = first; item != nullptr;
         item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item)) {
        if (ItemAt(item) == wanted)
            return item;
        HTREEITEM child = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item);
        if (HTREEITEM found = FindItem(child, wanted))
            return found;
    }
    return nullptr;
}

void MyExplorer::Reveal(const tools::Project* project, const tools::MyFileItem* file)
{
    HTREEITEM root = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    HTREEITEM item = FindItem(root, project);
    if (item == nullptr)
        return;
    SendMessageW(tree.handle, TVM_EXPAND, TVE_EXPAND, (LPARAM)item);
    for (HTREEITEM filter = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item);
         filter != nullptr; filter = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)filter)) {
        if (SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)filter) != 0)
            SendMessageW(tree.handle, TVM_EXPAND, TVE_EXPAND, (LPARAM)filter);
    }
    // Starting at the project's own item reaches its files before any later project. With no file,
    // or one not in the tree, the project itself is selected.
    HTREEITEM shown = file != nullptr ? FindItem(item, file) : nullptr;
    SendMessageW(tree.handle, TVM_SELECTITEM, TVGN_CARET, (LPARAM)(shown != nullptr ? shown : item));
    SendMessageW(tree.handle, TVM_ENSUREVISIBLE, 0, (LPARAM)(shown != nullptr ? shown : item));
}

// On a project, or an item inside one, the files join that project; a drop
// anywhere else opens them, as a drop on the main window does.
bool MyExplorer::OnDropFiles(HDROP drop)
{
    // The drop point is relative to the panel, while the hit test wants the tree's coordinates. If
    // the tree starts 20 pixels below the panel's top, a drop at y 50 becomes y 30.
    POINT at = {};
    DragQueryPoint(drop, &at);
    MapWindowPoints(handle, tree.handle, &at, 1);
    TVHITTESTINFO hit = {};
    hit.pt = at;
    tools::Project* project = ProjectAt((HTREEITEM)SendMessageW(tree.handle, TVM_HITTEST, 0, (LPARAM)&hit));
    quarn::core::QObArray<QString> paths;
    if (project == nullptr) {
        TakeDroppedFiles(drop, paths);
        if (owner != nullptr)
            owner->OpenFiles(paths);
        return true;
    }
    TakeAllDroppedFiles(drop, paths);
    if (owner != nullptr)
        AddFilesToProject(*owner, *project, paths);
    return true;
}

// An unavailable project's tip says why it could not be loaded; a file's
// gives its path.
void MyExplorer::OnGetInfoTip(NMTVGETINFOTIPW& tip)
{
    if (tip.pszText == nullptr || tip.cchTextMax <= 0)
        return;
    auto* item = reinterpret_cast<tools::ITreeItem*>(tip.lParam);
    QString text;
    if (auto* project = dynamic_cast<tools::Project*>(item); project != nullptr && !project->IsAvailable())
        text = project->loadError;
    else if (auto* file = dynamic_cast<tools::MyFileItem*>(item))
        text = file->path;
    // Filters, the solution and available projects end here, leaving the tip as the control
    // prepared it.
    if (text.GetLength() == 0)
        return;
    // wcsncpy writes no terminator when the text fills the count, so the last place is kept for
    // one: with cchTextMax 5, four characters are copied and index 4 becomes 0.
    wcsncpy(tip.pszText, text, static_cast<size_t>(tip.cchTextMax) - 1);
    tip.pszText[tip.cchTextMax - 1] = 0;
}

void MyExplorer::OnDoubleClick()
{
    auto item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CARET, 0);
    if (item == nullptr)
        return;
    TVITEMW get = {};
    get.mask = TVIF_PARAM;
    get.hItem = item;
    SendMessageW(tree.handle, TVM_GETITEMW, 0, (LPARAM)&get);
    if (get.lParam == 0)
        return;
    auto* target = reinterpret_cast<tools::ITreeItem*>(get.lParam);
    // The path of what the item shows: a file, a project's file, or the
    // solution's folder.
    QString path;
    tools::Solution& solution = MyApp::Instance().solution;
    if (target == static_cast<tools::ITreeItem*>(&solution))
        path = solution.folder;
    else if (auto* project = dynamic_cast<tools::Project*>(target))
        path = project->filePath;
    else if (auto* file = dynamic_cast<tools::MyFileItem*>(target))
        path = file->path;
    // Here lParam points to a QString, not to the NMHDR that WM_NOTIFY usually carries, so the
    // parent must recognise the explorer by the id in wParam first. The string is a local: the
    // message has to be sent, not posted, and the receiver must copy what it keeps.
    SendMessageW(GetParent(handle), WM_NOTIFY, (WPARAM)GetDlgCtrlID(handle), (LPARAM)&path);
}

}  // namespace vantrel

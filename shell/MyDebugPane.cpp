/*
 * Shows the state of a debugged program as a tree under three roots, and passes the user's clicks,
 * expansions and edits on to the debugger. A row's lParam is a one-based position in records,
 * which says what the row stands for; RecordOf leads from row to record. Data arrives through the
 * Show methods, which fill the roots made by Clear, so Create calls Clear first. Members load
 * late: OnExpanding asks by reference and ShowChildren adds the answer. While the code changes
 * rows itself, filling is set, so that OnNotify doesn't take the tree's own notices for the
 * user's.
 */
#include "shell/MyDebugPane.h"

#include "resources/resource.h"
#include "shell/MyDebugger.h"
#include "shell/SelectTheme.h"

namespace vantrel {

using quarn::core::QString;
using tools::DebugVariable;

namespace {

// TVS_EDITLABELS lets TVM_EDITLABELW open an edit box on a watch. The style covers the whole tree,
// so the TVN_BEGINLABELEDITW case has to refuse the other rows. TVS_SHOWSELALWAYS keeps the
// selected row marked while the focus is elsewhere.
constexpr DWORD kTreeStyle = WS_CHILD | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_HASLINES |
                             TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;
constexpr int kItemHeight = 20;
const wchar_t kAddWatch[] = L"(double-click to add a watch)";

QString FileName(const QString& path)
{
    const int slash = path.ReverseFind(PATH_SEP);
    return slash < 0 ? path : path.Mid(slash + 1);
}

} // namespace

// Name x, value 5 and type int give "x = 5  (int)"; with an empty type the text ends after the
// value. The debugger uses the same text for its hover tip.
QString VariableText(const DebugVariable& variable)
{
    QString text = variable.name + L" = " + variable.value;
    if (variable.type.GetLength() > 0)
        text += QString(L"  (") + variable.type + L")";
    return text;
}

// The panel has to exist before the tree, which is its child window. Clear comes last because it
// inserts the three roots into the finished tree.
bool MyDebugPane::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    title = L"Debug";
    if (!MyPanel::Create(parent, id, style | WS_CLIPCHILDREN) || handle == nullptr)
        return false;
    const bool created = tree.Create(this, kTreeId, kTreeStyle) && tree.handle != nullptr;
    SendMessageW(tree.handle, TVM_SETITEMHEIGHT, kItemHeight, 0);
    SetWindowTheme(tree.handle, L"explorer", nullptr);
    ApplyTheme();
    Clear();
    return created;
}

void MyDebugPane::ApplyTheme()
{
    SendMessageW(tree.handle, TVM_SETBKCOLOR, 0, (LPARAM)AppTheme().EditorBackground());
    SendMessageW(tree.handle, TVM_SETTEXTCOLOR, 0, (LPARAM)AppTheme().EditorText());
}

bool MyDebugPane::OnSize(UINT type, int cx, int cy)
{
    const RECT body = BodyRect(cx, cy);
    MoveWindow(tree.handle, body.left, body.top, body.right - body.left, body.bottom - body.top, TRUE);
    return true;
}

bool MyDebugPane::OnLButtonUp(UINT keys, POINT& pt)
{
    if (InCloseButton(pt))
        SendMessageW(GetParent(handle), WM_COMMAND, IDM_CLOSE_DEBUG_PANE, 0);
    return true;
}

// The record is stored first, so records.size() is already its one-based number: the first row
// gets lParam 1, and 0 stays free to mean no record. The push can move the vector, so a pointer
// from RecordOf must not be used after this call. With children set, the row shows an expand
// button though nothing is below it yet.
HTREEITEM MyDebugPane::Insert(HTREEITEM parent, const QString& text, Record record, bool children)
{
    records.push_back(record);
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<LPWSTR>(static_cast<const wchar_t*>(text));
    insert.item.lParam = (LPARAM)records.size();
    insert.item.cChildren = children ? 1 : 0;
    return (HTREEITEM)SendMessageW(tree.handle, TVM_INSERTITEMW, 0, (LPARAM)&insert);
}

// Null for no item, for an item the tree can't read and for a number outside 1 to records.size().
// The pointer holds until records next grows or is cleared.
const MyDebugPane::Record* MyDebugPane::RecordOf(HTREEITEM item)
{
    if (item == nullptr)
        return nullptr;
    TVITEMW get = {};
    get.mask = TVIF_PARAM;
    get.hItem = item;
    if (!SendMessageW(tree.handle, TVM_GETITEMW, 0, (LPARAM)&get) || get.lParam <= 0 ||
        (size_t)get.lParam > records.size())
        return nullptr;
    return &records[(size_t)get.lParam - 1];
}

void MyDebugPane::Empty(HTREEITEM item)
{
    HTREEITEM child = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item);
    while (child != nullptr) {
        // The next sibling is fetched before the delete, since a deleted item's handle can't be
        // asked for it.
        HTREEITEM next = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)child);
        SendMessageW(tree.handle, TVM_DELETEITEM, 0, (LPARAM)child);
        child = next;
    }
}

// Rows, records and awaited expansions go together, because the lParams index records and
// expanding holds item handles. The watch expressions themselves stay, and FillWatches lists them
// again without values.
void MyDebugPane::Clear()
{
    filling = true;
    SendMessageW(tree.handle, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
    records.clear();
    expanding.clear();
    frames.clear();
    stackRoot = Insert(TVI_ROOT, L"Call stack", Record{}, false);
    localsRoot = Insert(TVI_ROOT, L"Locals", Record{}, false);
    watchRoot = Insert(TVI_ROOT, L"Watch", Record{}, false);
    FillWatches();
    filling = false;
}

// A watch's row position equals its index in watches, with the prompt row after the last;
// ShowWatch finds rows by that order. Rebuilding also renumbers the rows after a watch was
// removed. Callers set filling around this call.
void MyDebugPane::FillWatches()
{
    Empty(watchRoot);
    for (size_t i = 0; i < watches.size(); ++i)
        Insert(watchRoot, watches[i], Record{Kind::Watch, 0, (int)i, false}, false);
    Insert(watchRoot, kAddWatch, Record{Kind::AddWatch, 0, 0, false}, false);
    SendMessageW(tree.handle, TVM_EXPAND, TVE_EXPAND, (LPARAM)watchRoot);
}

void MyDebugPane::ShowStack(const std::vector<tools::DebugFrame>& stack)
{
    filling = true;
    frames = stack;
    Empty(stackRoot);
    for (size_t i = 0; i < frames.size(); ++i) {
        QString text = frames[i].name;
        if (frames[i].path.GetLength() > 0) {
            QString line;
            line.Format(L"%d", frames[i].line);
            text += QString(L"  ") + FileName(frames[i].path) + L":" + line;
        }
        Insert(stackRoot, text, Record{Kind::Frame, frames[i].id, (int)i, false}, false);
    }
    SendMessageW(tree.handle, TVM_EXPAND, TVE_EXPAND, (LPARAM)stackRoot);
    filling = false;
}

// A reference of 0 means there is nothing to open, so the row gets no expand button and
// OnExpanding ignores it.
void MyDebugPane::InsertVariables(HTREEITEM parent, const std::vector<DebugVariable>& variables)
{
    for (const DebugVariable& variable : variables)
        Insert(parent, VariableText(variable), Record{Kind::Variable, variable.reference, 0, false},
               variable.reference != 0);
}

void MyDebugPane::ShowLocals(const std::vector<DebugVariable>& variables)
{
    filling = true;
    Empty(localsRoot);
    // The rows just deleted may have been waiting for members; their handles must not be used when
    // a late answer comes.
    expanding.clear();
    InsertVariables(localsRoot, variables);
    SendMessageW(tree.handle, TVM_EXPAND, TVE_EXPAND, (LPARAM)localsRoot);
    filling = false;
}

// An answer nobody waits for any more is dropped. The entry is erased before the rows go in, so a
// second answer for the same reference can't add them twice.
void MyDebugPane::ShowChildren(long long reference, const std::vector<DebugVariable>& children)
{
    const auto found = expanding.find(reference);
    if (found == expanding.end())
        return;
    HTREEITEM item = found->second;
    expanding.erase(found);
    filling = true;
    InsertVariables(item, children);
    SendMessageW(tree.handle, TVM_EXPAND, TVE_EXPAND, (LPARAM)item);
    filling = false;
}

// Walks to the row at index under the Watch root. With two watches, index 2 lands on the prompt
// row and index 3 on nothing; the test of kind and index turns both away, as it does a stale
// answer past the end of a shortened list.
void MyDebugPane::ShowWatch(int index, bool ok, const DebugVariable& result)
{
    HTREEITEM item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)watchRoot);
    for (int i = 0; i < index && item != nullptr; ++i)
        item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item);
    const Record* record = RecordOf(item);
    if (record == nullptr || record->kind != Kind::Watch || record->index != index)
        return;
    filling = true;
    Empty(item);
    const QString text = ok ? VariableText(result) : result.name + L": " + result.value;
    // The row moves to a new record holding the result's reference, which OnExpanding needs. The
    // old record stays unused until Clear, so the numbers in other rows remain right. The pointer
    // record is not used after this push.
    records.push_back(Record{Kind::Watch, result.reference, index, false});
    TVITEMW set = {};
    set.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    set.hItem = item;
    set.pszText = const_cast<LPWSTR>(static_cast<const wchar_t*>(text));
    set.lParam = (LPARAM)records.size();
    set.cChildren = ok && result.reference != 0 ? 1 : 0;
    SendMessageW(tree.handle, TVM_SETITEMW, 0, (LPARAM)&set);
    filling = false;
}

// Watches fall back to their bare expressions until EvaluateWatches gets values at the next stop.
void MyDebugPane::ShowRunning()
{
    filling = true;
    Empty(stackRoot);
    Empty(localsRoot);
    expanding.clear();
    frames.clear();
    FillWatches();
    filling = false;
}

void MyDebugPane::OnSelected(HTREEITEM item)
{
    const Record* record = RecordOf(item);
    if (record != nullptr && record->kind == Kind::Frame && (size_t)record->index < frames.size())
        debugger.SelectFrame(frames[(size_t)record->index]);
}

// Asks for members once: a row that already has children opens without a request.
void MyDebugPane::OnExpanding(HTREEITEM item)
{
    const Record* record = RecordOf(item);
    if (record == nullptr || record->id == 0 || (record->kind != Kind::Variable && record->kind != Kind::Watch))
        return;
    if (SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item) != 0)
        return;
    // Noted before the request, so that ShowChildren can find the row when the answer comes.
    expanding[record->id] = item;
    debugger.Expand(record->id);
}

void MyDebugPane::OnDoubleClick()
{
    HTREEITEM item = (HTREEITEM)SendMessageW(tree.handle, TVM_GETNEXTITEM, TVGN_CARET, 0);
    const Record* record = RecordOf(item);
    if (record == nullptr || (record->kind != Kind::AddWatch && record->kind != Kind::Watch))
        return;
    // The prompt text is removed so that the edit box opens empty. OnEndEdit rebuilds the rows,
    // which brings the prompt back even after a cancelled edit.
    if (record->kind == Kind::AddWatch) {
        TVITEMW set = {};
        set.mask = TVIF_TEXT;
        set.hItem = item;
        set.pszText = const_cast<LPWSTR>(L"");
        SendMessageW(tree.handle, TVM_SETITEMW, 0, (LPARAM)&set);
    }
    SendMessageW(tree.handle, TVM_EDITLABELW, 0, (LPARAM)item);
}

// A null pszText means the edit was cancelled: watches stays as it is, though the rows are still
// rebuilt and evaluated again.
bool MyDebugPane::OnEndEdit(const NMTVDISPINFOW& info)
{
    const Record* record = RecordOf(info.item.hItem);
    if (record == nullptr)
        return false;
    // Copied out because FillWatches adds records, after which the pointer may be stale.
    const Kind kind = record->kind;
    const int index = record->index;
    QString text = info.item.pszText != nullptr ? QString(info.item.pszText) : QString();
    text.Replace(L'\n', L' ');
    if (kind == Kind::AddWatch && info.item.pszText != nullptr && text.GetLength() > 0) {
        watches.push_back(text);
    } else if (kind == Kind::Watch && info.item.pszText != nullptr && (size_t)index < watches.size()) {
        // An emptied watch goes.
        if (text.GetLength() == 0)
            watches.erase(watches.begin() + index);
        else
            watches[(size_t)index] = text;
    }
    filling = true;
    FillWatches();
    filling = false;
    debugger.EvaluateWatches();
    // The tree shows what FillWatches put there, not the edit's text.
    return false;
}

// Returns true throughout; what the tree is to be told goes into result.
bool MyDebugPane::OnNotify(WPARAM wParam, NMHDR* header, LRESULT& result)
{
    if (header == nullptr || header->idFrom != (UINT_PTR)kTreeId)
        return true;
    switch (header->code) {
    case NM_SETFOCUS:
        focused = true;
        InvalidateRect(handle, nullptr, TRUE);
        break;
    case NM_KILLFOCUS:
        ShowUnfocused();
        break;
    case TVN_SELCHANGEDW:
        if (!filling)
            OnSelected(reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem);
        break;
    case TVN_ITEMEXPANDINGW: {
        auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
        if (!filling && (change->action & TVE_EXPAND) != 0)
            OnExpanding(change->itemNew.hItem);
        break;
    }
    case NM_DBLCLK:
        OnDoubleClick();
        break;
    case TVN_BEGINLABELEDITW: {
        // Only watches are edited.
        const Record* record = RecordOf(reinterpret_cast<NMTVDISPINFOW*>(header)->item.hItem);
        // A nonzero result makes the tree refuse the edit.
        result = record == nullptr || (record->kind != Kind::Watch && record->kind != Kind::AddWatch);
        break;
    }
    case TVN_ENDLABELEDITW:
        result = OnEndEdit(*reinterpret_cast<NMTVDISPINFOW*>(header));
        break;
    default:
        break;
    }
    return true;
}

}  // namespace vantrel

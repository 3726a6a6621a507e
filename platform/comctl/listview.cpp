// The "SysListView32" class over a QListWidget: the icon view (LVS_ICON, in
// rows, or in columns with LVS_ALIGNLEFT), the small-icon and list views,
// and the report view, shown here as a one-column list (its columns are
// kept but not drawn). Items carry text, an image of the view's image list,
// item data and the selected and focused states, and with
// LVS_EX_CHECKBOXES a check box (state image 1 unchecked, 2 checked); the
// parent hears each state change as LVN_ITEMCHANGED, and clicks as NM_
// codes.
#include "platform/comctl/comctl_private.h"
#include "platform/comctl/focus_frame.h"

#include "platform/qt/text.h"

#include <QIcon>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform::comctl {

namespace {

// Holds the caller's lParam as a 64-bit integer; it is sent back in LVN_ITEMCHANGED and
// LVN_DELETEITEM.
constexpr int kParamRole = Qt::UserRole;
// An index into the image list of the current view; Insert starts it at -1, before the record is
// read.
constexpr int kImageRole = Qt::UserRole + 1;
// ReportStates compares this with CurrentState and notifies only on a difference, so code that
// changes a state silently must update this role too.
constexpr int kStateRole = Qt::UserRole + 2; // the states the parent was last told of

// The Qt widget together with the settings that messages change. MakeList creates it, and ListProc
// finds it again from the window handle through StateOf.
class ListWidget : public FramedOnFocus<QListWidget> {
public:
    HWND hwnd = nullptr;
    // The image list handles are borrowed: they are stored, swapped and returned, but not
    // destroyed here.
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    // CLR_NONE means that no colour was set, in which case ApplyColors takes the system palette's.
    COLORREF background = CLR_NONE;
    COLORREF foreground = CLR_NONE;
    COLORREF textBackground = CLR_NONE;
    DWORD extendedStyle = 0;
    HFONT font = nullptr;
    // The LVS_TYPEMASK part of the window style, cached by ApplyView; ShownImages, Insert and
    // HitTest depend on it matching the layout.
    DWORD view = LVS_ICON;
    std::vector<std::wstring> columns;
    // While true, ReportStates returns at once, so SetState can change several states before any
    // of them is reported.
    bool quiet = false;
};

ListWidget* StateOf(HWND hwnd)
{
    return WidgetOf<ListWidget>(hwnd);
}

HIMAGELIST ShownImages(const ListWidget& list)
{
    return list.view == LVS_ICON ? list.normalImages : list.smallImages;
}

bool HasCheckBoxes(const ListWidget& list)
{
    return (list.extendedStyle & LVS_EX_CHECKBOXES) != 0;
}

// Flag and check-state changes on an item in the list raise itemChanged, which leads to
// ReportStates. Callers therefore block the list's signals around this call and bring kStateRole
// up to date themselves.
void ShowCheckBox(const ListWidget& list, QListWidgetItem* item)
{
    if (HasCheckBoxes(list)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only an item without a check state gets one, so a box that is already checked stays
        // checked.
        if (item->data(Qt::CheckStateRole).isNull())
            item->setCheckState(Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        // Qt draws a box wherever the role holds a value, so clearing the flag alone would leave
        // the box on screen.
        item->setData(Qt::CheckStateRole, QVariant());
    }
}

// Builds the LVIS_ bits from what Qt holds at this moment rather than from a stored copy. A
// checked, selected and focused item gives 0x2000 | 0x2 | 0x1 = 0x2003; without check boxes the
// state image bits stay 0.
UINT CurrentState(const ListWidget& list, const QListWidgetItem* item)
{
    UINT state = 0;
    if (HasCheckBoxes(list))
        state |= INDEXTOSTATEIMAGEMASK(item->checkState() == Qt::Checked ? 2 : 1);
    if (item->isSelected())
        state |= LVIS_SELECTED;
    if (list.currentItem() == item)
        state |= LVIS_FOCUSED;
    return state;
}

// A null pixmap clears the icon instead of leaving the earlier one, and HitTest relies on that to
// tell items without an image apart.
void ShowIcon(ListWidget& list, QListWidgetItem* item)
{
    const QPixmap pixmap = ImagePixmap(ShownImages(list), item->data(kImageRole).toInt());
    item->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
}

// Starts from the default palette on each call, so setting a colour back to CLR_NONE restores the
// system's. An explicit text colour wins; with only a background set, the text colour is derived
// from that background instead of the system text colour, which might not show on it.
void ApplyColors(ListWidget& list)
{
    QPalette palette = list.palette();
    const QPalette system;
    const QColor base = list.background == CLR_NONE ? system.color(QPalette::Base) : ToQColor(list.background);
    QColor text = system.color(QPalette::Text);
    if (list.foreground != CLR_NONE)
        text = ToQColor(list.foreground);
    else if (list.background != CLR_NONE)
        text = ToQColor(ContrastingText(list.background));
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    list.setPalette(palette);
}

// Derives the whole layout from the window style and the image list sizes. It runs at creation, on
// a style change and after an image list is set, since each of these can alter the icon size or
// the flow.
void ApplyView(ListWidget& list, DWORD style)
{
    list.view = style & LVS_TYPEMASK;
    const bool icons = list.view == LVS_ICON;
    // This comes before the other setters because Qt may change flow, wrapping, movement and
    // spacing along with the view mode.
    list.setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    list.setMovement(QListView::Static);
    list.setResizeMode(QListView::Adjust);
    list.setWrapping(list.view != LVS_REPORT);
    list.setFlow((style & LVS_ALIGNLEFT) || list.view == LVS_LIST ? QListView::TopToBottom : QListView::LeftToRight);
    // The report view is one unwrapped column whatever the alignment bits say, so this overrides
    // the flow chosen above.
    if (list.view == LVS_REPORT)
        list.setFlow(QListView::TopToBottom);
    list.setWordWrap(icons && !(style & LVS_NOLABELWRAP));
    const QSize size = ImageSize(ShownImages(list));
    // Without an image list of a usable size, the icon size falls back to 32 pixels in the icon
    // view and 16 elsewhere.
    list.setIconSize(size.isEmpty() ? (icons ? QSize(32, 32) : QSize(16, 16)) : size);
    // The cell leaves room for the label beside and below the image: a 32-pixel icon gives max(32
    // + 48, 76) = 80 by 68, and a 16-pixel one gives 76 by 52. In the other views an invalid QSize
    // turns the grid off.
    if (icons)
        list.setGridSize(QSize(std::max(list.iconSize().width() + 48, 76), list.iconSize().height() + 36));
    else
        list.setGridSize(QSize());
    list.setSpacing(icons ? 4 : 0);
    // Switching between the icon view and another changes which image list applies, so every
    // item's icon is fetched again.
    for (int i = 0; i < list.count(); ++i)
        ShowIcon(list, list.item(i));
}

// Returns the parent's answer, which matters for LVN_DELETEALLITEMS. The point is where the cursor
// is now, in client coordinates, and an index of -1 stands for the whole list.
LRESULT NotifyItem(ListWidget& list, UINT code, int index, UINT oldState, UINT newState, UINT changed, LPARAM param)
{
    NMLISTVIEW notify{};
    notify.iItem = index;
    notify.uOldState = oldState;
    notify.uNewState = newState;
    notify.uChanged = changed;
    notify.lParam = param;
    GetCursorPos(&notify.ptAction);
    ScreenToClient(list.hwnd, &notify.ptAction);
    return NotifyParent(list.hwnd, code, notify.hdr);
}

LRESULT NotifySimple(HWND hwnd, UINT code)
{
    NMHDR header{};
    return NotifyParent(hwnd, code, header);
}

// Tells the parent of every item whose state differs from what it was told.
void ReportStates(ListWidget& list)
{
    if (list.quiet)
        return;
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        const UINT told = item->data(kStateRole).toUInt();
        const UINT now = CurrentState(list, item);
        if (told == now)
            continue;
        {
            // Keeping what the parent was told is no change of the item.
            QSignalBlocker blocker(&list);
            // The new state is stored before the parent is told. If its handler changes something
            // and ReportStates runs again inside the notification, this difference is not reported
            // a second time.
            item->setData(kStateRole, now);
        }
        NotifyItem(list, LVN_ITEMCHANGED, i, told, now, LVIF_STATE, static_cast<LPARAM>(item->data(kParamRole).toLongLong()));
        if (!IsWindow(list.hwnd) || StateOf(list.hwnd) != &list)
            return;
    }
}

// Changes only the states named in the mask and tells the parent nothing; callers follow it with
// ReportStates, which then sends one LVN_ITEMCHANGED per changed item with the combined old and
// new states.
void SetState(ListWidget& list, QListWidgetItem* item, UINT state, UINT mask)
{
    list.quiet = true;
    {
        QSignalBlocker blocker(&list);
        if (mask & LVIS_SELECTED) {
            // In a single-selection list the earlier selection is cleared first, so at most one
            // item stays selected.
            if (list.selectionMode() == QAbstractItemView::SingleSelection && (state & LVIS_SELECTED))
                list.clearSelection();
            item->setSelected((state & LVIS_SELECTED) != 0);
        }
        // Only state image 2 checks the box; any other value under the mask, 0 included, unchecks
        // it.
        if ((mask & LVIS_STATEIMAGEMASK) && HasCheckBoxes(list))
            item->setCheckState((state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? Qt::Checked
                                                                                       : Qt::Unchecked);
        if (mask & LVIS_FOCUSED) {
            // NoUpdate moves the current item without touching the selection, because focus and
            // selection are independent states here. Clearing the focus acts only if this item has
            // it, so another item's focus is not lost.
            if (state & LVIS_FOCUSED)
                list.setCurrentItem(item, QItemSelectionModel::NoUpdate);
            else if (list.currentItem() == item)
                list.setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
        }
    }
    list.quiet = false;
    list.viewport()->update();
}

// Applies only the fields named in the mask. LVIF_STATE is left to the callers, which pass it to
// SetState once the item is in the list. A callback text is reported as unsupported and leaves the
// item's text as it was.
void ReadItem(ListWidget& list, QListWidgetItem* item, const LVITEMW& record)
{
    if ((record.mask & LVIF_TEXT) && record.pszText != LPSTR_TEXTCALLBACKW)
        item->setText(qt::ToQString(record.pszText));
    else if (record.mask & LVIF_TEXT)
        ReportUnsupported("list item text callback", 0);
    if (record.mask & LVIF_PARAM)
        item->setData(kParamRole, qlonglong(record.lParam));
    if (record.mask & LVIF_IMAGE) {
        // The index is stored first because ShowIcon reads it back from the item.
        item->setData(kImageRole, record.iImage);
        ShowIcon(list, item);
    }
    if (record.mask & LVIF_INDENT)
        ReportUnsupported("list item indent", record.iIndent);
}

// Fills only the fields the mask asks for and returns FALSE for an index out of range. A sub-item
// request succeeds with an empty text, as only the first column has data; its other fields are
// left untouched. A negative cchTextMax counts as 0.
BOOL WriteItem(const ListWidget& list, LVITEMW& record)
{
    if (record.iItem < 0 || record.iItem >= list.count())
        return FALSE;
    const QListWidgetItem* item = list.item(record.iItem);
    if (record.iSubItem != 0) {
        if (record.mask & LVIF_TEXT)
            CopyToBuffer(QString(), record.pszText, static_cast<size_t>(std::max(record.cchTextMax, 0)));
        return TRUE;
    }
    if (record.mask & LVIF_TEXT)
        CopyToBuffer(item->text(), record.pszText, static_cast<size_t>(std::max(record.cchTextMax, 0)));
    if (record.mask & LVIF_PARAM)
        record.lParam = static_cast<LPARAM>(item->data(kParamRole).toLongLong());
    if (record.mask & LVIF_IMAGE)
        record.iImage = item->data(kImageRole).toInt();
    if (record.mask & LVIF_STATE)
        record.state = CurrentState(list, item) & record.stateMask;
    return TRUE;
}

// Returns the index the item really got, or -1 for a null record or a sub-item. The position is
// clamped: with 5 items, a request for 99 appends at 5 and a request for -3 inserts at 0.
int Insert(ListWidget& list, const LVITEMW* record)
{
    if (record == nullptr || record->iSubItem != 0)
        return -1;
    const int at = std::clamp(record->iItem, 0, list.count());
    auto* item = new QListWidgetItem();
    item->setData(kParamRole, qlonglong(0));
    item->setData(kImageRole, -1);
    item->setData(kStateRole, 0u);
    item->setTextAlignment(list.view == LVS_ICON ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    // The item does not belong to the list yet, so filling it raises no itemChanged signal.
    ReadItem(list, item, *record);
    {
        QSignalBlocker blocker(&list);
        ShowCheckBox(list, item);
        list.insertItem(at, item);
    }
    {
        // A new item's box is unchecked, as the parent expects untold.
        QSignalBlocker blocker(&list);
        item->setData(kStateRole, HasCheckBoxes(list) ? INDEXTOSTATEIMAGEMASK(1) : 0u);
    }
    // The parent hears of the insertion before any state is applied, so LVN_ITEMCHANGED for the
    // initial state follows LVN_INSERTITEM.
    NotifyItem(list, LVN_INSERTITEM, at, 0, 0, 0, 0);
    if (record->mask & LVIF_STATE) {
        SetState(list, item, record->state, record->stateMask);
        ReportStates(list);
    }
    return at;
}

// The search begins after start, so -1 examines the list from item 0. An item must have every
// state asked for, and with neither flag the next item matches. The result is -1 at the end; there
// is no wrapping round.
int NextItem(const ListWidget& list, int start, UINT flags)
{
    for (int i = start + 1; i < list.count(); ++i) {
        const UINT state = CurrentState(list, list.item(i));
        if (((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) || ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)))
            continue;
        return i;
    }
    return -1;
}

int HitTest(const ListWidget& list, LVHITTESTINFO& info)
{
    // The point comes in the window's client coordinates while itemAt expects the viewport's. With
    // the viewport at (1, 1), a point of (10, 10) is looked up as (9, 9), and the cell is moved
    // back by the same offset below.
    const QPoint offset = list.viewport()->mapTo(&list, QPoint(0, 0));
    QListWidgetItem* item = list.itemAt(QPoint(info.pt.x - offset.x(), info.pt.y - offset.y()));
    info.iSubItem = 0;
    if (item == nullptr) {
        info.flags = LVHT_NOWHERE;
        info.iItem = -1;
        return -1;
    }
    info.iItem = list.row(item);
    const QRect cell = list.visualItemRect(item).translated(offset);
    // The image is at the top of the cell in the icon view and at its left elsewhere, with 4
    // pixels of margin. For a 32-pixel icon in a cell whose top is 0, y up to 35 is on the icon.
    // An item without an icon counts as label throughout.
    const bool onIcon = list.view == LVS_ICON ? info.pt.y < cell.top() + list.iconSize().height() + 4
                                              : info.pt.x < cell.left() + list.iconSize().width() + 4;
    info.flags = onIcon && !item->icon().isNull() ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return info.iItem;
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListWidget* list = StateOf(hwnd);
    if (list == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The index is read as signed so that -1, meaning all items or before the first, survives.
    // Both values mean something only for messages that carry an item index in wParam.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool valid = index >= 0 && index < list->count();
    switch (message) {
    case WM_CREATE:
        list->hwnd = hwnd;
        list->setFont(FontOf(nullptr));
        ApplyColors(*list);
        return 0;
    case WM_SETFONT:
        list->font = reinterpret_cast<HFONT>(wParam);
        list->setFont(FontOf(list->font));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(list->font);
    case WM_STYLECHANGED:
        // Changes of the extended window style arrive here too and do not affect the layout.
        if (wParam == static_cast<WPARAM>(GWL_STYLE) && lParam != 0)
            ApplyView(*list, reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew);
        break;
    case WM_SETFOCUS:
        NotifySimple(hwnd, NM_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        NotifySimple(hwnd, NM_KILLFOCUS);
        break;
    // Inside a dialog this keeps the arrow keys and typed characters for the list instead of
    // dialog navigation.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONUP: {
        // The default handling comes before the notification, and the window is checked in between
        // because it may be gone by then.
        const LRESULT answer = DefWindowProcW(hwnd, message, wParam, lParam);
        if (IsWindow(hwnd))
            NotifySimple(hwnd, NM_CLICK);
        return answer;
    }
    case WM_LBUTTONDBLCLK: {
        const LRESULT answer = DefWindowProcW(hwnd, message, wParam, lParam);
        // The activation follows only if the parent answered NM_DBLCLK with 0, the window outlived
        // that handler and there is a current item.
        if (IsWindow(hwnd) && NotifySimple(hwnd, NM_DBLCLK) == 0 && IsWindow(hwnd) && list->currentItem() != nullptr)
            NotifySimple(hwnd, LVN_ITEMACTIVATE);
        return answer;
    }
    case WM_RBUTTONDOWN:
        // A right click does not change the selection here, and Qt's would.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        return 0;
    case WM_RBUTTONUP:
        NotifySimple(hwnd, NM_RCLICK);
        return 0;
    case LVM_SETIMAGELIST: {
        // A wParam other than the normal and small kinds selects the state slot. That list is
        // reported as unsupported, yet its handle is kept so that LVM_GETIMAGELIST can return it.
        HIMAGELIST& slot = wParam == LVSIL_NORMAL ? list->normalImages
                           : wParam == LVSIL_SMALL ? list->smallImages
                                                   : list->stateImages;
        const HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        if (wParam == LVSIL_STATE)
            ReportUnsupported("list state images", wParam);
        ApplyView(*list, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)));
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL ? list->normalImages
                                         : wParam == LVSIL_SMALL ? list->smallImages
                                                                 : list->stateImages);
    case LVM_GETITEMCOUNT:
        return list->count();
    case LVM_INSERTITEMW:
        return Insert(*list, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM: {
        if (!valid)
            return FALSE;
        // The parent is told while the item still exists, so its handler can query it. That
        // handler may also remove items, hence the second range check.
        NotifyItem(*list, LVN_DELETEITEM, index, 0, 0, 0, static_cast<LPARAM>(list->item(index)->data(kParamRole).toLongLong()));
        if (index >= list->count())
            return FALSE;
        // Removing a selected or current item would otherwise run ReportStates in the middle of
        // the removal. If the focus moves to a neighbour, the next ReportStates finds the
        // difference.
        QSignalBlocker blocker(list);
        // takeItem passes ownership to the caller, so the item must be deleted here.
        delete list->takeItem(index);
        return TRUE;
    }
    case LVM_DELETEALLITEMS: {
        // An answer of TRUE asks for no LVN_DELETEITEM per item.
        if (NotifyItem(*list, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0) == 0) {
            for (int i = 0; i < list->count(); ++i)
                NotifyItem(*list, LVN_DELETEITEM, i, 0, 0, 0, static_cast<LPARAM>(list->item(i)->data(kParamRole).toLongLong()));
        }
        QSignalBlocker blocker(list);
        list->clear();
        return TRUE;
    }
    case LVM_GETITEMW:
        return lParam != 0 ? WriteItem(*list, *reinterpret_cast<LVITEMW*>(lParam)) : FALSE;
    case LVM_SETITEMW: {
        const auto* record = reinterpret_cast<const LVITEMW*>(lParam);
        if (record == nullptr || record->iItem < 0 || record->iItem >= list->count())
            return FALSE;
        // A sub-item is accepted and ignored, since its text would not be shown.
        if (record->iSubItem != 0)
            return TRUE;
        QListWidgetItem* item = list->item(record->iItem);
        ReadItem(*list, item, *record);
        if (record->mask & LVIF_STATE) {
            SetState(*list, item, record->state, record->stateMask);
            ReportStates(*list);
        }
        return TRUE;
    }
    case LVM_SETITEMSTATE: {
        const auto* record = reinterpret_cast<const LVITEMW*>(lParam);
        if (record == nullptr || (!valid && index != -1))
            return FALSE;
        // An index of -1 applies the state to each item in turn. Reporting waits until the loop is
        // done, so the parent sees only the net result: focusing all items leaves the last one
        // focused, and the ones passed over are not mentioned.
        for (int i = 0; i < list->count(); ++i) {
            if (index == -1 || i == index)
                SetState(*list, list->item(i), record->state, record->stateMask);
        }
        ReportStates(*list);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return valid ? CurrentState(*list, list->item(index)) & static_cast<UINT>(lParam) : 0;
    case LVM_GETITEMTEXTW: {
        auto* record = reinterpret_cast<LVITEMW*>(lParam);
        if (record == nullptr || !valid)
            return 0;
        return CopyToBuffer(record->iSubItem == 0 ? list->item(index)->text() : QString(), record->pszText,
                            static_cast<size_t>(std::max(record->cchTextMax, 0)));
    }
    case LVM_GETNEXTITEM:
        return NextItem(*list, index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT:
        return static_cast<LRESULT>(list->selectedItems().size());
    case LVM_ENSUREVISIBLE:
        if (!valid)
            return FALSE;
        list->scrollToItem(list->item(index));
        return TRUE;
    case LVM_HITTEST:
        return lParam != 0 ? HitTest(*list, *reinterpret_cast<LVHITTESTINFO*>(lParam)) : -1;
    case LVM_SETBKCOLOR:
        // CLR_DEFAULT is stored as CLR_NONE, so the getters and ApplyColors have one value to test
        // for an unset colour.
        list->background = static_cast<COLORREF>(lParam) == CLR_DEFAULT ? CLR_NONE : static_cast<COLORREF>(lParam);
        ApplyColors(*list);
        return TRUE;
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(list->background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : list->background);
    case LVM_SETTEXTCOLOR:
        list->foreground = static_cast<COLORREF>(lParam) == CLR_DEFAULT ? CLR_NONE : static_cast<COLORREF>(lParam);
        ApplyColors(*list);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(list->foreground == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : list->foreground);
    case LVM_SETTEXTBKCOLOR:
        list->textBackground = static_cast<COLORREF>(lParam);
        return TRUE;
    case LVM_INSERTCOLUMNW: {
        const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (column == nullptr)
            return -1;
        // The position is clamped to the existing columns: with 3 columns, an index of 9 appends
        // at 3. A column without LVCF_TEXT gets an empty name but still takes its place.
        const int at = std::clamp(index, 0, static_cast<int>(list->columns.size()));
        const std::wstring text = (column->mask & LVCF_TEXT) && column->pszText != nullptr ? column->pszText : L"";
        list->columns.insert(list->columns.begin() + at, text);
        return at;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = list->extendedStyle;
        // A mask of 0 means that all bits are replaced. Otherwise bits outside the mask stay: old
        // 0x24 with mask 0x04 and a new value of 0 gives 0x20.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        list->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if ((old ^ list->extendedStyle) & LVS_EX_CHECKBOXES) {
            QSignalBlocker blocker(list);
            for (int i = 0; i < list->count(); ++i) {
                ShowCheckBox(*list, list->item(i));
                // Showing or hiding the boxes changes the state image bits of every item. They are
                // copied into the told state so the parent is not notified, while the selected and
                // focused bits keep their told values and any pending difference is still
                // reported.
                const UINT told = list->item(i)->data(kStateRole).toUInt() & ~LVIS_STATEIMAGEMASK;
                list->item(i)->setData(kStateRole, told | (CurrentState(*list, list->item(i)) & LVIS_STATEIMAGEMASK));
            }
        }
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return list->extendedStyle;
    default:
        // Unhandled messages in the list view's own range, 0x1000 to 0x10FF, are reported before
        // they go to the default procedure.
        if (message >= LVM_FIRST && message < LVM_FIRST + 0x100)
            ReportUnsupported("list view message", message);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Builds the widget from the creation style. Unsupported styles are reported, but the list is
// still created without them.
QWidget* MakeList(HWND hwnd, const CREATESTRUCTW& create)
{
    const DWORD style = static_cast<DWORD>(create.style);
    auto* list = new ListWidget();
    list->hwnd = hwnd;
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::StrongFocus);
    // Qt shows no context menu of its own, which leaves right clicks to ListProc.
    list->setContextMenuPolicy(Qt::NoContextMenu);
    list->setUniformItemSizes(true);
    if (style & (LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_EDITLABELS))
        ReportUnsupported("list view style", style & (LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_EDITLABELS));
    ApplyView(*list, style);
    // The three signals only prompt ReportStates to compare states, so an itemChanged caused by a
    // new text or icon sends nothing, and a click that raises several signals reports each
    // difference once.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] { ReportStates(*list); });
    QObject::connect(list, &QListWidget::currentItemChanged, list, [list] { ReportStates(*list); });
    // The user's click on a check box.
    QObject::connect(list, &QListWidget::itemChanged, list, [list] { ReportStates(*list); });
    return list;
}

} // namespace

void RegisterListView()
{
    // CS_DBLCLKS is what makes a window class receive WM_LBUTTONDBLCLK; without it NM_DBLCLK and
    // LVN_ITEMACTIVATE would not be sent.
    RegisterControlClass(WC_LISTVIEWW, ListProc, CS_DBLCLKS, IDC_ARROW, &MakeList);
}

} // namespace platform::comctl

// The "SysTreeView32" class over a QTreeWidget. Items are addressed by
// HTREEITEM handles that are checked before use, so a stale or made-up
// handle does nothing. The mouse and the keyboard are handled here as the
// tree view does on Windows, not by Qt, so that the parent hears each
// change first and may refuse it: TVN_SELCHANGING, TVN_ITEMEXPANDING and
// TVN_BEGINLABELEDIT / TVN_ENDLABELEDIT answered TRUE / FALSE stop it.
// Labels are edited in a real "Edit" child window, as on Windows.
#include "platform/comctl/comctl_private.h"
#include "platform/comctl/focus_frame.h"

#include "platform/qt/text.h"

#include <QHeaderView>
#include <QIcon>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace platform::comctl {

namespace {

// The item fields that Qt has no place for live as data roles in column 0 of the QTreeWidgetItem.
// ReadItem and Insert write them, WriteItem and Describe read them back. The handle is stored too,
// so HandleOf can go from an item to its handle without searching the map.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kParamRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;
// Holds the TVIS_ bits apart from TVIS_SELECTED and TVIS_EXPANDED, which StateOfItem takes from
// the live item.
constexpr int kStateRole = Qt::UserRole + 4;
// Left unset until the program gives a child count, and ChildrenOf then counts the real children
// instead.
constexpr int kChildrenRole = Qt::UserRole + 5;
constexpr int kStateExRole = Qt::UserRole + 6;

class TreeWidget;
// Asks the parent for the tip of the item under the pointer (TVS_INFOTIP).
void ShowInfoTip(TreeWidget& tree, const QHelpEvent& help);

// Rows as high as the program asks (TVM_SETITEMHEIGHT).
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Zero or less leaves the row at the height Qt measures from the font and icon.
    int height = -1;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (height > 0)
            size.setHeight(height);
        return size;
    }
};

// Holds the state of one tree window: the handle map, the colours and font as the program gave
// them, and the label edit under way. It decides nothing about input itself; TreeProc and the
// functions it calls work on these public fields.
class TreeWidget : public FramedOnFocus<QTreeWidget> {
public:
    TreeWidget()
    {
        // The widget is the delegate's QObject parent and deletes it, because setItemDelegate does
        // not take ownership.
        delegate = new RowDelegate(this);
        setItemDelegate(delegate);
        setHeaderHidden(true);
        setColumnCount(1);
        setFrameShape(QFrame::NoFrame);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // Qt's own editing, its expansion on double click and its context menus are switched off
        // here, because OnDoubleClick, BeginEdit and the WM_RBUTTONUP case do that work and ask
        // the parent first. With one left on, an item could change without the parent hearing of
        // it.
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setExpandsOnDoubleClick(false);
        setItemsExpandable(false);
        setFocusPolicy(Qt::StrongFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        // One height serves all rows, which is why sizeHintForRow(0) can stand for any row in the
        // paging and height messages.
        setUniformRowHeights(true);
        setMouseTracking(true);
        // The column grows with its longest label, so a long label brings a horizontal scroll bar
        // instead of being cut to the view. MakeTree changes this for TVS_FULLROWSELECT.
        header()->setStretchLastSection(false);
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        editTimer.setSingleShot(true);
    }

    HWND hwnd = nullptr;
    RowDelegate* delegate = nullptr;
    // Finds items but does not own them; the QTreeWidget does. An item must be taken out with
    // Forget before it is deleted, or its handle would lead to freed memory.
    std::unordered_map<HTREEITEM, QTreeWidgetItem*> items;
    // Handles are counted up, 0x100, 0x110, 0x120 and so on, and not given out again. The handle
    // of a deleted item therefore cannot come to mean a newer one.
    uintptr_t nextHandle = 0x100;
    HIMAGELIST images = nullptr;
    HIMAGELIST stateImages = nullptr;
    COLORREF background = CLR_NONE; // CLR_NONE: the system's
    COLORREF foreground = CLR_NONE;
    DWORD extendedStyle = 0;
    HFONT font = nullptr;
    // Label editing.
    HWND edit = nullptr;
    // Kept as a handle and not a pointer, so that EndEdit can tell whether the item still exists.
    HTREEITEM editing = nullptr;
    // The Edit class's own procedure, which LabelEditProc passes messages on to. It is set only
    // while an edit is open.
    WNDPROC editProc = nullptr;
    QTimer editTimer;
    // The item whose label was clicked a second time, waiting for editTimer. As a handle it can be
    // looked up again when the time is over, even if the item has gone by then.
    HTREEITEM editCandidate = nullptr;
    // True while EndEdit runs. The parent may take the focus away while it answers
    // TVN_ENDLABELEDIT, for example with a message box, and the WM_KILLFOCUS that follows would
    // end the same edit a second time.
    bool ending = false;

protected:
    bool viewportEvent(QEvent* event) override
    {
        // Tool tip events stop here, so Qt does not show a tip of its own beside the parent's.
        if (event->type() == QEvent::ToolTip) {
            ShowInfoTip(*this, *static_cast<QHelpEvent*>(event));
            return true;
        }
        return QTreeWidget::viewportEvent(event);
    }
};

TreeWidget* StateOf(HWND hwnd)
{
    return WidgetOf<TreeWidget>(hwnd);
}

// ---- handles ----

QTreeWidgetItem* ItemOf(const TreeWidget& tree, HTREEITEM handle)
{
    if (handle == nullptr)
        return nullptr;
    // The handle is only a key and is not dereferenced, so any value the program sends can be
    // looked up.
    auto found = tree.items.find(handle);
    return found != tree.items.end() ? found->second : nullptr;
}

// Null gives null, so callers can pass on what a Qt call returned, such as the parent of a
// top-level item, without testing it first.
HTREEITEM HandleOf(const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return nullptr;
    return reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(item->data(0, kHandleRole).toULongLong()));
}

UINT StateOfItem(const TreeWidget& tree, const QTreeWidgetItem* item)
{
    // The two bits that Qt tracks are masked out of the stored value and read from the item
    // itself, so they cannot go out of step with what is shown.
    UINT state = static_cast<UINT>(item->data(0, kStateRole).toUInt()) & ~(TVIS_SELECTED | TVIS_EXPANDED);
    if (tree.currentItem() == item && item->isSelected())
        state |= TVIS_SELECTED;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    return state;
}

// What the program said about children goes before the real count. An item given cChildren = 1
// with nothing below it yet answers 1, so it still has a button to hit and can be opened with the
// right arrow key.
int ChildrenOf(const QTreeWidgetItem* item)
{
    const QVariant given = item->data(0, kChildrenRole);
    if (given.isValid())
        return given.toInt();
    return item->childCount() > 0 ? 1 : 0;
}

// Takes the item and everything below it out of the handle map and deletes nothing. It must run
// before the delete, since it reads the handles and the children from the items themselves.
void Forget(TreeWidget& tree, QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        Forget(tree, item->child(i));
    tree.items.erase(HandleOf(item));
}

// ---- looks ----

void ShowIcon(TreeWidget& tree, QTreeWidgetItem* item)
{
    // Builds one QIcon from both images: the normal one, and the selected one for Qt to use while
    // the item is selected. Without a normal image there is no icon at all, even if a selected
    // image is set.
    const int image = item->data(0, kImageRole).toInt();
    const int selected = item->data(0, kSelectedImageRole).toInt();
    const QPixmap normal = ImagePixmap(tree.images, image);
    if (normal.isNull()) {
        item->setIcon(0, QIcon());
        return;
    }
    QIcon icon(normal);
    const QPixmap chosen = ImagePixmap(tree.images, selected);
    if (!chosen.isNull())
        icon.addPixmap(chosen, QIcon::Selected);
    item->setIcon(0, icon);
}

// Between the text and the background: plainly dimmer, still readable.
QColor GreyedText(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    // Three parts text to two parts background. Black text (0) on white (255) gives (0 * 3 + 255 *
    // 2) / 5 = 102 in each channel, and white text on black gives 153.
    auto mix = [](int a, int b) { return (a * 3 + b * 2) / 5; };
    return QColor(mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue()));
}

// Works out the item's font and text colour afresh from its stored state. It starts from the
// tree's font, so clearing TVIS_BOLD brings back the plain font. An item that is not yet in a tree
// gets the default font and no grey, which is why Insert calls this again once the item is in
// place.
void ShowState(QTreeWidgetItem* item)
{
    const UINT state = item->data(0, kStateRole).toUInt();
    const QTreeWidget* tree = item->treeWidget();
    QFont font = tree != nullptr ? tree->font() : QFont();
    font.setBold((state & TVIS_BOLD) != 0);
    item->setFont(0, font);
    if ((item->data(0, kStateExRole).toUInt() & TVIS_EX_DISABLED) && tree != nullptr)
        item->setForeground(0, GreyedText(tree->palette()));
    else
        item->setData(0, Qt::ForegroundRole, QVariant());
}

void ApplyColors(TreeWidget& tree)
{
    QPalette palette = tree.palette();
    // The system colours come from a default palette and not from the tree's, which may still hold
    // colours set by an earlier call.
    const QPalette system = QPalette();
    const QColor base = tree.background == CLR_NONE ? system.color(QPalette::Base) : ToQColor(tree.background);
    // A text colour left to the system is made readable on the background
    // the program chose: the dark theme sets only the background.
    QColor text = system.color(QPalette::Text);
    if (tree.foreground != CLR_NONE)
        text = ToQColor(tree.foreground);
    else if (tree.background != CLR_NONE)
        text = ToQColor(ContrastingText(tree.background));
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    // The palette must be set before the loop below, because ShowState mixes the grey from the
    // tree's current palette.
    tree.setPalette(palette);
    tree.viewport()->setPalette(palette);
    // Greyed items follow the new colours.
    for (auto& entry : tree.items)
        ShowState(entry.second);
}

void ApplyFont(TreeWidget& tree)
{
    // Each item carries a font of its own, set by ShowState, so the tree's new font reaches the
    // rows only when every item is gone through again.
    tree.setFont(FontOf(tree.font));
    for (auto& entry : tree.items)
        ShowState(entry.second);
}

// ---- notifications ----

TVITEMW Describe(const TreeWidget& tree, const QTreeWidgetItem* item)
{
    // Without an item the record stays all zero. That is how a notification says there was no old
    // or no new selection.
    TVITEMW described{};
    if (item == nullptr)
        return described;
    described.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    described.hItem = HandleOf(item);
    described.state = StateOfItem(tree, item);
    described.stateMask = 0xFFFF;
    described.lParam = static_cast<LPARAM>(item->data(0, kParamRole).toLongLong());
    return described;
}

// Sends an NMTREEVIEWW and returns the parent's answer. For TVN_SELCHANGING and TVN_ITEMEXPANDING
// the callers take a non-zero answer as a refusal. The action is a TVC_ or a TVE_ code, depending
// on the notification.
LRESULT NotifyTree(TreeWidget& tree, UINT code, UINT action, const QTreeWidgetItem* oldItem,
                   const QTreeWidgetItem* newItem)
{
    NMTREEVIEWW notify{};
    notify.action = action;
    notify.itemOld = Describe(tree, oldItem);
    notify.itemNew = Describe(tree, newItem);
    // The cursor's place is given in the tree's client coordinates.
    GetCursorPos(&notify.ptDrag);
    ScreenToClient(tree.hwnd, &notify.ptDrag);
    return NotifyParent(tree.hwnd, code, notify.hdr);
}

LRESULT NotifySimple(HWND hwnd, UINT code)
{
    NMHDR header{};
    return NotifyParent(hwnd, code, header);
}

void ShowInfoTip(TreeWidget& tree, const QHelpEvent& help)
{
    // The event comes from the viewport, so its position already is in the coordinates itemAt
    // expects.
    QTreeWidgetItem* item = tree.itemAt(help.pos());
    if (item == nullptr || !(GetWindowLongPtrW(tree.hwnd, GWL_STYLE) & TVS_INFOTIP)) {
        QToolTip::hideText();
        return;
    }
    // The parent writes the tip into this buffer, which starts out empty; if it stays empty, no
    // tip is shown.
    std::vector<wchar_t> text(INFOTIPSIZE, 0);
    NMTVGETINFOTIPW info{};
    info.pszText = text.data();
    info.cchTextMax = INFOTIPSIZE;
    info.hItem = HandleOf(item);
    info.lParam = static_cast<LPARAM>(item->data(0, kParamRole).toLongLong());
    NotifyParent(tree.hwnd, TVN_GETINFOTIPW, info.hdr);
    // Ends the text even if the parent filled the buffer to its last character.
    text.back() = 0;
    if (text[0] == 0) {
        QToolTip::hideText();
        return;
    }
    // With the item's rectangle given, Qt takes the tip away once the pointer leaves that item.
    QToolTip::showText(help.globalPos(), qt::ToQString(text.data()), tree.viewport(), tree.visualItemRect(item));
}

// ---- selection and expansion ----

// Selects the item (null: none) as Windows does: TVN_SELCHANGING may refuse.
bool Select(TreeWidget& tree, QTreeWidgetItem* item, UINT action)
{
    // Qt can have a current item that is not selected. Such an item does not count as the old
    // selection.
    QTreeWidgetItem* old = tree.currentItem();
    if (old != nullptr && !old->isSelected())
        old = nullptr;
    // Selecting what is already selected succeeds without telling the parent anything.
    if (old == item)
        return true;
    if (NotifyTree(tree, TVN_SELCHANGINGW, action, old, item) != 0)
        return false;
    if (ItemOf(tree, HandleOf(item)) != item)
        return false; // the parent deleted it meanwhile
    {
        // The tree widget's own signals are held back during the change; the parent hears of it
        // through TVN_SELCHANGED.
        QSignalBlocker quiet(&tree);
        tree.clearSelection();
        if (item != nullptr) {
            // Opens the ancestors directly and not through SetExpanded, so no expansion
            // notifications are sent for them. Without this the item would have no row to scroll
            // to.
            for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent())
                up->setExpanded(true);
            tree.setCurrentItem(item);
            item->setSelected(true);
            tree.scrollToItem(item);
        } else {
            tree.setCurrentItem(nullptr);
        }
    }
    // Sent after the change is complete, so a parent that asks for TVGN_CARET now gets the new
    // item.
    NotifyTree(tree, TVN_SELCHANGEDW, action, old, item);
    return true;
}

// Returns false if there was nothing to do or the parent refused. The code is a TVE_ action in the
// low two bits, with TVE_COLLAPSERESET as an extra flag.
bool SetExpanded(TreeWidget& tree, QTreeWidgetItem* item, UINT code, bool byUser)
{
    const bool expand = (code & 3) == TVE_EXPAND || ((code & 3) == TVE_TOGGLE && !item->isExpanded());
    // A collapse with TVE_COLLAPSERESET goes on even if the item is already closed, since its
    // children still have to be removed.
    if (expand == item->isExpanded() && !(code & TVE_COLLAPSERESET))
        return false;
    // The program's TVM_EXPAND tells nobody; the user's click asks first.
    if (byUser && NotifyTree(tree, TVN_ITEMEXPANDINGW, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item) != 0)
        return false;
    if (ItemOf(tree, HandleOf(item)) != item)
        return false;
    item->setExpanded(expand);
    UINT state = item->data(0, kStateRole).toUInt();
    if (expand)
        state |= TVIS_EXPANDEDONCE;
    if (code & TVE_COLLAPSERESET) {
        state &= ~TVIS_EXPANDEDONCE;
        // The first child is taken each time, because deleting an item removes it from its parent
        // and moves the others up. Its handles go first, while they can still be read.
        while (item->childCount() > 0) {
            QTreeWidgetItem* child = item->child(0);
            Forget(tree, child);
            delete child;
        }
    }
    item->setData(0, kStateRole, state);
    if (byUser)
        NotifyTree(tree, TVN_ITEMEXPANDEDW, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
    return true;
}

// ---- geometry ----

POINT ViewportOffset(const TreeWidget& tree)
{
    // Messages give points in the tree window's client coordinates, while Qt gives item positions
    // relative to the viewport. This is the distance between the two origins.
    const QPoint origin = tree.viewport()->mapTo(&tree, QPoint(0, 0));
    return POINT{origin.x(), origin.y()};
}

// The item's cell in client coordinates. It is empty for an item without a row, such as one under
// a closed parent, and callers that may meet such an item test for that.
QRect RowRect(const TreeWidget& tree, QTreeWidgetItem* item)
{
    const QPoint offset = tree.viewport()->mapTo(&tree, QPoint(0, 0));
    return tree.visualItemRect(item).translated(offset);
}

int IconWidth(const TreeWidget& tree, const QTreeWidgetItem* item)
{
    // The icon's width plus a gap of 4, so an icon of 16 takes 20. An item without an icon has its
    // text start at the cell's left edge.
    if (item->icon(0).isNull())
        return 0;
    return tree.iconSize().width() + 4;
}

int TextWidth(const QTreeWidgetItem* item)
{
    // Measured with the item's own font, since a bold label is wider. The 6 is room around the
    // text. Hit testing, the edit box and TVM_GETITEMRECT all use this width, so they agree on
    // where the label ends.
    return QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)) + 6;
}

// Returns TVHT_ flags for a point in client coordinates and puts the item in hit, which is null if
// the point is outside the window or on no row.
UINT HitTest(TreeWidget& tree, POINT pt, QTreeWidgetItem*& hit)
{
    hit = nullptr;
    const QRect client = tree.rect();
    // A point can be outside in two directions at once: above and to the left gives TVHT_ABOVE |
    // TVHT_TOLEFT.
    UINT outside = 0;
    if (pt.y < client.top())
        outside |= TVHT_ABOVE;
    else if (pt.y > client.bottom())
        outside |= TVHT_BELOW;
    if (pt.x < client.left())
        outside |= TVHT_TOLEFT;
    else if (pt.x > client.right())
        outside |= TVHT_TORIGHT;
    if (outside != 0)
        return outside;
    const POINT offset = ViewportOffset(tree);
    QTreeWidgetItem* item = tree.itemAt(QPoint(pt.x - offset.x, pt.y - offset.y));
    if (item == nullptr) {
        // itemAt answers nothing left of the cell; find the row by height.
        for (auto& entry : tree.items) {
            const QRect row = RowRect(tree, entry.second);
            if (!row.isEmpty() && pt.y >= row.top() && pt.y <= row.bottom() && !entry.second->isHidden()) {
                item = entry.second;
                break;
            }
        }
    }
    if (item == nullptr)
        return TVHT_NOWHERE;
    hit = item;
    const QRect cell = RowRect(tree, item);
    const int indentation = tree.indentation();
    const int iconRight = cell.left() + IconWidth(tree, item);
    // The row is divided from left to right. With the cell at 40, an indentation of 20, an icon of
    // 16 and a text width of 50, x below 20 is the indent, 20 to 39 the button, 40 to 59 the icon,
    // 60 to 109 the label, and 110 onwards the space to its right.
    if (pt.x < cell.left() - indentation)
        return TVHT_ONITEMINDENT;
    // The step next to the cell is a button only if the item has or claims children; otherwise it
    // counts as more indent.
    if (pt.x < cell.left())
        return ChildrenOf(item) != 0 ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    if (pt.x < iconRight)
        return TVHT_ONITEMICON;
    if (pt.x < iconRight + TextWidth(item))
        return TVHT_ONITEMLABEL;
    return TVHT_ONITEMRIGHT;
}

// ---- label editing ----

void EndEdit(TreeWidget& tree, bool cancel);

LRESULT CALLBACK LabelEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND treeWindow = GetParent(hwnd);
    TreeWidget* tree = StateOf(treeWindow);
    if (tree == nullptr || tree->editProc == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = tree->editProc;
    switch (message) {
    case WM_GETDLGCODE:
        // In a dialog, this makes Enter and Escape come here instead of pressing the default or
        // the Cancel button.
        return DLGC_WANTALLKEYS | CallWindowProcW(original, hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        // Enter keeps the text and Escape drops it. EndEdit destroys this window, so the message
        // must not be passed on to it afterwards.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            EndEdit(*tree, wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters that belong to Enter and Escape are swallowed, since the edit should not
        // act on them as typed text.
        if (wParam == L'\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS:
        // The edit handles the loss of focus first, because EndEdit destroys it. Leaving the edit
        // accepts the text, as Enter does.
        CallWindowProcW(original, hwnd, message, wParam, lParam);
        EndEdit(*tree, false);
        return 0;
    default:
        break;
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

HWND BeginEdit(TreeWidget& tree, QTreeWidgetItem* item)
{
    // Only one label can be edited at a time. A null return means that no edit was opened.
    if (item == nullptr || tree.edit != nullptr)
        return nullptr;
    // An edit that starts now, for example with F2, must not be followed by one from an earlier
    // slow click.
    tree.editTimer.stop();
    Select(tree, item, TVC_UNKNOWN);
    NMTVDISPINFOW info{};
    info.item = Describe(tree, item);
    std::wstring text = qt::FromQString(item->text(0));
    // Describe gives no text, so the label is added here. The text is a local copy that lives only
    // as long as this call, and the size counts the closing zero.
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    if (NotifyParent(tree.hwnd, TVN_BEGINLABELEDITW, info.hdr) != 0)
        return nullptr;
    if (ItemOf(tree, HandleOf(item)) != item)
        return nullptr;
    // Scrolling comes before measuring, since it moves the row the edit is placed on.
    tree.scrollToItem(item);
    const QRect cell = RowRect(tree, item);
    const int left = cell.left() + IconWidth(tree, item);
    // Leaves room to type beyond the old label, but not past the tree's right edge unless fewer
    // than 40 pixels are left there. A text width of 56 asks for 96; at left = 60 in a tree 120
    // wide, the edit gets 60.
    const int width = std::max(TextWidth(item) + 40, 80);
    // Read again, because the parent may have set another label while it answered the
    // notification.
    text = qt::FromQString(item->text(0));
    HWND edit = CreateWindowExW(0, WC_EDITW, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, left,
                                cell.top(), std::min(width, std::max(40, tree.width() - left)), cell.height(),
                                tree.hwnd, nullptr, nullptr, nullptr);
    if (edit == nullptr)
        return nullptr;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(tree.font), FALSE);
    // These fields must be set before the edit gets the focus, since LabelEditProc and EndEdit
    // depend on them from its first messages on.
    tree.edit = edit;
    tree.editing = HandleOf(item);
    tree.editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditProc)));
    // The whole label is selected, so typing replaces it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return edit;
}

void EndEdit(TreeWidget& tree, bool cancel)
{
    if (tree.edit == nullptr || tree.ending)
        return;
    tree.ending = true;
    const HWND edit = tree.edit;
    // Null if the item has gone. The edit is then closed without telling the parent.
    QTreeWidgetItem* item = ItemOf(tree, tree.editing);
    // One character more than the text, for the closing zero; the next line cuts it off again. For
    // "abc" the buffer is 4 long, 3 characters are copied, and the string ends up 3 long.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    if (item != nullptr) {
        NMTVDISPINFOW info{};
        info.item = Describe(tree, item);
        info.item.mask |= TVIF_TEXT;
        // A cancelled edit gives no text; an accepted one the edit's.
        info.item.pszText = cancel ? nullptr : text.data();
        info.item.cchTextMax = cancel ? 0 : static_cast<int>(text.size()) + 1;
        const LRESULT accepted = NotifyParent(tree.hwnd, TVN_ENDLABELEDITW, info.hdr);
        // Looked up again by its handle, because the parent may have deleted the item while it
        // answered.
        item = ItemOf(tree, tree.editing);
        if (!cancel && accepted != 0 && item != nullptr)
            item->setText(0, qt::ToQString(text));
    }
    // Cleared before the window is destroyed, so that messages sent during its destruction find no
    // edit under way.
    tree.edit = nullptr;
    tree.editing = nullptr;
    tree.editProc = nullptr;
    // Asked before the edit is destroyed. The focus goes back to the tree only if the edit still
    // had it; if the user has moved to another window, it stays there.
    const bool hadFocus = GetFocus() == edit;
    DestroyWindow(edit);
    if (hadFocus && IsWindow(tree.hwnd))
        SetFocus(tree.hwnd);
    tree.ending = false;
}

// ---- item records ----

void ReadItem(TreeWidget& tree, QTreeWidgetItem* item, const TVITEMW& record)
{
    if ((record.mask & TVIF_TEXT) && record.pszText != LPSTR_TEXTCALLBACKW)
        item->setText(0, qt::ToQString(record.pszText));
    else if ((record.mask & TVIF_TEXT) && record.pszText == LPSTR_TEXTCALLBACKW)
        ReportUnsupported("tree item text callback", 0);
    // Only the fields named in the mask are changed, so TVM_SETITEM can set one and leave the
    // others as they were.
    if (record.mask & TVIF_PARAM)
        item->setData(0, kParamRole, qlonglong(record.lParam));
    if (record.mask & TVIF_IMAGE)
        item->setData(0, kImageRole, record.iImage);
    if (record.mask & TVIF_SELECTEDIMAGE)
        item->setData(0, kSelectedImageRole, record.iSelectedImage);
    if (record.mask & TVIF_CHILDREN) {
        item->setData(0, kChildrenRole, record.cChildren);
        // As on Windows, an item said to have children shows its button
        // before they are there (they come when it is expanded).
        item->setChildIndicatorPolicy(record.cChildren != 0 ? QTreeWidgetItem::ShowIndicator
                                                            : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    if (record.mask & TVIF_STATE) {
        const UINT mask = record.stateMask;
        UINT state = item->data(0, kStateRole).toUInt();
        // Bits outside the stateMask keep their value. With 0x10 stored, a mask of 0x20 and a
        // state of 0x20 give 0x30.
        state = (state & ~mask) | (record.state & mask);
        // Selected and expanded are not stored but applied to the Qt item below, where StateOfItem
        // reads them back.
        item->setData(0, kStateRole, state & ~(TVIS_SELECTED | TVIS_EXPANDED));
        if (mask & TVIS_EXPANDED)
            item->setExpanded((record.state & TVIS_EXPANDED) != 0);
        if (mask & TVIS_SELECTED) {
            // Set directly and not through Select, so the parent is neither asked nor told.
            QSignalBlocker quiet(&tree);
            item->setSelected((record.state & TVIS_SELECTED) != 0);
        }
        ShowState(item);
    }
    // The mask says the record is a TVITEMEXW.
    if (record.mask & TVIF_STATEEX) {
        const UINT stateEx = reinterpret_cast<const TVITEMEXW&>(record).uStateEx;
        // Only the disabled bit is kept. Any other extended state is reported, and TVM_GETITEM
        // will not return it.
        item->setData(0, kStateExRole, stateEx & TVIS_EX_DISABLED);
        if (stateEx & ~static_cast<UINT>(TVIS_EX_DISABLED))
            ReportUnsupported("tree item extended state", stateEx & ~static_cast<UINT>(TVIS_EX_DISABLED));
        ShowState(item);
    }
    // The icon holds both images, so a change to either one builds it anew.
    if (record.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE))
        ShowIcon(tree, item);
    if (record.mask & (TVIF_INTEGRAL | TVIF_EXPANDEDIMAGE))
        ReportUnsupported("tree item mask", record.mask & (TVIF_INTEGRAL | TVIF_EXPANDEDIMAGE));
}

BOOL WriteItem(const TreeWidget& tree, TVITEMW& record)
{
    const QTreeWidgetItem* item = ItemOf(tree, record.hItem);
    if (item == nullptr)
        return FALSE;
    // The text is copied into the caller's own buffer, whose size is given in characters. Without
    // room for any, the text is left out while the other fields are still filled.
    if ((record.mask & TVIF_TEXT) && record.cchTextMax > 0)
        CopyToBuffer(item->text(0), record.pszText, static_cast<size_t>(record.cchTextMax));
    if (record.mask & TVIF_PARAM)
        record.lParam = static_cast<LPARAM>(item->data(0, kParamRole).toLongLong());
    if (record.mask & TVIF_IMAGE)
        record.iImage = item->data(0, kImageRole).toInt();
    if (record.mask & TVIF_SELECTEDIMAGE)
        record.iSelectedImage = item->data(0, kSelectedImageRole).toInt();
    if (record.mask & TVIF_CHILDREN)
        record.cChildren = ChildrenOf(item);
    // The caller's stateMask chooses the bits it gets back.
    if (record.mask & TVIF_STATE)
        record.state = StateOfItem(tree, item) & record.stateMask;
    if (record.mask & TVIF_STATEEX)
        reinterpret_cast<TVITEMEXW&>(record).uStateEx = item->data(0, kStateExRole).toUInt();
    return TRUE;
}

HTREEITEM Insert(TreeWidget& tree, const TVINSERTSTRUCTW* insert)
{
    if (insert == nullptr)
        return nullptr;
    // Null stands for the top level from here on. A parent handle that is not known refuses the
    // insertion before anything is created.
    QTreeWidgetItem* parent = nullptr;
    if (insert->hParent != nullptr && insert->hParent != TVI_ROOT) {
        parent = ItemOf(tree, insert->hParent);
        if (parent == nullptr)
            return nullptr;
    }
    const int count = parent != nullptr ? parent->childCount() : tree.topLevelItemCount();
    auto childAt = [&](int i) { return parent != nullptr ? parent->child(i) : tree.topLevelItem(i); };
    auto* item = new QTreeWidgetItem();
    const HTREEITEM handle = reinterpret_cast<HTREEITEM>(tree.nextHandle);
    tree.nextHandle += 0x10;
    item->setData(0, kHandleRole, qulonglong(reinterpret_cast<uintptr_t>(handle)));
    // Defaults for what the record leaves out. An item without an image of its own shows image 0
    // of the list. The children role is deliberately not among them, since ChildrenOf takes a set
    // value as the program's word.
    item->setData(0, kStateRole, 0u);
    item->setData(0, kImageRole, 0);
    item->setData(0, kSelectedImageRole, 0);
    item->setData(0, kParamRole, qlonglong(0));
    item->setData(0, kStateExRole, 0u);
    // The whole union, which is as large as a TVITEMEXW.
    TVITEMEXW record = insert->itemex;
    record.mask &= ~TVIF_HANDLE;
    ReadItem(tree, item, reinterpret_cast<const TVITEMW&>(record));
    // ReadItem has done this already if the mask had the state, and likewise for the images below.
    if (!(record.mask & TVIF_STATE))
        ShowState(item);
    if (!(record.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)))
        ShowIcon(tree, item);
    // The end of the list is used for TVI_LAST, for null, and for an unknown sibling or one under
    // another parent.
    int at = count;
    const HTREEITEM after = insert->hInsertAfter;
    if (after == TVI_FIRST) {
        at = 0;
    } else if (after == TVI_SORT) {
        // Goes past every label that sorts before or equal to the new one, ignoring case, so equal
        // labels stay in the order they came. "Banana" put among "Apple" and "cherry" gets place
        // 1. This relies on the siblings being in order already.
        at = 0;
        while (at < count && childAt(at)->text(0).compare(item->text(0), Qt::CaseInsensitive) <= 0)
            ++at;
    } else if (after != nullptr && after != TVI_LAST) {
        QTreeWidgetItem* sibling = ItemOf(tree, after);
        if (sibling != nullptr && sibling->parent() == parent)
            at = (parent != nullptr ? parent->indexOfChild(sibling) : tree.indexOfTopLevelItem(sibling)) + 1;
    }
    {
        QSignalBlocker quiet(&tree);
        if (parent != nullptr)
            parent->insertChild(at, item);
        else
            tree.insertTopLevelItem(at, item);
        // A new item takes the tree's font before its own bold state.
        ShowState(item);
    }
    // The handle finds the item only from here on, when it has its data and its place in the tree.
    tree.items.emplace(handle, item);
    return handle;
}

void NotifyDeleted(TreeWidget& tree, QTreeWidgetItem* item)
{
    // Children are reported before their parent. Nothing is deleted yet, so the notification can
    // still carry the lParam, which the program may need to free its own data.
    for (int i = 0; i < item->childCount(); ++i)
        NotifyDeleted(tree, item->child(i));
    NotifyTree(tree, TVN_DELETEITEMW, 0, item, nullptr);
}

BOOL Delete(TreeWidget& tree, HTREEITEM handle)
{
    // An open edit is cancelled first, since its item may be among those that go.
    if (tree.edit != nullptr)
        EndEdit(tree, true);
    // The items are collected before any is deleted, because each deletion moves the top-level
    // indexes. Null and TVI_ROOT both mean the whole tree.
    std::vector<QTreeWidgetItem*> doomed;
    if (handle == nullptr || handle == TVI_ROOT) {
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            doomed.push_back(tree.topLevelItem(i));
    } else if (QTreeWidgetItem* item = ItemOf(tree, handle)) {
        doomed.push_back(item);
    } else {
        return FALSE;
    }
    QTreeWidgetItem* current = tree.currentItem();
    bool selectionGoes = false;
    for (QTreeWidgetItem* item : doomed) {
        // Goes up from the current item to see if it is one of the doomed or lies below one. With
        // C selected under B under A, deleting A is found at the third step.
        for (QTreeWidgetItem* up = current; up != nullptr; up = up->parent())
            selectionGoes = selectionGoes || up == item;
    }
    for (QTreeWidgetItem* item : doomed) {
        if (ItemOf(tree, HandleOf(item)) != item)
            continue;
        NotifyDeleted(tree, item);
        if (ItemOf(tree, HandleOf(item)) != item)
            continue;
        // The handles have to go first, as they are read from the items. Deleting an item deletes
        // its children with it.
        Forget(tree, item);
        QSignalBlocker quiet(&tree);
        delete item;
    }
    // Qt may make a neighbour current when the current row is removed. That would be a selection
    // the parent was not asked about, so the tree is left with none.
    if (selectionGoes) {
        QSignalBlocker quiet(&tree);
        tree.setCurrentItem(nullptr);
        tree.clearSelection();
    }
    return TRUE;
}

QTreeWidgetItem* Below(TreeWidget& tree, QTreeWidgetItem* item)
{
    return item != nullptr ? tree.itemBelow(item) : nullptr;
}

HTREEITEM Next(TreeWidget& tree, WPARAM which, HTREEITEM from)
{
    QTreeWidgetItem* item = ItemOf(tree, from);
    // The first switch has the kinds that need no starting item, so a null handle is fine for
    // them. The second has those that are relative to one.
    switch (which) {
    case TVGN_ROOT:
        return HandleOf(tree.topLevelItem(0));
    case TVGN_CARET: {
        QTreeWidgetItem* current = tree.currentItem();
        return current != nullptr && current->isSelected() ? HandleOf(current) : nullptr;
    }
    case TVGN_FIRSTVISIBLE:
        // The row at the top left of the view, or the first item if there is no row at that point.
        return HandleOf(tree.itemAt(QPoint(1, 1)) != nullptr ? tree.itemAt(QPoint(1, 1)) : tree.topLevelItem(0));
    case TVGN_LASTVISIBLE: {
        // Follows the last child down through open items. This is the last row that scrolling can
        // reach, not the last one now in view, and the End key goes to it.
        QTreeWidgetItem* last = tree.topLevelItem(tree.topLevelItemCount() - 1);
        while (last != nullptr && last->isExpanded() && last->childCount() > 0)
            last = last->child(last->childCount() - 1);
        return HandleOf(last);
    }
    case TVGN_DROPHILITE:
        return nullptr;
    default:
        break;
    }
    if (item == nullptr)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent != nullptr ? parent->indexOfChild(item) : tree.indexOfTopLevelItem(item);
    // Gives null before the first and after the last sibling, which reaches the program as a null
    // handle.
    auto sibling = [&](int i) -> QTreeWidgetItem* {
        const int count = parent != nullptr ? parent->childCount() : tree.topLevelItemCount();
        if (i < 0 || i >= count)
            return nullptr;
        return parent != nullptr ? parent->child(i) : tree.topLevelItem(i);
    };
    switch (which) {
    case TVGN_NEXT:
        return HandleOf(sibling(index + 1));
    case TVGN_PREVIOUS:
        return HandleOf(sibling(index - 1));
    case TVGN_PARENT:
        return HandleOf(parent);
    case TVGN_CHILD:
        return HandleOf(item->child(0));
    case TVGN_NEXTVISIBLE:
        return HandleOf(Below(tree, item));
    case TVGN_PREVIOUSVISIBLE:
        return HandleOf(tree.itemAbove(item));
    default:
        ReportUnsupported("TVM_GETNEXTITEM kind", which);
        return nullptr;
    }
}

// ---- input ----

void OnLeftDown(TreeWidget& tree, POINT pt)
{
    // A click elsewhere in the tree accepts the edit, as leaving it does.
    if (tree.edit != nullptr)
        EndEdit(tree, false);
    QTreeWidgetItem* item = nullptr;
    const UINT where = HitTest(tree, pt, item);
    // Must be worked out before the focus and the selection change below, or the first click on an
    // item would already look like the second.
    const bool wasSelectedAndFocused = item != nullptr && item == tree.currentItem() && item->isSelected() &&
                                       GetFocus() == tree.hwnd;
    if (GetFocus() != tree.hwnd)
        SetFocus(tree.hwnd);
    if (item == nullptr)
        return;
    // The button opens or closes the item and leaves the selection where it is.
    if (where & TVHT_ONITEMBUTTON) {
        SetExpanded(tree, item, TVE_TOGGLE, true);
        return;
    }
    // The icon, the label and the space to its right select the item; the indent does not.
    if (!(where & (TVHT_ONITEM | TVHT_ONITEMRIGHT)))
        return;
    Select(tree, item, TVC_BYMOUSE);
    // A slow second click on the selected label edits it.
    const LONG_PTR style = GetWindowLongPtrW(tree.hwnd, GWL_STYLE);
    if ((style & TVS_EDITLABELS) && wasSelectedAndFocused && (where & TVHT_ONITEMLABEL)) {
        tree.editCandidate = HandleOf(item);
        // Waits as long as a double click may take, so that OnDoubleClick can stop the timer
        // before an edit opens.
        tree.editTimer.start(static_cast<int>(GetDoubleClickTime()));
    }
}

void OnDoubleClick(TreeWidget& tree, POINT pt)
{
    tree.editTimer.stop();
    QTreeWidgetItem* item = nullptr;
    const UINT where = HitTest(tree, pt, item);
    // Two quick clicks on the button toggle it twice, and the parent gets no NM_DBLCLK.
    if (item != nullptr && (where & TVHT_ONITEMBUTTON)) {
        SetExpanded(tree, item, TVE_TOGGLE, true);
        return;
    }
    // A non-zero answer means that the parent has dealt with the double click, and the item is not
    // toggled.
    if (NotifySimple(tree.hwnd, NM_DBLCLK) != 0)
        return;
    item = ItemOf(tree, HandleOf(item));
    if (item != nullptr && (where & (TVHT_ONITEM | TVHT_ONITEMRIGHT)))
        SetExpanded(tree, item, TVE_TOGGLE, true);
}

void OnKey(TreeWidget& tree, WPARAM key)
{
    QTreeWidgetItem* current = tree.currentItem();
    // The item to select at the end. Keys that open, close, edit or notify leave it null, and so
    // does a step beyond the first or last row.
    QTreeWidgetItem* target = nullptr;
    switch (key) {
    case VK_UP:
        target = current != nullptr ? tree.itemAbove(current) : tree.topLevelItem(0);
        break;
    case VK_DOWN:
        target = current != nullptr ? tree.itemBelow(current) : tree.topLevelItem(0);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // A page is the rows the view shows, less one.
        const int row = std::max(1, tree.delegate->height > 0 ? tree.delegate->height : tree.sizeHintForRow(0));
        // A view 200 high with rows of 18 shows 11 whole rows, so a page is 10. It is at least 1,
        // so the keys still move in a very low view.
        const int page = std::max(1, tree.viewport()->height() / row - 1);
        target = current;
        for (int i = 0; i < page && target != nullptr; ++i) {
            QTreeWidgetItem* step = key == VK_NEXT ? tree.itemBelow(target) : tree.itemAbove(target);
            // Near the end the move stops at the last row it can reach, instead of doing nothing.
            if (step == nullptr)
                break;
            target = step;
        }
        if (target == nullptr)
            target = tree.topLevelItem(0);
        break;
    }
    case VK_HOME:
        target = tree.topLevelItem(0);
        break;
    case VK_END:
        target = ItemOf(tree, Next(tree, TVGN_LASTVISIBLE, nullptr));
        break;
    case VK_LEFT:
        // The first press closes an open item, and the next one goes to its parent. The right
        // arrow mirrors this: open first, then go to the first child.
        if (current != nullptr && current->isExpanded())
            SetExpanded(tree, current, TVE_COLLAPSE, true);
        else if (current != nullptr)
            target = current->parent();
        break;
    case VK_RIGHT:
        // ChildrenOf also counts children that were only announced. The parent gets
        // TVN_ITEMEXPANDING for such an item and can insert them then.
        if (current != nullptr && ChildrenOf(current) != 0 && !current->isExpanded())
            SetExpanded(tree, current, TVE_EXPAND, true);
        else if (current != nullptr)
            target = current->child(0);
        break;
    case VK_ADD:
        if (current != nullptr)
            SetExpanded(tree, current, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (current != nullptr)
            SetExpanded(tree, current, TVE_COLLAPSE, true);
        break;
    case VK_F2:
        if (current != nullptr && (GetWindowLongPtrW(tree.hwnd, GWL_STYLE) & TVS_EDITLABELS))
            BeginEdit(tree, current);
        break;
    case VK_RETURN:
        NotifySimple(tree.hwnd, NM_RETURN);
        break;
    default:
        break;
    }
    // Null must not be passed on here, since Select would take it as a wish to clear the
    // selection.
    if (target != nullptr)
        Select(tree, target, TVC_BYKEYBOARD);
}

// Typing a letter selects the next shown item whose label starts with it.
void OnChar(TreeWidget& tree, WPARAM code)
{
    // Control characters and Delete are not letters to search for.
    if (code < 0x20 || code == 0x7F)
        return;
    const QString prefix(QChar(static_cast<char16_t>(code)));
    QTreeWidgetItem* start = tree.currentItem();
    // The search starts below the current item, so pressing the same letter again goes to the next
    // match.
    QTreeWidgetItem* item = start != nullptr ? tree.itemBelow(start) : tree.topLevelItem(0);
    // Goes round the shown rows once; the count is a limit for the case that there is no current
    // item to stop at. With rows A1, A2 and B and A2 current, typing "a" tries B, starts again at
    // the top and selects A1.
    for (int guard = 0; guard < static_cast<int>(tree.items.size()) + 1; ++guard) {
        if (item == nullptr)
            item = tree.topLevelItem(0);
        if (item == nullptr || (item == start && guard > 0))
            return;
        if (item->text(0).startsWith(prefix, Qt::CaseInsensitive)) {
            Select(tree, item, TVC_BYKEYBOARD);
            return;
        }
        if (item == start)
            return;
        item = tree.itemBelow(item);
    }
}

// Tells the rows' area from the scroll bars and the border. TreeProc leaves clicks outside it to
// the default procedure.
bool InViewport(const TreeWidget& tree, POINT pt)
{
    const QRect area(tree.viewport()->mapTo(&tree, QPoint(0, 0)), tree.viewport()->size());
    return area.contains(QPoint(pt.x, pt.y));
}

// ---- the window procedure ----

LRESULT CALLBACK TreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TreeWidget* tree = StateOf(hwnd);
    // Messages may come while no tree widget belongs to the window; these get the default
    // handling.
    if (tree == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Means something only for the mouse messages, where lParam holds a point.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE:
        tree->hwnd = hwnd;
        ApplyFont(*tree);
        ApplyColors(*tree);
        return 0;
    case WM_DESTROY:
        // The parent may be going too: the items go without notifications.
        tree->editTimer.stop();
        tree->items.clear();
        break;
    case WM_SETFONT:
        tree->font = reinterpret_cast<HFONT>(wParam);
        ApplyFont(*tree);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(tree->font);
    case WM_SETFOCUS:
        tree->viewport()->update();
        NotifySimple(hwnd, NM_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        tree->viewport()->update();
        NotifySimple(hwnd, NM_KILLFOCUS);
        break;
    case WM_GETDLGCODE:
        // Asks a dialog for the arrow keys and for characters, which it would otherwise use to
        // move between its controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        if (!InViewport(*tree, pt))
            break;
        OnLeftDown(*tree, pt);
        return 0;
    case WM_LBUTTONUP:
        if (!InViewport(*tree, pt))
            break;
        // NM_CLICK is sent when the button is released, after the press has already changed the
        // selection.
        NotifySimple(hwnd, NM_CLICK);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!InViewport(*tree, pt))
            break;
        OnDoubleClick(*tree, pt);
        return 0;
    case WM_RBUTTONDOWN:
        if (!InViewport(*tree, pt))
            break;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        return 0;
    case WM_RBUTTONUP: {
        if (!InViewport(*tree, pt))
            break;
        // The right click leaves the selection alone; a parent that does not
        // take NM_RCLICK gets WM_CONTEXTMENU.
        if (NotifySimple(hwnd, NM_RCLICK) == 0 && IsWindow(hwnd)) {
            // WM_CONTEXTMENU carries screen coordinates, unlike the mouse messages.
            POINT screen = pt;
            ClientToScreen(hwnd, &screen);
            SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
        }
        return 0;
    }
    case WM_RBUTTONDBLCLK:
        return 0;
    case WM_KEYDOWN: {
        // The parent hears of every key first, as on Windows.
        NMTVKEYDOWN key{};
        key.wVKey = static_cast<WORD>(wParam);
        key.flags = static_cast<UINT>(HIWORD(lParam));
        NotifyParent(hwnd, TVN_KEYDOWN, key.hdr);
        // The parent may have destroyed the tree in answer to the key. Its return value is not
        // used, so the key works whatever it answers.
        if (IsWindow(hwnd))
            OnKey(*tree, wParam);
        return 0;
    }
    case WM_CHAR:
        OnChar(*tree, wParam);
        return 0;
    case WM_KEYUP:
        return 0;
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(Insert(*tree, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM:
        return Delete(*tree, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND: {
        QTreeWidgetItem* item = ItemOf(*tree, reinterpret_cast<HTREEITEM>(lParam));
        // Without an action in the low two bits there is nothing to do.
        if (item == nullptr || (wParam & 3) == 0)
            return FALSE;
        SetExpanded(*tree, item, static_cast<UINT>(wParam), false);
        return TRUE;
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(Next(*tree, wParam, reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM: {
        const auto handle = reinterpret_cast<HTREEITEM>(lParam);
        QTreeWidgetItem* item = ItemOf(*tree, handle);
        // A null handle clears the selection, while a handle that is not known is an error.
        if (handle != nullptr && item == nullptr)
            return FALSE;
        if (wParam == TVGN_CARET)
            return Select(*tree, item, TVC_UNKNOWN) ? TRUE : FALSE;
        if (wParam == TVGN_FIRSTVISIBLE && item != nullptr) {
            tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return TRUE;
        }
        // Accepted without effect: no drop highlight is kept, and TVGN_DROPHILITE answers null in
        // Next.
        if (wParam == TVGN_DROPHILITE)
            return TRUE;
        ReportUnsupported("TVM_SELECTITEM kind", wParam);
        return FALSE;
    }
    case TVM_GETITEMW:
        return lParam != 0 ? WriteItem(*tree, *reinterpret_cast<TVITEMW*>(lParam)) : FALSE;
    case TVM_SETITEMW: {
        const auto* record = reinterpret_cast<const TVITEMW*>(lParam);
        QTreeWidgetItem* item = record != nullptr ? ItemOf(*tree, record->hItem) : nullptr;
        if (item == nullptr)
            return FALSE;
        ReadItem(*tree, item, *record);
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        QTreeWidgetItem* item = ItemOf(*tree, reinterpret_cast<HTREEITEM>(wParam));
        return item != nullptr ? StateOfItem(*tree, item) & static_cast<UINT>(lParam) : 0;
    }
    case TVM_GETCOUNT:
        // Counts every item, also those under closed parents.
        return static_cast<LRESULT>(tree->items.size());
    case TVM_GETVISIBLECOUNT: {
        // An empty tree has no row to measure, so 16 is assumed then. The result counts whole
        // rows: 200 / 18 gives 11.
        const int row = tree->delegate->height > 0 ? tree->delegate->height
                                                   : std::max(1, tree->sizeHintForRow(0) > 0 ? tree->sizeHintForRow(0) : 16);
        return tree->viewport()->height() / row;
    }
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return FALSE;
        // The item comes in where the rectangle goes out.
        HTREEITEM handle = nullptr;
        // Copied bytewise, because the memory is a RECT to the compiler and holds a handle only on
        // the way in.
        std::memcpy(&handle, rect, sizeof handle);
        QTreeWidgetItem* item = ItemOf(*tree, handle);
        if (item == nullptr)
            return FALSE;
        QRect cell = RowRect(*tree, item);
        if (cell.isEmpty())
            return FALSE;
        // TRUE asks for the label alone, FALSE for the whole row across the window.
        if (wParam != FALSE) {
            const int left = cell.left() + IconWidth(*tree, item);
            cell = QRect(left, cell.top(), TextWidth(item), cell.height());
        } else {
            // A QRect includes its right and bottom edge and a RECT does not, hence the 1 added
            // below. A tree 200 wide has its right edge at 199, and the RECT says 200.
            cell.setLeft(0);
            cell.setRight(tree->width() - 1);
        }
        *rect = RECT{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
        return TRUE;
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return 0;
        QTreeWidgetItem* item = nullptr;
        info->flags = HitTest(*tree, info->pt, item);
        info->hItem = (info->flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT))
                          ? HandleOf(item)
                          : nullptr;
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE: {
        QTreeWidgetItem* item = ItemOf(*tree, reinterpret_cast<HTREEITEM>(lParam));
        if (item == nullptr)
            return FALSE;
        // Opened without notifications, as in Select.
        for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(item);
        return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
        const int old = tree->delegate->height > 0 ? tree->delegate->height : tree->sizeHintForRow(0);
        // Read as a signed word, so 0xFFFF is -1 and brings back the natural height, as any value
        // below 1 does.
        const int height = static_cast<int>(static_cast<short>(LOWORD(wParam)));
        tree->delegate->height = height > 0 ? height : -1;
        // Rows already laid out keep their old height until the layout is done again.
        tree->doItemsLayout();
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return tree->delegate->height > 0 ? tree->delegate->height : std::max(1, tree->sizeHintForRow(0));
    case TVM_SETBKCOLOR: {
        const COLORREF old = tree->background;
        // CLR_DEFAULT and CLR_NONE both mean the system's colour and are stored as one value, so
        // ApplyColors has a single case to test.
        tree->background = static_cast<COLORREF>(lParam) == CLR_DEFAULT ? CLR_NONE : static_cast<COLORREF>(lParam);
        ApplyColors(*tree);
        // Goes through int so that CLR_NONE comes back as -1, also where LRESULT has 64 bits.
        return static_cast<LRESULT>(static_cast<int>(old));
    }
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(static_cast<int>(tree->background));
    case TVM_SETTEXTCOLOR: {
        const COLORREF old = tree->foreground;
        tree->foreground = static_cast<COLORREF>(lParam) == CLR_DEFAULT ? CLR_NONE : static_cast<COLORREF>(lParam);
        ApplyColors(*tree);
        return static_cast<LRESULT>(static_cast<int>(old));
    }
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(static_cast<int>(tree->foreground));
    case TVM_SETIMAGELIST: {
        if (wParam == TVSIL_STATE) {
            const HIMAGELIST old = tree->stateImages;
            // Kept only so that TVM_GETIMAGELIST can return it; ShowIcon draws from the other
            // list.
            tree->stateImages = reinterpret_cast<HIMAGELIST>(lParam);
            ReportUnsupported("tree state images", wParam);
            return reinterpret_cast<LRESULT>(old);
        }
        const HIMAGELIST old = tree->images;
        tree->images = reinterpret_cast<HIMAGELIST>(lParam);
        const QSize size = ImageSize(tree->images);
        // Without a usable size, for example when the list is taken away, the old icon size stays.
        if (!size.isEmpty())
            tree->setIconSize(size);
        for (auto& entry : tree->items)
            ShowIcon(*tree, entry.second);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? tree->stateImages : tree->images);
    case TVM_SETEXTENDEDSTYLE: {
        const DWORD old = tree->extendedStyle;
        // A mask of 0 means all bits. With 0x5 set, a mask of 0x4 and a value of 0 leave 0x1.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        tree->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (tree->extendedStyle & (TVS_EX_MULTISELECT | TVS_EX_PARTIALCHECKBOXES | TVS_EX_EXCLUSIONCHECKBOXES |
                                   TVS_EX_DIMMEDCHECKBOXES))
            ReportUnsupported("tree extended style", tree->extendedStyle);
        return S_OK;
    }
    case TVM_GETEXTENDEDSTYLE:
        return tree->extendedStyle;
    case TVM_SETINDENT:
        // At least 8 pixels, because HitTest finds the button within the indentation.
        tree->setIndentation(std::max(static_cast<int>(wParam), 8));
        return 0;
    case TVM_GETINDENT:
        return tree->indentation();
    case TVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(BeginEdit(*tree, ItemOf(*tree, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(tree->edit);
    case TVM_ENDEDITLABELNOW: {
        // Must be asked before EndEdit, which clears the field.
        const bool editing = tree->edit != nullptr;
        EndEdit(*tree, wParam != FALSE);
        return editing ? TRUE : FALSE;
    }
    default:
        // Reports tree view messages that have no case above; all others go to the default
        // procedure unreported.
        if (message >= TV_FIRST && message < TV_FIRST + 0x100)
            ReportUnsupported("tree view message", message);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* MakeTree(HWND hwnd, const CREATESTRUCTW& create)
{
    // These styles are read once, when the window is created. TVS_EDITLABELS and TVS_INFOTIP are
    // read from the window at each use, so the program can change them later.
    const DWORD style = static_cast<DWORD>(create.style);
    auto* tree = new TreeWidget();
    tree->hwnd = hwnd;
    // Top-level items get room for a button only with TVS_LINESATROOT together with buttons or
    // lines.
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0 && (style & (TVS_HASBUTTONS | TVS_HASLINES)) != 0);
    tree->setVerticalScrollBarPolicy((style & TVS_NOSCROLL) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    tree->setHorizontalScrollBarPolicy((style & (TVS_NOSCROLL | TVS_NOHSCROLL)) ? Qt::ScrollBarAlwaysOff
                                                                                : Qt::ScrollBarAsNeeded);
    if (style & TVS_FULLROWSELECT) {
        // The selection spans the row: the one column fills the view.
        tree->header()->setStretchLastSection(true);
        tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    }
    if (style & TVS_CHECKBOXES)
        ReportUnsupported("tree view style", TVS_CHECKBOXES);
    QObject::connect(&tree->editTimer, &QTimer::timeout, tree, [tree] {
        QTreeWidgetItem* item = ItemOf(*tree, tree->editCandidate);
        tree->editCandidate = nullptr;
        // The edit opens only if the item clicked is still the current one and the tree still has
        // the focus, since the user may have moved on while the timer ran.
        if (item != nullptr && item == tree->currentItem() && GetFocus() == tree->hwnd)
            BeginEdit(*tree, item);
    });
    return tree;
}

} // namespace

void RegisterTreeView()
{
    // CS_DBLCLKS is needed for Windows to send WM_LBUTTONDBLCLK; without it, a double click would
    // arrive as two plain presses.
    RegisterControlClass(WC_TREEVIEWW, TreeProc, CS_DBLCLKS, IDC_ARROW, &MakeTree);
}

} // namespace platform::comctl

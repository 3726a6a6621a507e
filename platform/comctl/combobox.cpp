// The "ComboBox" class: a drop-down combo (CBS_DROPDOWN, an editable
// QComboBox) or drop-down list (CBS_DROPDOWNLIST). Strings are added at the
// end or in case-blind order (CBS_SORT), carry item data, and nothing is
// selected until CB_SETCURSEL. The user's choice reaches the parent as
// CBN_SELCHANGE; CB_SETCURSEL tells nobody. As on Windows the window is as
// high as the closed box, whatever height it is created or moved with.
#include "platform/comctl/combo_widget.h"

#include "platform/qt/text.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>

namespace platform::comctl {

namespace {

// Keeps the selection and the field's text through a change of the list;
// QComboBox selects the first string added and moves the selection on
// removals, Windows does neither.
class KeepSelection {
public:
    // Create this before the list changes and call Inserted or Removed after: index and text must
    // be those from before Qt adjusts them. Signals stay blocked until the object goes.
    explicit KeepSelection(ComboWidget& combo)
        : combo(combo), quiet(&combo), index(combo.currentIndex()),
          text(combo.isEditable() ? combo.lineEdit()->text() : QString())
    {
    }
    // The text goes back last because setCurrentIndex overwrites an editable field. The blocker is
    // a member, so it still holds while this body runs.
    ~KeepSelection()
    {
        if (index < 0 || index >= combo.count())
            combo.setCurrentIndex(-1);
        if (combo.isEditable())
            combo.lineEdit()->setText(text);
    }
    // The kept index moves when a string goes in before it.
    void Inserted(int at)
    {
        // With item 2 selected, an insertion at 2 moves the selection to 3 and one at 3 leaves it.
        // No selection stays -1, which undoes Qt's selecting of a first string.
        if (index >= 0 && at <= index)
            ++index;
        combo.setCurrentIndex(index);
    }
    void Removed(int at)
    {
        // With item 3 kept, removing 1 gives 2 and removing 3 gives no selection, where Qt would
        // have moved to a neighbour.
        if (index == at)
            index = -1;
        else if (index > at)
            --index;
        combo.setCurrentIndex(index);
    }

private:
    ComboWidget& combo;
    QSignalBlocker quiet;
    int index;
    QString text;
};

// Finds a whole string or a prefix, ignoring case, and returns its index or CB_ERR. An index
// outside the list starts the search at the top.
int Find(const ComboWidget& combo, WPARAM after, const QString& text, bool exact)
{
    const int count = combo.count();
    if (count == 0)
        return CB_ERR;
    // The search starts after the given index and wraps; -1 searches all.
    const int start = static_cast<int>(static_cast<INT_PTR>(after)) < 0 || static_cast<int>(after) >= count
                          ? 0
                          : static_cast<int>(after) + 1;
    for (int n = 0; n < count; ++n) {
        // With 3 items and after = 1 the order is 2, 0, 1, so the given item itself is tried last.
        const int i = (start + n) % count;
        const QString item = combo.itemText(i);
        const bool match = exact ? item.compare(text, Qt::CaseInsensitive) == 0
                                 : item.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return CB_ERR;
}

void ApplyColors(ComboWidget& combo)
{
    const ControlColors field = AskColors(combo.hwnd, WM_CTLCOLOREDIT);
    ApplyColors(&combo, field, QPalette::Text, QPalette::Base);
    // A box without an edit field is painted like a button, so the field's colours go to the
    // button roles as well.
    ApplyColors(&combo, field, QPalette::ButtonText, QPalette::Button);
    const ControlColors list = AskColors(combo.hwnd, WM_CTLCOLORLISTBOX);
    ApplyColors(combo.view(), list, QPalette::Text, QPalette::Base);
}

// Asks for the size the window already has. The point is the WM_WINDOWPOSCHANGING this causes,
// where ComboMessage puts in the closed height; without it a new font would leave the old height.
void Resize(ComboWidget& combo)
{
    RECT rect{};
    GetWindowRect(combo.hwnd, &rect);
    SetWindowPos(combo.hwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboWidget* combo = WidgetOf<ComboWidget>(hwnd);
    if (combo == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    bool handled = false;
    const LRESULT answer = ComboMessage(*combo, message, wParam, lParam, handled);
    // ComboMessage may act on a message and still leave handled false, as it does for focus
    // changes, so that the default procedure runs too.
    if (handled)
        return answer;
    if (message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT + 0x10)
        ReportUnsupported("combo box message", message);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* MakeCombo(HWND hwnd, const CREATESTRUCTW& create)
{
    return new ComboWidget(hwnd, static_cast<DWORD>(create.style));
}

} // namespace

ComboWidget::ComboWidget(HWND hwnd, DWORD style) : hwnd(hwnd)
{
    const DWORD type = style & 3;
    // A CBS_SIMPLE box is reported, then built as an editable drop-down.
    if (type == CBS_SIMPLE)
        ReportUnsupported("combo box type", type);
    setEditable(type != CBS_DROPDOWNLIST);
    sorted = (style & CBS_SORT) != 0;
    // Qt would otherwise add typed text to the list when Enter is pressed.
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMaxVisibleItems(12);
    setCurrentIndex(-1);
    // Qt emits activated for the user's choices and not for setCurrentIndex, which keeps
    // CB_SETCURSEL silent.
    QObject::connect(this, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { NotifyCommand(this->hwnd, CBN_SELCHANGE); });
    if (isEditable()) {
        // textEdited follows typing but not setText, so WM_SETTEXT raises neither notice.
        QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
            NotifyCommand(this->hwnd, CBN_EDITUPDATE);
            NotifyCommand(this->hwnd, CBN_EDITCHANGE);
        });
    }
}

// A sorted box puts the string before the first greater one, so equals keep their order of
// arrival: "b" added to "a", "B" gets index 2. CB_INSERTSTRING bypasses this and can leave the
// list unsorted, in which case the first greater string still decides.
int ComboWidget::Add(const QString& text)
{
    int at = count();
    if (sorted) {
        at = 0;
        while (at < count() && itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    return Insert(at, text);
}

int ComboWidget::Insert(int index, const QString& text)
{
    // Any index outside the list means the end, including the -1 that CB_INSERTSTRING may pass.
    if (index < 0 || index > count())
        index = count();
    KeepSelection keep(*this);
    // Item data starts as 0, which CB_GETITEMDATA answers until the program sets a value.
    insertItem(index, text, QVariant(qlonglong(0)));
    keep.Inserted(index);
    return index;
}

// In an editable box this is whatever was typed, whether or not the list has it.
QString ComboWidget::FieldText() const
{
    if (isEditable())
        return lineEdit()->text();
    return currentIndex() >= 0 ? currentText() : QString();
}

void ComboWidget::showPopup()
{
    // Goes out before the list is shown, the moment at which Windows programs often fill it.
    NotifyCommand(hwnd, CBN_DROPDOWN);
    QComboBox::showPopup();
}

void ComboWidget::hidePopup()
{
    QComboBox::hidePopup();
    NotifyCommand(hwnd, CBN_CLOSEUP);
}

// Depends on the font through Qt's size hints, so a font change must be followed by Resize.
int ClosedHeight(const ComboWidget& combo)
{
    return std::max(combo.sizeHint().height(), combo.minimumSizeHint().height());
}

LRESULT ComboMessage(ComboWidget& combo, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // Cases that also need default processing set this back to false.
    handled = true;
    // A wParam of -1 becomes index -1 here, which is not valid and so means no item. Both values
    // have a meaning only for messages that carry an index.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool valid = index >= 0 && index < combo.count();
    switch (message) {
    case WM_CREATE:
        combo.setFont(FontOf(nullptr));
        ApplyColors(combo);
        Resize(combo);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        // Overrides the height in place and lets the message go on, so the window takes the
        // corrected size. A move without a size change is left alone.
        if (pos != nullptr && !(pos->flags & SWP_NOSIZE))
            pos->cy = ClosedHeight(combo);
        handled = false;
        return 0;
    }
    case WM_SETFONT:
        combo.font = reinterpret_cast<HFONT>(wParam);
        combo.setFont(FontOf(combo.font));
        Resize(combo);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(combo.font);
    case WM_ENABLE:
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        ApplyColors(combo);
        return 0;
    case WM_SETTEXT: {
        const QString text = qt::ToQString(reinterpret_cast<LPCWSTR>(lParam));
        if (combo.isEditable()) {
            combo.lineEdit()->setText(text);
            return TRUE;
        }
        // A drop-down list has no text of its own: it selects the item equal to the text, or keeps
        // its selection and answers CB_ERR.
        const int found = Find(combo, static_cast<WPARAM>(-1), text, true);
        if (found == CB_ERR)
            return CB_ERR;
        QSignalBlocker quiet(&combo);
        combo.setCurrentIndex(found);
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyToBuffer(combo.FieldText(), reinterpret_cast<LPWSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(combo.FieldText().size());
    case CB_ADDSTRING:
        if (lParam == 0)
            return CB_ERR;
        return combo.Add(qt::ToQString(reinterpret_cast<LPCWSTR>(lParam)));
    case CB_INSERTSTRING:
        // With 3 items, 3 appends and 4 is refused, while a negative index passes and appends in
        // Insert.
        if (lParam == 0 || index > combo.count())
            return CB_ERR;
        return combo.Insert(index, qt::ToQString(reinterpret_cast<LPCWSTR>(lParam)));
    case CB_DELETESTRING: {
        if (!valid)
            return CB_ERR;
        // Must be made before removeItem, while the old index and text can still be read.
        KeepSelection keep(combo);
        combo.removeItem(index);
        keep.Removed(index);
        return combo.count();
    }
    case CB_RESETCONTENT: {
        QSignalBlocker quiet(&combo);
        combo.clear();
        combo.setCurrentIndex(-1);
        // Unlike the deletion of one string, this empties the field too.
        if (combo.isEditable())
            combo.lineEdit()->clear();
        return CB_OKAY;
    }
    case CB_GETCOUNT:
        return combo.count();
    case CB_GETCURSEL:
        return combo.currentIndex() >= 0 ? combo.currentIndex() : CB_ERR;
    case CB_SETCURSEL: {
        QSignalBlocker quiet(&combo);
        combo.setCurrentIndex(valid ? index : -1);
        if (!valid && combo.isEditable())
            combo.lineEdit()->clear();
        // Also CB_ERR when -1 was passed on purpose to clear the selection, as on Windows.
        return valid ? index : CB_ERR;
    }
    case CB_GETLBTEXT:
        if (!valid || lParam == 0)
            return CB_ERR;
        // The caller's buffer holds CB_GETLBTEXTLEN + 1 units, as Windows asks.
        return CopyToBuffer(combo.itemText(index), reinterpret_cast<LPWSTR>(lParam),
                        static_cast<size_t>(combo.itemText(index).size()) + 1);
    case CB_GETLBTEXTLEN:
        return valid ? static_cast<LRESULT>(combo.itemText(index).size()) : CB_ERR;
    case CB_GETITEMDATA:
        return valid ? static_cast<LRESULT>(combo.itemData(index).toLongLong()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid)
            return CB_ERR;
        // A qlonglong holds a whole LPARAM, so a pointer stored as item data comes back intact.
        combo.setItemData(index, QVariant(qlonglong(lParam)));
        return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        if (lParam == 0)
            return CB_ERR;
        return Find(combo, wParam, qt::ToQString(reinterpret_cast<LPCWSTR>(lParam)), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        if (lParam == 0)
            return CB_ERR;
        // Matches a prefix, and leaves the selection as it was when nothing fits.
        const int found = Find(combo, wParam, qt::ToQString(reinterpret_cast<LPCWSTR>(lParam)), false);
        if (found != CB_ERR) {
            QSignalBlocker quiet(&combo);
            combo.setCurrentIndex(found);
        }
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam != FALSE)
            combo.showPopup();
        else
            combo.hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return combo.view()->isVisible() ? TRUE : FALSE;
    case CB_LIMITTEXT:
        // Capped before the cast, so a huge wParam cannot turn negative. A limit of 0 means none
        // and gives the field the largest length.
        combo.textLimit = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        if (combo.isEditable())
            combo.lineEdit()->setMaxLength(combo.textLimit <= 0 ? 0x7FFFFFFE : combo.textLimit);
        return TRUE;
    case WM_GETDLGCODE:
        // Keeps characters and arrow keys with the box; a dialog would otherwise use the arrows to
        // move the focus.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (combo.isEditable() ? DLGC_HASSETSEL : 0);
    case WM_SETFOCUS:
        NotifyCommand(combo.hwnd, CBN_SETFOCUS);
        handled = false;
        return 0;
    case WM_KILLFOCUS:
        NotifyCommand(combo.hwnd, CBN_KILLFOCUS);
        handled = false;
        return 0;
    default:
        handled = false;
        return 0;
    }
}

void RegisterComboBox()
{
    RegisterControlClass(WC_COMBOBOXW, ComboProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, &MakeCombo);
}

} // namespace platform::comctl

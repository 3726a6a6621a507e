// The "ComboBoxEx32" class: the combo box with images. Its items come with
// CBEM_INSERTITEMW (text, image, item data) and its pictures from the image
// list of CBEM_SETIMAGELIST; every CB_ message, the field's text and the
// notifications are the combo box's. The box and its parts are one widget
// here, so CBEM_GETCOMBOCONTROL answers the window itself and
// CBEM_GETEDITCONTROL nothing.
#include "platform/comctl/combo_widget.h"

#include "platform/qt/text.h"

#include <QIcon>

#include <cstdio>

namespace platform::comctl {

namespace {

// Answers the extended combo box messages on top of the ordinary combo widget. ComboExProc finds
// the widget behind the window, handles the CBEM_ messages itself and passes the others to
// ComboMessage, then to DefWindowProcW. Each item keeps its image number as item data beside the
// program's own value, and ShowImage turns that number into an icon from the current image list.
// Inserting, changing an item and changing the list therefore all end in ShowImage, after the
// number or the list has been stored.
class ComboExWidget : public ComboWidget {
public:
    using ComboWidget::ComboWidget;
    HIMAGELIST images = nullptr;
    DWORD extendedStyle = 0;
};

// The program's item value sits in Qt::UserRole, the role itemData and setItemData use by default,
// so the image number needs a role of its own or one would overwrite the other.
constexpr int kImageRole = Qt::UserRole + 1;

void ShowImage(ComboExWidget& combo, int index)
{
    // An item that never got an image must give -1: toInt on an invalid QVariant answers 0, which
    // would show the list's first picture.
    const int image = combo.itemData(index, kImageRole).isValid() ? combo.itemData(index, kImageRole).toInt() : -1;
    const QPixmap pixmap = ImagePixmap(combo.images, image);
    combo.setItemIcon(index, pixmap.isNull() ? QIcon() : QIcon(pixmap));
}

void SetItem(ComboExWidget& combo, int index, const COMBOBOXEXITEMW& item)
{
    // LPSTR_TEXTCALLBACKW is a marker value and not a readable pointer, so it is ruled out before
    // the text is converted. The item then keeps the text it has.
    if ((item.mask & CBEIF_TEXT) && item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACKW)
        combo.setItemText(index, qt::ToQString(item.pszText));
    if (item.mask & CBEIF_LPARAM)
        combo.setItemData(index, QVariant(qlonglong(item.lParam)));
    if (item.mask & CBEIF_IMAGE) {
        // Stored before ShowImage, which reads the number back from this role.
        combo.setItemData(index, item.iImage, kImageRole);
        ShowImage(combo, index);
    }
    if (item.mask & (CBEIF_OVERLAY | CBEIF_INDENT))
        ReportUnsupported("extended combo item mask", item.mask & (CBEIF_OVERLAY | CBEIF_INDENT));
}

LRESULT GetItem(ComboExWidget& combo, COMBOBOXEXITEMW& item)
{
    // -1 names the selected item. With nothing selected currentIndex is -1 as well, and the range
    // check below refuses it.
    const int index = item.iItem == -1 ? combo.currentIndex() : static_cast<int>(item.iItem);
    if (index < 0 || index >= combo.count())
        return FALSE;
    if ((item.mask & CBEIF_TEXT) && item.cchTextMax > 0)
        CopyToBuffer(combo.itemText(index), item.pszText, static_cast<size_t>(item.cchTextMax));
    if (item.mask & CBEIF_LPARAM)
        item.lParam = static_cast<LPARAM>(combo.itemData(index).toLongLong());
    if (item.mask & CBEIF_IMAGE)
        item.iImage = combo.itemData(index, kImageRole).isValid() ? combo.itemData(index, kImageRole).toInt() : -1;
    return TRUE;
}

LRESULT CALLBACK ComboExProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* combo = WidgetOf<ComboExWidget>(hwnd);
    if (combo == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case CBEM_INSERTITEMW: {
        const auto* item = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
        // With 3 items, -1 and 3 both append, 0 to 2 insert before an item, and -2 or 4 fail with
        // -1.
        if (item == nullptr || item->iItem < -1 || item->iItem > combo->count())
            return -1;
        const QString text = (item->mask & CBEIF_TEXT) && item->pszText != nullptr &&
                                     item->pszText != LPSTR_TEXTCALLBACKW
                                 ? qt::ToQString(item->pszText)
                                 : QString();
        const int index = combo->Insert(item->iItem == -1 ? combo->count() : static_cast<int>(item->iItem), text);
        // Fills the item at the index Insert answered, which is also what the caller gets, rather
        // than at the index asked for.
        SetItem(*combo, index, *item);
        return index;
    }
    case CBEM_SETITEMW: {
        const auto* item = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
        if (item == nullptr)
            return FALSE;
        const int index = item->iItem == -1 ? combo->currentIndex() : static_cast<int>(item->iItem);
        if (index < 0 || index >= combo->count())
            return FALSE;
        SetItem(*combo, index, *item);
        return TRUE;
    }
    case CBEM_GETITEMW:
        return lParam != 0 ? GetItem(*combo, *reinterpret_cast<COMBOBOXEXITEMW*>(lParam)) : FALSE;
    case CBEM_SETIMAGELIST: {
        const HIMAGELIST old = combo->images;
        combo->images = reinterpret_cast<HIMAGELIST>(lParam);
        const QSize size = ImageSize(combo->images);
        // A null or bad list has an empty size; the icon size in use then stays.
        if (!size.isEmpty())
            combo->setIconSize(size);
        // Icons are pixmaps made from the former list, so each is built again. Without a usable
        // list ShowImage clears them, but the image numbers stay for a later list.
        for (int i = 0; i < combo->count(); ++i)
            ShowImage(*combo, i);
        return reinterpret_cast<LRESULT>(old);
    }
    case CBEM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(combo->images);
    case CBEM_GETCOMBOCONTROL:
        return reinterpret_cast<LRESULT>(hwnd);
    case CBEM_GETEDITCONTROL:
        return 0;
    case CBEM_SETEXTENDEDSTYLE: {
        const DWORD old = combo->extendedStyle;
        // A zero mask means all bits. Otherwise only masked bits change: old 5, mask 4 and value 2
        // give 1, since bit 4 is cleared and bit 2 lies outside the mask.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        combo->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        return old;
    }
    case CBEM_GETEXTENDEDSTYLE:
        return combo->extendedStyle;
    default:
        break;
    }
    bool handled = false;
    const LRESULT answer = ComboMessage(*combo, message, wParam, lParam, handled);
    if (handled)
        return answer;
    // Only numbers in the combo box and extended combo box ranges are reported; other window
    // messages go to the default procedure silently.
    if ((message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT + 0x10) ||
        (message >= WM_USER && message <= WM_USER + 20))
        ReportUnsupported("extended combo box message", message);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* MakeComboEx(HWND hwnd, const CREATESTRUCTW& create)
{
    return new ComboExWidget(hwnd, static_cast<DWORD>(create.style));
}

} // namespace

void RegisterComboBoxEx()
{
    RegisterControlClass(WC_COMBOBOXEXW, ComboExProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, &MakeComboEx);
}

} // namespace platform::comctl

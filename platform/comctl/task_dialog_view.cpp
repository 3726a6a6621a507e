// The task dialog's face, built with Qt widgets from the page: icon, main
// instruction and content (with the radio buttons, command links and
// progress bar) on the window colour; the expando button, the verification
// check box and the push buttons on the face colour; the footer below.
#include "platform/comctl/task_dialog_private.h"

#include "platform/gdi/gdi_private.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::comctl {

namespace {

using platform::qt::ToQString;

// Copies a TASKDIALOGCONFIG into a TaskPage, builds the widgets from it once in the constructor,
// and then changes them as the window procedure asks. Signals from the widgets do no work
// themselves: they go through Post to the dialog's window, which calls back into the view where
// needed. Push buttons and command links share one list searched by id, while radio buttons are
// found through their group. Parts the page does not ask for stay null, and the methods that
// change them check for that.
constexpr int kMainIconSize = 32;
constexpr int kFooterIconSize = 16;
constexpr int kMinimumWidth = 360;
constexpr int kMaximumWidth = 600;
const char* const kIdProperty = "taskId";

// Ties a TDCBF_ flag to the id its button reports and to its label.
struct CommonButton {
    int flag;
    int id;
    const wchar_t* text;
};

// In the order they stand in the row.
const CommonButton kCommonButtons[] = {
    {TDCBF_OK_BUTTON, IDOK, L"OK"},         {TDCBF_YES_BUTTON, IDYES, L"&Yes"},
    {TDCBF_NO_BUTTON, IDNO, L"&No"},        {TDCBF_RETRY_BUTTON, IDRETRY, L"&Retry"},
    {TDCBF_CANCEL_BUTTON, IDCANCEL, L"Cancel"}, {TDCBF_CLOSE_BUTTON, IDCLOSE, L"&Close"},
};

QPixmap PixmapOfIcon(HICON icon, int size)
{
    // The QImage below only wraps the icon's pixels, so this pointer must hold the icon until
    // scaling is done.
    std::shared_ptr<platform::gdi::Icon> found = platform::gdi::FindIcon(icon);
    if (!found || found->picture.width <= 0 || found->picture.height <= 0)
        return QPixmap();
    const auto& picture = found->picture;
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32);
    // The shape is kept: a 48 by 24 icon asked for at 32 becomes 32 by 16.
    return QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// An icon given by handle, by one of the predefined numbers, or by the
// number of an icon resource.
QPixmap PixmapOf(HICON handle, LPCWSTR name, HINSTANCE instance, int size)
{
    if (handle != nullptr)
        return PixmapOfIcon(handle, size);
    if (name == nullptr)
        return QPixmap();
    // SP_CustomBase serves as the mark for "not a predefined icon".
    QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
    // The TD_ names are small numbers cast to pointers, so they are compared as pointers and never
    // read as strings.
    if (name == TD_WARNING_ICON)
        standard = QStyle::SP_MessageBoxWarning;
    else if (name == TD_ERROR_ICON)
        standard = QStyle::SP_MessageBoxCritical;
    else if (name == TD_INFORMATION_ICON)
        standard = QStyle::SP_MessageBoxInformation;
    else if (name == TD_SHIELD_ICON)
        standard = QStyle::SP_VistaShield;
    if (standard != QStyle::SP_CustomBase)
        return QApplication::style()->standardIcon(standard).pixmap(size, size);
    return PixmapOfIcon(LoadIconW(instance, name), size);
}

void Paint(QWidget* widget, QPalette::ColorRole role)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    // Automatic filling paints with the Window role, so the wanted role's colour is copied into
    // that one.
    palette.setColor(QPalette::Window, palette.color(role));
    widget->setPalette(palette);
}

// A button's text with Windows' mnemonic '&' as Qt's, which is the same.
QString ButtonText(const std::wstring& text)
{
    return ToQString(text);
}

} // namespace

// Strings are copied, so the page does not depend on the caller's text staying alive. Icon handles
// and icon names are kept as given.
TaskPage TaskPage::From(const TASKDIALOGCONFIG& c)
{
    auto text = [&](PCWSTR value) {
        // A number stands for a string resource of the instance.
        if (value == nullptr)
            return std::wstring();
        if (IS_INTRESOURCE(value)) {
            // The buffer bounds a resource string at 511 characters plus the terminator; a string
            // that cannot be loaded has length 0 and becomes empty.
            wchar_t buffer[512] = {};
            const int length = LoadStringW(c.hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(value)), buffer,
                                           512);
            return std::wstring(buffer, static_cast<size_t>(std::max(0, length)));
        }
        return std::wstring(value);
    };
    TaskPage p;
    p.flags = c.dwFlags;
    p.commonButtons = c.dwCommonButtons;
    p.title = text(c.pszWindowTitle);
    p.mainInstruction = text(c.pszMainInstruction);
    p.content = text(c.pszContent);
    p.verification = text(c.pszVerificationText);
    p.expandedInformation = text(c.pszExpandedInformation);
    p.expandedControl = text(c.pszExpandedControlText);
    p.collapsedControl = text(c.pszCollapsedControlText);
    p.footer = text(c.pszFooter);
    for (UINT i = 0; c.pButtons != nullptr && i < c.cButtons; ++i)
        p.buttons.push_back(TaskButton{c.pButtons[i].nButtonID, text(c.pButtons[i].pszButtonText)});
    for (UINT i = 0; c.pRadioButtons != nullptr && i < c.cRadioButtons; ++i)
        p.radioButtons.push_back(TaskButton{c.pRadioButtons[i].nButtonID, text(c.pRadioButtons[i].pszButtonText)});
    p.defaultButton = c.nDefaultButton;
    p.defaultRadioButton = c.nDefaultRadioButton;
    p.instance = c.hInstance;
    // Handle and name share a union in TASKDIALOGCONFIG, and the flag says which was set. The
    // other member of the page stays null, which is how PixmapOf tells them apart.
    if (c.dwFlags & TDF_USE_HICON_MAIN)
        p.mainIconHandle = c.hMainIcon;
    else
        p.mainIconName = c.pszMainIcon;
    if (c.dwFlags & TDF_USE_HICON_FOOTER)
        p.footerIconHandle = c.hFooterIcon;
    else
        p.footerIconName = c.pszFooterIcon;
    p.width = c.cxWidth;
    // A dialog without any button gets OK, as on Windows.
    if (p.commonButtons == 0 && p.buttons.empty())
        p.commonButtons = TDCBF_OK_BUTTON;
    // An untitled dialog takes the program's file name: C:\Tools\app.exe gives "app.exe".
    if (p.title.empty()) {
        wchar_t path[1024] = {};
        const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
        std::wstring program(path, length);
        const size_t slash = program.find_last_of(L"/\\");
        p.title = slash == std::wstring::npos ? program : program.substr(slash + 1);
    }
    return p;
}

TaskDialogView::TaskDialogView(HWND hwnd, const TaskPage& page) : hwnd(hwnd), page(page)
{
    setObjectName(QStringLiteral("taskDialog"));
    const bool withLinks = (page.flags & TDF_ENABLE_HYPERLINKS) != 0;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The main area, on the window colour.
    auto* mainArea = new QWidget(this);
    Paint(mainArea, QPalette::Base);
    auto* mainRow = new QHBoxLayout(mainArea);
    mainRow->setContentsMargins(12, 12, 12, 12);
    mainRow->setSpacing(10);
    mainIcon = new QLabel(mainArea);
    mainIcon->setObjectName(QStringLiteral("mainIcon"));
    mainIcon->setAlignment(Qt::AlignTop);
    mainRow->addWidget(mainIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    mainRow->addLayout(texts, 1);

    // The main instruction never gets links, even with TDF_ENABLE_HYPERLINKS.
    mainInstruction = TextLabel(page.mainInstruction, "mainInstruction", false);
    QFont big = mainInstruction->font();
    big.setPointSizeF(big.pointSizeF() * 1.35);
    mainInstruction->setFont(big);
    QPalette blue = mainInstruction->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0x99));
    mainInstruction->setPalette(blue);
    texts->addWidget(mainInstruction);
    content = TextLabel(page.content, "content", withLinks);
    texts->addWidget(content);
    // Made even when its text is empty, because ShowExpanded uses it without a null check. With
    // TDF_EXPAND_FOOTER_AREA it is placed later, in the footer.
    expandedText = TextLabel(page.expandedInformation, "expandedInformation", withLinks);
    if (!(page.flags & TDF_EXPAND_FOOTER_AREA))
        texts->addWidget(expandedText);

    if (page.flags & (TDF_SHOW_PROGRESS_BAR | TDF_SHOW_MARQUEE_PROGRESS_BAR)) {
        progress = new QProgressBar(mainArea);
        progress->setObjectName(QStringLiteral("progress"));
        progress->setTextVisible(false);
        progress->setRange(0, 100);
        progress->setValue(0);
        // Qt shows a moving busy bar when both ends of the range are 0.
        if (page.flags & TDF_SHOW_MARQUEE_PROGRESS_BAR)
            progress->setRange(0, 0);
        texts->addWidget(progress);
    }

    // The group exists even without radio buttons, so lookups by id and CheckedRadio need no null
    // check.
    radios = new QButtonGroup(this);
    radios->setExclusive(true);
    for (const TaskButton& radio : page.radioButtons) {
        auto* button = new QRadioButton(ButtonText(radio.text), mainArea);
        button->setObjectName(QStringLiteral("radio%1").arg(radio.id));
        radios->addButton(button, radio.id);
        texts->addWidget(button);
        const int id = radio.id;
        // Uses clicked, not toggled, so that a choice made from code posts nothing. The id is
        // captured by value because the loop variable is gone when the click comes.
        QObject::connect(button, &QRadioButton::clicked, this, [this, id] { Post(TaskAction::Radio, id); });
    }
    if (!page.radioButtons.empty() && !(page.flags & TDF_NO_DEFAULT_RADIO_BUTTON)) {
        // Falls back to the first radio button when the default id matches none; the list is known
        // not to be empty here.
        QAbstractButton* initial = radios->button(page.defaultRadioButton);
        (initial != nullptr ? initial : radios->buttons().front())->setChecked(true);
    }

    const bool commandLinks = (page.flags & (TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON)) != 0;
    // Shared by command links, custom buttons and common buttons. The order of the calls matters:
    // FindButton returns the first match, and the first button added is the fallback default.
    auto addButton = [this](QAbstractButton* button, int id) {
        button->setProperty(kIdProperty, id);
        buttons.push_back(button);
        QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { Post(TaskAction::Button, id); });
    };
    if (commandLinks) {
        for (const TaskButton& custom : page.buttons) {
            // The text's first line is the link, the rest its note.
            const size_t split = custom.text.find(L'\n');
            // "Save\nKeep the file" gives the link "Save" with the note "Keep the file". Without a
            // line break split is npos, and substr then takes the whole text.
            auto* link = new QCommandLinkButton(ButtonText(custom.text.substr(0, split)), mainArea);
            if (split != std::wstring::npos)
                link->setDescription(ToQString(custom.text.substr(split + 1)));
            if (page.flags & TDF_USE_COMMAND_LINKS_NO_ICON)
                link->setIcon(QIcon());
            link->setObjectName(QStringLiteral("button%1").arg(custom.id));
            texts->addWidget(link);
            addButton(link, custom.id);
        }
    }
    texts->addStretch(1);
    outer->addWidget(mainArea, 1);

    // The button row, on the face colour.
    auto* buttonArea = new QWidget(this);
    Paint(buttonArea, QPalette::Button);
    auto* row = new QHBoxLayout(buttonArea);
    row->setContentsMargins(12, 8, 12, 8);
    // With no expanded text there is nothing to open, so expando stays null.
    if (!page.expandedInformation.empty()) {
        expando = new QToolButton(buttonArea);
        expando->setObjectName(QStringLiteral("expando"));
        expando->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        expando->setAutoRaise(true);
        QObject::connect(expando, &QToolButton::clicked, this, [this] { Post(TaskAction::Expando, 0); });
        row->addWidget(expando);
    }
    if (!page.verification.empty()) {
        verification = new QCheckBox(ButtonText(page.verification), buttonArea);
        verification->setObjectName(QStringLiteral("verification"));
        verification->setChecked((page.flags & TDF_VERIFICATION_FLAG_CHECKED) != 0);
        QObject::connect(verification, &QCheckBox::clicked, this,
                         [this](bool checked) { Post(TaskAction::Verification, checked ? 1 : 0); });
        row->addWidget(verification);
    }
    row->addStretch(1);
    // With command links the custom buttons already stand in the main area, and this row holds
    // only the common ones.
    if (!commandLinks) {
        for (const TaskButton& custom : page.buttons) {
            auto* button = new QPushButton(ButtonText(custom.text), buttonArea);
            button->setObjectName(QStringLiteral("button%1").arg(custom.id));
            row->addWidget(button);
            addButton(button, custom.id);
        }
    }
    for (const CommonButton& common : kCommonButtons) {
        if (!(page.commonButtons & common.flag))
            continue;
        auto* button = new QPushButton(ToQString(common.text), buttonArea);
        button->setObjectName(QStringLiteral("button%1").arg(common.id));
        button->setMinimumWidth(80);
        row->addWidget(button);
        addButton(button, common.id);
    }
    outer->addWidget(buttonArea);

    // The footer, below a line.
    if (!page.footer.empty() || (page.flags & TDF_EXPAND_FOOTER_AREA)) {
        footerArea = new QWidget(this);
        Paint(footerArea, QPalette::Button);
        auto* lines = new QVBoxLayout(footerArea);
        lines->setContentsMargins(12, 0, 12, 10);
        auto* rule = new QFrame(footerArea);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        lines->addWidget(rule);
        auto* footerRow = new QHBoxLayout;
        footerIcon = new QLabel(footerArea);
        footerIcon->setObjectName(QStringLiteral("footerIcon"));
        footerRow->addWidget(footerIcon, 0, Qt::AlignTop);
        footerText = TextLabel(page.footer, "footer", withLinks);
        footerRow->addWidget(footerText, 1);
        lines->addLayout(footerRow);
        // Adding the label to this layout moves it into the footer. The footer exists whenever
        // this flag is set, even if the footer text is empty.
        if (page.flags & TDF_EXPAND_FOOTER_AREA)
            lines->addWidget(expandedText);
        outer->addWidget(footerArea);
    }

    // Both icon labels must have had their chance to be made by now; SetIcon skips the footer icon
    // if there is no footer.
    SetIcon(TDIE_ICON_MAIN, page.mainIconHandle, page.mainIconName);
    SetIcon(TDIE_ICON_FOOTER, page.footerIconHandle, page.footerIconName);
    defaultId = page.defaultButton;
    // A default id that matches no button, such as 0 for none given, falls back to the first
    // button.
    if (FindButton(defaultId) == nullptr)
        defaultId = buttons.empty() ? 0 : buttons.front()->property(kIdProperty).toInt();
    // QCommandLinkButton derives from QPushButton, so the cast also finds command links.
    if (auto* push = dynamic_cast<QPushButton*>(FindButton(defaultId)))
        push->setDefault(true);
    expanded = (page.flags & TDF_EXPANDED_BY_DEFAULT) != 0 && !page.expandedInformation.empty();
    // Comes last because it sets both the expanded text and the expando button, which must exist
    // with their page values.
    ShowExpanded();
}

// The format picked here stays with the label, and SetElementText reads it back to decide how to
// treat new text.
QLabel* TaskDialogView::TextLabel(const std::wstring& text, const char* name, bool withLinks)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    if (withLinks) {
        label->setTextFormat(Qt::RichText);
        label->setText(LinkMarkupToHtml(text));
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        QObject::connect(label, &QLabel::linkActivated, this, [this](const QString& href) {
            // A message can carry only a small number, so the address is stored and its index
            // posted for LinkAt. Each click adds an entry: the first gets 0, and a second click on
            // the same link gets 1.
            links.push_back(platform::qt::FromQString(href));
            Post(TaskAction::Link, static_cast<int>(links.size() - 1));
        });
    } else {
        // Set explicitly because Qt would otherwise guess, and text that looks like HTML would
        // lose its tags.
        label->setTextFormat(Qt::PlainText);
        label->setText(ToQString(text));
    }
    label->setVisible(!text.empty());
    return label;
}

void TaskDialogView::Post(TaskAction action, int value)
{
    // Value goes in the low word and action in the high word: radio button 101 gives 0x00010065.
    // Only 16 bits of the value travel, so ids must fit a signed 16-bit number. Posting returns at
    // once, and the signal is finished before the callback runs.
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(value, static_cast<WORD>(action)), 0);
}

QAbstractButton* TaskDialogView::FindButton(int id) const
{
    for (QAbstractButton* button : buttons) {
        if (button->property(kIdProperty).toInt() == id)
            return button;
    }
    return nullptr;
}

void TaskDialogView::SetElementText(int element, const std::wstring& text)
{
    QLabel* label = element == TDE_CONTENT              ? content
                    : element == TDE_EXPANDED_INFORMATION ? expandedText
                    : element == TDE_FOOTER               ? footerText
                    : element == TDE_MAIN_INSTRUCTION     ? mainInstruction
                                                          : nullptr;
    // Covers an unknown element as well as a footer the page was made without.
    if (label == nullptr)
        return;
    if (label->textFormat() == Qt::RichText)
        label->setText(LinkMarkupToHtml(text));
    else
        label->setText(ToQString(text));
    if (label == expandedText) {
        // The page's copy must change first, since ShowExpanded reads it to decide whether there
        // is anything to show. This label's visibility depends on the expanded state too, so the
        // plain rule below does not fit it.
        page.expandedInformation = text;
        ShowExpanded();
    } else {
        label->setVisible(!text.empty());
    }
}

void TaskDialogView::SetIcon(int element, HICON handle, LPCWSTR name)
{
    QLabel* label = element == TDIE_ICON_MAIN ? mainIcon : element == TDIE_ICON_FOOTER ? footerIcon : nullptr;
    if (label == nullptr)
        return;
    const QPixmap pixmap =
        PixmapOf(handle, name, page.instance, element == TDIE_ICON_MAIN ? kMainIconSize : kFooterIconSize);
    label->setPixmap(pixmap);
    // A hidden label takes no room in the layout, so without an icon the text moves to the edge.
    label->setVisible(!pixmap.isNull());
}

void TaskDialogView::UpdateIcon(int element, LPARAM icon)
{
    // Each icon has its own flag, so the main icon may be a handle while the footer icon is a
    // name.
    const int byHandle = element == TDIE_ICON_MAIN ? TDF_USE_HICON_MAIN : TDF_USE_HICON_FOOTER;
    if (page.flags & byHandle)
        SetIcon(element, reinterpret_cast<HICON>(icon), nullptr);
    else
        SetIcon(element, nullptr, reinterpret_cast<LPCWSTR>(icon));
}

bool TaskDialogView::EnableButton(int id, bool enable)
{
    QAbstractButton* button = FindButton(id);
    if (button != nullptr)
        button->setEnabled(enable);
    return button != nullptr;
}

bool TaskDialogView::EnableRadioButton(int id, bool enable)
{
    // Radio buttons are not in the buttons list, so an id may be used once there and once here
    // without a clash.
    QAbstractButton* button = radios->button(id);
    if (button != nullptr)
        button->setEnabled(enable);
    return button != nullptr;
}

bool TaskDialogView::SetElevation(int id, bool required)
{
    QAbstractButton* button = FindButton(id);
    if (button == nullptr)
        return false;
    button->setProperty("elevationRequired", required);
    // Taking the shield away leaves the button with no icon.
    button->setIcon(required ? QApplication::style()->standardIcon(QStyle::SP_VistaShield) : QIcon());
    return true;
}

void TaskDialogView::CheckRadioButton(int id)
{
    if (QAbstractButton* button = radios->button(id))
        button->setChecked(true);
}

void TaskDialogView::CheckVerification(bool checked, bool focus)
{
    // The check box exists only if the page had a verification text.
    if (verification == nullptr)
        return;
    verification->setChecked(checked);
    if (focus)
        verification->setFocus();
}

void TaskDialogView::ToggleExpanded()
{
    expanded = !expanded;
    ShowExpanded();
}

void TaskDialogView::ShowExpanded()
{
    // Both conditions count: an open dialog whose text was emptied shows nothing, and text set
    // while closed waits for the expando.
    expandedText->setVisible(expanded && !page.expandedInformation.empty());
    if (expando == nullptr)
        return;
    // One label given serves for both states, as Windows does.
    std::wstring label = expanded ? page.expandedControl : page.collapsedControl;
    // If only the collapsed label is "More", the expanded state shows "More" too. The built-in
    // labels come in only when both are empty.
    if (label.empty())
        label = expanded ? page.collapsedControl : page.expandedControl;
    if (label.empty())
        label = expanded ? L"Hide details" : L"See details";
    expando->setText(ToQString(label));
    expando->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
}

void TaskDialogView::SetProgressRange(int low, int high)
{
    if (progress != nullptr)
        progress->setRange(low, high);
}

int TaskDialogView::SetProgressPosition(int position)
{
    if (progress == nullptr)
        return 0;
    // Read before the change, because the old position is the answer to TDM_SET_PROGRESS_BAR_POS.
    // Qt ignores a position outside the current range.
    const int old = progress->value();
    progress->setValue(position);
    return old;
}

void TaskDialogView::SetProgressState(int state)
{
    if (progress == nullptr)
        return;
    progress->setProperty("progressState", state);
    QPalette palette = progress->palette();
    // Any other state returns to the application's highlight colour. It is taken from the
    // application because the bar's own palette may still hold the red or yellow of an earlier
    // state.
    const QColor colour = state == PBST_ERROR ? QColor(0xDA, 0x26, 0x26) : state == PBST_PAUSED ? QColor(0xDA, 0xCB, 0x26)
                                                                                              : QApplication::palette().color(QPalette::Highlight);
    palette.setColor(QPalette::Highlight, colour);
    progress->setPalette(palette);
}

void TaskDialogView::SetMarquee(bool on)
{
    // Switching off always gives 0 to 100, not a range set earlier, so a program with its own
    // range has to send it again.
    if (progress != nullptr)
        progress->setRange(0, on ? 0 : 100);
}

void TaskDialogView::FocusDefault()
{
    // Called once the window is shown; it does nothing if there is no default button.
    if (QAbstractButton* button = FindButton(defaultId))
        button->setFocus(Qt::OtherFocusReason);
}

int TaskDialogView::ButtonForEnter() const
{
    QWidget* focus = QApplication::focusWidget();
    // Only push buttons and command links count. With the focus on a radio button, the check box
    // or a link, Enter presses the default button.
    for (QAbstractButton* button : buttons) {
        if (button == focus)
            return button->property(kIdProperty).toInt();
    }
    return defaultId;
}

bool TaskDialogView::Cancellable() const
{
    // A Cancel button among the common ones is enough, even without the flag. Escape, the close
    // box and Alt+F4 all depend on this answer.
    return (page.flags & TDF_ALLOW_DIALOG_CANCELLATION) || (page.commonButtons & TDCBF_CANCEL_BUTTON);
}

bool TaskDialogView::Verified() const
{
    return verification != nullptr && verification->isChecked();
}

int TaskDialogView::CheckedRadio() const
{
    // With nothing checked Qt's group would answer -1, while the dialog's caller is to get 0.
    return radios->checkedButton() == nullptr ? 0 : radios->checkedId();
}

std::wstring TaskDialogView::LinkAt(int index) const
{
    // The index comes from a message, so it is checked; an unknown one gives an empty address.
    return index >= 0 && static_cast<size_t>(index) < links.size() ? links[static_cast<size_t>(index)] : std::wstring();
}

int TaskDialogView::PreferredWidth() const
{
    // A horizontal dialog unit is a quarter of the base width in the low word: 200 units at a base
    // of 8 are 400 pixels. A width the program gave is not held to the limits below.
    if (page.width != 0)
        return static_cast<int>(page.width) * LOWORD(GetDialogBaseUnits()) / 4;
    // A natural width of 250 becomes 360 and one of 900 becomes 600, where the labels wrap their
    // text.
    return std::clamp(sizeHint().width(), kMinimumWidth, kMaximumWidth);
}

int TaskDialogView::HeightFor(int width) const
{
    // Wrapped labels grow taller as the width shrinks, so the height is asked for this very width.
    // The plain size hint serves when the layout gives no usable answer.
    const int height = layout()->totalHeightForWidth(width);
    return height > 0 ? height : sizeHint().height();
}

} // namespace platform::comctl

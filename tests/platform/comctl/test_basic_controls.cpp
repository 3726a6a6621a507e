// "Button", "Edit" and "Static": the messages the program sends them and the
// WM_COMMAND notifications their parent receives, on real Qt widgets.
#include "tests/platform/comctl/control_test.h"

#include "platform/user/system_class.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>

namespace {

using vantrel::test::ControlTest;
using vantrel::test::Heard;
using vantrel::test::KeyStroke;
using vantrel::test::MouseDown;
using vantrel::test::MouseUp;
using vantrel::test::PumpMessages;

// Sends Win32 messages and simulated input to Button, Edit and Static windows, then checks three
// sides of the result: what the messages return, what the parent window heard, and the state of
// the Qt widget behind the handle. The fixture's parent records notifications in heard, which
// Commands reads, and it can answer colour requests from fields a test sets before making the
// control. Input goes through the queue, so those tests pump messages before they look. TextOf
// reads the text as a program would, asking for the length, leaving room for the terminating zero
// and trimming to the count copied.
std::wstring TextOf(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied));
    return text;
}

using ButtonTest = ControlTest;
using EditTest = ControlTest;
using StaticTest = ControlTest;

// BM_SETCHECK stores what the kind of button can hold: a push button stays unchecked, a two-state
// box turns indeterminate into checked, and a three-state box keeps it.
TEST_F(ButtonTest, SetCheckIsKeptPerKindAndTellsNobody)
{
    struct Row {
        const char* name;
        DWORD style;
        WPARAM set;
        LRESULT expected;
    };
    static const Row rows[] = {
        {"push button has no check", BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
        {"default push button has no check", BS_DEFPUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
        {"auto check box checked", BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED},
        {"auto check box unchecked", BS_AUTOCHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {"two-state box takes indeterminate as checked", BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},
        {"three-state box keeps indeterminate", BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {"plain check box", BS_CHECKBOX, BST_CHECKED, BST_CHECKED},
        {"radio button", BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        HWND button = MakeControl(L"Button", L"&Box", row.style, 100 + i);
        ASSERT_NE(button, nullptr) << row.name;
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_UNCHECKED) << row.name;
        SendMessageW(button, BM_SETCHECK, row.set, 0);
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), row.expected) << row.name;
        // Gives a notification that was posted rather than sent the chance to arrive, so the empty
        // list at the end means something.
        PumpMessages();
    }
    EXPECT_TRUE(Commands().empty()) << "BM_SETCHECK notifies nobody";
}

// BM_CLICK tells the parent for all four kinds, but the auto kinds also change their own state.
// The three-state box goes from unchecked to checked to indeterminate, while the plain check box
// leaves the change to its parent.
TEST_F(ButtonTest, ClickNotifiesParentAndAutoBoxesToggle)
{
    struct Row {
        const char* name;
        DWORD style;
        LRESULT checkAfterOne;
        LRESULT checkAfterTwo;
    };
    static const Row rows[] = {
        {"push", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"auto check box", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {"plain check box keeps its state", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {"auto three-state", BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Drops what earlier rows caused, as the list is compared whole.
        heard.clear();
        const UINT_PTR id = 200 + i;
        HWND button = MakeControl(L"Button", L"Click", rows[i].style, id);
        SendMessageW(button, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), rows[i].checkAfterOne) << rows[i].name;
        SendMessageW(button, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), rows[i].checkAfterTwo) << rows[i].name;
        // One entry for each of the two clicks. Nothing is pumped in between, so the parent must
        // have been told by the time SendMessageW returns.
        const std::vector<Heard> expected = {{WM_COMMAND, button, id, BN_CLICKED}, {WM_COMMAND, button, id, BN_CLICKED}};
        EXPECT_EQ(Commands(), expected) << rows[i].name;
    }
}

TEST_F(ButtonTest, RealMouseClickReachesParentThroughTheQueue)
{
    HWND button = MakeControl(L"Button", L"OK", BS_DEFPUSHBUTTON, IDOK, RECT{20, 20, 120, 50});
    // Lets the new window settle before input is aimed at it.
    PumpMessages();
    // A client point: the button is 100 by 30, so this is its middle.
    MouseDown(button, 50, 15);
    MouseUp(button, 50, 15);
    PumpMessages();
    const std::vector<Heard> expected = {{WM_COMMAND, button, IDOK, BN_CLICKED}};
    EXPECT_EQ(Commands(), expected);
}

TEST_F(ButtonTest, DisabledButtonIgnoresClickMessages)
{
    // An auto check box, so a click that got through would show in the check state as well as in
    // the notifications.
    HWND button = MakeControl(L"Button", L"Off", BS_AUTOCHECKBOX | WS_DISABLED, 300);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(Commands().empty());
}

// The program reads back the text it set, prefix characters included, while the widget shows the
// result of the prefix rule: a single ampersand disappears and a doubled one becomes one.
TEST_F(ButtonTest, TextKeepsPrefixForProgramAndShowsWithoutIt)
{
    HWND button = MakeControl(L"Button", L"&Browse...", BS_PUSHBUTTON, 301);
    EXPECT_EQ(TextOf(button), L"&Browse...");
    auto* widget = dynamic_cast<QAbstractButton*>(platform::user::WindowWidget(button));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->text(), QStringLiteral("Browse..."));
    SetWindowTextW(button, L"Fish && Chips");
    EXPECT_EQ(TextOf(button), L"Fish && Chips");
    EXPECT_EQ(widget->text(), QStringLiteral("Fish & Chips"));
}

TEST_F(ButtonTest, FontRoundTrips)
{
    HWND button = MakeControl(L"Button", L"Font", BS_PUSHBUTTON, 302);
    // Zero means that no font has been set yet.
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), 0);
    // A stock object, which the test does not have to delete.
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
}

// A dialog uses this code to find its default button, so it has to follow the style, including a
// style changed later.
TEST_F(ButtonTest, DialogCodeNamesTheDefaultButton)
{
    static const struct {
        DWORD style;
        LRESULT code;
    } rows[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        HWND button = MakeControl(L"Button", L"b", rows[i].style, 310 + i);
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), rows[i].code) << "row " << i;
    }
    // Made as a plain push button and then switched. Both the dialog code and the stored style
    // must change.
    HWND moved = MakeControl(L"Button", L"b", BS_PUSHBUTTON, 320);
    SendMessageW(moved, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(moved, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The mask leaves the button kind and removes window styles such as WS_CHILD.
    EXPECT_EQ(GetWindowLongPtrW(moved, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, CheckBoxIsDrawnInTheColoursTheParentAnswers)
{
    // Set before the control is made, so that the parent can answer from the first colour request
    // on.
    answerColors = true;
    textColor = RGB(220, 220, 220);
    backColor = RGB(30, 30, 30);
    backBrush = CreateSolidBrush(RGB(30, 30, 30));
    HWND box = MakeControl(L"Button", L"Add to solution", BS_AUTOCHECKBOX, 330, RECT{10, 10, 310, 30});
    QWidget* widget = platform::user::WindowWidget(box);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::WindowText), QColor(220, 220, 220));
    // Renders the widget to an image, since the palette alone does not prove what is painted. The
    // pixel tested next is 5 from the right edge at half height, beyond the end of the label's
    // text.
    const QImage drawn = widget->grab().toImage();
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() - 5, drawn.height() / 2)), QColor(30, 30, 30))
        << "the box's empty part shows the parent's dark brush, so its light text stays readable";
}

// Covers the one change made to text on the way: in a multi-line edit a lone LF comes back as CR
// LF, so a, LF, b is set as 3 units and read as 4.
TEST_F(EditTest, TextRoundTripsWithLineBreaksKept)
{
    struct Row {
        const char* name;
        DWORD style;
        const wchar_t* set;
        const wchar_t* got;
    };
    static const Row rows[] = {
        {"single line", ES_AUTOHSCROLL, L"App1", L"App1"},
        {"single line, empty", ES_AUTOHSCROLL, L"", L""},
        {"multi-line keeps CR LF", ES_MULTILINE | ES_WANTRETURN, L"-O2\r\n-Wall\r\n", L"-O2\r\n-Wall\r\n"},
        {"multi-line, a lone LF becomes CR LF", ES_MULTILINE, L"a\nb", L"a\r\nb"},
        {"multi-line, text beyond the BMP", ES_MULTILINE, L"x \xD83D\xDE00 y", L"x \xD83D\xDE00 y"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        HWND edit = MakeControl(L"Edit", L"", rows[i].style, 400 + i);
        ASSERT_NE(edit, nullptr) << rows[i].name;
        EXPECT_TRUE(SetWindowTextW(edit, rows[i].set)) << rows[i].name;
        EXPECT_EQ(TextOf(edit), rows[i].got) << rows[i].name;
        // The length must count the converted text, with CR LF as two units and the surrogate pair
        // as two.
        EXPECT_EQ(GetWindowTextLengthW(edit), static_cast<int>(wcslen(rows[i].got))) << rows[i].name;
    }
}

// The size passed to WM_GETTEXT includes the terminating zero: 4 units hold abc and the zero, and
// the result is 3. A size of 0 copies nothing.
TEST_F(EditTest, ShortBufferGetsTruncatedTextTerminated)
{
    HWND edit = MakeControl(L"Edit", L"abcdef", ES_AUTOHSCROLL, 410);
    // Filled with x, so the zero that ends the string must be one the control wrote.
    WCHAR buffer[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
}

// A single-line edit reports text set by the program with EN_UPDATE and then EN_CHANGE, in that
// order, as the lists are compared element by element. The multi-line edit stays silent.
TEST_F(EditTest, ChangeNotificationsFollowWindowsRules)
{
    HWND single = MakeControl(L"Edit", L"created quietly", ES_AUTOHSCROLL, 420);
    HWND multi = MakeControl(L"Edit", L"", ES_MULTILINE, 421, RECT{10, 50, 210, 150});
    PumpMessages();
    EXPECT_TRUE(Commands().empty()) << "creation text tells nobody";
    SetWindowTextW(single, L"one");
    SetWindowTextW(multi, L"two\r\nlines");
    const std::vector<Heard> expected = {{WM_COMMAND, single, 420, EN_UPDATE}, {WM_COMMAND, single, 420, EN_CHANGE}};
    EXPECT_EQ(Commands(), expected) << "only the single-line edit tells of WM_SETTEXT";
}

TEST_F(EditTest, TypedKeysChangeTextAndNotify)
{
    HWND edit = MakeControl(L"Edit", L"", ES_AUTOHSCROLL, 430);
    SetFocus(edit);
    PumpMessages();
    // Removes what the change of focus told the parent, leaving the notifications of the typing.
    heard.clear();
    // The key is given as a virtual key code; without Shift it types a small letter.
    KeyStroke(edit, 'A');
    KeyStroke(edit, 'B');
    PumpMessages();
    EXPECT_EQ(TextOf(edit), L"ab");
    // Other notifications may come with a key, so EN_CHANGE is picked out: one for each of the two
    // keys.
    std::vector<UINT> changes;
    for (const Heard& h : Commands()) {
        if (h.code == EN_CHANGE)
            changes.push_back(h.code);
    }
    EXPECT_EQ(changes.size(), 2u);
    // Typing sets the modify flag.
    EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), TRUE);
}

// Builds the state of a modal dialog by hand: a popup owned by the parent, the parent disabled,
// and the focus moved to an edit in the popup.
TEST_F(EditTest, KeysGoToTheFocusedEditWhicheverWidgetQtGaveThemTo)
{
    // The owner of a modal dialog may keep the display's focus; what the
    // user types then still belongs to the dialog's edit, never the owner's.
    HWND behind = MakeControl(L"Edit", L"", ES_AUTOHSCROLL, 440);
    vantrel::test::WindowGuard dialog;
    dialog.hwnd = vantrel::test::Recorder::Create(parent.hwnd, WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200});
    ASSERT_NE(dialog.hwnd, nullptr);
    // Made directly rather than with MakeControl, which creates children of the fixture's parent
    // and not of the dialog.
    HWND front = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 30,
                                 dialog.hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(front, nullptr);
    // Gives the owner's edit the focus first, so that there is a focus to be taken over.
    SetFocus(behind);
    PumpMessages();
    EnableWindow(parent.hwnd, FALSE);
    SetFocus(front);
    PumpMessages();
    // The stroke is aimed at the wrong edit on purpose; it must come out in the one that SetFocus
    // named.
    KeyStroke(behind, 'X');
    PumpMessages();
    EXPECT_EQ(TextOf(front), L"x");
    EXPECT_EQ(TextOf(behind), L"") << "a disabled window takes no keys";
    // Undoes the disabling before the dialog's guard destroys it.
    EnableWindow(parent.hwnd, TRUE);
}

// Positions count CR and LF separately: in ab, CR LF, cd the letter c is at 4, so 4 to 6 selects
// cd.
TEST_F(EditTest, SelectionCountsLineBreaksAsTwoUnits)
{
    HWND edit = MakeControl(L"Edit", L"ab\r\ncd", ES_MULTILINE, 440, RECT{10, 10, 210, 110});
    SendMessageW(edit, EM_SETSEL, 4, 6);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 6u);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"X\r\nY"));
    EXPECT_EQ(TextOf(edit), L"ab\r\nX\r\nY");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
    // An end of -1 selects to the end of the text. After the replacement that is 8: ab, a break,
    // X, a break and Y make 2 + 2 + 1 + 2 + 1.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 8u);
}

// Creation styles and later messages must both reach the Qt widget, whose class depends on the
// style: QLineEdit for a single line, QPlainTextEdit for ES_MULTILINE.
TEST_F(EditTest, StylesReachTheWidget)
{
    HWND password = MakeControl(L"Edit", L"", ES_PASSWORD, 450);
    auto* line = dynamic_cast<QLineEdit*>(platform::user::WindowWidget(password));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    HWND readOnly = MakeControl(L"Edit", L"", ES_READONLY, 451);
    EXPECT_TRUE(dynamic_cast<QLineEdit*>(platform::user::WindowWidget(readOnly))->isReadOnly());
    SendMessageW(readOnly, EM_SETREADONLY, FALSE, 0);
    EXPECT_FALSE(dynamic_cast<QLineEdit*>(platform::user::WindowWidget(readOnly))->isReadOnly());
    // The message must clear the style bit too, so that a program reading GWL_STYLE agrees with
    // the widget.
    EXPECT_EQ(GetWindowLongPtrW(readOnly, GWL_STYLE) & ES_READONLY, 0);
    HWND limited = MakeControl(L"Edit", L"", ES_AUTOHSCROLL, 452);
    // The limit applies here to text set by the program: of abcdef, abc remains.
    SendMessageW(limited, EM_LIMITTEXT, 3, 0);
    SetWindowTextW(limited, L"abcdef");
    EXPECT_EQ(TextOf(limited), L"abc");
    HWND multi = MakeControl(L"Edit", L"", ES_MULTILINE | ES_WANTRETURN, 453);
    EXPECT_NE(dynamic_cast<QPlainTextEdit*>(platform::user::WindowWidget(multi)), nullptr);
}

// A dialog asks with the key message in lParam whether the control wants that key. Enter is
// claimed when ES_WANTRETURN is set; otherwise it stays with the dialog, and so does Tab.
TEST_F(EditTest, DialogCodeLetsTabAndPlainEnterGoToTheDialog)
{
    HWND single = MakeControl(L"Edit", L"", ES_AUTOHSCROLL, 460);
    HWND multi = MakeControl(L"Edit", L"", ES_MULTILINE, 461);
    HWND wantReturn = MakeControl(L"Edit", L"", ES_MULTILINE | ES_WANTRETURN, 462);
    MSG enter{multi, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG tab{multi, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    EXPECT_EQ(SendMessageW(single, WM_GETDLGCODE, 0, 0), base);
    EXPECT_EQ(SendMessageW(multi, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base);
    // The same style gives two answers: Enter adds DLGC_WANTALLKEYS, while Tab below gets the base
    // code, so the user can still leave the edit.
    EXPECT_EQ(SendMessageW(wantReturn, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
              base | DLGC_WANTALLKEYS);
    EXPECT_EQ(SendMessageW(wantReturn, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), base);
}

TEST_F(EditTest, TakesTheColoursTheParentAnswers)
{
    answerColors = true;
    textColor = RGB(230, 230, 230);
    backColor = RGB(30, 30, 30);
    // Differs from backColor, so the check on the palette shows which of the two was used.
    backBrush = CreateSolidBrush(RGB(40, 40, 40));
    HWND edit = MakeControl(L"Edit", L"dark", ES_AUTOHSCROLL, 470);
    QWidget* widget = platform::user::WindowWidget(edit);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::Text), QColor(230, 230, 230));
    EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(40, 40, 40)) << "the brush is the background";
}

// The label shows the text after the prefix rule, which SS_NOPREFIX turns off, while the window
// text stays as it was set.
TEST_F(StaticTest, LabelsShowTextWithThePrefixRule)
{
    struct Row {
        const char* name;
        DWORD style;
        const wchar_t* text;
        const char* shown;
    };
    static const Row rows[] = {
        {"plain", SS_LEFT, L"Name:", "Name:"},
        {"prefix", SS_LEFT, L"&Name:", "Name:"},
        {"doubled ampersand", SS_LEFT, L"R&&D", "R&D"},
        {"no prefix", SS_LEFT | SS_NOPREFIX, L"R&&D", "R&&D"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The id -1 is the usual one for static controls that no code needs to look up.
        HWND label = MakeControl(L"Static", rows[i].text, rows[i].style, static_cast<UINT_PTR>(-1));
        auto* widget = dynamic_cast<QLabel*>(platform::user::WindowWidget(label));
        ASSERT_NE(widget, nullptr) << rows[i].name;
        EXPECT_EQ(widget->text(), QString::fromUtf8(rows[i].shown)) << rows[i].name;
        EXPECT_EQ(TextOf(label), rows[i].text) << rows[i].name;
    }
}

// The etched style has no text to show; it becomes the horizontal line frame of a QLabel.
TEST_F(StaticTest, EtchedLineIsASunkenRule)
{
    HWND line = MakeControl(L"Static", L"", SS_ETCHEDHORZ, static_cast<UINT_PTR>(-1), RECT{7, 200, 440, 202});
    auto* widget = dynamic_cast<QLabel*>(platform::user::WindowWidget(line));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->frameShape(), QFrame::HLine);
    EXPECT_EQ(widget->frameShadow(), QFrame::Sunken);
}

TEST_F(StaticTest, TakesTheColoursTheParentAnswers)
{
    // backBrush stays null here, unlike in the edit test, so the background has to come from
    // backColor. A label takes it in the Window role, where an edit uses Base.
    answerColors = true;
    textColor = RGB(220, 220, 220);
    backColor = RGB(20, 20, 20);
    HWND label = MakeControl(L"Static", L"Theme:", SS_LEFT, static_cast<UINT_PTR>(-1));
    QWidget* widget = platform::user::WindowWidget(label);
    EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::WindowText), QColor(220, 220, 220));
    EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(20, 20, 20)) << "no brush: the context's colour";
}

} // namespace

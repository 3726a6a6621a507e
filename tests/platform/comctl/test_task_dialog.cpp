// TaskDialogIndirect on real Qt widgets: what a configuration shows, the
// notifications in order, clicks and keys as real input, the TDM_ messages,
// the owner disabled meanwhile, and the link markup.
#include "platform/comctl/task_dialog_private.h"

#include "platform/user/system_class.h"
#include "tests/support/window_test.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using vantrel::test::KeyStroke;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;

// The defaulted equality compares code, wParam and link text together, so a test can check a whole
// run by comparing one vector. For notifications other than a link click the text stays empty,
// which is why the expected rows write {}.
struct Note {
    UINT notification;
    WPARAM wParam;
    std::wstring text; // TDN_HYPERLINK_CLICKED's link
    bool operator==(const Note& other) const = default;
};

// Lets GoogleTest print a note readably when a comparison fails; it shows the code and wParam, not
// the link text.
std::ostream& operator<<(std::ostream& out, const Note& note)
{
    return out << "TDN " << note.notification << "(" << note.wParam << ")";
}

// One run: the notifications seen, what the test does once the dialog is
// up, and the callback's answers.
struct Script {
    // Filled by Callback in the order received. Entries 0 and 1 are TDN_DIALOG_CONSTRUCTED and
    // TDN_CREATED, so notes[2] is the first thing the test itself caused, and waiting for three
    // notes means waiting for that.
    std::vector<Note> notes;
    // Runs a single time, from a timer started at TDN_CREATED. It has to end the dialog, since Run
    // does not return before that.
    std::function<void(HWND)> act;
    // Chooses the callback's return value for each notification; left empty, the answer is S_OK
    // throughout.
    std::function<HRESULT(UINT, WPARAM)> answer;
    // The handle from the latest notification, kept so that a test can ask after Run whether the
    // window is gone.
    HWND dialog = nullptr;
};

// A timer procedure gets no user pointer, so Act finds the current script here. SetUp sets it and
// TearDown clears it; one dialog at a time is assumed.
Script* running = nullptr;

// Called from the dialog's own message loop, so the script acts on a dialog that is already
// processing messages.
void CALLBACK Act(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    // The timer would repeat every 10 ms, and an act may pump messages itself. Killing it first
    // keeps the act from being entered a second time while it is still running.
    KillTimer(hwnd, id);
    if (running != nullptr && running->act)
        running->act(hwnd);
}

// Records first and answers afterwards, so a notification the script refuses still appears in the
// notes.
HRESULT CALLBACK Callback(HWND hwnd, UINT notification, WPARAM wParam, LPARAM lParam, LONG_PTR data)
{
    // The pointer that SetUp and Run put into lpCallbackData.
    auto* script = reinterpret_cast<Script*>(data);
    Note note{notification, wParam, {}};
    // lParam is a string for this notification alone; reading it for another one would treat an
    // unrelated value as a pointer.
    if (notification == TDN_HYPERLINK_CLICKED)
        note.text = reinterpret_cast<LPCWSTR>(lParam);
    script->notes.push_back(note);
    script->dialog = hwnd;
    // The act is postponed by a timer instead of being called here, so this callback returns and
    // the dialog can finish coming up before it is clicked. The id 77 comes back to Act, which
    // uses it to stop the timer.
    if (notification == TDN_CREATED)
        SetTimer(hwnd, 77, 10, Act);
    return script->answer ? script->answer(notification, wParam) : S_OK;
}

// The Qt widget behind the dialog's window handle, through which the tests look at what is really
// on the screen.
QWidget* View(HWND dialog)
{
    return platform::user::WindowWidget(dialog);
}

// Searches the dialog's widget tree by object name and by type. Null therefore means either that
// no such part exists or that it is of another class, which the tests use to tell a
// QCommandLinkButton from a plain button.
template <class T = QWidget>
T* Part(HWND dialog, const QString& name)
{
    return View(dialog) != nullptr ? View(dialog)->findChild<T*>(name) : nullptr;
}

// Sends a real mouse press and release to the named part, at half its height. A part 200 pixels
// wide is hit at x = 8, one 10 pixels wide at x = 5, so the point stays inside narrow parts too.
void Click(HWND dialog, const QString& name)
{
    QWidget* widget = Part(dialog, name);
    if (widget == nullptr) {
        // A non-fatal failure: the test is marked failed but the act goes on to its remaining
        // steps.
        ADD_FAILURE() << "no " << name.toStdString();
        return;
    }
    // Near the left edge: a radio button or check box reacts on its label only.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

// Holds one configuration, one script and the three output values. A test changes the
// configuration, sets the act, calls Run, and then checks the outputs and the notes.
class TaskDialogTest : public vantrel::test::WindowTest {
protected:
    // Table tests also call this directly between rows, to drop what the previous row changed in
    // the configuration. It leaves the script's contents and the outputs as they are.
    void SetUp() override
    {
        config = TASKDIALOGCONFIG{};
        // The call checks this size and answers E_INVALIDARG when it is wrong.
        config.cbSize = sizeof(config);
        config.pszWindowTitle = L"About";
        // The two trailing spaces are deliberate input: the texts row expects them unchanged, so
        // trimming the instruction would fail it.
        config.pszMainInstruction = L"Vantrel 1.0  ";
        config.pszContent = L"Line one\nLine two";
        config.dwCommonButtons = TDCBF_OK_BUTTON;
        config.pfCallback = Callback;
        config.lpCallbackData = reinterpret_cast<LONG_PTR>(&script);
        // Assigning a fresh Script to the member keeps its address, so this pointer and
        // lpCallbackData stay valid when a test resets the script between rows.
        running = &script;
    }
    // A timer that fires after the test then finds no script and does nothing.
    void TearDown() override { running = nullptr; }

    // Runs the dialog; the script's act runs once it is up.
    HRESULT Run()
    {
        config.lpCallbackData = reinterpret_cast<LONG_PTR>(&script);
        // Blocks in the dialog's modal loop until a button ends it; the act and the callback run
        // inside this call. The outputs can be checked once it returns.
        return TaskDialogIndirect(&config, &button, &radio, &verified);
    }

    TASKDIALOGCONFIG config{};
    Script script;
    // The three outputs start at -5, a value no test expects, so an output the call left untouched
    // shows up as a mismatch. For the BOOL it is neither TRUE nor FALSE.
    int button = -5;
    int radio = -5;
    BOOL verified = -5;
};

TEST_F(TaskDialogTest, ClickingOkEndsWithItsIdAfterTheNotificationsInOrder)
{
    // Buttons are named "button" plus their id: IDOK is 1, hence button1, IDCANCEL is button2, and
    // a custom button with id 100 is button100.
    script.act = [](HWND dialog) { Click(dialog, "button1"); };
    ASSERT_EQ(Run(), S_OK);
    EXPECT_EQ(button, IDOK);
    // Without radio buttons the chosen id is 0, and without a verification text the box counts as
    // unchecked; both outputs are still written.
    EXPECT_EQ(radio, 0);
    EXPECT_EQ(verified, FALSE);
    const std::vector<Note> expected = {
        {TDN_DIALOG_CONSTRUCTED, 0, {}}, {TDN_CREATED, 0, {}}, {TDN_BUTTON_CLICKED, IDOK, {}}, {TDN_DESTROYED, 0, {}}};
    EXPECT_EQ(script.notes, expected);
    // The handle must be dead by the time the call returns, not merely hidden.
    EXPECT_FALSE(IsWindow(script.dialog));
}

// Each row adjusts the default configuration, inspects the live dialog and closes it with a
// message. Checking happens in the act because the widgets are gone once Run returns.
TEST_F(TaskDialogTest, WhatTheConfigurationShows)
{
    // The newline splits a command link's label: "Open the file" becomes its text and "In the
    // editor" the description below it.
    static const TASKDIALOG_BUTTON custom[] = {{100, L"Open the file\nIn the editor"}, {101, L"Skip"}};
    struct Row {
        const char* what;
        std::function<void(TASKDIALOGCONFIG&)> set;
        std::function<void(HWND)> check;
    };
    const Row rows[] = {
        {"texts", [](TASKDIALOGCONFIG&) {},
         [](HWND d) {
             // A fatal assertion leaves just this lambda. The act that called it continues and
             // still sends the closing click, so the dialog does not hang.
             ASSERT_NE(Part<QLabel>(d, "content"), nullptr);
             EXPECT_EQ(Part<QLabel>(d, "content")->text(), QString("Line one\nLine two"));
             EXPECT_EQ(Part<QLabel>(d, "mainInstruction")->text(), QString("Vantrel 1.0  "));
             EXPECT_EQ(Part<QLabel>(d, "footer"), nullptr) << "no footer text, no footer";
             EXPECT_EQ(Part(d, "verification"), nullptr);
             wchar_t title[32] = {};
             GetWindowTextW(d, title, 32);
             EXPECT_STREQ(title, L"About");
         }},
        {"command links with custom buttons",
         [](TASKDIALOGCONFIG& c) {
             c.dwFlags = TDF_USE_COMMAND_LINKS;
             c.cButtons = 2;
             c.pButtons = custom;
         },
         [](HWND d) {
             auto* link = Part<QCommandLinkButton>(d, "button100");
             ASSERT_NE(link, nullptr);
             EXPECT_EQ(link->text(), QString("Open the file"));
             EXPECT_EQ(link->description(), QString("In the editor"));
             EXPECT_NE(Part<QPushButton>(d, "button1"), nullptr);
             // A QCommandLinkButton is also a QPushButton, so finding a push button proves too
             // little. The cast shows that the common OK button stays plain while the custom ones
             // become links.
             EXPECT_EQ(qobject_cast<QCommandLinkButton*>(Part(d, "button1")), nullptr);
         }},
        {"custom buttons in the row without the flag",
         [](TASKDIALOGCONFIG& c) {
             c.cButtons = 2;
             c.pButtons = custom;
         },
         [](HWND d) {
             auto* skip = Part<QPushButton>(d, "button101");
             ASSERT_NE(skip, nullptr);
             EXPECT_EQ(qobject_cast<QCommandLinkButton*>(skip), nullptr);
             // nDefaultButton is 0 here, and custom buttons come before the common ones, so button
             // 100 is the default and not OK.
             EXPECT_TRUE(Part<QPushButton>(d, "button100")->isDefault()) << "the first button is the default";
         }},
        {"verification checked", [](TASKDIALOGCONFIG& c) {
             c.pszVerificationText = L"Do not ask again";
             c.dwFlags = TDF_VERIFICATION_FLAG_CHECKED;
         },
         [](HWND d) {
             ASSERT_NE(Part<QCheckBox>(d, "verification"), nullptr);
             EXPECT_TRUE(Part<QCheckBox>(d, "verification")->isChecked());
         }},
        {"details collapsed", [](TASKDIALOGCONFIG& c) {
             c.pszExpandedInformation = L"More";
             c.pszCollapsedControlText = L"Show more";
             c.pszExpandedControlText = L"Hide";
         },
         [](HWND d) {
             // The details exist as a widget from the start and are hidden, so the expando button
             // has something to show later.
             EXPECT_FALSE(Part(d, "expandedInformation")->isVisible());
             EXPECT_EQ(Part<QToolButton>(d, "expando")->text(), QString("Show more"));
         }},
        {"a footer with links", [](TASKDIALOGCONFIG& c) {
             c.dwFlags = TDF_ENABLE_HYPERLINKS;
             c.pszFooter = L"<a href=\"https://example.org/update\">Check for update.</a>";
         },
         [](HWND d) {
             ASSERT_NE(Part<QLabel>(d, "footer"), nullptr);
             // With the flag set the label must be in rich text mode, or Qt would show the tags or
             // guess the format.
             EXPECT_EQ(Part<QLabel>(d, "footer")->textFormat(), Qt::RichText);
             EXPECT_TRUE(Part<QLabel>(d, "footer")->text().contains("href=\"https://example.org/update\""));
         }},
        {"markup shown as text without TDF_ENABLE_HYPERLINKS",
         [](TASKDIALOGCONFIG& c) { c.pszFooter = L"<a href=\"x\">y</a>"; },
         [](HWND d) { EXPECT_EQ(Part<QLabel>(d, "footer")->text(), QString("<a href=\"x\">y</a>")); }},
        {"no buttons at all gives OK", [](TASKDIALOGCONFIG& c) { c.dwCommonButtons = 0; },
         [](HWND d) { EXPECT_NE(Part(d, "button1"), nullptr); }},
        {"a progress bar", [](TASKDIALOGCONFIG& c) { c.dwFlags = TDF_SHOW_PROGRESS_BAR; },
         [](HWND d) { EXPECT_NE(Part<QProgressBar>(d, "progress"), nullptr); }},
    };
    for (const Row& row : rows) {
        // Flags, texts and button arrays from the previous row would otherwise leak into this one.
        SetUp();
        script = Script{};
        row.set(config);
        std::function<void(HWND)> check = row.check;
        script.act = [check](HWND d) {
            check(d);
            // Every row can end this way, even the one that asks for no buttons, because the
            // dialog then supplies OK itself.
            SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
        };
        EXPECT_EQ(Run(), S_OK) << row.what;
        EXPECT_EQ(button, IDOK) << row.what;
    }
}

TEST_F(TaskDialogTest, SFalseFromTheCallbackKeepsTheDialogOpen)
{
    static const TASKDIALOG_BUTTON custom[] = {{100, L"Stay"}};
    config.cButtons = 1;
    config.pButtons = custom;
    // Refuses the click on button 100 and accepts everything else, so the later click on OK can
    // end the dialog.
    script.answer = [](UINT notification, WPARAM id) { return notification == TDN_BUTTON_CLICKED && id == 100 ? S_FALSE : S_OK; };
    script.act = [](HWND d) {
        Click(d, "button100");
        // The third note is the refused click, after the two start-up notifications. Waiting for
        // it makes sure the refusal was processed before the window is checked.
        vantrel::test::PumpUntil([&] { return running->notes.size() >= 3; }, 1000);
        EXPECT_TRUE(IsWindow(d));
        Click(d, "button1");
    };
    ASSERT_EQ(Run(), S_OK);
    EXPECT_EQ(button, IDOK);
    std::vector<WPARAM> clicked;
    for (const Note& note : script.notes) {
        if (note.notification == TDN_BUTTON_CLICKED)
            clicked.push_back(note.wParam);
    }
    // The refused click is reported as well; it just does not end the dialog or become its result.
    const std::vector<WPARAM> expected = {100, IDOK};
    EXPECT_EQ(clicked, expected);
}

TEST_F(TaskDialogTest, RadioButtonsAndTheVerificationBoxAreReportedAndAnswered)
{
    static const TASKDIALOG_BUTTON radios[] = {{200, L"First"}, {201, L"Second"}};
    config.cRadioButtons = 2;
    config.pRadioButtons = radios;
    config.pszVerificationText = L"Remember";
    // The order of these clicks is the order expected in the notes. The box starts unchecked, so
    // one click leaves it checked.
    script.act = [](HWND d) {
        Click(d, "radio201");
        Click(d, "verification");
        Click(d, "button1");
    };
    ASSERT_EQ(Run(), S_OK);
    EXPECT_EQ(radio, 201);
    EXPECT_EQ(verified, TRUE);
    // The radio button chosen at the start is not announced: 201 is the first radio notification.
    // The verification note carries the new state, 1 for checked.
    const std::vector<Note> expected = {{TDN_DIALOG_CONSTRUCTED, 0, {}}, {TDN_CREATED, 0, {}},
                                        {TDN_RADIO_BUTTON_CLICKED, 201, {}}, {TDN_VERIFICATION_CLICKED, 1, {}},
                                        {TDN_BUTTON_CLICKED, IDOK, {}}, {TDN_DESTROYED, 0, {}}};
    EXPECT_EQ(script.notes, expected);
}

TEST_F(TaskDialogTest, TheFirstRadioButtonIsChosenUnlessToldOtherwise)
{
    static const TASKDIALOG_BUTTON radios[] = {{200, L"First"}, {201, L"Second"}};
    config.cRadioButtons = 2;
    config.pRadioButtons = radios;
    struct Row {
        int defaultRadio;
        int flags;
        int expected;
    };
    // A default of 0 with no flag selects the first button, 200; naming 201 selects that one; the
    // flag together with 0 leaves none chosen and reports 0.
    static const Row rows[] = {{0, 0, 200}, {201, 0, 201}, {0, TDF_NO_DEFAULT_RADIO_BUTTON, 0}};
    for (const Row& row : rows) {
        // The configuration needs no reset here, since each row overwrites both fields that vary.
        script = Script{};
        config.nDefaultRadioButton = row.defaultRadio;
        config.dwFlags = row.flags;
        script.act = [](HWND d) { SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0); };
        ASSERT_EQ(Run(), S_OK);
        EXPECT_EQ(radio, row.expected) << "default " << row.defaultRadio << ", flags " << row.flags;
    }
}

TEST_F(TaskDialogTest, TheExpandoButtonShowsTheDetailsAndRenamesItself)
{
    config.pszExpandedInformation = L"Details";
    config.pszCollapsedControlText = L"Show more";
    config.pszExpandedControlText = L"Hide";
    // Captured by reference and filled during the act; they stay alive because Run returns before
    // they go out of scope.
    int heightBefore = 0, heightAfter = 0;
    script.act = [&](HWND d) {
        RECT r{};
        GetWindowRect(d, &r);
        heightBefore = r.bottom - r.top;
        Click(d, "expando");
        // Waits for the expando note, so that visibility, label and window height are read after
        // the change.
        vantrel::test::PumpUntil([&] { return running->notes.size() >= 3; }, 1000);
        EXPECT_TRUE(Part(d, "expandedInformation")->isVisible());
        EXPECT_EQ(Part<QToolButton>(d, "expando")->text(), QString("Hide"));
        GetWindowRect(d, &r);
        heightAfter = r.bottom - r.top;
        SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    ASSERT_EQ(Run(), S_OK);
    ASSERT_GE(script.notes.size(), 3u);
    // wParam 1 says that the details are now expanded.
    EXPECT_EQ(script.notes[2], (Note{TDN_EXPANDO_BUTTON_CLICKED, 1, {}}));
    EXPECT_GT(heightAfter, heightBefore) << "the window grows to show the details";
}

TEST_F(TaskDialogTest, AClickedLinkIsReportedAndTheDialogStays)
{
    config.dwFlags = TDF_ENABLE_HYPERLINKS;
    // The ampersand stands unescaped in the markup, and the callback must receive the address in
    // that same form, not as an HTML entity.
    config.pszFooter = L"See <a href=\"https://example.org/update?a=1&b=2\">Check for update.</a>";
    script.act = [](HWND d) {
        auto* footer = Part<QLabel>(d, "footer");
        ASSERT_NE(footer, nullptr);
        // What QLabel emits when its link is clicked.
        emit footer->linkActivated("https://example.org/update?a=1&b=2");
        vantrel::test::PumpUntil([&] { return running->notes.size() >= 3; }, 1000);
        EXPECT_TRUE(IsWindow(d));
        SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    ASSERT_EQ(Run(), S_OK);
    ASSERT_GE(script.notes.size(), 3u);
    EXPECT_EQ(script.notes[2], (Note{TDN_HYPERLINK_CLICKED, 0, L"https://example.org/update?a=1&b=2"}));
}

// In each row the third notification shows what the key did, and the final button id shows how the
// dialog ended.
TEST_F(TaskDialogTest, KeysCancelPressTheDefaultAndAskForHelp)
{
    struct Row {
        const char* what;
        int flags;
        int commonButtons;
        int defaultButton;
        UINT key;
        Note expected; // the third notification
        int button;
    };
    // Esc gives IDCANCEL if the flag allows it or a Cancel button exists. With OK alone, the row
    // checks that no IDCANCEL click comes before the OK click. Enter presses the configured
    // default, IDNO, though Yes comes first. F1 reports TDN_HELP and leaves the dialog open, so
    // its IDOK comes from the closing message.
    static const Row rows[] = {
        {"Esc with cancellation allowed", TDF_ALLOW_DIALOG_CANCELLATION, TDCBF_OK_BUTTON, 0, VK_ESCAPE,
         {TDN_BUTTON_CLICKED, IDCANCEL, {}}, IDCANCEL},
        {"Esc with a Cancel button", 0, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, 0, VK_ESCAPE,
         {TDN_BUTTON_CLICKED, IDCANCEL, {}}, IDCANCEL},
        {"Esc that cannot cancel", 0, TDCBF_OK_BUTTON, 0, VK_ESCAPE, {TDN_BUTTON_CLICKED, IDOK, {}}, IDOK},
        {"Enter: the default button", 0, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, IDNO, VK_RETURN,
         {TDN_BUTTON_CLICKED, IDNO, {}}, IDNO},
        {"F1", 0, TDCBF_OK_BUTTON, 0, VK_F1, {TDN_HELP, 0, {}}, IDOK},
    };
    for (const Row& row : rows) {
        script = Script{};
        config.dwFlags = row.flags;
        config.dwCommonButtons = row.commonButtons;
        config.nDefaultButton = row.defaultButton;
        const UINT key = row.key;
        script.act = [key](HWND d) {
            KeyStroke(d, key);
            vantrel::test::PumpUntil([] { return running->notes.size() >= 3; }, 300);
            // Esc or Enter may already have ended the dialog, and then there is no window to send
            // to. F1 does not end it, so that row needs this click.
            if (IsWindow(d))
                SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
        };
        ASSERT_EQ(Run(), S_OK) << row.what;
        ASSERT_GE(script.notes.size(), 3u) << row.what;
        EXPECT_EQ(script.notes[2], row.expected) << row.what;
        EXPECT_EQ(button, row.button) << row.what;
    }
}

// Each message is sent synchronously, so its effect on the widget can be checked on the next line
// without pumping.
TEST_F(TaskDialogTest, MessagesChangeTheDialogWhileItIsUp)
{
    config.dwFlags = TDF_SHOW_PROGRESS_BAR;
    config.dwCommonButtons = TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON;
    config.pszFooter = L"old footer";
    script.act = [](HWND d) {
        SendMessageW(d, TDM_ENABLE_BUTTON, IDOK, FALSE);
        EXPECT_FALSE(Part(d, "button1")->isEnabled());
        SendMessageW(d, TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, IDCANCEL, TRUE);
        // The elevation mark is kept as a dynamic property on the Cancel button, whose id is 2.
        EXPECT_TRUE(Part(d, "button2")->property("elevationRequired").toBool());
        SendMessageW(d, TDM_SET_ELEMENT_TEXT, TDE_CONTENT, reinterpret_cast<LPARAM>(L"new content"));
        EXPECT_EQ(Part<QLabel>(d, "content")->text(), QString("new content"));
        SendMessageW(d, TDM_UPDATE_ELEMENT_TEXT, TDE_FOOTER, reinterpret_cast<LPARAM>(L"new footer"));
        EXPECT_EQ(Part<QLabel>(d, "footer")->text(), QString("new footer"));
        // The range is packed with the minimum in the low word and the maximum in the high word:
        // 10 to 50.
        SendMessageW(d, TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(10, 50));
        SendMessageW(d, TDM_SET_PROGRESS_BAR_POS, 20, 0);
        // The call before set the position to 20, so setting 30 returns 20.
        EXPECT_EQ(SendMessageW(d, TDM_SET_PROGRESS_BAR_POS, 30, 0), 20) << "the previous position";
        EXPECT_EQ(Part<QProgressBar>(d, "progress")->maximum(), 50);
        // Made without TDF_USE_HICON_MAIN, the icon is a name.
        EXPECT_FALSE(Part(d, "mainIcon")->isVisible());
        SendMessageW(d, TDM_UPDATE_ICON, TDIE_ICON_MAIN, reinterpret_cast<LPARAM>(TD_WARNING_ICON));
        EXPECT_FALSE(Part<QLabel>(d, "mainIcon")->pixmap().isNull());
        // A disabled button can still be clicked by message.
        SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    ASSERT_EQ(Run(), S_OK);
    EXPECT_EQ(button, IDOK);
}

TEST_F(TaskDialogTest, TheOwnerIsDisabledWhileTheDialogIsUp)
{
    // The owner spans 100 to 700 across and 100 to 500 down, so its centre is (400, 300). The
    // checks at the end are built on these numbers.
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 700, 500}));
    config.hwndParent = owner.hwnd;
    config.dwFlags = TDF_POSITION_RELATIVE_TO_WINDOW;
    bool disabled = false;
    HWND seenOwner = nullptr;
    RECT place{};
    script.act = [&](HWND d) {
        // Recorded during the act, because the owner is enabled again by the time Run returns.
        disabled = !IsWindowEnabled(owner.hwnd);
        seenOwner = GetWindow(d, GW_OWNER);
        GetWindowRect(d, &place);
        SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    ASSERT_EQ(Run(), S_OK);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(seenOwner, owner.hwnd);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
    // For a centred dialog left + right is twice the centre: 2 * 400 = 800, and likewise 2 * 300 =
    // 600 vertically. An odd width or height shifts the sum by one, hence the tolerance.
    EXPECT_NEAR(place.left + place.right, 800, 1) << "centred on its owner";
    EXPECT_NEAR(place.top + place.bottom, 600, 1) << "centred on its owner";
}

TEST_F(TaskDialogTest, ABadConfigurationIsRefused)
{
    struct Row {
        const char* what;
        std::function<void(TASKDIALOGCONFIG&)> spoil;
    };
    // SetUp leaves both button pointers null, so a count above zero alone makes the configuration
    // invalid.
    const Row rows[] = {
        {"wrong size", [](TASKDIALOGCONFIG& c) { c.cbSize = 96; }},
        {"buttons counted but missing", [](TASKDIALOGCONFIG& c) { c.cButtons = 3; }},
        {"radio buttons counted but missing", [](TASKDIALOGCONFIG& c) { c.cRadioButtons = 1; }},
    };
    for (const Row& row : rows) {
        SetUp();
        row.spoil(config);
        EXPECT_EQ(Run(), E_INVALIDARG) << row.what;
        // The refusal comes before any dialog is built: not even TDN_DIALOG_CONSTRUCTED is sent.
        EXPECT_TRUE(script.notes.empty()) << row.what;
    }
    EXPECT_EQ(TaskDialogIndirect(nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
}

// Calls the converter directly, with no dialog, so it needs no fixture.
TEST(TaskDialogMarkup, LinksBecomeAnchorsAndTheRestStaysText)
{
    struct Row {
        const wchar_t* markup;
        const char* html;
    };
    // Only a complete link becomes an anchor, with its tag in lower case and its quotes made
    // double. An unclosed link, other tags and "abbr", which merely begins with a, are escaped as
    // text. "\r\n" gives one break, not two. An entity inside an address is taken literally, so
    // its ampersand is escaped again.
    static const Row rows[] = {
        {L"plain", "plain"},
        {L"<a href=\"https://x.org/\">Check for update.</a>", "<a href=\"https://x.org/\">Check for update.</a>"},
        {L"Go <A HREF='x'>there</A> now", "Go <a href=\"x\">there</a> now"},
        {L"1 < 2 & 3 > 2", "1 &lt; 2 &amp; 3 &gt; 2"},
        {L"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
        {L"<a href=\"x\">never closed", "&lt;a href=&quot;x&quot;&gt;never closed"},
        {L"line\r\nnext\nlast", "line<br>next<br>last"},
        {L"<a href=\"a&quot;\">q</a>", "<a href=\"a&amp;quot;\">q</a>"},
        {L"<abbr>x</a>", "&lt;abbr&gt;x&lt;/a&gt;"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(platform::comctl::LinkMarkupToHtml(row.markup).toStdString(), row.html) << row.html;
}

} // namespace

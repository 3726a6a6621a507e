// The task dialog wrapper: the configuration rules Show follows, the common
// button ids, and on a real dialog the routing of every notification to its
// operation, the results read back, and a clicked link opened.
#include "qwin/QTaskDialog.h"

#include "platform/user/system_class.h"
#include "tests/support/window_test.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using quarn::core::QArray;
using quarn::qwin::QTaskDialog;
using quarn::qwin::QTaskDialogButton;

namespace {

// Tests QTaskDialog both without a window and on screen. The configuration test calls FillConfig
// directly and inspects the structure it fills. The others that need a real dialog call Show,
// which returns only when the dialog closes, so their steps are stored in act beforehand and run
// by a timer from inside the dialog's message loop. Those steps have to end with a click that
// closes the dialog, or Show would not return; results are checked after it.
class Owner : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"QTaskDialogTestOwner"; }
};

// Shared by the tests and the timer callbacks, which can carry no captures of their own. It is
// empty unless a test has stored its steps.
std::function<void(HWND)> act;

void CALLBACK Act(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    // Stopped first because a timer repeats: act may pump messages, and another tick would then
    // start it a second time inside itself.
    KillTimer(hwnd, id);
    if (act)
        act(hwnd);
}

// Logs every operation the notifications reach; once the dialog is up it
// runs the test's act.
class LoggingTaskDialog : public QTaskDialog {
public:
    // The parent is null and the footer empty, with OK and Cancel as common buttons; the
    // configuration rows below start from these values and change only what they are about.
    explicit LoggingTaskDialog(int flags = 0)
        : QTaskDialog(nullptr, L"content", L"instruction", L"title", L"", TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, flags)
    {
    }
    bool OnCreate() override
    {
        log.push_back("OnCreate");
        // The timer belongs to the dialog's window, so it can be started only once handle is set.
        // Its tick comes through the message loop, after this operation has returned.
        SetTimer(handle, 77, 10, Act);
        return true;
    }
    bool OnInitDialog(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // The text records whether handle was already set when the dialog was initialised, so the
        // expected log checks that too.
        log.push_back(handle != nullptr ? "OnInitDialog with handle" : "OnInitDialog");
        return true;
    }
    HRESULT OnButtonClicked(int id) override
    {
        log.push_back("OnButtonClicked(" + std::to_string(id) + ")");
        // S_FALSE keeps the dialog open and S_OK lets it close, so a test can click button 100 and
        // still go on.
        return id == 100 ? S_FALSE : S_OK;
    }
    HRESULT OnRadioButtonClicked(int id) override
    {
        log.push_back("OnRadioButtonClicked(" + std::to_string(id) + ")");
        return 0;
    }
    HRESULT OnVerificationClicked(bool checked) override
    {
        log.push_back(std::string("OnVerificationClicked(") + (checked ? "true" : "false") + ")");
        return 0;
    }
    HRESULT OnExpandoButtonClicked(bool expanded) override
    {
        log.push_back(std::string("OnExpandoButtonClicked(") + (expanded ? "true" : "false") + ")");
        return 0;
    }
    bool OnHelpButton() override
    {
        log.push_back("OnHelpButton");
        return true;
    }
    bool OnDestroy() override
    {
        log.push_back("OnDestroy");
        return true;
    }

    // One list for all operations, so comparing it checks their order as well as their arguments.
    std::vector<std::string> log;
};

// Finds a part of the dialog by its widget's object name. The result is null when the window has
// no widget or no part has that name, which is also how a test sees that a part was not made.
QWidget* Part(HWND dialog, const char* name)
{
    QWidget* view = platform::user::WindowWidget(dialog);
    return view != nullptr ? view->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

class QTaskDialogTest : public vantrel::test::WindowTest {
protected:
    // The stored steps refer to locals of the test that has just ended, so they must not stay
    // behind.
    void TearDown() override { act = nullptr; }
};

}  // namespace

TEST_F(QTaskDialogTest, CommonButtonIdsAndFlagsAreInverses)
{
    struct Row {
        int flag;
        int id;
    };
    static const Row rows[] = {{TDCBF_OK_BUTTON, IDOK},         {TDCBF_YES_BUTTON, IDYES},
                               {TDCBF_NO_BUTTON, IDNO},         {TDCBF_CANCEL_BUTTON, IDCANCEL},
                               {TDCBF_RETRY_BUTTON, IDRETRY},   {TDCBF_CLOSE_BUTTON, IDCLOSE}};
    QTaskDialog dialog(nullptr, L"", L"", L"", L"", 0, 0);
    for (const Row& row : rows) {
        EXPECT_EQ(dialog.CommonButtonId(row.flag), row.id) << "flag " << row.flag;
        EXPECT_EQ(dialog.CommonButtonFlag(row.id), row.flag) << "id " << row.id;
    }
    // The six flags are the single bits 1 to 32, so 64 is the first bit beyond them, and 3 is the
    // id of Abort, which is no common button. Both lookups answer 0 for the unknown.
    EXPECT_EQ(dialog.CommonButtonId(64), 0);
    EXPECT_EQ(dialog.CommonButtonFlag(3), 0);
    EXPECT_EQ(dialog.CommonButtonCount(), 6);
}

TEST_F(QTaskDialogTest, TheConfigurationFollowsTheRules)
{
    // The rows capture the owner by reference and compare its handle, so it has to be created
    // before them and outlive the loop.
    Owner owner;
    owner.Create(nullptr, 0, WS_OVERLAPPEDWINDOW);
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    struct Row {
        const char* what;
        std::function<void(QTaskDialog&)> set;
        std::function<void(const TASKDIALOGCONFIG&, QTaskDialog&)> check;
    };
    const Row rows[] = {
        {"command links dropped without custom buttons",
         [](QTaskDialog& d) { d.flags |= TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON; },
         [](const TASKDIALOGCONFIG& c, QTaskDialog&) {
             // 0x30 covers both command link flags, 0x10 with icons and 0x20 without; each must be
             // gone.
             EXPECT_EQ(c.dwFlags & 0x30, 0);
             EXPECT_EQ(c.cButtons, 0u);
             EXPECT_EQ(c.pButtons, nullptr);
         }},
        {"command links kept with custom buttons",
         [](QTaskDialog& d) {
             d.flags |= TDF_USE_COMMAND_LINKS;
             d.buttons.Add(new QTaskDialogButton{100, L"Go", QTaskDialogButton::Enabled});
         },
         [](const TASKDIALOGCONFIG& c, QTaskDialog&) {
             EXPECT_EQ(c.dwFlags & TDF_USE_COMMAND_LINKS, TDF_USE_COMMAND_LINKS);
             ASSERT_EQ(c.cButtons, 1u);
             EXPECT_EQ(c.pButtons[0].nButtonID, 100);
             EXPECT_STREQ(c.pButtons[0].pszButtonText, L"Go");
         }},
        {"a footer icon with no footer gets a one-space footer", [&](QTaskDialog& d) { d.SetFooterIcon(icon); },
         [&](const TASKDIALOGCONFIG& c, QTaskDialog& d) {
             EXPECT_STREQ(c.pszFooter, L" ");
             EXPECT_EQ(c.hFooterIcon, icon);
             EXPECT_EQ(c.dwFlags & TDF_USE_HICON_FOOTER, TDF_USE_HICON_FOOTER);
             // The space is written back to the dialog's own field, so FillConfig changes the
             // object and not only the structure.
             EXPECT_TRUE(d.footer == L" ");
         }},
        {"no footer and no icon stays empty", [](QTaskDialog&) {},
         [](const TASKDIALOGCONFIG& c, QTaskDialog&) {
             ASSERT_NE(c.pszFooter, nullptr) << "empty texts, never null ones";
             EXPECT_STREQ(c.pszFooter, L"");
         }},
        {"no check box without its text", [](QTaskDialog& d) {},
         [](const TASKDIALOGCONFIG& c, QTaskDialog& d) {
             EXPECT_EQ(c.pszVerificationText, nullptr);
             // The loop constructs each dialog with the checked flag. Without a text the flag must
             // be taken out of the configuration, while the object's field stays as it was.
             EXPECT_EQ(c.dwFlags & TDF_VERIFICATION_FLAG_CHECKED, 0);
             EXPECT_TRUE(d.verificationChecked) << "the field is the constructor's until Show";
         }},
        {"a check box with its text keeps its state", [](QTaskDialog& d) { d.verificationText = L"Again"; },
         [](const TASKDIALOGCONFIG& c, QTaskDialog&) {
             EXPECT_STREQ(c.pszVerificationText, L"Again");
             EXPECT_EQ(c.dwFlags & TDF_VERIFICATION_FLAG_CHECKED, TDF_VERIFICATION_FLAG_CHECKED);
         }},
        {"the parent owns it", [&](QTaskDialog& d) { d.parent = &owner; },
         [&](const TASKDIALOGCONFIG& c, QTaskDialog&) { EXPECT_EQ(c.hwndParent, owner.handle); }},
        {"without a parent, the active window", [&](QTaskDialog&) { SetActiveWindow(owner.handle); },
         [&](const TASKDIALOGCONFIG& c, QTaskDialog&) { EXPECT_EQ(c.hwndParent, GetActiveWindow()); }},
        {"the rest as given",
         [](QTaskDialog& d) {
             d.width = 250;
             d.defaultButton = IDCANCEL;
             d.radioButtons.Add(new QTaskDialogButton{7, L"Seven", QTaskDialogButton::Enabled});
             d.defaultRadioButton = 7;
             d.SetExpandedInformation(L"more", L"Show more", L"Hide");
         },
         [](const TASKDIALOGCONFIG& c, QTaskDialog& d) {
             // The structure is packed: on a 64-bit build sixteen members of 8 bytes and eight of
             // 4 make 128 + 32 = 160.
             EXPECT_EQ(c.cbSize, 160u);
             EXPECT_EQ(c.cxWidth, 250u);
             EXPECT_EQ(c.nDefaultButton, IDCANCEL);
             EXPECT_EQ(c.nDefaultRadioButton, 7);
             ASSERT_EQ(c.cRadioButtons, 1u);
             EXPECT_EQ(c.pRadioButtons[0].nButtonID, 7);
             EXPECT_STREQ(c.pszExpandedInformation, L"more");
             // The second argument of SetExpandedInformation labels the button while the details
             // are collapsed and the third while they are expanded, so the two must not be crossed
             // here.
             EXPECT_STREQ(c.pszCollapsedControlText, L"Show more");
             EXPECT_STREQ(c.pszExpandedControlText, L"Hide");
             EXPECT_STREQ(c.pszMainInstruction, L"instruction");
             EXPECT_STREQ(c.pszWindowTitle, L"title");
             EXPECT_EQ(c.dwCommonButtons, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
             // The callback is a plain function; the address passed along with it is what leads a
             // notification back to its object.
             EXPECT_EQ(c.lpCallbackData, (LONG_PTR)&d);
             EXPECT_NE(c.pfCallback, nullptr);
         }},
    };
    for (const Row& row : rows) {
        // A fresh dialog for each row, so no row sees what an earlier one set. The checked flag is
        // given to all of them, and only the verification text decides whether it survives.
        LoggingTaskDialog dialog(TDF_VERIFICATION_FLAG_CHECKED);
        row.set(dialog);
        TASKDIALOGCONFIG config;
        // These arrays live beside config because the check reads the buttons through the pointers
        // in it.
        QArray<TASKDIALOG_BUTTON> buttons;
        QArray<TASKDIALOG_BUTTON> radios;
        dialog.FillConfig(config, buttons, radios);
        // The checks are in lambdas shared by one loop, so the trace is what names the failing
        // row.
        SCOPED_TRACE(row.what);
        row.check(config, dialog);
    }
}

TEST_F(QTaskDialogTest, NotificationsReachTheirOperationsAndTheResultsAreKept)
{
    LoggingTaskDialog dialog(TDF_ENABLE_HYPERLINKS);
    dialog.buttons.Add(new QTaskDialogButton{100, L"Stay", QTaskDialogButton::Enabled});
    dialog.radioButtons.Add(new QTaskDialogButton{200, L"One", QTaskDialogButton::Enabled});
    dialog.radioButtons.Add(new QTaskDialogButton{201, L"Two", QTaskDialogButton::Enabled});
    dialog.verificationText = L"Remember";
    dialog.SetExpandedInformation(L"Details", L"Show more", L"Hide");
    act = [&](HWND d) {
        // A sent message returns only after it has been handled, so these two clicks are logged in
        // this order before any real input.
        SendMessageW(d, TDM_CLICK_RADIO_BUTTON, 201, 0);
        SendMessageW(d, TDM_CLICK_VERIFICATION, TRUE, 0);
        // Real input goes through the queue: wait until it is handled.
        QTest::mouseClick(Part(d, "expando"), Qt::LeftButton);
        vantrel::test::KeyStroke(d, VK_F1);
        // Six entries are expected by then: initialisation, creation, radio button, check box,
        // expando and help. Going on earlier could let the click on button 100 overtake the help
        // key in the log.
        vantrel::test::PumpUntil([&] { return dialog.log.size() >= 6; }, 2000);
        // Button 100 answers S_FALSE: the dialog stays for OK.
        SendMessageW(d, TDM_CLICK_BUTTON, 100, 0);
        EXPECT_TRUE(IsWindow(d));
        // Posted and not sent, so OK is handled by the dialog's loop after these steps are
        // finished.
        PostMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    EXPECT_EQ(dialog.Show(), IDOK);
    const std::vector<std::string> expected = {
        "OnInitDialog with handle", "OnCreate",          "OnRadioButtonClicked(201)", "OnVerificationClicked(true)",
        "OnExpandoButtonClicked(true)", "OnHelpButton", "OnButtonClicked(100)",      "OnButtonClicked(1)",
        "OnDestroy"};
    // The whole list is compared, so a notification that comes twice or out of turn also fails.
    // The 1 in the second button entry is IDOK.
    EXPECT_EQ(dialog.log, expected);
    EXPECT_EQ(dialog.button, IDOK);
    // The last radio button chosen is read back, not the id of the button that closed the dialog.
    EXPECT_EQ(dialog.radioButton, 201);
    EXPECT_TRUE(dialog.verificationChecked);
    EXPECT_EQ(dialog.handle, nullptr) << "the handle goes with the dialog";
}

TEST_F(QTaskDialogTest, ButtonsWithoutTheEnabledFlagAndTheMasksAreAppliedWhenConstructed)
{
    LoggingTaskDialog dialog;
    // Flags of 0 lack Enabled, so the button is made but cannot be used.
    dialog.buttons.Add(new QTaskDialogButton{100, L"Off", 0});
    dialog.buttons.Add(new QTaskDialogButton{101, L"Admin", QTaskDialogButton::Enabled | QTaskDialogButton::Elevated});
    dialog.radioButtons.Add(new QTaskDialogButton{200, L"Off", 0});
    // Both masks take the flags of the common buttons, not their ids.
    dialog.disabledCommonButtons = TDCBF_CANCEL_BUTTON;
    dialog.elevatedCommonButtons = TDCBF_OK_BUTTON;
    struct Seen {
        // The parts exist only while the dialog is up, so their states are copied here and judged
        // after Show has returned.
        bool customOff, customOn, radioOff, cancelOff, okOn, adminShield, okShield;
    } seen{};
    act = [&](HWND d) {
        // A part's name ends in its button's id: button1 is OK and button2 is Cancel, beside the
        // custom 100 and 101 and the radio button 200.
        seen = Seen{!Part(d, "button100")->isEnabled(), Part(d, "button101")->isEnabled(), !Part(d, "radio200")->isEnabled(),
                    !Part(d, "button2")->isEnabled(), Part(d, "button1")->isEnabled(),
                    Part(d, "button101")->property("elevationRequired").toBool(),
                    Part(d, "button1")->property("elevationRequired").toBool()};
        SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    EXPECT_EQ(dialog.Show(), IDOK);
    EXPECT_TRUE(seen.customOff);
    EXPECT_TRUE(seen.customOn);
    EXPECT_TRUE(seen.radioOff);
    EXPECT_TRUE(seen.cancelOff);
    // A button that needs elevation is marked but stays enabled.
    EXPECT_TRUE(seen.okOn);
    EXPECT_TRUE(seen.adminShield);
    EXPECT_TRUE(seen.okShield);
}

TEST_F(QTaskDialogTest, AnEmptyVerificationTextShowsNoBoxAndReadsFalse)
{
    LoggingTaskDialog dialog(TDF_VERIFICATION_FLAG_CHECKED);
    ASSERT_TRUE(dialog.verificationChecked);
    // Starts as true, so the test fails if the steps below never ran.
    bool box = true;
    act = [&](HWND d) {
        box = Part(d, "verification") != nullptr;
        SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    EXPECT_EQ(dialog.Show(), IDOK);
    EXPECT_FALSE(box);
    // Unlike FillConfig, which leaves the field alone, Show writes the result back: the true from
    // the constructor becomes false when there was no box to tick.
    EXPECT_FALSE(dialog.verificationChecked);
}

TEST_F(QTaskDialogTest, TheExpandedInformationCanChangeWhileShown)
{
    LoggingTaskDialog dialog;
    dialog.SetExpandedInformation(L"before", L"Show more", L"Hide");
    QString shown;
    act = [&](HWND) {
        // The same call that fills the fields before Show has to update the label as well once the
        // dialog is up.
        dialog.SetExpandedInformation(L"after", L"Show more", L"Hide");
        // Read with no messages pumped in between, so the label has to change within the call
        // itself.
        shown = static_cast<QLabel*>(Part(dialog.handle, "expandedInformation"))->text();
        SendMessageW(dialog.handle, TDM_CLICK_BUTTON, IDOK, 0);
    };
    EXPECT_EQ(dialog.Show(), IDOK);
    EXPECT_EQ(shown, QString("after"));
}

TEST_F(QTaskDialogTest, AClickedLinkOpensWithTheDesktopsHandlerAndTheDialogStays)
{
    // A stand-in opener first on PATH writes down what it was given; the
    // real one would start a browser.
    namespace fs = std::filesystem;
    // The variable has to be set, because a path cannot be built from a null pointer.
    const fs::path folder = fs::path(std::getenv("VANTREL_TEST_TMP")) / "opener";
    fs::create_directories(folder);
    const fs::path log = folder / "opened";
    // The script writes to a .part file and then renames it, so once the file named opened exists
    // its content is complete. The stream is a temporary, so the script itself is written and
    // closed at the end of this statement.
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << log.string() << ".part' && mv '"
                                       << log.string() << ".part' '" << log.string() << "'\n";
    // The owner's execute bit is needed for the script to be found and started as a command.
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    // Copied to a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    QTaskDialog dialog(nullptr, L"content", L"About", L"About", L"<a href=\"https://example.org/update\">Check for update.</a>",
                       TDCBF_OK_BUTTON, TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION);
    bool stayed = false;
    act = [&](HWND d) {
        auto* footer = static_cast<QLabel*>(Part(d, "footer"));
        ASSERT_NE(footer, nullptr);
        // The label's signal is raised directly, so the test does not depend on where the link is
        // drawn.
        emit footer->linkActivated("https://example.org/update");
        // The opener is a process of its own and finishes in its own time; the dialog's messages
        // keep running during the wait.
        vantrel::test::PumpUntil([&] { return fs::exists(log); }, 3000);
        // Taken before the test's own click on OK, which closes the dialog in any case.
        stayed = IsWindow(d);
        SendMessageW(d, TDM_CLICK_BUTTON, IDOK, 0);
    };
    // The plain QTaskDialog has no hook of the test's: a thread timer finds
    // the dialog as the active window once it is up.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        // A timer without a window gets its id from the system, so the one passed to the callback
        // is used to stop it.
        KillTimer(nullptr, id);
        if (act)
            act(GetActiveWindow());
    });
    EXPECT_EQ(dialog.Show(), IDOK);
    // The environment belongs to the whole process, so the old search path is put back.
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(stayed);
    std::ifstream in(log);
    std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // If nothing was opened the file is absent, the stream yields nothing and this comparison
    // fails.
    EXPECT_EQ(opened, "https://example.org/update");
}

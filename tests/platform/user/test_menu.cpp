// Menus: MENU resources, the menu bar of a window, popup menus through the
// test hook, and editing menus.
#include "tests/support/window_test.h"

#include "platform/user/system_class.h"
#include "platform/user/test_hooks.h"
#include "resource_blob.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cstdlib>

namespace {

using vantrel::test::Blob;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorded;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// &File: &New (100), a separator, E&xit (101); &Help: &About (200).
Blob MainMenu()
{
    // A popup entry is its flags and text followed directly by its children; a plain entry is
    // flags, id and text. MF_END marks the last entry of each level, so E&xit ends the File popup,
    // &Help ends the bar and &About ends the Help popup.
    Blob blob;
    // The two header words, version and header size, come before the first entry.
    blob.Word(0).Word(0);
    blob.Word(MF_POPUP).Text(L"&File");
    blob.Word(0).Word(100).Text(L"&New\tCtrl+N");
    // An entry with zero flags and id 0 is what the loader turns into the separator.
    blob.Word(0).Word(0).Text(L"");
    blob.Word(MF_END).Word(101).Text(L"E&xit");
    blob.Word(MF_POPUP | MF_END).Text(L"&Help");
    blob.Word(MF_END).Word(200).Text(L"&About");
    return blob;
}

std::wstring ItemText(HMENU menu, UINT position)
{
    // Zeroed first, so a position without an item gives an empty string. Texts longer than 63
    // characters would be cut.
    wchar_t buffer[64] = {};
    GetMenuStringW(menu, position, buffer, 64, MF_BYPOSITION);
    return buffer;
}

class MenuTest : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base class's one of the same name, so that has to be called
        // explicitly.
        WindowTest::SetUpTestSuite();
        // A registered resource stays for the rest of the run, so it is added once for the suite
        // and not before each test.
        vantrel::test::AddResource(4 /* RT_MENU */, 2000, MainMenu());
    }
    void SetUp() override
    {
        Recorder::SetHandler(nullptr);
        Recorder::Clear();
    }
    void TearDown() override
    {
        // The hooks and handlers set by these tests capture local variables by reference and must
        // not outlive them.
        platform::user::PlatformSetPopupMenuHook(nullptr);
        Recorder::SetHandler(nullptr);
    }
};

TEST_F(MenuTest, ResourceBytesBecomeAMenu)
{
    const Blob blob = MainMenu();
    HMENU menu = LoadMenuIndirectW(blob.bytes.data());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(ItemText(menu, 0), L"&File");
    EXPECT_EQ(ItemText(menu, 1), L"&Help");
    // An entry that opens a popup has no command id and answers -1, seen here as unsigned.
    EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFFFFFFu);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 100u);
    EXPECT_EQ(ItemText(file, 0), L"&New\tCtrl+N");
    EXPECT_NE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_EQ(GetMenuItemID(file, 2), 101u);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 1), 0), 200u);
    // By command, anywhere below.
    wchar_t text[16] = {};
    // The return value counts characters without the terminator, and "&About" has 6. The search by
    // command goes down into the popups, as 200 lies inside Help.
    EXPECT_EQ(GetMenuStringW(menu, 200, text, 16, MF_BYCOMMAND), 6);
    EXPECT_STREQ(text, L"&About");
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(file)) << "destroying a menu destroys its popups";
}

TEST_F(MenuTest, CutShortResourcesAreRefused)
{
    const Blob whole = MainMenu();
    // The cuts fall at different places in the 100 bytes: nothing at all, inside the 4-byte
    // header, inside the text "&File" (4 header bytes, 2 of flags, then two characters), and just
    // before the final terminator.
    for (size_t length : {size_t{0}, size_t{3}, size_t{10}, whole.bytes.size() - 2}) {
        Blob cut;
        cut.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + static_cast<ptrdiff_t>(length));
        // The length is added to the id because registrations last: the cuts become 3000, 3003,
        // 3010 and 3098, and none hides another.
        vantrel::test::AddResource(4, static_cast<unsigned>(3000 + length), cut);
        EXPECT_EQ(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(3000 + length)), nullptr) << length;
    }
    // No resource was registered under this id, which must fail in the same way.
    EXPECT_EQ(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(2999)), nullptr);
}

TEST_F(MenuTest, MenuBarTakesPlaceAndItsCommandsArePosted)
{
    WindowGuard top(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
    RECT before{};
    GetClientRect(top.hwnd, &before);
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(2000));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(SetMenu(top.hwnd, menu));
    EXPECT_EQ(GetMenu(top.hwnd), menu);
    RECT after{};
    GetClientRect(top.hwnd, &after);
    // Only the height shrinks; the width stays as it was.
    EXPECT_LT(after.bottom, before.bottom) << "the menu bar takes room from the client area";
    EXPECT_EQ(after.right, before.right);

    // Choose File > New in the real menu bar.
    QMenuBar* bar = platform::user::WindowWidget(top.hwnd)->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    QMenu* file = bar->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    Recorder::Clear();
    // Stands in for opening the popup. The two init messages are sent, so they are in the log
    // without a pump.
    emit file->aboutToShow();
    EXPECT_EQ(Recorder::MessagesOf(top.hwnd), (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP}));
    ASSERT_EQ(file->actions().size(), 3);
    file->actions().at(0)->trigger();
    MSG msg{};
    // The command is posted, so it waits in the queue and is retrieved here before the window sees
    // it.
    ASSERT_TRUE(PeekMessageW(&msg, top.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // The high word is 0 for a menu command, and lParam is 0 as no control sent it.
    EXPECT_EQ(msg.wParam, MAKEWPARAM(100, 0));
    EXPECT_EQ(msg.lParam, 0);

    DestroyWindow(top.hwnd);
    EXPECT_FALSE(IsMenu(menu)) << "a window's menu goes with it";
}

TEST_F(MenuTest, TrackPopupMenuAnswersThroughTheHook)
{
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(popup, MF_STRING, 11, L"Open"));
    ASSERT_TRUE(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(popup, MF_STRING, 12, L"Close"));
    struct Row {
        const char* what;
        UINT flags;
        UINT answer;
        BOOL result;
        bool command; // a WM_COMMAND is posted
        bool init;    // WM_INITMENUPOPUP is sent
    };
    // With TPM_RETURNCMD the chosen id is the return value and nothing is posted; without it the
    // call returns TRUE and the id travels in WM_COMMAND. TPM_NONOTIFY is what holds back
    // WM_INITMENUPOPUP in the first two rows.
    static const Row rows[] = {
        {"return the command", TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 12, 12, false, false},
        {"nothing chosen", TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, false, false},
        {"post the command", TPM_LEFTALIGN, 11, TRUE, true, true},
    };
    for (const Row& row : rows) {
        PumpMessages();
        Recorder::Clear();
        POINT asked{};
        // The hook is called with the request in place of a shown menu, and its return value is
        // the choice, 0 meaning none. It is replaced for each row, since it refers to that row's
        // variables.
        platform::user::PlatformSetPopupMenuHook([&](const platform::user::PopupMenuCall& call) {
            EXPECT_EQ(call.menu, popup) << row.what;
            EXPECT_EQ(call.owner, owner.hwnd) << row.what;
            asked = call.at;
            return row.answer;
        });
        EXPECT_EQ(TrackPopupMenu(popup, row.flags, 30, 40, 0, owner.hwnd, nullptr), row.result) << row.what;
        EXPECT_EQ(asked.x, 30) << row.what;
        EXPECT_EQ(asked.y, 40) << row.what;
        MSG msg{};
        const bool posted = PeekMessageW(&msg, owner.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) != FALSE;
        EXPECT_EQ(posted, row.command) << row.what;
        if (posted) {
            EXPECT_EQ(LOWORD(msg.wParam), row.answer) << row.what;
        }
        const std::vector<UINT> init = Recorder::MessagesOf(owner.hwnd, {WM_INITMENUPOPUP});
        EXPECT_EQ(!init.empty(), row.init) << row.what;
    }
    DestroyMenu(popup);
}

TEST_F(MenuTest, APopupMenuCanStayOpenUntilChosen)
{
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 200}));
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 21, L"One");
    Recorder::SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 1) {
            EXPECT_TRUE(platform::user::PlatformChoosePopupMenu(21));
        }
        return std::nullopt;
    });
    // The message is posted before the menu's loop runs, and the special return value then keeps
    // the menu open. The loop delivers the message, the handler chooses 21, and TrackPopupMenu
    // returns it.
    platform::user::PlatformSetPopupMenuHook([&](const platform::user::PopupMenuCall&) {
        // The menu's modal loop delivers this message.
        PostMessageW(owner.hwnd, WM_USER + 1, 0, 0);
        return platform::user::kPopupMenuStaysOpen;
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner.hwnd, nullptr), 21);
    EXPECT_FALSE(platform::user::PlatformChoosePopupMenu(21)) << "no menu is open any more";
    DestroyMenu(popup);
}

TEST_F(MenuTest, ARealPopupMenuReturnsTheClickedCommand)
{
    // The variable of scripted runs answers nothing here: only a test
    // build's main reads it.
    setenv("VANTREL_TEST_POPUPMENU", "31", 1);
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 31, L"&Copy path");
    AppendMenuW(popup, MF_STRING, 32, L"&Remove");
    bool clicked = false;
    // A timer of the menu's own loop clicks the second item.
    Recorder::SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The timer keeps ticking, so the flag stops a second click after the first.
        if (message != WM_TIMER || clicked)
            return std::nullopt;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(widget);
            // The popup is recognised among the top-level widgets by being visible and having
            // exactly two entries.
            if (menu != nullptr && menu->isVisible() && menu->actions().size() == 2) {
                EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Copy path"));
                // Clicks the second entry, id 32, while the variable says 31, so the result tells
                // the two sources apart.
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(menu->actions()[1]).center());
                clicked = true;
            }
        }
        return 0;
    });
    // The timer has to be running before TrackPopupMenu, which does not return until something is
    // chosen.
    SetTimer(owner.hwnd, 1, 10, nullptr);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, 0, owner.hwnd, nullptr), 32);
    EXPECT_TRUE(clicked);
    KillTimer(owner.hwnd, 1);
    // The handler refers to clicked, a local, so it is removed before the test ends.
    Recorder::SetHandler(nullptr);
    DestroyMenu(popup);
    unsetenv("VANTREL_TEST_POPUPMENU");
}

TEST_F(MenuTest, ItemsCanBeInsertedChangedAndRemoved)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"one");
    AppendMenuW(menu, MF_STRING, 3, L"three");
    // With MF_BYCOMMAND the 3 names the item to insert before, not a position, which gives the
    // order 1, 2, 3.
    InsertMenuW(menu, 3, MF_BYCOMMAND | MF_STRING, 2, L"two");
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 1), 2u);
    // Replaces the id as well as the text, so from here on the first item is found as 10.
    ModifyMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 10, L"ten");
    EXPECT_EQ(ItemText(menu, 0), L"ten");
    // CheckMenuItem returns the state before the change, and -1 if there is no such item.
    EXPECT_EQ(CheckMenuItem(menu, 10, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 10, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_TRUE(RemoveMenu(menu, 2, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_FALSE(DeleteMenu(menu, 77, MF_BYCOMMAND));
    DestroyMenu(menu);
    // A destroyed menu answers -1, which keeps it apart from an empty one with 0.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

} // namespace

// Keyboard and mouse input from real Qt events: queued so that GetMessageW
// sees it before dispatch, with Windows' codes and packing; characters,
// accelerators, focus, capture and mouse tracking.
#include "tests/support/window_test.h"

#include "platform/user/system_class.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

using vantrel::test::kAlt;
using vantrel::test::KeyDown;
using vantrel::test::KeyUp;
using vantrel::test::MouseDown;
using vantrel::test::MouseMove;
using vantrel::test::MouseUp;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorded;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// Sends key and mouse events to a top-level window with two child windows and checks the Windows
// messages that come out. Input passes through two stages that the tests look at apart: Next takes
// a message off the queue, and Recorder's log, read through Logged, shows what a window procedure
// has received. Messages that are sent rather than posted reach the log without a pump, so several
// tests read it straight after the call. SetUp leaves the queue drained and the log empty, and a
// test that needs a fresh log clears it again before the step it measures.
class InputTest : public WindowTest {
protected:
    void SetUp() override
    {
        Recorder::SetHandler(nullptr);
        top.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{50, 50, 450, 350});
        ASSERT_NE(top.hwnd, nullptr);
        // Both children are 100 wide with their left edges 200 apart on the same row, which is
        // where the 205 and -195 of the capture test come from.
        left = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0, 1);
        right = Recorder::Create(top.hwnd, WS_CHILD | WS_VISIBLE, RECT{200, 0, 300, 100}, nullptr, 0, 2);
        ASSERT_TRUE(left && right);
        // Creating and showing the windows causes messages of its own. They are pumped first and
        // the log is cleared after, so that none of them counts as a test's result.
        PumpMessages();
        Recorder::Clear();
    }
    void TearDown() override
    {
        // The hover test's handler captures the test object by reference, so it has to go while
        // that object still exists. The capture is dropped too, or the next test's mouse input
        // could go to the wrong window.
        Recorder::SetHandler(nullptr);
        ReleaseCapture();
    }

    // The next message of a range, retrieved (not dispatched).
    static MSG Next(UINT first, UINT last)
    {
        MSG msg{};
        // A miss is recorded as a failure but does not stop the test. The MSG then stays zeroed,
        // and the loops that skip unwanted keys rely on message being 0 to end.
        EXPECT_TRUE(PumpUntil([&] { return PeekMessageW(&msg, nullptr, first, last, PM_REMOVE) != FALSE; }))
            << "no message in " << first << ".." << last;
        return msg;
    }

    // Tells whether the window procedure of hwnd got the message since the log was last cleared. A
    // message that is only queued, or retrieved without being dispatched, does not count.
    static bool Logged(HWND hwnd, UINT message)
    {
        for (const Recorded& entry : Recorder::Log()) {
            if (entry.hwnd == hwnd && entry.message == message)
                return true;
        }
        return false;
    }

    // The two children are destroyed along with top, so they are held as plain handles.
    WindowGuard top;
    HWND left = nullptr;
    HWND right = nullptr;
};

TEST_F(InputTest, KeysAreQueuedForTheFocusWindow)
{
    // The key goes in at the top-level window, yet the message must name left, because the focus
    // decides the receiver.
    SetFocus(left);
    KeyDown(top.hwnd, 'A');
    MSG down = Next(WM_KEYFIRST, WM_KEYLAST);
    EXPECT_EQ(down.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(down.hwnd, left);
    EXPECT_EQ(down.wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(LOWORD(down.lParam), 1);                  // repeat count
    EXPECT_EQ((down.lParam >> 16) & 0xFF, 0x1E);        // scan code
    EXPECT_EQ((down.lParam >> 30) & 3, 0);              // was up, goes down
    // Retrieved but not dispatched: the window has not seen it.
    EXPECT_FALSE(Logged(left, WM_KEYDOWN));
    // Next only retrieves, so the test dispatches by hand to show that the window sees the key at
    // this point and not before.
    DispatchMessageW(&down);
    EXPECT_TRUE(Logged(left, WM_KEYDOWN));

    KeyUp(top.hwnd, 'A');
    MSG up = Next(WM_KEYFIRST, WM_KEYLAST);
    EXPECT_EQ(up.message, static_cast<UINT>(WM_KEYUP));
    // Bit 30 says the key was down before and bit 31 that it is going up, so a release reads 1 + 2
    // = 3 where the fresh press read 0.
    EXPECT_EQ((up.lParam >> 30) & 3, 3);
}

TEST_F(InputTest, TranslateMessageMakesCharacters)
{
    struct Row {
        const char* what;
        UINT key;
        UINT modifiers;
        UINT keyMessage;
        UINT charMessage;
        WPARAM character;
    };
    // A control letter becomes its code less 0x40: 'S' is 0x53, which gives 0x13. With Alt both
    // the key and the character come as their WM_SYS forms.
    static const Row rows[] = {
        {"plain letter", 'A', 0, WM_KEYDOWN, WM_CHAR, 'a'},
        {"shifted letter", 'A', MK_SHIFT, WM_KEYDOWN, WM_CHAR, 'A'},
        {"digit", '7', 0, WM_KEYDOWN, WM_CHAR, '7'},
        {"control letter", 'S', MK_CONTROL, WM_KEYDOWN, WM_CHAR, 0x13},
        {"enter", VK_RETURN, 0, WM_KEYDOWN, WM_CHAR, '\r'},
        {"alt letter", 'X', kAlt, WM_SYSKEYDOWN, WM_SYSCHAR, 'x'},
    };
    SetFocus(left);
    for (const Row& row : rows) {
        // Drains what the previous row left, so that its messages are not taken for this row's.
        PumpMessages();
        KeyDown(top.hwnd, row.key, row.modifiers);
        MSG key{};
        // Modifiers may arrive as key messages of their own. The loop drops each message whose
        // wParam is not the row's key and gives up on an empty one.
        do {
            key = Next(WM_KEYFIRST, WM_KEYLAST);
        } while (key.wParam != row.key && key.message != 0);
        EXPECT_EQ(key.message, row.keyMessage) << row.what;
        // Bit 29 is the context code, set while Alt is held.
        EXPECT_EQ((key.lParam >> 29) & 1, (row.modifiers & kAlt) ? 1 : 0) << row.what;
        // TranslateMessage leaves the key message as it is and posts the character as a second
        // one, which the next call fetches.
        EXPECT_TRUE(TranslateMessage(&key)) << row.what;
        // This range runs from 0x102 to 0x106 and so also covers WM_SYSKEYDOWN and WM_SYSKEYUP.
        // The key must therefore be released only after the character has been fetched, or an Alt
        // row could pick up the release instead.
        MSG character = Next(WM_CHAR, WM_SYSCHAR);
        EXPECT_EQ(character.message, row.charMessage) << row.what;
        EXPECT_EQ(character.wParam, row.character) << row.what;
        EXPECT_EQ(character.hwnd, left) << row.what;
        KeyUp(top.hwnd, row.key, row.modifiers);
        PumpMessages();
    }
}

TEST_F(InputTest, AcceleratorTurnsAKeyIntoACommand)
{
    // Modifiers have to match exactly: the VK_F7 entry names none, so Shift+F7 finds nothing, and
    // plain S does not reach the Ctrl+S entry.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F7, 101}, {FVIRTKEY | FALT, 'X', 102}};
    HACCEL table = CreateAcceleratorTableW(entries, 3);
    ASSERT_NE(table, nullptr);
    struct Row {
        const char* what;
        UINT key;
        UINT modifiers;
        int command; // 0: not translated
    };
    static const Row rows[] = {
        {"Ctrl+S", 'S', MK_CONTROL, 100},
        {"S alone", 'S', 0, 0},
        {"F7", VK_F7, 0, 101},
        {"Shift+F7", VK_F7, MK_SHIFT, 0},
        {"Alt+X", 'X', kAlt, 102},
    };
    // The focus is on right while the table is translated for top, so the check on command.hwnd
    // shows that the command goes to the window passed in and not to the one with the focus.
    SetFocus(right);
    for (const Row& row : rows) {
        PumpMessages();
        Recorder::Clear();
        KeyDown(top.hwnd, row.key, row.modifiers);
        MSG msg{};
        do {
            msg = Next(WM_KEYFIRST, WM_KEYLAST);
        } while (msg.wParam != row.key && msg.message != 0);
        // The WM_COMMAND is sent, not posted, so it is already the last log entry when the call
        // returns.
        const int translated = TranslateAcceleratorW(top.hwnd, table, &msg);
        EXPECT_EQ(translated != 0, row.command != 0) << row.what;
        if (row.command != 0) {
            ASSERT_FALSE(Recorder::Log().empty()) << row.what;
            const Recorded& command = Recorder::Log().back();
            EXPECT_EQ(command.hwnd, top.hwnd) << row.what;
            EXPECT_EQ(command.message, static_cast<UINT>(WM_COMMAND)) << row.what;
            // A high word of 1 marks a command from an accelerator; one from a menu has 0 there.
            EXPECT_EQ(command.wParam, MAKEWPARAM(row.command, 1)) << row.what;
        }
        KeyUp(top.hwnd, row.key, row.modifiers);
    }
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // The handle is no longer valid after the first call, so destroying it again must fail.
    EXPECT_FALSE(DestroyAcceleratorTable(table));
}

// Ctrl+Alt+Fn reaches Qt as the X keysym XF86Switch_VT_n with no Qt key of
// its own; the window must still see VK_Fn with Ctrl and Alt, so that the
// program's Ctrl+Alt+F5 and Ctrl+Alt+F7 accelerators work.
TEST_F(InputTest, ConsoleSwitchKeysAreCtrlAltFunctionKeys)
{
    // As the program's table has them: F5, Ctrl+F5 and Ctrl+Alt+F5 differ.
    ACCEL entries[] = {{FVIRTKEY, VK_F5, 200},
                       {FVIRTKEY | FCONTROL, VK_F5, 201},
                       {FVIRTKEY | FCONTROL | FALT, VK_F5, 202},
                       {FVIRTKEY | FCONTROL | FALT, VK_F7, 203}};
    HACCEL table = CreateAcceleratorTableW(entries, 4);
    ASSERT_NE(table, nullptr);
    struct Row {
        const char* what;
        quint32 keysym;
        UINT virtualKey;
        int command; // 0: none in the table
    };
    // The low byte of the keysym is the number of the function key: 0x0C is 12, hence VK_F12. Keys
    // without a table entry must still arrive as ordinary key messages.
    static const Row rows[] = {
        {"XF86Switch_VT_1", 0x1008FE01, VK_F1, 0},
        {"XF86Switch_VT_5", 0x1008FE05, VK_F5, 202},
        {"XF86Switch_VT_7", 0x1008FE07, VK_F7, 203},
        {"XF86Switch_VT_12", 0x1008FE0C, VK_F12, 0},
    };
    SetFocus(right);
    // The events go to the QWindow of the top-level, where native keys enter Qt, and not straight
    // to the child. The check on msg.hwnd then shows that they find their way to the focus window.
    QWindow* window = platform::user::WindowWidget(top.hwnd)->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::AltModifier;
    for (const Row& row : rows) {
        PumpMessages();
        Recorder::Clear();
        // The key code X11 gives Qt for these keysyms is none it knows.
        QKeyEvent press(QEvent::KeyPress, 0, held, 0, row.keysym, 0x0c);
        QCoreApplication::sendEvent(window, &press);
        MSG msg{};
        // Ctrl and Alt are held in the event, so messages for those keys may come before the
        // function key and are skipped.
        do {
            msg = Next(WM_KEYFIRST, WM_KEYLAST);
        } while (msg.message != 0 && (msg.wParam == VK_CONTROL || msg.wParam == VK_MENU));
        // With Ctrl held as well as Alt, Windows reports a plain WM_KEYDOWN and not WM_SYSKEYDOWN.
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN)) << row.what;
        EXPECT_EQ(msg.wParam, row.virtualKey) << row.what;
        EXPECT_EQ(msg.hwnd, right) << row.what;
        const int translated = TranslateAcceleratorW(top.hwnd, table, &msg);
        EXPECT_EQ(translated != 0, row.command != 0) << row.what;
        if (row.command != 0) {
            ASSERT_FALSE(Recorder::Log().empty()) << row.what;
            EXPECT_EQ(Recorder::Log().back().message, static_cast<UINT>(WM_COMMAND)) << row.what;
            EXPECT_EQ(Recorder::Log().back().wParam, MAKEWPARAM(row.command, 1)) << row.what;
        }
        QKeyEvent release(QEvent::KeyRelease, 0, held, 0, row.keysym, 0x0c);
        QCoreApplication::sendEvent(window, &release);
        PumpMessages();
    }
    DestroyAcceleratorTable(table);
}

// Another program taking the activation, as Qt reports it, and the way
// back: the messages Windows sends, so a program can look again at what may
// have changed meanwhile.
TEST_F(InputTest, AnotherProgramTakesTheActivationAndGivesItBack)
{
    // The window has to be active first, or the first step would have no activation to take away.
    SetActiveWindow(top.hwnd);
    SetFocus(left);
    PumpMessages();
    QWidget* widget = platform::user::WindowWidget(top.hwnd);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(GetActiveWindow(), top.hwnd);
    // Filters the log to these three messages. The order within this list does not matter; the
    // order in which they were logged is compared with each step.
    const std::vector<UINT> activation = {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE};
    struct Step {
        const char* name;
        bool away;
        std::vector<UINT> messages;
        HWND active;
    };
    // The steps build on each other: the second starts from the inactive state left by the first.
    // WM_ACTIVATEAPP comes last on the way out and first on the way back.
    const Step steps[] = {
        {"another program", true, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}, nullptr},
        {"back again", false, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}, top.hwnd},
    };
    for (const Step& step : steps) {
        Recorder::Clear();
        // A null active window is how Qt says that no window of this application is active.
        QApplication::setActiveWindow(step.away ? nullptr : widget->window());
        PumpMessages();
        EXPECT_EQ(Recorder::MessagesOf(top.hwnd, activation), step.messages) << step.name;
        EXPECT_EQ(GetActiveWindow(), step.active) << step.name;
        for (const Recorded& entry : Recorder::Log()) {
            if (entry.hwnd == top.hwnd && entry.message == WM_ACTIVATEAPP) {
                // wParam is nonzero when the application gains the activation and zero when it
                // loses it.
                EXPECT_EQ(entry.wParam != 0, !step.away) << step.name;
            }
            if (entry.hwnd == top.hwnd && entry.message == WM_ACTIVATE) {
                EXPECT_EQ(LOWORD(entry.wParam) == WA_INACTIVE, step.away) << step.name;
            }
        }
    }
}

TEST_F(InputTest, FocusMessagesNameTheOtherWindow)
{
    SetFocus(left);
    Recorder::Clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(right), left);
    EXPECT_EQ(GetFocus(), right);
    // Nothing is pumped here: both messages are sent inside SetFocus, the loss before the gain,
    // and each carries the other window in wParam.
    ASSERT_EQ(Recorder::Log().size(), 2u);
    EXPECT_EQ(Recorder::Log()[0].hwnd, left);
    EXPECT_EQ(Recorder::Log()[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(Recorder::Log()[0].wParam, reinterpret_cast<WPARAM>(right));
    EXPECT_EQ(Recorder::Log()[1].hwnd, right);
    EXPECT_EQ(Recorder::Log()[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(Recorder::Log()[1].wParam, reinterpret_cast<WPARAM>(left));
    // The focus leaves a window being destroyed for its parent.
    DestroyWindow(right);
    EXPECT_EQ(GetFocus(), top.hwnd);
}

TEST_F(InputTest, MouseButtonsGoToTheWindowUnderThePointer)
{
    MouseMove(left, 10, 20);
    MouseDown(left, 10, 20);
    MSG down{};
    // The move queued before the click is retrieved first, so moves are skipped until the button
    // message appears.
    do {
        down = Next(WM_MOUSEFIRST, WM_MOUSELAST);
    } while (down.message == WM_MOUSEMOVE);
    EXPECT_EQ(down.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(down.hwnd, left);
    // The button flags describe the state after the event: set on the press, already clear on the
    // release.
    EXPECT_EQ(down.wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(GET_X_LPARAM(down.lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(down.lParam), 20);
    // Retrieving it asked the window for its cursor.
    EXPECT_TRUE(Logged(left, WM_SETCURSOR));
    MouseUp(left, 10, 20);
    MSG up = Next(WM_LBUTTONUP, WM_LBUTTONUP);
    EXPECT_EQ(up.hwnd, left);
    EXPECT_EQ(up.wParam & MK_LBUTTON, 0u);
}

TEST_F(InputTest, CaptureTakesTheMouseAnywhere)
{
    SetCapture(left);
    EXPECT_EQ(GetCapture(), left);
    MouseMove(right, 5, 5);
    MSG move = Next(WM_MOUSEMOVE, WM_MOUSEMOVE);
    EXPECT_EQ(move.hwnd, left);
    // right's (5, 5) is left's (205, 5).
    EXPECT_EQ(GET_X_LPARAM(move.lParam), 205);
    EXPECT_EQ(GET_Y_LPARAM(move.lParam), 5);
    Recorder::Clear();
    // Releasing sends WM_CAPTURECHANGED at once, and after the Clear above it must be the only
    // message left received.
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Recorder::MessagesOf(left), std::vector<UINT>{WM_CAPTURECHANGED});

    // Points left of the captured window come as negative numbers.
    SetCapture(right);
    MouseMove(left, 5, 5);
    move = Next(WM_MOUSEMOVE, WM_MOUSEMOVE);
    EXPECT_EQ(move.hwnd, right);
    // left's x of 5 is 5 - 200 = -195 for right. GET_X_LPARAM keeps the sign, where LOWORD would
    // give 65341.
    EXPECT_EQ(GET_X_LPARAM(move.lParam), -195);
    POINT pointer{};
    ASSERT_TRUE(GetCursorPos(&pointer));
    // Capture changes who gets the message, not where the pointer is, so the screen position is
    // worked out from left.
    POINT expected{5, 5};
    ClientToScreen(left, &expected);
    EXPECT_EQ(pointer.x, expected.x);
    EXPECT_EQ(pointer.y, expected.y);
}

TEST_F(InputTest, TrackMouseEventReportsHoverThenLeave)
{
    // Tracking is asked for from inside the move message, when the pointer is known to be over
    // left, with a hover time of 10 ms. Returning nullopt leaves the message to its usual
    // handling.
    Recorder::SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE && hwnd == left) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, hwnd, 10};
            EXPECT_TRUE(TrackMouseEvent(&track));
        }
        return std::nullopt;
    });
    MouseMove(left, 30, 40);
    EXPECT_TRUE(PumpUntil([&] { return Logged(left, WM_MOUSEHOVER); }));
    for (const Recorded& entry : Recorder::Log()) {
        if (entry.message == WM_MOUSEHOVER) {
            EXPECT_EQ(GET_X_LPARAM(entry.lParam), 30);
            EXPECT_EQ(GET_Y_LPARAM(entry.lParam), 40);
        }
    }
    // Hovering alone must not report a leave; that comes only once the pointer has moved on to
    // right.
    EXPECT_FALSE(Logged(left, WM_MOUSELEAVE));
    MouseMove(right, 10, 10);
    EXPECT_TRUE(PumpUntil([&] { return Logged(left, WM_MOUSELEAVE); }));
}

TEST_F(InputTest, TrackingAWindowThePointerIsNotOverLeavesAtOnce)
{
    MouseMove(right, 10, 10);
    PumpMessages();
    Recorder::Clear();
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, left, HOVER_DEFAULT};
    EXPECT_TRUE(TrackMouseEvent(&track));
    EXPECT_TRUE(PumpUntil([&] { return Logged(left, WM_MOUSELEAVE); }));
    // A cbSize that does not match the structure makes the call fail.
    TRACKMOUSEEVENT bad{sizeof(TRACKMOUSEEVENT) - 1, TME_LEAVE, left, 0};
    EXPECT_FALSE(TrackMouseEvent(&bad));
}

TEST_F(InputTest, DisabledWindowsGetNoInputAndLoseTheFocus)
{
    SetFocus(left);
    Recorder::Clear();
    // EnableWindow returns whether the window was disabled before, so FALSE here means it was
    // enabled.
    EXPECT_FALSE(EnableWindow(left, FALSE)) << "it was enabled";
    EXPECT_FALSE(IsWindowEnabled(left));
    // Disabling leaves no window with the focus, unlike destroying, which hands it to the parent.
    EXPECT_EQ(GetFocus(), nullptr);
    // The focus is lost before WM_ENABLE arrives.
    EXPECT_EQ(Recorder::MessagesOf(left, {WM_ENABLE, WM_KILLFOCUS}), (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
    EXPECT_EQ(SetFocus(left), nullptr) << "a disabled window takes no focus";
    MouseMove(left, 5, 5);
    MouseDown(left, 5, 5);
    MouseUp(left, 5, 5);
    PumpMessages();
    EXPECT_FALSE(Logged(left, WM_LBUTTONDOWN));
    // A disabled top-level disables its children's input too.
    EXPECT_TRUE(EnableWindow(left, TRUE));
    // right itself stays enabled; it is the disabled parent alone that must keep the click away
    // from it.
    EnableWindow(top.hwnd, FALSE);
    MouseDown(right, 5, 5);
    MouseUp(right, 5, 5);
    PumpMessages();
    EXPECT_FALSE(Logged(right, WM_LBUTTONDOWN));
    EnableWindow(top.hwnd, TRUE);
}

TEST_F(InputTest, TheWindowUnderThePointerGetsMovesWithoutCapture)
{
    MouseMove(left, 50, 50);
    MouseMove(right, 10, 10);
    MSG msg{};
    bool sawRight = false;
    // Takes every queued move. The last call finds none and has to leave msg as it was, because
    // the check after the loop reads the position of the last move from it.
    while (PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
        sawRight = sawRight || msg.hwnd == right;
    EXPECT_TRUE(sawRight);
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 10);
}

} // namespace

// The main frame: keyboard messages offered to its accelerator table, the
// view filling the client area, and the end of the loop when it goes.
#include "qwin/QMainFrame.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <vector>

using quarn::qwin::QMainFrame;
using quarn::qwin::QWindow;

namespace {

// Hand-built key messages go straight into the frame's PreTranslateMessage, and the commands that
// come out are read from a list the test frame keeps. The fixture creates the frame's window first
// and then stores a three-entry accelerator table in it; both steps stop the test if they fail.
// The other tests send window messages to the same frame and look at the view's window, the quit
// message or the registered class. No message loop runs here, so every effect has to be there when
// the call returns.
constexpr WORD kF5Command = 501;
constexpr WORD kCharCommand = 502;
constexpr WORD kAltF4Command = 503;
// A key message's lParam: repeat count 1, and the Alt flag when asked.
constexpr LPARAM kPlainKey = 1;
// KF_ALTDOWN describes the high word of lParam, hence the shift: 0x2000 becomes bit 29, and with
// the repeat count the value is 0x20000001.
constexpr LPARAM kAltKey = 1 | (KF_ALTDOWN << 16);

// Records the commands the accelerators send.
class Frame : public QMainFrame {
public:
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override
    {
        // Noted before the base class is called, so the id is in the list whatever the base does
        // with it or returns.
        commands.push_back(id);
        return QMainFrame::OnCommand(id, code, lParam);
    }
    std::vector<UINT> commands;
};

class View : public QWindow {
public:
    const wchar_t* ClassName() override { return L"QMainFrameTestView"; }
    bool OnSetFocus(HWND lost) override
    {
        ++focused;
        return true;
    }
    int focused = 0;
};


class QMainFrameTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        frame.Create(nullptr, 0, 0);
        ASSERT_NE(frame.handle, nullptr);
        // An entry with FVIRTKEY compares virtual key codes from key-down messages; the 'q' entry
        // has no such flag and compares the character of a WM_CHAR. The table therefore needs both
        // kinds to cover both paths.
        ACCEL entries[] = {{FVIRTKEY, VK_F5, kF5Command},
                           {0, 'q', kCharCommand},
                           {FVIRTKEY | FALT, VK_F4, kAltF4Command}};
        // The count must match the entries above; a fourth entry without a new count would be left
        // out of the table.
        frame.accelerators = CreateAcceleratorTableW(entries, 3);
        ASSERT_NE(frame.accelerators, nullptr);
    }

    // Fills a message by hand instead of posting it. The window must be the frame, and time and
    // cursor position stay zero.
    MSG Message(UINT msg, WPARAM wParam, LPARAM lParam = kPlainKey)
    {
        MSG m = {};
        m.hwnd = frame.handle;
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        return m;
    }

    Frame frame;
};

}  // namespace

TEST_F(QMainFrameTest, KeyboardMessagesAreOfferedToTheTable)
{
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        bool translated;
        UINT command;
    };
    // The last four rows carry VK_F5, a bound key, so only the message number can turn them down.
    // Two of them lie one step outside WM_KEYFIRST to WM_KEYLAST, which pins both ends of the
    // range.
    static const Case cases[] = {
        {"key down of a bound key", WM_KEYDOWN, VK_F5, kPlainKey, true, kF5Command},
        {"key down of an unbound key", WM_KEYDOWN, VK_F6, kPlainKey, false, 0},
        {"key up is no accelerator", WM_KEYUP, VK_F5, kPlainKey, false, 0},
        {"character entry", WM_CHAR, 'q', kPlainKey, true, kCharCommand},
        {"system key down with Alt", WM_SYSKEYDOWN, VK_F4, kAltKey, true, kAltF4Command},
        {"F4 without Alt is not Alt+F4", WM_KEYDOWN, VK_F4, kPlainKey, false, 0},
        {"command message with the same number", WM_COMMAND, VK_F5, kPlainKey, false, 0},
        {"mouse message", WM_MOUSEMOVE, VK_F5, kPlainKey, false, 0},
        {"just below the keyboard range", WM_KEYFIRST - 1, VK_F5, kPlainKey, false, 0},
        {"just above the keyboard range", WM_KEYLAST + 1, VK_F5, kPlainKey, false, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // One frame serves all rows. Without this, the 501 recorded by the first row would fail
        // the second, which expects an empty list.
        frame.commands.clear();
        MSG m = Message(c.msg, c.wParam, c.lParam);
        EXPECT_EQ(frame.PreTranslateMessage(&m), c.translated) << "case " << i << " (" << c.name << ")";
        if (c.translated)
            EXPECT_EQ(frame.commands, std::vector<UINT>{c.command}) << "case " << i << " (" << c.name << ")";
        else
            EXPECT_TRUE(frame.commands.empty()) << "case " << i << " (" << c.name << ")";
    }
}

TEST_F(QMainFrameTest, WithoutATableNothingIsTranslated)
{
    DestroyAcceleratorTable(frame.accelerators);
    // Cleared along with the destruction, so that the frame sees no table instead of a dead
    // handle.
    frame.accelerators = nullptr;
    MSG m = Message(WM_KEYDOWN, VK_F5);
    EXPECT_FALSE(frame.PreTranslateMessage(&m));
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(QMainFrameTest, TheViewFillsTheClientAreaAndTakesTheFocus)
{
    View view;
    frame.SetView(&view);
    ASSERT_NE(view.handle, nullptr);
    EXPECT_EQ(GetParent(view.handle), frame.handle);

    // The new client size travels in lParam, width in the low word and height in the high one.
    SendMessageW(frame.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 240));
    RECT r = {};
    GetWindowRect(view.handle, &r);
    // GetWindowRect answers in screen coordinates, so only the differences of the edges are
    // compared, not their positions.
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 240);

    // With a view the frame draws no background of its own.
    HDC dc = GetDC(frame.handle);
    EXPECT_EQ(SendMessageW(frame.handle, WM_ERASEBKGND, (WPARAM)dc, 0), 0);
    ReleaseDC(frame.handle, dc);

    view.focused = 0;
    SendMessageW(frame.handle, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(GetFocus(), view.handle);

    // A new view replaces the old one's window, not the old object.
    View next;
    // Kept aside because the window is to be gone after the next SetView, and the check needs its
    // old handle.
    HWND old = view.handle;
    frame.SetView(&next);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_NE(next.handle, nullptr);
    EXPECT_EQ(frame.view, &next);
}

TEST_F(QMainFrameTest, AViewSetBeforeTheFrameExistsIsCreatedLater)
{
    Frame early;
    View view;
    // This frame has no window to be a parent yet, so SetView can only remember the pointer.
    early.SetView(&view);
    EXPECT_EQ(view.handle, nullptr);
    EXPECT_EQ(early.view, &view);
}

TEST_F(QMainFrameTest, EveryCommandCountsAsHandled)
{
    QMainFrame plain;
    EXPECT_TRUE(plain.OnCommand(12345, 0, 0));
}

TEST_F(QMainFrameTest, DestroyingTheFramePostsQuitZero)
{
    // A start value other than the expected 0, so that an untouched variable cannot pass for the
    // exit code.
    int code = -1;
    // The answer is ignored on purpose: taking a quit message left from earlier makes the next one
    // attributable to Destroy.
    vantrel::test::TakeQuit(code);
    frame.Destroy();
    ASSERT_TRUE(vantrel::test::TakeQuit(code));
    EXPECT_EQ(code, 0);
}

TEST_F(QMainFrameTest, ItsClassHasTheWhiteBrushAndNoCursor)
{
    WNDCLASSW wc = {};
    // The class is there to be found because SetUp has already created a frame window.
    ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"MF", &wc));
    EXPECT_EQ(wc.hbrBackground, (HBRUSH)GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(wc.hCursor, nullptr);
    EXPECT_EQ(wc.style, (UINT)(CS_HREDRAW | CS_VREDRAW));
}

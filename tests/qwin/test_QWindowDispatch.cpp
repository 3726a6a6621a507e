// The dispatcher on real windows: each message reaches its typed handler with
// the arguments decoded as the table says, and the results and default
// processing follow the handlers' answers.
#include "qwin/QPaintGraphics.h"
#include "qwin/QWindow.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using quarn::qwin::QGraphics;
using quarn::qwin::QPaintGraphics;
using quarn::qwin::QWindow;

namespace {

// Puts a space before each value, so a name followed by Args({1, -5, 7}) reads "LButtonDown 1 -5
// 7". The braces reject narrowing at compile time, which is why callers cast a WPARAM or a handle
// explicitly while UINT, int and LPARAM go in as they are.
std::string Args(std::initializer_list<long long> values)
{
    std::string text;
    for (long long v : values)
        text += " " + std::to_string(v);
    return text;
}

// Records every handler call it overrides as its name and decoded
// arguments, and answers handled.
class Recorder : public QWindow {
public:
    const wchar_t* ClassName() override { return L"DispatchRecorder"; }

    // Logs the raw message before dispatch, so the log keeps the order of arrival, even for
    // messages that no typed handler takes. The base call then leads to the typed handlers;
    // without it the call log would stay empty.
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        messages.push_back(msg);
        return QWindow::OnMessage(msg, wParam, lParam, result);
    }

    // The constant true is the "handled" answer of the handlers that return it, so the dispatcher
    // does not go on to default processing for them.
    bool Note(const char* name, std::string args = "")
    {
        calls.push_back(name + args);
        return true;
    }

    bool OnCommand(UINT id, UINT code, LPARAM lParam) override { return Note("Command", Args({id, code, lParam})); }
    bool OnSysCommand(UINT command, LPARAM lParam) override { return Note("SysCommand", Args({command, lParam})); }
    bool OnUserMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // The message number is logged too, because one handler serves the whole range and would
        // otherwise hide a changed number.
        return Note("UserMessage", Args({msg, (long long)wParam, lParam}));
    }
    bool OnSize(UINT type, int cx, int cy) override { return Note("Size", Args({type, cx, cy})); }
    bool OnMove(int x, int y) override { return Note("Move", Args({x, y})); }
    bool OnTimer(UINT_PTR id) override { return Note("Timer", Args({(long long)id})); }
    bool OnParentNotify(UINT event, LPARAM lParam) override { return Note("ParentNotify", Args({event, lParam})); }
    bool OnLButtonDown(UINT keys, POINT& pt) override { return Note("LButtonDown", Args({keys, pt.x, pt.y})); }
    bool OnRButtonDblClk(UINT keys, POINT& pt) override { return Note("RButtonDblClk", Args({keys, pt.x, pt.y})); }
    bool OnMButtonUp(UINT keys, POINT& pt) override { return Note("MButtonUp", Args({keys, pt.x, pt.y})); }
    bool OnMouseWheel(UINT keys, int delta, POINT& pt) override
    {
        return Note("MouseWheel", Args({keys, delta, pt.x, pt.y}));
    }
    bool OnMouseHWheel(UINT keys, int delta, POINT& pt) override
    {
        return Note("MouseHWheel", Args({keys, delta, pt.x, pt.y}));
    }
    bool OnXButton1Down(UINT keys, POINT& pt) override { return Note("XButton1Down", Args({keys, pt.x, pt.y})); }
    bool OnXButton2Down(UINT keys, POINT& pt) override { return Note("XButton2Down", Args({keys, pt.x, pt.y})); }
    bool OnXButton1Up(UINT keys, POINT& pt) override { return Note("XButton1Up", Args({keys, pt.x, pt.y})); }
    bool OnXButton2Up(UINT keys, POINT& pt) override { return Note("XButton2Up", Args({keys, pt.x, pt.y})); }
    bool OnXButton1DblClk(UINT keys, POINT& pt) override { return Note("XButton1DblClk", Args({keys, pt.x, pt.y})); }
    bool OnXButton2DblClk(UINT keys, POINT& pt) override { return Note("XButton2DblClk", Args({keys, pt.x, pt.y})); }
    bool OnNcXButton1Down(int hit, POINT& pt) override { return Note("NcXButton1Down", Args({hit, pt.x, pt.y})); }
    bool OnNcXButton2Down(int hit, POINT& pt) override { return Note("NcXButton2Down", Args({hit, pt.x, pt.y})); }
    bool OnNcXButton1Up(int hit, POINT& pt) override { return Note("NcXButton1Up", Args({hit, pt.x, pt.y})); }
    bool OnNcXButton2Up(int hit, POINT& pt) override { return Note("NcXButton2Up", Args({hit, pt.x, pt.y})); }
    bool OnNcXButton1DblClk(int hit, POINT& pt) override { return Note("NcXButton1DblClk", Args({hit, pt.x, pt.y})); }
    bool OnNcXButton2DblClk(int hit, POINT& pt) override { return Note("NcXButton2DblClk", Args({hit, pt.x, pt.y})); }
    bool OnNcLButtonDown(UINT hit, POINT& pt) override { return Note("NcLButtonDown", Args({hit, pt.x, pt.y})); }
    bool OnKeyDown(UINT key, UINT repeat) override { return Note("KeyDown", Args({key, repeat})); }
    bool OnChar(UINT code, UINT repeat) override { return Note("Char", Args({code, repeat})); }
    bool OnHotKey(int id, UINT modifiers, UINT key) override { return Note("HotKey", Args({id, modifiers, key})); }
    bool OnHScroll(UINT request, UINT position) override { return Note("HScroll", Args({request, position})); }
    bool OnActivate(HWND other, UINT state, bool minimized) override
    {
        // A handle becomes a number through INT_PTR, so a null window is logged as 0.
        return Note("Activate", Args({(long long)(INT_PTR)other, state, minimized}));
    }
    bool OnActivateApp(bool active, DWORD threadId) override { return Note("ActivateApp", Args({active, threadId})); }
    bool OnSetCursor(UINT hitTest, UINT mouseMessage) override
    {
        return Note("SetCursor", Args({hitTest, mouseMessage}));
    }
    bool OnContextMenu(HWND window, POINT& pt) override
    {
        return Note("ContextMenu", Args({(long long)(INT_PTR)window, pt.x, pt.y}));
    }
    bool OnNcHitTest(POINT& pt, LRESULT& result) override
    {
        // The bool says whether the message was handled, while this value is what the sender
        // receives. The two are separate, so a handler with a result has to set both.
        result = HTCAPTION;
        return Note("NcHitTest", Args({pt.x, pt.y}));
    }
    bool OnMouseActivate(HWND top, UINT hitTest, UINT mouseMessage, LRESULT& result) override
    {
        result = MA_NOACTIVATE;
        return Note("MouseActivate", Args({(long long)(INT_PTR)top, hitTest, mouseMessage}));
    }
    bool OnNcPointerDown(UINT id, UINT hitTest, int x, int y) override
    {
        return Note("NcPointerDown", Args({id, hitTest, x, y}));
    }
    bool OnPointerDown(UINT id, int x, int y, DWORD flags) override
    {
        return Note("PointerDown", Args({id, x, y, flags}));
    }
    bool OnPointerWheel(UINT id, int x, int y, int delta) override
    {
        return Note("PointerWheel", Args({id, x, y, delta}));
    }
    bool OnDpiChanged(UINT dpiY, UINT dpiX, RECT& r) override
    {
        // The rectangle is logged by value, so a wrong edge shows up in the text instead of just a
        // wrong pointer.
        return Note("DpiChanged", Args({dpiY, dpiX, r.left, r.top, r.right, r.bottom}));
    }
    bool OnPaint(QPaintGraphics& g) override
    {
        // Inside a begun paint the context is the paint's own.
        bool begun = g.dc != nullptr && g.paint.hdc == g.dc && g.window == handle;
        // The three checks collapse into one flag, so the tests expect "Paint 1"; "Paint 0" would
        // mean a missing or foreign context, or the wrong window.
        return Note("Paint", Args({begun}));
    }
    bool OnEraseBkgnd(QGraphics& g) override
    {
        // The wrapper is valid just for the call, so the native context is noted for comparing
        // later.
        erasedWith = g.dc;
        return Note("EraseBkgnd");
    }
    bool OnCtlColorBtn(QGraphics& g, int controlId, LRESULT& result) override
    {
        return Note("CtlColorBtn", Args({controlId}));
    }
    bool OnPointerActivate(UINT id, UINT hitTest, QWindow& activated, LRESULT& result) override
    {
        // The handle is kept and not the address of the argument, which is a wrapper and not the
        // object the test created.
        wrapped = activated.handle;
        return Note("PointerActivate", Args({id, hitTest}));
    }
    // The answer here is a permission: true lets the dispatcher destroy the window, false keeps
    // it. Either way the sender of WM_CLOSE gets 0.
    bool OnClose() override
    {
        Note("Close");
        return closeAnswer;
    }
    bool OnDestroy() override { return Note("Destroy"); }

    // Holds everything since creation, as SetUp clears just the call log.
    std::vector<UINT> messages;
    std::vector<std::string> calls;
    bool closeAnswer = true;
    HDC erasedWith = nullptr;
    HWND wrapped = nullptr;
};

// Only a class name: every handler keeps QWindow's default.
class Plain : public QWindow {
public:
    const wchar_t* ClassName() override { return L"DispatchPlain"; }
};

class DispatchTest : public vantrel::test::WindowTest {
protected:
    // Creating the window already runs handlers such as those for size and move. Their entries are
    // cleared so that a test starts with an empty call log. The assertion comes first, because the
    // tests send messages to this handle.
    void SetUp() override
    {
        window.Create(nullptr, 0, WS_POPUP);
        ASSERT_NE(window.handle, nullptr);
        window.calls.clear();
    }

    Recorder window;
};

// One message and the text it must leave in the log. Name and arguments are compared as a single
// string, so a failure prints the whole decoded call.
struct DecodeCase {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::string expected;
};

}  // namespace

// Several parameters carry two 16-bit halves, and the rows check which half goes where and whether
// it is signed. MAKELPARAM(-20, 30) stores 65516 in the low half, which must come back as -20; in
// the wheel row (WORD)-120 is 65416 and must come back as -120. For the X buttons just the value 1
// selects the first button, so 0, 3 and 7 all go to the second.
TEST_F(DispatchTest, EachMessageReachesItsHandlerWithTheDecodedArguments)
{
    // Static because the table below is static and keeps this rectangle's address in an lParam,
    // which has to stay valid whenever the row is sent.
    static RECT suggested{10, 20, 310, 220};
    // Some numbers worked out: SC_CLOSE is 0xF060, or 61536, and 0xF061 and 0xF06F lose their low
    // four bits to give the same. Pointer flags join both halves, 4 * 65536 + 7 = 262151. Key down
    // takes the repeat count 3 from the low half and drops the 0x3F above it. The DPI row packs
    // 120 low and 144 high and is logged high half first. Values from WM_USER up, including
    // 0xC123, reach OnUserMessage with their number unchanged.
    static const DecodeCase cases[] = {
        {"command", WM_COMMAND, MAKEWPARAM(32842, 1), 77, "Command 32842 1 77"},
        {"sys command keeps SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE, 5, "SysCommand 61536 5"},
        {"sys command masks the low bits", WM_SYSCOMMAND, SC_CLOSE + 1, 0, "SysCommand 61536 0"},
        {"sys command masks all four bits", WM_SYSCOMMAND, SC_CLOSE | 0xF, 0, "SysCommand 61536 0"},
        {"size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "Size 2 300 200"},
        {"move is signed", WM_MOVE, 0, MAKELPARAM(-20, 30), "Move -20 30"},
        {"timer", WM_TIMER, 9, 0, "Timer 9"},
        {"parent notify", WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 3), 44, "ParentNotify 513 44"},
        {"left button with a signed point", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7), "LButtonDown 1 -5 7"},
        {"right double click", WM_RBUTTONDBLCLK, MK_RBUTTON | MK_SHIFT, MAKELPARAM(1, 2), "RButtonDblClk 6 1 2"},
        {"middle up", WM_MBUTTONUP, 0, MAKELPARAM(3, 4), "MButtonUp 0 3 4"},
        {"wheel delta is signed", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)-120), MAKELPARAM(50, 60),
         "MouseWheel 8 -120 50 60"},
        {"horizontal wheel", WM_MOUSEHWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(5, 6), "MouseHWheel 0 120 5 6"},
        {"X1 down", WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), MAKELPARAM(8, 9), "XButton1Down 32 8 9"},
        {"X2 down", WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), MAKELPARAM(8, 9), "XButton2Down 64 8 9"},
        {"X up with 1", WM_XBUTTONUP, MAKEWPARAM(0, 1), 0, "XButton1Up 0 0 0"},
        {"X up with 2", WM_XBUTTONUP, MAKEWPARAM(0, 2), 0, "XButton2Up 0 0 0"},
        {"X up with 0 takes the second", WM_XBUTTONUP, MAKEWPARAM(0, 0), 0, "XButton2Up 0 0 0"},
        {"X double click with 1", WM_XBUTTONDBLCLK, MAKEWPARAM(0, 1), 0, "XButton1DblClk 0 0 0"},
        {"X double click with 3 takes the second", WM_XBUTTONDBLCLK, MAKEWPARAM(0, 3), 0,
         "XButton2DblClk 0 0 0"},
        {"NC X1 down, signed hit-test", WM_NCXBUTTONDOWN, MAKEWPARAM((WORD)-2, 1), MAKELPARAM(1, 1),
         "NcXButton1Down -2 1 1"},
        {"NC X2 down", WM_NCXBUTTONDOWN, MAKEWPARAM(HTCAPTION, 2), 0, "NcXButton2Down 2 0 0"},
        {"NC X1 up", WM_NCXBUTTONUP, MAKEWPARAM(HTCLIENT, 1), 0, "NcXButton1Up 1 0 0"},
        {"NC X up with 7 takes the second", WM_NCXBUTTONUP, MAKEWPARAM(HTCLIENT, 7), 0, "NcXButton2Up 1 0 0"},
        {"NC X1 double click", WM_NCXBUTTONDBLCLK, MAKEWPARAM(HTCLIENT, 1), 0, "NcXButton1DblClk 1 0 0"},
        {"NC X2 double click", WM_NCXBUTTONDBLCLK, MAKEWPARAM(HTCLIENT, 2), 0, "NcXButton2DblClk 1 0 0"},
        {"NC left button", WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(100, 5), "NcLButtonDown 2 100 5"},
        {"key down with its repeat count", WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x3F), "KeyDown 116 3"},
        {"char", WM_CHAR, L'a', 1, "Char 97 1"},
        {"hot key (Ctrl+K)", WM_HOTKEY, 4, MAKELPARAM(2, 'K'), "HotKey 4 2 75"},
        {"horizontal scroll (thumb track)", WM_HSCROLL, MAKEWPARAM(5, 40), 0, "HScroll 5 40"},
        {"activate", WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0, "Activate 0 1 1"},
        {"activate app", WM_ACTIVATEAPP, 1, 1234, "ActivateApp 1 1234"},
        {"set cursor", WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "SetCursor 1 512"},
        {"context menu at a screen point", WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1), "ContextMenu 0 -1 -1"},
        {"NC pointer down", WM_NCPOINTERDOWN, MAKEWPARAM(7, HTCAPTION), MAKELPARAM(-3, 4), "NcPointerDown 7 2 -3 4"},
        {"pointer down flags are the low 32 bits", WM_POINTERDOWN, MAKEWPARAM(7, 0x0004), MAKELPARAM(10, 11),
         "PointerDown 7 10 11 262151"},
        {"pointer wheel", WM_POINTERWHEEL, MAKEWPARAM(7, (WORD)-240), MAKELPARAM(1, 2), "PointerWheel 7 1 2 -240"},
        {"DPI changed with a copy of the rectangle", WM_DPICHANGED, MAKEWPARAM(120, 144), (LPARAM)&suggested,
         "DpiChanged 144 120 10 20 310 220"},
        {"user message", WM_USER, 1, 2, "UserMessage 1024 1 2"},
        {"user message unchanged", WM_USER + 100, 3, 4, "UserMessage 1124 3 4"},
        {"application message", WM_APP + 5, 0, 0, "UserMessage 32773 0 0"},
        {"registered message range", 0xC123, 0, 0, "UserMessage 49443 0 0"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DecodeCase& c = cases[i];
        window.calls.clear();
        // The cases share one window, which works because the handlers answer handled: default
        // processing of SC_CLOSE would close the window and fail the rows after it.
        SendMessageW(window.handle, c.msg, c.wParam, c.lParam);
        // Exactly one call also proves that no second handler ran. It has to be an assertion,
        // since reading the first entry of an empty log would be out of range.
        ASSERT_EQ(window.calls.size(), 1u) << "case " << i << " (" << c.name << ")";
        EXPECT_EQ(window.calls[0], c.expected) << "case " << i << " (" << c.name << ")";
    }
}

TEST_F(DispatchTest, HandlersWithAResultSetTheAnswer)
{
    // The answer is the value OnNcHitTest wrote to its result. A dispatcher that dropped it would
    // answer 0 instead.
    EXPECT_EQ(SendMessageW(window.handle, WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTCAPTION);
    EXPECT_EQ(SendMessageW(window.handle, WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    // A handled message without a result argument answers 0.
    EXPECT_EQ(SendMessageW(window.handle, WM_COMMAND, 1, 0), 0);
}

TEST_F(DispatchTest, QueryEndSessionIsAnsweredOneWithNoOverride)
{
    Plain plain;
    plain.Create(nullptr, 0, WS_POPUP);
    ASSERT_NE(plain.handle, nullptr);
    // 1 lets the session end. Plain shows the answer for a window without any message handlers of
    // its own, and the recorder gives the same without logging a call.
    EXPECT_EQ(SendMessageW(plain.handle, WM_QUERYENDSESSION, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window.handle, WM_QUERYENDSESSION, 0, 0), 1);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(DispatchTest, ADeclinedCloseKeepsTheWindowAndAnswersZero)
{
    // Makes OnClose refuse, while the call itself is still logged.
    window.closeAnswer = false;
    EXPECT_EQ(SendMessageW(window.handle, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(window.handle));
    // No "Destroy" follows, so the refusal stopped the sequence before destruction began.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Close"}));
    // Close() reports the answer of WM_CLOSE, which is 0 here.
    EXPECT_FALSE(window.Close());
    EXPECT_TRUE(IsWindow(window.handle));
}

TEST_F(DispatchTest, AnAcceptedCloseDestroysTheWindowOnce)
{
    // The member is null once the close is accepted, so the native handle has to be saved for the
    // check with IsWindow.
    HWND native = window.handle;
    // The answer is 0 as for a declined close, so it cannot tell the two apart; whether the window
    // still exists does.
    EXPECT_EQ(SendMessageW(native, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(native));
    EXPECT_EQ(window.handle, nullptr);
    // The order matters as well as the count: the question comes first, and the destruction is
    // reported a single time.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Close", "Destroy"}));
    // The object's destruction finds nothing left to destroy.
    EXPECT_TRUE(window.Destroy());
}

TEST_F(DispatchTest, UncoveredMessagesBelowUserGetDefaultProcessing)
{
    // WM_SETTEXT has no row: default processing stores the text.
    SendMessageW(window.handle, WM_SETTEXT, 0, (LPARAM)L"stored by default");
    // Zeroed, so a failed read leaves an empty string that the comparison rejects.
    WCHAR text[64] = {};
    GetWindowTextW(window.handle, text, 64);
    EXPECT_STREQ(text, L"stored by default");
    // An empty log shows that a message below WM_USER without a handler is not passed to
    // OnUserMessage either.
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(DispatchTest, DisplayChangePaintsInsideABegunPaint)
{
    // wParam is the colour depth and lParam the new screen size. Neither reaches the handler: the
    // message ends in OnPaint, with a context from a begun paint although no area was invalidated
    // first.
    SendMessageW(window.handle, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Paint 1"}));

    // A real paint of a shown window takes the same way.
    MoveWindow(window.handle, 0, 0, 100, 80, FALSE);
    ShowWindow(window.handle, SW_SHOW);
    // Carries out the painting caused by showing the window, so that after the clear below just
    // the paint asked for next is counted.
    UpdateWindow(window.handle);
    window.calls.clear();
    // FALSE asks for no background erase; with TRUE the log would also hold an "EraseBkgnd" entry.
    InvalidateRect(window.handle, nullptr, FALSE);
    // Sends WM_PAINT directly to the window, so the test needs no message loop.
    UpdateWindow(window.handle);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Paint 1"}));
}

TEST_F(DispatchTest, BorrowedContextsAndWindowsAreLeftToTheirOwners)
{
    HDC dc = GetDC(window.handle);
    // The colour serves as a mark on the context. If the handler's wrapper had released or deleted
    // the context, the colour could not be relied on to read back below.
    SetBkColor(dc, RGB(1, 2, 3));
    SendMessageW(window.handle, WM_ERASEBKGND, (WPARAM)dc, 0);
    EXPECT_EQ(window.erasedWith, dc);
    // The context still works after the handler's wrapper is gone.
    EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
    // The test obtained the context, so the test gives it back, and just after the last check that
    // uses it.
    ReleaseDC(window.handle, dc);

    Plain other;
    other.Create(nullptr, 0, WS_POPUP);
    // The window travels as a handle in lParam, and the dispatcher wraps it for the handler. The
    // wrapper's end must not destroy that window, which is why it is checked after the message has
    // returned.
    SendMessageW(window.handle, WM_POINTERACTIVATE, MAKEWPARAM(3, HTCLIENT), (LPARAM)other.handle);
    EXPECT_EQ(window.wrapped, other.handle);
    EXPECT_TRUE(IsWindow(other.handle));
}

TEST_F(DispatchTest, ControlColourMessagesCarryTheControlsId)
{
    Plain child;
    // The second argument becomes the child's control id, the number the colour handler has to
    // report.
    child.Create(&window, 42, 0);
    ASSERT_NE(child.handle, nullptr);
    HDC dc = GetDC(window.handle);
    // Creating a child can send messages such as WM_PARENTNOTIFY to the parent, so the log is
    // emptied before the message under test.
    window.calls.clear();
    // The message names the control by its handle, not its id. The dispatcher has to look the id
    // up to turn this handle into 42.
    SendMessageW(window.handle, WM_CTLCOLORBTN, (WPARAM)dc, (LPARAM)child.handle);
    ReleaseDC(window.handle, dc);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"CtlColorBtn 42"}));
}

// Has no window ready in advance, because its test examines the creation itself.
class DispatchCreationTest : public vantrel::test::WindowTest {};

TEST_F(DispatchCreationTest, NcCreateIsTheFirstMessageAndCreateFollows)
{
    Recorder window;
    window.Create(nullptr, 0, WS_POPUP);
    ASSERT_NE(window.handle, nullptr);
    ASSERT_FALSE(window.messages.empty());
    // The creation parameter arrives with WM_NCCREATE, which makes it the first message that can
    // be tied to the object and so be logged.
    EXPECT_EQ(window.messages.front(), (UINT)WM_NCCREATE);
    auto create = std::find(window.messages.begin(), window.messages.end(), (UINT)WM_CREATE);
    // Finding WM_CREATE anywhere is enough to prove the order, since the check above has fixed
    // WM_NCCREATE at the front.
    EXPECT_NE(create, window.messages.end());
}

// The dialog manager: templates read from the resource table (and refused
// when cut short), dialog units from the dialog's font, creation in template
// order, the dialog procedure's messages, the keyboard with real keys, the
// close box, F1, and DialogBoxParamW's modal loop with its owner disabled.
#include "tests/support/dialog_controls.h"

#include "resource_blob.h"

#include <functional>
#include <string>

namespace {

using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// The dialog template's resource number, followed by the ids of three of its controls. The tests
// find the controls by these ids, so they have to agree with the template.
constexpr int kFields = 100;
constexpr int kName = 1000;
constexpr int kSolution = 1001;
constexpr int kPlain = 1002;

struct DialogCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What TestDialogProc received, in order of arrival. It is shared by the tests: SetUp empties it,
// and a test empties it again when only the effect of its next step should count.
std::vector<DialogCall> calls;
// The running test's own answer to dialog messages. When empty, the procedure returns FALSE and
// leaves the message to the dialog manager. It often captures a test's locals by reference, so it
// must not be called after they are gone; TearDown drops it.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> reaction;

// Records the message before reacting to it. A reaction that sends further messages thus leaves
// the outer one ahead of the inner ones in calls.
INT_PTR CALLBACK TestDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    calls.push_back(DialogCall{message, wParam, lParam});
    return reaction ? reaction(hwnd, message, wParam, lParam) : FALSE;
}

// Filters calls by message but keeps order and duplicates, so comparing the result with a list
// also catches a message that came twice or too early.
std::vector<UINT> CallsOf(const std::vector<UINT>& only)
{
    std::vector<UINT> seen;
    for (const DialogCall& call : calls) {
        if (std::find(only.begin(), only.end(), call.message) != only.end())
            seen.push_back(call.message);
    }
    return seen;
}

// The commands the dialog procedure received, as (id, code) pairs.
std::vector<std::pair<int, int>> Commands()
{
    std::vector<std::pair<int, int>> seen;
    for (const DialogCall& call : calls) {
        // WM_COMMAND packs the id in the low word and the notification code in the high word. A
        // press of OK gives (1, 0), since IDOK is 1 and BN_CLICKED is 0.
        if (call.message == WM_COMMAND)
            seen.emplace_back(LOWORD(call.wParam), HIWORD(call.wParam));
    }
    return seen;
}

// Pumps the way a modeless dialog's loop does: through IsDialogMessageW.
bool PumpDialog(HWND dialog, const std::function<bool()>& done)
{
    // Each try empties the queue before asking done, so done sees the state after all messages
    // waiting at that point were handled.
    return PumpUntil([&] {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message that IsDialogMessageW handled must not be dispatched again. Otherwise a
            // Tab would move the focus and also reach the control as a key, which
            // TabAndShiftTabVisitTheTabStopsInTemplateOrder rules out.
            if (!IsDialogMessageW(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        return done();
    }, 1000);
}

// Starts each test with empty records and the controls' handler in place. The controls are
// Recorder windows, so their side of a conversation is in Recorder::Log() and the dialog's side is
// in calls.
class DialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        // Comes before the clearing, so that messages still queued from an earlier test are
        // delivered and then forgotten.
        PumpMessages();
        calls.clear();
        reaction = nullptr;
        Recorder::Clear();
        // Has to be set before a dialog is opened, because the dialog manager already sends
        // messages to the controls while it creates them.
        Recorder::SetHandler(vantrel::test::DialogControlAnswers);
    }
    void TearDown() override
    {
        Recorder::SetHandler(nullptr);
        reaction = nullptr;
    }

    // Makes a modeless dialog, shows it and delivers the resulting messages, so the tests begin
    // with a settled dialog. The 77 is the creation parameter that has to come back as
    // WM_INITDIALOG's lParam. A failed creation returns null, which callers check, and the caller
    // has to destroy the window.
    HWND Open(int id, HWND owner = nullptr)
    {
        HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), owner, TestDialogProc, 77);
        if (dialog != nullptr) {
            ShowWindow(dialog, SW_SHOW);
            PumpMessages();
        }
        return dialog;
    }

    static HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
};

TEST_F(DialogTest, TheTemplateMakesItsControlsInOrderWithTheirIdsAndTexts)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    struct Row {
        int id;
        const wchar_t* text;
    };
    // Both labels have the id -1, so GetDlgItem cannot tell them apart. The test walks the child
    // windows from the top of the z-order instead.
    static const Row rows[] = {{-1, L"&Name:"}, {kName, L""},  {-1, L"&Solution:"}, {kSolution, L""},
                               {kPlain, L""},    {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    HWND child = GetWindow(dialog.hwnd, GW_CHILD);
    for (size_t i = 0; i < std::size(rows); ++i) {
        ASSERT_NE(child, nullptr) << "row " << i;
        EXPECT_EQ(GetDlgCtrlID(child), rows[i].id) << "row " << i << ": template order is z-order";
        wchar_t text[32] = {};
        GetWindowTextW(child, text, 32);
        EXPECT_STREQ(text, rows[i].text) << "row " << i;
        EXPECT_TRUE(GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) << "row " << i;
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // After seven rows the walk must be at its end, so a control too many fails as surely as a
    // missing one.
    EXPECT_EQ(child, nullptr);
    wchar_t caption[32] = {};
    GetWindowTextW(dialog.hwnd, caption, 32);
    EXPECT_STREQ(caption, L"Fields");
    EXPECT_EQ(Item(dialog.hwnd, kName), GetWindow(GetWindow(dialog.hwnd, GW_CHILD), GW_HWNDNEXT));
}

TEST_F(DialogTest, TheProcedureGetsTheFontThenInitDialogWithTheFirstTabStopAndTheParameter)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    // The filter below also asks for WM_NCCREATE and WM_CREATE. Their absence here is part of the
    // check: the dialog procedure is attached only after the window has been created.
    const std::vector<UINT> expected = {WM_SETFONT, WM_INITDIALOG};
    EXPECT_EQ(CallsOf({WM_NCCREATE, WM_CREATE, WM_SETFONT, WM_INITDIALOG}), expected);
    for (const DialogCall& call : calls) {
        if (call.message == WM_INITDIALOG) {
            // The wParam names the control about to get the focus. This is the name field and not
            // the first child, because that is a label and no tab stop.
            EXPECT_EQ(reinterpret_cast<HWND>(call.wParam), Item(dialog.hwnd, kName));
            EXPECT_EQ(call.lParam, 77);
        }
        if (call.message == WM_SETFONT) {
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(dialog.hwnd, WM_GETFONT, 0, 0)),
                      reinterpret_cast<HFONT>(call.wParam));
        }
    }
    // Each control got the dialog's font too.
    for (int id : {kName, IDOK}) {
        bool gotFont = false;
        for (const vantrel::test::Recorded& entry : Recorder::Log())
            gotFont = gotFont || (entry.hwnd == Item(dialog.hwnd, id) && entry.message == WM_SETFONT);
        EXPECT_TRUE(gotFont) << "control " << id;
    }
}

TEST_F(DialogTest, DialogUnitsComeFromTheDialogFont)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    // The base units measured the way Windows measures them.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog.hwnd, WM_GETFONT, 0, 0));
    HDC dc = GetDC(nullptr);
    // The text is measured with the dialog's font in a screen DC. The old font is selected back
    // before the DC is released, so that the DC does not go back holding the dialog's font.
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The average width of the 52 letters, rounded to the nearest pixel in whole numbers. An
    // extent of 312 gives 312 / 26 = 12, then 13 / 2 = 6; an extent of 338, an average of 6.5,
    // gives 13, then 14 / 2 = 7.
    const int unitX = (extent.cx / 26 + 1) / 2;
    const int unitY = metrics.tmHeight;
    ASSERT_GT(unitX, 0);
    // Converts dialog units to pixels, rounding to the nearest: a horizontal unit is a quarter of
    // unitX, a vertical one an eighth of unitY. With unitX 6, 50 units give (300 + 2) / 4 = 75 and
    // 7 units give (42 + 2) / 4 = 11.
    auto px = [](int value, int unit, int divisor) { return (value * unit + divisor / 2) / divisor; };

    RECT client{};
    GetClientRect(dialog.hwnd, &client);
    // The template's 200 by 100 units are the size of the client area; the frame and caption come
    // on top.
    EXPECT_EQ(client.right, px(200, unitX, 4));
    EXPECT_EQ(client.bottom, px(100, unitY, 8));

    struct Row {
        int id;
        RECT units; // left, top, width, height in dialog units
    };
    static const Row rows[] = {{kName, {50, 7, 100, 12}}, {kSolution, {50, 23, 100, 12}}, {IDCANCEL, {143, 80, 50, 14}}};
    for (const Row& row : rows) {
        RECT r{};
        GetWindowRect(Item(dialog.hwnd, row.id), &r);
        MapWindowPoints(nullptr, dialog.hwnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, px(row.units.left, unitX, 4)) << "control " << row.id;
        EXPECT_EQ(r.top, px(row.units.top, unitY, 8)) << "control " << row.id;
        EXPECT_EQ(r.right - r.left, px(row.units.right, unitX, 4)) << "control " << row.id;
        EXPECT_EQ(r.bottom - r.top, px(row.units.bottom, unitY, 8)) << "control " << row.id;
        // MapDialogRect converts edges and not sizes, so only left and top are compared. Rounding
        // can make the two differ: with unitX 5, the right edge of IDCANCEL at 193 units maps to
        // 241, while its left 179 plus its width 63 makes 242.
        RECT mapped{row.units.left, row.units.top, row.units.left + row.units.right, row.units.top + row.units.bottom};
        MapDialogRect(dialog.hwnd, &mapped);
        EXPECT_EQ(mapped.left, r.left) << "MapDialogRect, control " << row.id;
        EXPECT_EQ(mapped.top, r.top) << "MapDialogRect, control " << row.id;
    }
}

TEST_F(DialogTest, TabAndShiftTabVisitTheTabStopsInTemplateOrder)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    SetFocus(Item(dialog.hwnd, kName));
    PumpMessages();
    struct Row {
        UINT modifiers;
        int expected;
    };
    // Each step starts where the previous one left the focus. kPlain does not appear although it
    // stands between kSolution and IDOK in the template, as it is no tab stop. The fourth step
    // wraps from the last control to the first, and the fifth wraps back.
    static const Row rows[] = {{0, kSolution}, {0, IDOK},   {0, IDCANCEL}, {0, kName},
                               {MK_SHIFT, IDCANCEL}, {MK_SHIFT, IDOK}, {MK_SHIFT, kSolution}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        KeyStroke(GetFocus(), VK_TAB, rows[i].modifiers);
        PumpDialog(dialog.hwnd, [&] { return GetFocus() == Item(dialog.hwnd, rows[i].expected); });
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), rows[i].expected) << "step " << i;
    }
    // The dialog ate the tabs: no control saw one.
    for (const vantrel::test::Recorded& entry : Recorder::Log())
        EXPECT_FALSE(entry.message == WM_KEYDOWN && entry.wParam == VK_TAB);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscCancels)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    SetFocus(Item(dialog.hwnd, kSolution));
    PumpMessages();
    struct Row {
        const char* what;
        std::function<void()> before;
        UINT key;
        int expected;
    };
    // The rows build on each other. The id set by DM_SETDEFID stays in force for the last row,
    // where the focused Cancel button must still win over it, and for the DM_GETDEFID check after
    // the loop. Reordering the rows changes what they prove.
    const Row rows[] = {
        {"Enter on a field: the default push button", [] {}, VK_RETURN, IDOK},
        {"Esc", [] {}, VK_ESCAPE, IDCANCEL},
        {"Enter after DM_SETDEFID", [&] { SendMessageW(dialog.hwnd, DM_SETDEFID, kPlain, 0); }, VK_RETURN, kPlain},
        {"Enter on a push button: that button",
         [&] { SetFocus(Item(dialog.hwnd, IDCANCEL)); }, VK_RETURN, IDCANCEL},
    };
    for (const Row& row : rows) {
        row.before();
        PumpMessages();
        // Cleared only after the preparation was pumped, so that a command caused by moving the
        // focus or setting the default is not taken for the key's.
        calls.clear();
        KeyStroke(GetFocus(), row.key);
        PumpDialog(dialog.hwnd, [] { return !Commands().empty(); });
        const std::vector<std::pair<int, int>> expected = {{row.expected, 0}};
        EXPECT_EQ(Commands(), expected) << row.what;
    }
    EXPECT_EQ(LOWORD(SendMessageW(dialog.hwnd, DM_GETDEFID, 0, 0)), kPlain);
}

TEST_F(DialogTest, TheDefaultIdIsTheDefaultPushButtonsUntilSet)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    // No DM_SETDEFID was sent, so the id has to come from the button with the default style.
    // DC_HASDEFID in the high word says that there is one.
    EXPECT_EQ(SendMessageW(dialog.hwnd, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

TEST_F(DialogTest, CharactersReachTheFieldWithTheFocus)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    HWND name = Item(dialog.hwnd, kName);
    SetFocus(name);
    PumpMessages();
    Recorder::Clear();
    // These are virtual key codes, which are the same for both cases of a letter. Without Shift
    // they arrive as the characters "app1".
    for (UINT key : {'A', 'P', 'P', '1'})
        KeyStroke(name, key);
    std::wstring typed;
    PumpDialog(dialog.hwnd, [&] {
        // The predicate may run several times and reads the whole log each time, so the text is
        // built anew. Appending would count earlier characters twice.
        typed.clear();
        for (const vantrel::test::Recorded& entry : Recorder::Log()) {
            if (entry.hwnd == name && entry.message == WM_CHAR)
                typed.push_back(static_cast<wchar_t>(entry.wParam));
        }
        return typed.size() == 4;
    });
    EXPECT_EQ(typed, L"app1");
    EXPECT_TRUE(Commands().empty()) << "a field that takes characters has no mnemonics";
}

TEST_F(DialogTest, MnemonicsMoveToTheControlAfterTheirLabel)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    // Starts on a button, away from both fields, so that each expected control can only get the
    // focus through its mnemonic.
    SetFocus(Item(dialog.hwnd, IDOK));
    PumpMessages();
    struct Row {
        UINT key;
        UINT modifiers;
        int expected;
    };
    // The letters belong to the labels "&Solution:" and "&Name:". A label cannot take the focus
    // itself, so it goes to the control that follows in the template.
    static const Row rows[] = {{'S', vantrel::test::kAlt, kSolution}, {'N', vantrel::test::kAlt, kName}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        KeyStroke(GetFocus(), rows[i].key, rows[i].modifiers);
        PumpDialog(dialog.hwnd, [&] { return GetDlgCtrlID(GetFocus()) == rows[i].expected; });
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), rows[i].expected) << "row " << i;
    }
}

TEST_F(DialogTest, F1AsksForHelpOnTheFocusedControlAndTheDialogHearsIt)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    HWND solution = Item(dialog.hwnd, kSolution);
    SetFocus(solution);
    PumpMessages();
    HELPINFO seen{};
    reaction = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
        if (message == WM_HELP) {
            // Copied because the pointer in lParam is good only while the message is handled. A
            // nonzero cbSize also serves the pump below as the sign that WM_HELP arrived.
            seen = *reinterpret_cast<HELPINFO*>(lParam);
            return TRUE;
        }
        return FALSE;
    };
    KeyStroke(solution, VK_F1);
    PumpDialog(dialog.hwnd, [&] { return seen.cbSize != 0; });
    EXPECT_EQ(seen.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(seen.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(seen.iCtrlId, kSolution);
    EXPECT_EQ(seen.hItemHandle, solution);
}

TEST_F(DialogTest, TheCloseBoxIsTheCancelCommandUnlessTheProcedureTakesIt)
{
    WindowGuard dialog(Open(kFields));
    ASSERT_NE(dialog.hwnd, nullptr);
    // The dialog manager turns an unhandled WM_CLOSE into a press of Cancel: WM_COMMAND with
    // IDCANCEL, code 0 and the button's handle. The dialog is still there afterwards, as this
    // test's procedure does nothing with the command.
    SendMessageW(dialog.hwnd, WM_CLOSE, 0, 0);
    PumpMessages();
    const std::vector<std::pair<int, int>> cancel = {{IDCANCEL, 0}};
    EXPECT_EQ(Commands(), cancel);
    for (const DialogCall& call : calls) {
        if (call.message == WM_COMMAND) {
            EXPECT_EQ(reinterpret_cast<HWND>(call.lParam), Item(dialog.hwnd, IDCANCEL));
        }
    }
    EXPECT_TRUE(IsWindow(dialog.hwnd)) << "only EndDialog or DestroyWindow ends a dialog";

    calls.clear();
    // Answering TRUE for WM_CLOSE stops the dialog manager's own handling, so no cancel command
    // may follow.
    reaction = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_CLOSE; };
    SendMessageW(dialog.hwnd, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_TRUE(Commands().empty()) << "a procedure that handles WM_CLOSE keeps the dialog";
}

TEST_F(DialogTest, DialogBoxRunsUntilEndDialogWithItsOwnerDisabled)
{
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{50, 50, 650, 450}));
    // The child is passed as the owner on purpose. The dialog manager must go up to the top-level
    // window, make that the owner and disable it.
    HWND child = Recorder::Create(owner.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50});
    struct Row {
        const char* what;
        UINT key;
        INT_PTR expected;
    };
    static const Row rows[] = {{"Enter", VK_RETURN, 1001}, {"Esc", VK_ESCAPE, 1002}};
    for (const Row& row : rows) {
        bool ownerDisabled = false;
        HWND seenOwner = nullptr;
        reaction = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                // DialogBoxParamW does not return until the dialog ends, so the test must act from
                // inside it. The timer message is delivered by the modal loop, which makes it the
                // moment to look at the owner and press the key.
                SetTimer(hwnd, 1, 10, nullptr);
                return TRUE;
            }
            if (message == WM_TIMER) {
                // Stopped first, so that a later tick cannot press the key a second time.
                KillTimer(hwnd, 1);
                ownerDisabled = !IsWindowEnabled(owner.hwnd);
                seenOwner = GetWindow(hwnd, GW_OWNER);
                KeyStroke(GetFocus(), row.key);
                return TRUE;
            }
            if (message == WM_COMMAND) {
                // The results differ from the ids: Enter leads to IDOK and 1001, Esc to IDCANCEL
                // and 1002. DialogBoxParamW must therefore hand back EndDialog's value and not the
                // command's id.
                EndDialog(hwnd, LOWORD(wParam) == IDOK ? 1001 : 1002);
                return TRUE;
            }
            return FALSE;
        };
        const INT_PTR answer = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFields), child,
                                               TestDialogProc, 0);
        EXPECT_EQ(answer, row.expected) << row.what;
        EXPECT_TRUE(ownerDisabled) << row.what;
        EXPECT_EQ(seenOwner, owner.hwnd) << row.what << ": a child's top-level window owns the dialog";
        // The owner must be usable again by the time the call returns, in each round, since the
        // next one uses the same owner and expects to see it disabled anew.
        EXPECT_TRUE(IsWindowEnabled(owner.hwnd)) << row.what;
        EXPECT_EQ(FindWindowW(L"#32770", L"Fields"), nullptr) << row.what << ": the dialog is gone";
    }
}

TEST_F(DialogTest, AMissingTemplateAnswersMinusOne)
{
    // The two calls report failure differently: the modal one returns -1, the modeless one a null
    // handle. The dialog procedure must not have been called by either.
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(4242), nullptr, TestDialogProc, 0), -1);
    EXPECT_EQ(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(4242), nullptr, TestDialogProc, 0),
              nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DialogTest, EndDialogOfAWindowThatIsNoDialogFails)
{
    WindowGuard plain(Recorder::Create());
    EXPECT_FALSE(EndDialog(plain.hwnd, 1));
    EXPECT_FALSE(EndDialog(nullptr, 1));
}

// The same template as bytes, to cut short.
vantrel::test::Blob SmallTemplate(bool extended)
{
    vantrel::test::Blob b;
    // DS_SETFONT announces the font block after the title. Without the bit a reader would take the
    // point size and face name for the first item.
    const DWORD style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    // The extended form is recognised by the words 1 and 0xFFFF at its start, followed by help id,
    // extended style and style. The plain form begins with the style and puts the extended style
    // second.
    if (extended)
        b.Word(1).Word(0xFFFF).Dword(0).Dword(0).Dword(style);
    else
        b.Dword(style).Dword(0);
    b.Word(1).Word(0).Word(0).Word(80).Word(40); // one item, x, y, cx, cy
    b.Word(0).Word(0).Text(L"Small");            // no menu, the dialog class, the title
    b.Word(8);
    if (extended)
        b.Word(400).Byte(0).Byte(1);
    b.Text(L"MS Shell Dlg");
    // Each item starts on a four-byte boundary counted from the template's start. The strings
    // before it have any even length, so the gap is filled with zeros.
    while (b.bytes.size() % 4 != 0)
        b.Byte(0);
    if (extended)
        b.Dword(0).Dword(0).Dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    else
        b.Dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP).Dword(0);
    b.Word(5).Word(5).Word(30).Word(10);
    // The extended form stores the control's id in 32 bits, the plain form in 16. The wrong width
    // would shift all that follows.
    if (extended)
        b.Dword(IDOK);
    else
        b.Word(IDOK);
    b.Text(L"VantrelRecorder").Word(0xFFFF).Word(7).Word(0); // class by name, text by number, no data
    return b;
}

TEST_F(DialogTest, BothTemplateFormsAreReadAndEveryCutOneIsRefused)
{
    for (bool extended : {false, true}) {
        const vantrel::test::Blob whole = SmallTemplate(extended);
        // This call gets a bare pointer and cannot know where the bytes end, so only the whole
        // template goes through it.
        HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<LPCDLGTEMPLATEW>(whole.bytes.data()), nullptr,
                                                 TestDialogProc, 0);
        ASSERT_NE(dialog, nullptr) << (extended ? "DLGTEMPLATEEX" : "DLGTEMPLATE");
        HWND ok = GetDlgItem(dialog, IDOK);
        ASSERT_NE(ok, nullptr);
        DestroyWindow(dialog);

        // Registered as a resource, its size is known: every shorter piece fails.
        for (size_t length = 0; length < whole.bytes.size(); ++length) {
            vantrel::test::Blob cut;
            cut.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + static_cast<ptrdiff_t>(length));
            // Each cut gets its own resource number, so none is mistaken for an earlier one: the
            // plain form cut to 12 bytes is 5012, the extended one 6012. The two ranges stay apart
            // while a template is shorter than 1000 bytes.
            const unsigned name = (extended ? 6000 : 5000) + static_cast<unsigned>(length);
            vantrel::test::AddResource(5 /* RT_DIALOG */, name, cut);
            HWND made = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(name), nullptr, TestDialogProc, 0);
            EXPECT_EQ(made, nullptr) << (extended ? "extended" : "plain") << " template cut to " << length << " bytes";
            if (made != nullptr)
                DestroyWindow(made);
        }
    }
}

TEST_F(DialogTest, AControlOfAnUnknownClassFailsTheDialog)
{
    vantrel::test::Blob b = SmallTemplate(true);
    // Rename the item's class to one that does not exist.
    const std::wstring from = L"VantrelRecorder";
    // The class name as the template holds it, in UTF-16 with the low byte first: 'V' becomes
    // 0x56, 0x00.
    std::vector<unsigned char> name;
    for (wchar_t c : from) {
        name.push_back(static_cast<unsigned char>(c));
        name.push_back(0);
    }
    // Only the first letter's low byte is replaced, which gives "XantrelRecorder". The length and
    // all offsets stay as they were, so the unknown class is the only thing wrong with the
    // template.
    auto at = std::search(b.bytes.begin(), b.bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, b.bytes.end());
    *at = 'X';
    EXPECT_EQ(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(b.bytes.data()),
                                         nullptr, TestDialogProc, 0),
              nullptr);
    // The dialog window is created before its controls, so a failing control must also take the
    // dialog down with it.
    EXPECT_EQ(FindWindowW(L"#32770", L"Small"), nullptr);
}

} // namespace

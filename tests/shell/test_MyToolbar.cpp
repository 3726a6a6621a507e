// The toolbar on a real window with real mouse input: which presses send a
// command, what a move to the neighbour invalidates, and the hot and
// pressed looks read back from the backing image.
#include "shell/MyToolbar.h"
#include "shell/SelectTheme.h"

#include "resources/resource.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using vantrel::MyToolbar;
using vantrel::test::Recorder;

namespace {

// Gives each case a fresh toolbar in a recording popup window. Mouse input goes to the toolbar's
// own handle. What it reports comes back through the Recorder's log, which the cases filter by the
// parent window, and how it looks comes back through its pixels. Both arrive by way of the message
// queue, so a case pumps messages between an input and a reading, except where it wants to see a
// repaint still pending.
class MyToolbarTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // The theme belongs to the whole process, and the colour case below ends on theme 3, so
        // every case starts by choosing one.
        vantrel::SelectTheme(1);
        Recorder::Clear();
        parent = Recorder::Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 100});
        holder.handle = parent;
        ASSERT_TRUE(toolbar.Create(&holder, 0, 0));
        // The eighteen buttons end at x = 18 * 32 = 576, so a width of 800 leaves room for the two
        // lists and some bare toolbar.
        MoveWindow(toolbar.handle, 0, 0, 800, 36, TRUE);
        vantrel::test::PumpMessages();
    }
    void TearDown() override
    {
        // The toolbar goes first, while its parent still exists, because destroying a parent
        // window also destroys its children.
        toolbar.Destroy();
        DestroyWindow(parent);
    }

    // Compares the whole wParam later, so a command must arrive with nothing in its high word to
    // equal a plain id.
    std::vector<WPARAM> Commands()
    {
        std::vector<WPARAM> out;
        for (const auto& r : Recorder::Log()) {
            if (r.hwnd == parent && r.message == WM_COMMAND)
                out.push_back(r.wParam);
        }
        return out;
    }

    // Buttons are 32 pixels wide from x = 0, so button 5 has its centre at (176, 16).
    static POINT Centre(int button) { return POINT{32 * button + 16, 16}; }

    COLORREF At(int x, int y)
    {
        HDC dc = GetDC(toolbar.handle);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(toolbar.handle, dc);
        return c;
    }

    // Lends the bare parent handle to code that wants a QWindow. The handle is cleared before the
    // base destructor runs, so the base never sees a window this object does not own. It is
    // declared ahead of the toolbar and therefore outlives it.
    struct Borrowed : quarn::qwin::QWindow {
        ~Borrowed() override { handle = nullptr; }
    } holder;
    HWND parent = nullptr;
    MyToolbar toolbar;
};

}  // namespace

TEST_F(MyToolbarTest, EighteenButtonsWithTheirCommandsAndIcons)
{
    static const int commands[] = {11,    22,    32777, 32826, 32776, 32778, 32818, 32819, 32820,
                                   32821, 32828, 32829, 110,   32793, 32794, 113,   133,   32803};
    // Stops here on a wrong count, since the loop indexes both lists up to the expected size.
    ASSERT_EQ(toolbar.buttons.GetCount(), std::size(commands));
    for (size_t i = 0; i < std::size(commands); ++i) {
        EXPECT_EQ(toolbar.buttons[i]->command, commands[i]) << "button " << i;
        EXPECT_EQ(toolbar.buttons[i]->rect.left, (LONG)(32 * i)) << "button " << i;
        EXPECT_EQ(toolbar.buttons[i]->image, (int)i) << "button " << i;
    }
    EXPECT_STREQ((const wchar_t*)toolbar.buttons[17]->tooltip, L"Build");
    ASSERT_NE(toolbar.images.list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(toolbar.images.list), 18);
    WCHAR name[16] = {};
    GetClassNameW(toolbar.handle, name, 16);
    EXPECT_STREQ(name, L"MYTB");
}

TEST_F(MyToolbarTest, AClickSendsTheButtonsCommandAndADragAwaySendsNothing)
{
    struct Press {
        const char* name;
        POINT down;
        POINT up;
        std::vector<WPARAM> sent;
    };
    // A command needs the press and the release on the same button; either one alone sends
    // nothing.
    const Press presses[] = {
        {"click on Save", Centre(5), Centre(5), {IDM_SAVE}},
        {"press Save, release on Cut", Centre(5), Centre(7), {}},
        {"press Build, release outside", Centre(17), POINT{700, 20}, {}},
        {"press outside, release on Save", POINT{700, 20}, Centre(5), {}},
        {"click on Build", Centre(17), Centre(17), {IDM_RUN}},
    };
    for (const Press& p : presses) {
        Recorder::Clear();
        vantrel::test::MouseMove(toolbar.handle, p.down.x, p.down.y);
        vantrel::test::MouseDown(toolbar.handle, p.down.x, p.down.y);
        vantrel::test::MouseMove(toolbar.handle, p.up.x, p.up.y);
        vantrel::test::MouseUp(toolbar.handle, p.up.x, p.up.y);
        vantrel::test::PumpMessages();
        EXPECT_EQ(Commands(), p.sent) << p.name;
        // The pressed state must be gone even after a drag that sent nothing, or it would leak
        // into the next row.
        EXPECT_EQ(toolbar.pressed, -1) << p.name;
    }
}

// Moving from one button to its neighbour invalidates just the two.
TEST_F(MyToolbarTest, HoveringTheNeighbourRepaintsExactlyTheTwoButtons)
{
    vantrel::test::MouseMove(toolbar.handle, Centre(3).x, Centre(3).y);
    vantrel::test::PumpMessages();
    ASSERT_EQ(toolbar.hot, 3);
    RECT nothing = {};
    // Nothing may be waiting for repaint yet, or the rectangle measured below would include it.
    ASSERT_FALSE(GetUpdateRect(toolbar.handle, &nothing, FALSE));

    POINT next = Centre(4);
    // Sent straight to the window procedure, not through the queue, so no paint can run and clear
    // the update region before it is read.
    SendMessageW(toolbar.handle, WM_MOUSEMOVE, 0, MAKELPARAM(next.x, next.y));
    EXPECT_EQ(toolbar.hot, 4);
    RECT dirty = {};
    ASSERT_TRUE(GetUpdateRect(toolbar.handle, &dirty, FALSE));
    // Button 3 covers x 96 to 128 and button 4 covers 128 to 160; their union is 96 to 160, one
    // button high.
    EXPECT_EQ(dirty.left, 96);
    EXPECT_EQ(dirty.top, 0);
    EXPECT_EQ(dirty.right, 160);
    EXPECT_EQ(dirty.bottom, 32);
}

TEST_F(MyToolbarTest, HotAndPressedButtonsTakeTheThemesColours)
{
    for (int number : {1, 2, 3}) {
        vantrel::SelectTheme(number);
        const vantrel::MyTheme& theme = vantrel::AppTheme();
        vantrel::test::MouseMove(toolbar.handle, Centre(2).x, Centre(2).y);
        // A hover repaints only the buttons it affects, so the new theme needs the whole toolbar
        // invalidated.
        InvalidateRect(toolbar.handle, nullptr, TRUE);
        vantrel::test::PumpMessages();
        // x = 700 is past the buttons and in the gap between the lists, which cover 580 to 700 and
        // 705 to 785 with the right edge excluded.
        EXPECT_EQ(At(700, 10), theme.ToolbarBackground()) << "theme " << number;
        // Button 2 starts at x = 64, so its corner pixel is border and one pixel further in is
        // fill. Button 1, read at x = 33, must stay plain.
        EXPECT_EQ(At(64, 0), theme.ToolbarHotBorder()) << "theme " << number;
        EXPECT_EQ(At(65, 1), theme.ToolbarHotFill()) << "theme " << number;
        EXPECT_EQ(At(33, 1), theme.ToolbarBackground()) << "theme " << number;

        vantrel::test::MouseDown(toolbar.handle, Centre(2).x, Centre(2).y);
        vantrel::test::PumpMessages();
        // The corner that was border while hot takes the fill colour while pressed.
        EXPECT_EQ(At(64, 0), theme.ToolbarPressedFill()) << "theme " << number;
        // The pointer leaves the pressed button: it looks normal again.
        vantrel::test::MouseMove(toolbar.handle, 700, 10);
        vantrel::test::PumpMessages();
        EXPECT_EQ(At(64, 0), theme.ToolbarBackground()) << "theme " << number;
        vantrel::test::MouseUp(toolbar.handle, 700, 10);
        vantrel::test::PumpMessages();
    }
}

TEST_F(MyToolbarTest, TheListsHoldTheSolutionsChoicesAndConfigure)
{
    struct List {
        const char* name;
        quarn::qwin::QCombo& combo;
        std::vector<std::wstring> items;
        RECT at;
    };
    // Not static, because the rows refer to the combos of this case's own toolbar.
    const List lists[] = {
        {"configurations", toolbar.configurations, {L"Debug", L"Release", L"Configure"}, {580, 5, 700, 29}},
        {"platforms", toolbar.platforms, {L"x64", L"arm64", L"arm", L"Configure"}, {705, 5, 785, 29}},
    };
    for (const List& list : lists) {
        ASSERT_EQ(SendMessageW(list.combo.handle, CB_GETCOUNT, 0, 0), (LRESULT)list.items.size()) << list.name;
        for (size_t i = 0; i < list.items.size(); ++i) {
            quarn::core::QString text;
            list.combo.GetItemText((int)i, text);
            EXPECT_EQ(std::wstring((const wchar_t*)text), list.items[i]) << list.name << " item " << i;
            const LRESULT data = SendMessageW(list.combo.handle, CB_GETITEMDATA, i, 0);
            // The data equals the index except on the last item: Debug has 0, Release 1 and
            // Configure -1.
            EXPECT_EQ(data, i + 1 == list.items.size() ? -1 : (LRESULT)i) << list.name << " item " << i;
        }
        EXPECT_EQ(SendMessageW(list.combo.handle, CB_GETCURSEL, 0, 0), 0) << list.name;
        RECT r = {};
        GetWindowRect(list.combo.handle, &r);
        toolbar.ScreenToClientRect(r);
        EXPECT_EQ(r.left, list.at.left) << list.name;
        EXPECT_EQ(r.top, list.at.top) << list.name;
        EXPECT_EQ(r.right, list.at.right) << list.name;
    }
}

// Choosing in a list tells the owner the item's data and text.
TEST_F(MyToolbarTest, ChoosingReleaseSendsItsIndexAndConfigureSendsMinusOne)
{
    struct Choice {
        const char* name;
        quarn::qwin::QCombo& combo;
        int id;
        int index;
        UINT message;
        LPARAM data;
        std::wstring text;
    };
    const Choice choices[] = {
        {"Release", toolbar.configurations, 1, 1, 1124, 1, L"Release"},
        {"configure the configurations", toolbar.configurations, 1, 2, 1124, -1, L"Configure"},
        {"arm", toolbar.platforms, 2, 2, 1224, 2, L"arm"},
        {"configure the platforms", toolbar.platforms, 2, 3, 1224, -1, L"Configure"},
    };
    for (const Choice& c : choices) {
        std::wstring text;
        Recorder::Clear();
        // Copies the text while the message is being handled, as the pointer in lParam need not
        // stay valid after the send.
        Recorder::SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == c.message)
                text = reinterpret_cast<const wchar_t*>(lParam);
            return std::nullopt;
        });
        SendMessageW(c.combo.handle, CB_SETCURSEL, c.index, 0);
        // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand as the
        // combo would send it.
        SendMessageW(toolbar.handle, WM_COMMAND, MAKEWPARAM(c.id, CBN_SELCHANGE), (LPARAM)c.combo.handle);
        // The handler refers to locals of this round, so it is removed before they go out of
        // scope.
        Recorder::SetHandler(nullptr);
        int seen = 0;
        for (const auto& r : Recorder::Log()) {
            if (r.hwnd == parent && r.message == c.message) {
                ++seen;
                // Cast to a signed type so that Configure's -1 compares as -1.
                EXPECT_EQ((LPARAM)r.wParam, c.data) << c.name;
            }
        }
        EXPECT_EQ(seen, 1) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        // The list keeps showing the choice, "Configure" too.
        EXPECT_EQ(SendMessageW(c.combo.handle, CB_GETCURSEL, 0, 0), c.index) << c.name;
    }
}

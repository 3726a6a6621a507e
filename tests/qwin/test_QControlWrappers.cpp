// The control wrappers: the platform class each creates, the style bits it
// always adds, the button's font, and QCombo's item text.
#include "qwin/QButton.h"
#include "qwin/QCombo.h"
#include "qwin/QComboBox.h"
#include "qwin/QEdit.h"
#include "qwin/QListCtrl.h"
#include "qwin/QTreeControl.h"

#include "tests/support/window_test.h"

#include <memory>
#include <string>

namespace {

using quarn::qwin::QButton;
using quarn::qwin::QCombo;
using quarn::qwin::QComboBox;
using quarn::qwin::QControl;
using quarn::qwin::QEdit;
using quarn::qwin::QListCtrl;
using quarn::qwin::QString;
using quarn::qwin::QTreeControl;
using quarn::qwin::QWindow;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// A parent that is a QWindow object over a recorder window.
class Parent : public QWindow {};

// Gives each test a visible top-level window and a QWindow object carrying the same handle, so
// that the wrappers can be created under it through their ordinary Create call.
class ControlWrapperTest : public WindowTest {
protected:
    void SetUp() override
    {
        top.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400});
        parent.handle = top.hwnd;
    }
    // Members are destroyed in reverse order, parent before top. With its handle cleared, parent
    // has no window to act on while top still holds it.
    void TearDown() override { parent.handle = nullptr; }

    std::wstring ClassOf(HWND hwnd)
    {
        WCHAR name[64] = {};
        GetClassNameW(hwnd, name, 64);
        return name;
    }

    WindowGuard top;
    Parent parent;
};

TEST_F(ControlWrapperTest, EachWrapperMakesItsClassWithItsBits)
{
    struct Row {
        const char* name;
        // A factory instead of a ready object, so each control is made and destroyed within its
        // own pass of the loop.
        std::function<std::unique_ptr<QControl>()> make;
        const wchar_t* className;
        DWORD style;
        DWORD mustHave;
        // Compared exactly, where mustHave is only a minimum: one stray or missing bit fails the
        // row. The list asks for LVS_REPORT (1) and must come back with LVS_SHAREIMAGELISTS (0x40)
        // added, 0x41 in all.
        DWORD lowBits; // the control-specific low word as created
    };
    const Row rows[] = {
        {"tree", [] { return std::make_unique<QTreeControl>(); }, L"SysTreeView32", TVS_HASBUTTONS,
         WS_CHILD, TVS_HASBUTTONS},
        {"list", [] { return std::make_unique<QListCtrl>(); }, L"SysListView32", LVS_REPORT,
         WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, LVS_REPORT | LVS_SHAREIMAGELISTS},
        {"combo with style 0 is a drop-down combo", [] { return std::make_unique<QCombo>(); }, L"ComboBox", 0,
         WS_CHILD, CBS_DROPDOWN},
        {"combo asked for a drop-down list stays one", [] { return std::make_unique<QCombo>(); }, L"ComboBox",
         CBS_DROPDOWNLIST, WS_CHILD, CBS_DROPDOWNLIST},
        {"extended combo", [] { return std::make_unique<QComboBox>(); }, L"ComboBoxEx32", CBS_DROPDOWN | CBS_SORT,
         WS_CHILD, CBS_DROPDOWN | CBS_SORT},
        {"edit", [] { return std::make_unique<QEdit>(); }, L"Edit", ES_AUTOHSCROLL, WS_CHILD, ES_AUTOHSCROLL},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        std::unique_ptr<QControl> control = row.make();
        // The ids run from 100 to 105 in row order. A failed creation ends the test here, since
        // everything below needs a live handle.
        ASSERT_TRUE(control->Create(&parent, 100 + static_cast<int>(i), row.style)) << row.name;
        ASSERT_NE(control->handle, nullptr) << row.name;
        EXPECT_EQ(ClassOf(control->handle), row.className) << row.name;
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control->handle, GWL_STYLE));
        EXPECT_EQ(style & row.mustHave, row.mustHave) << row.name;
        // The low word holds the bits each control class defines for itself. WS_ styles such as
        // WS_TABSTOP (0x10000) lie above it and are left to mustHave.
        EXPECT_EQ(style & 0xFFFF, row.lowBits) << row.name;
        EXPECT_TRUE(IsWindowVisible(control->handle)) << row.name << ": WS_VISIBLE is added";
        EXPECT_EQ(GetParent(control->handle), top.hwnd) << row.name;
        EXPECT_EQ(GetDlgCtrlID(control->handle), 100 + static_cast<int>(i)) << row.name;
        RECT rect{};
        GetWindowRect(control->handle, &rect);
        EXPECT_EQ(rect.right - rect.left, 0) << row.name << ": created empty, placed by the caller";
        // Copied out first, because reset destroys the wrapper and its handle field; the saved
        // value can then show that the window went too.
        const HWND hwnd = control->handle;
        control.reset();
        EXPECT_FALSE(IsWindow(hwnd)) << row.name << ": the wrapper owns its window";
    }
}

TEST_F(ControlWrapperTest, ButtonHasItsCaptionBoundsAndTheGuiFont)
{
    QButton button(L"Browse...");
    // Set before Create, which has to place the button there: 100 wide and 24 high, in the
    // parent's client coordinates.
    button.bounds = RECT{10, 20, 110, 44};
    ASSERT_TRUE(button.Create(&parent, 1006, BS_PUSHBUTTON));
    WCHAR text[32] = {};
    GetWindowTextW(button.handle, text, 32);
    EXPECT_EQ(std::wstring(text), L"Browse...");
    RECT rect{};
    GetWindowRect(button.handle, &rect);
    // GetWindowRect answers in screen coordinates. Mapping both corners, hence the 2, into the
    // parent's client area makes them comparable with bounds.
    MapWindowPoints(nullptr, top.hwnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_TRUE(EqualRect(&rect, &button.bounds));
    // WM_GETFONT answers 0 for a control still on the system font, so a match shows that the GUI
    // font was really sent to the button.
    EXPECT_EQ(SendMessageW(button.handle, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
    QButton empty;
    EXPECT_EQ(empty.text.GetLength(), 0);
    RECT zero{};
    EXPECT_TRUE(EqualRect(&empty.bounds, &zero));
}

TEST_F(ControlWrapperTest, ComboItemTextAnswersWhatTheControlAnswers)
{
    QCombo combo;
    ASSERT_TRUE(combo.Create(&parent, 1, CBS_DROPDOWNLIST));
    // Without CBS_SORT the strings keep the order they are added in: "Debug" is index 0 and the
    // empty item index 1.
    SendMessageW(combo.handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Debug"));
    SendMessageW(combo.handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    struct Row {
        int index;
        int answer;
        const wchar_t* text;
    };
    // An empty item is not an error: index 1 answers length 0 and empties the text. Indexes 2 and
    // -1 lie outside the list, answer CB_ERR and must leave the caller's string alone.
    static const Row rows[] = {{0, 5, L"Debug"}, {1, 0, L""}, {2, CB_ERR, L"unchanged"}, {-1, CB_ERR, L"unchanged"}};
    for (const Row& row : rows) {
        // Refilled for each row, so a string left untouched can be told from one set to empty.
        QString text(L"unchanged");
        EXPECT_EQ(combo.GetItemText(row.index, text), row.answer) << "index " << row.index;
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text)), row.text) << "index " << row.index;
    }
}

} // namespace

// System classes whose windows are Qt widgets: their input goes through the
// queue first (so accelerators see it), and default processing hands it back
// to the widget; the widget and the window find each other.
#include "tests/support/window_test.h"

#include "platform/user/system_class.h"

#include <QLineEdit>

namespace {

using vantrel::test::KeyStroke;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// A test system class is registered whose windows are QLineEdit widgets, and input and state are
// followed between the two sides. Key messages are queued for the window, dispatched to LineProc,
// which notes them in seen, and handed by DefWindowProcW to the widget. A message removed before
// dispatch therefore leaves the widget untouched. Size, visibility and enabling go from the window
// to the widget. The last test checks that the platform's own classes and file dialogs are there
// after startup.
std::vector<UINT> seen;

LRESULT CALLBACK LineProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.push_back(message);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The factory given to RegisterSystemClass: it makes the widget behind a window of this class. It
// ignores the window and the creation data, so geometry and state have to be applied by its
// caller.
QWidget* MakeLine(HWND, const CREATESTRUCTW&)
{
    return new QLineEdit();
}

class SystemClassTest : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
        // The base setup is hidden by this function and has to run before a class is registered.
        WindowTest::SetUpTestSuite();
        WNDCLASSW wc{};
        wc.lpfnWndProc = LineProc;
        wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        wc.lpszClassName = L"TestLine";
        platform::user::RegisterSystemClass(wc, MakeLine);
    }
    void SetUp() override
    {
        // Cleared before the control exists, so seen also holds the control's creation messages.
        // Tests search it and do not compare it as a whole.
        seen.clear();
        top.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200});
        line = CreateWindowExW(0, L"TestLine", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, top.hwnd,
                               reinterpret_cast<HMENU>(5), nullptr, nullptr);
        ASSERT_NE(line, nullptr);
        PumpMessages();
    }
    // The widget is looked up anew on each call, and the cast gives null if it is not a QLineEdit.
    QLineEdit* Edit() { return qobject_cast<QLineEdit*>(platform::user::WindowWidget(line)); }

    WindowGuard top;
    HWND line = nullptr;
};

TEST_F(SystemClassTest, TheWidgetAndTheWindowFindEachOther)
{
    QLineEdit* edit = Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(platform::user::WindowFromWidget(edit), line);
    EXPECT_EQ(edit->geometry().size(), QSize(200, 24));
    EXPECT_TRUE(edit->isVisible());
    // Changes made through the window calls must be visible in the widget at once, with no pumping
    // in between.
    MoveWindow(line, 5, 5, 120, 30, TRUE);
    EXPECT_EQ(edit->size(), QSize(120, 30));
    ShowWindow(line, SW_HIDE);
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(SystemClassTest, AControlMadeDisabledHasADisabledWidgetUntilEnabled)
{
    // WS_DISABLED is part of the creation style, so no later EnableWindow call tells the widget
    // about it. The state has to be carried over when the widget is made.
    HWND off = CreateWindowExW(0, L"TestLine", L"", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 40, 200, 24, top.hwnd,
                               reinterpret_cast<HMENU>(6), nullptr, nullptr);
    ASSERT_NE(off, nullptr);
    QWidget* widget = platform::user::WindowWidget(off);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(IsWindowEnabled(off));
    EXPECT_FALSE(widget->isEnabled()) << "drawn greyed, as the window is";
    EnableWindow(off, TRUE);
    EXPECT_TRUE(widget->isEnabled());
}

TEST_F(SystemClassTest, KeysReachTheWidgetThroughDefaultProcessing)
{
    // The strokes are given the top-level window, and the focus is what directs them to the
    // control.
    SetFocus(line);
    KeyStroke(top.hwnd, 'V');
    KeyStroke(top.hwnd, 'T');
    // Without Shift the keys V and T give lower-case letters. The text changes only once the
    // messages have been pumped through LineProc.
    EXPECT_TRUE(PumpUntil([&] { return Edit()->text() == QStringLiteral("vt"); }))
        << Edit()->text().toStdString();
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_KEYDOWN)), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_CHAR)), seen.end());
}

TEST_F(SystemClassTest, KeysTakenBeforeDispatchNeverReachTheWidget)
{
    SetFocus(line);
    KeyStroke(top.hwnd, 'Q');
    // A loop that translates accelerators eats the key before dispatch.
    MSG msg{};
    // The key is removed and neither translated nor dispatched, so no character follows from it.
    // The pump afterwards delivers whatever else the stroke queued.
    ASSERT_TRUE(PumpUntil([&] { return PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE) != FALSE; }));
    EXPECT_EQ(msg.hwnd, line);
    PumpMessages();
    EXPECT_TRUE(Edit()->text().isEmpty());
}

} // namespace

namespace {

// Once the window system has started, every system class of the platform
// is there for any instance, and the file dialogs for CoCreateInstance.
TEST_F(WindowTest, TheWindowSystemStartsWithEverySystemClass)
{
    static const wchar_t* const kClasses[] = {L"#32770", L"Button", L"Edit", L"Static", L"ComboBox", L"ComboBoxEx32",
                                              L"tooltips_class32", L"SysTreeView32", L"SysListView32", L"Scintilla"};
    for (const wchar_t* name : kClasses) {
        WNDCLASSW wc{};
        EXPECT_TRUE(GetClassInfoW(nullptr, name, &wc)) << "class " << testing::PrintToString(std::wstring(name));
        // Each class must be found both without an instance and under the program's own module
        // handle.
        EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), name, &wc))
            << "class " << testing::PrintToString(std::wstring(name));
    }

    // COM has to be initialised on this thread before CoCreateInstance can succeed.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    static const CLSID* const kDialogs[] = {&CLSID_FileOpenDialog, &CLSID_FileSaveDialog};
    for (size_t i = 0; i < std::size(kDialogs); ++i) {
        IUnknown* dialog = nullptr;
        // A failed creation is only recorded, so the loop still reaches OleUninitialize.
        EXPECT_EQ(CoCreateInstance(*kDialogs[i], nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&dialog)),
                  S_OK)
            << "dialog " << i;
        // Each object is released while COM is still initialised.
        if (dialog != nullptr)
            dialog->Release();
    }
    OleUninitialize();
}

} // namespace

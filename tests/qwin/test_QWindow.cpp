// The window object's own operations on real windows: centring, text, close
// requests, destruction, rectangles and fonts.
#include "qwin/QWindow.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

using quarn::core::QString;
using quarn::qwin::QWindow;

namespace {

// A top-level popup at a given place, so its window rectangle is exactly
// what it asked for.
class Placed : public QWindow {
public:
    // The place and size are turned into edges here and back into a size in PreCreateWindow: (100,
    // 100, 800, 600) is kept as right 900 and bottom 700.
    Placed(int x, int y, int cx, int cy) : rect{x, y, x + cx, y + cy} {}
    const wchar_t* ClassName() override { return L"QWindowTestPlaced"; }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        // The base hook runs first, so whatever it puts into the style and placement fields is
        // overwritten below.
        QWindow::PreCreateWindow(cs);
        // The tests here pass style 0 to Create. Without a style from the hook a top-level window
        // would gain WS_OVERLAPPEDWINDOW, whose minimum size can make a small window larger than
        // asked.
        cs.style = WS_POPUP;
        cs.x = rect.left;
        cs.y = rect.top;
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
        return true;
    }
    RECT rect;
};

RECT WindowRectOf(HWND hwnd)
{
    // If GetWindowRect fails, the caller gets an empty rectangle at the origin instead of
    // indeterminate values.
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace

class QWindowTest : public vantrel::test::WindowTest {};

TEST_F(QWindowTest, CenterWindowOnAReferenceWindow)
{
    // The reference does not start at the origin, so leaving out its offset would show: 100 + (800
    // - 200) / 2 = 400 and 100 + (600 - 100) / 2 = 350.
    Placed reference(100, 100, 800, 600);
    Placed own(0, 0, 200, 100);
    reference.Create(nullptr, 0, 0);
    own.Create(nullptr, 0, 0);
    ASSERT_NE(reference.handle, nullptr);
    ASSERT_NE(own.handle, nullptr);

    own.CenterWindow(&reference);
    RECT r = WindowRectOf(own.handle);
    EXPECT_EQ(r.left, 400);
    EXPECT_EQ(r.top, 350);
    // Only the place changes.
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 100);
}

TEST_F(QWindowTest, CenterWindowTruncatesTowardZero)
{
    // (801 - 200) / 2 = 300.5 and (600 - 101) / 2 = 249.5; a reference
    // smaller than the window gives a negative half, -0.5 becomes 0.
    Placed reference(0, 0, 801, 600);
    Placed own(0, 0, 200, 101);
    Placed tiny(10, 10, 199, 50);
    reference.Create(nullptr, 0, 0);
    own.Create(nullptr, 0, 0);
    tiny.Create(nullptr, 0, 0);

    own.CenterWindow(&reference);
    EXPECT_EQ(WindowRectOf(own.handle).left, 300);
    EXPECT_EQ(WindowRectOf(own.handle).top, 249);

    own.CenterWindow(&tiny);
    EXPECT_EQ(WindowRectOf(own.handle).left, 10);  // 10 + (199 - 200) / 2
    // -51 / 2 is -25 in C++, which gives -15; rounding down would give -26 and so -16.
    EXPECT_EQ(WindowRectOf(own.handle).top, -15);  // 10 + (50 - 101) / 2
}

TEST_F(QWindowTest, CenterWindowWithoutAReferenceUsesTheDesktop)
{
    Placed own(0, 0, 200, 100);
    own.Create(nullptr, 0, 0);
    // The size of the desktop depends on the machine, so the expected place is worked out from it
    // at run time.
    RECT desktop = WindowRectOf(GetDesktopWindow());
    own.CenterWindow(nullptr);
    RECT r = WindowRectOf(own.handle);
    EXPECT_EQ(r.left, desktop.left + (desktop.right - desktop.left - 200) / 2);
    EXPECT_EQ(r.top, desktop.top + (desktop.bottom - desktop.top - 100) / 2);
}

TEST_F(QWindowTest, TextRoundTripsAndEmptyTextGivesAnEmptyString)
{
    Placed window(0, 0, 50, 50);
    window.Create(nullptr, 0, 0);

    // The string starts with text in it, so a GetText that reports success without writing would
    // be noticed.
    QString text(L"not yet read");
    EXPECT_TRUE(window.GetText(text));
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_TRUE(text == L"");

    EXPECT_TRUE(window.SetText(L"Vantrel \u00e9"));
    // Seven letters, a space and the accented letter make 9: the length counts UTF-16 units, not
    // bytes of an encoding.
    EXPECT_EQ(window.GetTextLength(), 9);
    EXPECT_TRUE(window.GetText(text));
    EXPECT_TRUE(text == L"Vantrel \u00e9");
}

TEST_F(QWindowTest, DestroyEndsTheWindowAndStaleHandlesAreHarmless)
{
    Placed window(0, 0, 50, 50);
    window.Create(nullptr, 0, 0);
    // Destroy clears the member, so the native handle is copied first to ask the system about it
    // afterwards.
    HWND native = window.handle;
    ASSERT_TRUE(IsWindow(native));

    EXPECT_TRUE(window.Destroy());
    EXPECT_FALSE(IsWindow(native));
    EXPECT_EQ(window.handle, nullptr);

    // A window destroyed behind the object's back leaves a stale handle
    // that the object's destruction checks before use.
    window.Create(nullptr, 0, 0);
    DestroyWindow(window.handle);
    EXPECT_NE(window.handle, nullptr);
    // True is the answer even though there was no window left, so it does not prove that this call
    // destroyed one.
    EXPECT_TRUE(window.Destroy());
}

TEST_F(QWindowTest, ScreenToClientRectConvertsBothCorners)
{
    Placed window(40, 30, 200, 100);
    window.Create(nullptr, 0, 0);
    POINT origin = {0, 0};
    ClientToScreen(window.handle, &origin);

    // The points are offsets from the client origin, which makes the results independent of the
    // window's place. With the origin at (40, 30), (45, 36, 90, 90) becomes (5, 6, 50, 60);
    // converting just the first corner would leave right at 90.
    RECT r{origin.x + 5, origin.y + 6, origin.x + 50, origin.y + 60};
    window.ScreenToClientRect(r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 60);
}
